#pragma once

namespace db {
class Connection;
}

namespace hospital::tests {

// Juan Dela Cruz (H000001) with two earlier admissions, long discharged and taken on a cash
// basis: 2024000342 with X-ray slip C9342X (chest PA 350, skull 450), ultrasound C9343U, Dr.
// Reyes's fee of 300 and 800.00 paid at the cashier (OR-090342); 2025000117 with X-ray slips
// C9117X (chest PA-lateral 500) and C9118X (chest PA 350). His present admission 2026000101 gets
// a chest PA-lateral (C9201X) and Dr. Mendoza's fee. The exams are the sections' request lines
// too, done and released.
void addLedgerPatient(db::Connection& conn);

// Beside the demo's assessments of the server's day: Kevin Lim's A-100207, a chest PA-lateral
// paid under OR-100207 with Dr. Reyes's reader's fee still unpaid, and Miguel Castro's skull film
// paid three days ago (A-100150, OR-100150).
void addPaidAssessments(db::Connection& conn);

} // namespace hospital::tests
