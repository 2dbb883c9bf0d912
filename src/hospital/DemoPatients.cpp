// The demo installation's patients: the master rows, admissions, out-patient visits, walk-ins, cash
// requests and registrations.

#include "DemoWriter.h"

namespace hospital::demodata {

// A patient whose only visit is closed (discharged and billed), and the counters of the
// out-patient registration, which stand at the last numbers above.
void DemoWriter::registrations()
{
    // The age stored here is the whole days from the 1983 birth date to m_today divided by 365 and
    // truncated, so 400 days would give "1". walkIns() instead uses completedYears(), which counts
    // birthdays on the calendar.
    add("PATIENT_DATA..tbmaster",
        {{"HospNum", "H000007"},
         {"LastName", "Santos"},
         {"FirstName", "Rosa"},
         {"MiddleName", "Reyes"},
         {"Age", QString::number(QDate(1983, 6, 12).daysTo(m_today) / 365)},
         {"BirthDate", QDateTime(QDate(1983, 6, 12), QTime(0, 0))},
         {"Sex", "F"},
         {"CivilStatus", "2"},
         {"HouseStreet", "8 Luna Street"},
         {"Barangay", "San Isidro"},
         {"ZipCode", "1000"},
         {"Town", "Demo City"},
         {"Province", "Demo Province"}});
    // This is the closed visit: unlike the open visits in patients(), whose OPDStatus is "A", it
    // carries "I" together with a discharge time and a billing time. Its account number is the
    // patient's own hospital number, as for the self-paying out-patients.
    add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000205B"},
                                       {"HospNum", "H000007"},
                                       {"DoctorID1", "D003"},
                                       {"Velqora", 0},
                                       {"AdmDate", at(6, 14, 5)},
                                       {"DcrDate", at(6, 16, 30)},
                                       {"BillingDate", at(6, 16, 0)},
                                       {"OPDStatus", "I"},
                                       {"AccountNum", "H000007"}});
    // The two counters are the numeric parts of H000007 and OP000205B, the highest hospital number
    // and visit number registered here and in patients(). The admitted patients' H0001xx numbers
    // are not counted.
    add("PATIENT_DATA..tbLastOPDRegistration", {{"LastHospNum", 7}, {"LastIDNum", 205}});
}

// Writes the master rows first, then admissions, receivables, an HMO rate, admission flags, a
// history, out-patient visits and the walk-in W1. It then calls walkIns() and cashRequests() and
// ends with the X-ray film numbers.
void DemoWriter::patients()
{
    // The six registered people share one address and telephone number; only the fields listed
    // here vary.
    const struct {
        // sex is "M" or "F", and civil is a code string stored as it stands in CivilStatus.
        const char *hospNum, *last, *first, *middle, *sex, *civil;
        QDate birth;
    } people[] = {
        {demo::DelaCruzHospNum, "Dela Cruz", "Juan", "Perez", "M", "2", QDate(1958, 3, 14)},
        {demo::RamosHospNum, "Ramos", "Elena", "Torres", "F", "3", QDate(1941, 7, 2)},
        {demo::LimHospNum, "Lim", "Kevin", "Sy", "M", "1", QDate(1990, 11, 23)},
        {demo::NavarroHospNum, "Navarro", "Grace", "Yap", "F", "2", QDate(1976, 5, 9)},
        {demo::CastroHospNum, "Castro", "Miguel", "Ong", "M", "1", QDate(2001, 1, 30)},
        {demo::OBrienHospNum, "O`Brien", "Patricia", "Lee", "F", "4", QDate(1969, 9, 17)},
    };
    // One registered person of the demo town.
    const auto person = [&](const char* hospNum, const char* last, const char* first,
                            const char* middle, const char* sex, const char* civil, QDate birth,
                            const char* street, const char* barangay, const QVariant& tel) {
        // Every person gets ZipCode "1000", Demo City and Demo Province. Age is truncated days/365
        // against m_today, and BirthDate is the birth date at midnight.
        add("PATIENT_DATA..tbmaster", {{"HospNum", hospNum},
                                       {"LastName", last},
                                       {"FirstName", first},
                                       {"MiddleName", middle},
                                       {"Age", QString::number(birth.daysTo(m_today) / 365)},
                                       {"BirthDate", QDateTime(birth, QTime(0, 0))},
                                       {"Sex", sex},
                                       {"CivilStatus", civil},
                                       {"TelNum", tel},
                                       {"HouseStreet", street},
                                       {"Barangay", barangay},
                                       {"ZipCode", "1000"},
                                       {"Town", "Demo City"},
                                       {"Province", "Demo Province"}});
    };
    // All six people share street, barangay and telephone; only the three admitted patients below
    // pass a null telephone.
    for (const auto& p : people)
        person(p.hospNum, p.last, p.first, p.middle, p.sex, p.civil, p.birth, "12 Mabini Street",
               "San Roque", "0917-555-0100");

    // Admitted: a ward patient charged to a company account, an ICU patient under an HMO.
    add("PATIENT_DATA..tbPatient", {{"IDNum", "2026000101"},
                                    {"HospNum", "H000001"},
                                    {"AttendingDR1", "D003"},
                                    {"RoomID", "101"},
                                    {"AdmDate", at(3, 8)},
                                    {"AccountNum", "C-0001"},
                                    {"Company", "DEMO TRADING CORPORATION"}});
    // SpecialHMO "DHP" is the same code that the tbRadioSpecialHMORates row below uses as HMOCode,
    // so the 320.0 chest X-ray rate is keyed to this patient's plan.
    add("PATIENT_DATA..tbPatient", {{"IDNum", "2026000102"},
                                    {"HospNum", "H000002"},
                                    {"AttendingDR1", "D004"},
                                    {"RoomID", "ICU1"},
                                    {"AdmDate", at(5, 22)},
                                    {"AccountNum", "HMO-0007"},
                                    {"Company", "DEMO HEALTH PLAN (HMO)"},
                                    {"HMOClass", "P"},
                                    {"SpecialHMO", "DHP"}});
    // Admitted in rooms of other classes: a private room, a suite billed to the HMO, and the
    // emergency room. Their hospital numbers stand apart from the out-patient registration's.
    const struct {
        // The idNum values continue the admission numbers 2026000101 and 2026000102 above,
        // skipping 2026000103.
        const char *idNum, *hospNum, *last, *first, *middle, *sex, *civil, *doctor, *room;
        QDate birth;
        // This flag chooses between the shared HMO account and the patient's own account in the
        // loop below.
        bool hmo;
    } admitted[] = {
        {"2026000104", "H000101", "Bautista", "Andres", "Cruz", "M", "2", "D003", "201",
         QDate(1964, 2, 11), false},
        {"2026000105", "H000102", "Gonzales", "Teresa", "Diaz", "F", "1", "D004", "301",
         QDate(1987, 8, 25), true},
        {"2026000106", "H000103", "Flores", "Ricardo", "Mata", "M", "1", "D003", "ER",
         QDate(1995, 12, 3), false},
    };
    // Each entry writes a master row and then an admission, all stamped at(1, 15). With hmo true
    // (Gonzales), the account is HMO-0007, the company is the health plan and the class is "P".
    // With hmo false (Bautista), the account is H000101 and company and class are empty strings.
    for (const auto& p : admitted) {
        // A default QVariant is passed as the telephone, so these three rows get a null TelNum
        // instead of the shared number.
        person(p.hospNum, p.last, p.first, p.middle, p.sex, p.civil, p.birth, "5 Bonifacio Street",
               "Poblacion", QVariant());
        add("PATIENT_DATA..tbPatient", {{"IDNum", p.idNum},
                                        {"HospNum", p.hospNum},
                                        {"AttendingDR1", p.doctor},
                                        {"RoomID", p.room},
                                        {"AdmDate", at(1, 15)},
                                        {"AccountNum", p.hmo ? "HMO-0007" : p.hospNum},
                                        {"Company", p.hmo ? "DEMO HEALTH PLAN (HMO)" : ""},
                                        {"HMOClass", p.hmo ? "P" : ""}});
    }
    // The visits billed to a company account, with what was charged to them so far: the
    // ward patient of the trading company, the suite patient of the HMO and an out-patient
    // whose employer pays.
    const struct {
        // Each idNum/hospNum pair repeats an admission or visit written in this method, e.g.
        // OP000204B with H000006.
        const char *idNum, *hospNum, *account, *company;
    } receivables[] = {
        {"2026000101", "H000001", "C-0001", "DEMO TRADING CORPORATION"},
        {"2026000105", "H000102", "HMO-0007", "DEMO HEALTH PLAN (HMO)"},
        {"OP000204B", "H000006", "C-0001", "DEMO TRADING CORPORATION"},
    };
    // Every receivable starts with TotalCharges 0.0 and a last charge date of at(1, 15), the same
    // stamp as the three later admissions.
    for (const auto& r : receivables)
        add("BILLING..tbReceivable", {{"IdNum", r.idNum},
                                      {"HospNum", r.hospNum},
                                      {"AccountNum", r.account},
                                      {"Company", r.company},
                                      {"TotalCharges", 0.0},
                                      {"LastChargeDate", at(1, 15)}});
    // The special HMO's own rate for a chest X-ray.
    add("DEDUVUROZ..tbRadioSpecialHMORates",
        {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"HMOCode", "DHP"}, {"Rate", 320.0}});
    // There is one row for each admission ID written above, with every Okey flag set to 1,
    // Askcashbasis 0 and admission type "1".
    for (const char* id : {"2026000101", "2026000102", "2026000104", "2026000105", "2026000106"})
        add("PATIENT_DATA..tbPatient2", {{"IDNum", id},
                                         {"OkeyCT", 1},
                                         {"OkeyXRay", 1},
                                         {"OkeyUltra", 1},
                                         {"OkeyMRI", 1},
                                         {"OkeyMM", 1},
                                         {"OkeyOB", 1},
                                         {"OkeyNU", 1},
                                         {"Askcashbasis", 0},
                                         {"OkeyPH", 1},
                                         {"AdmissionTypeID", "1"}});
    // Only the ward admission 2026000101 gets a history row; the column is spelled idnum here.
    add("PATIENT_DATA..tbPatientHistory", {{"idnum", "2026000101"},
                                           {"ChiefComplaint", "Cough"},
                                           {"BriefHistory", "Two weeks of productive cough."},
                                           {"AdmDiagnosis", "Pneumonia"}});
    // Out-patients: a regular visit and an emergency-room visit; visit numbers end in a letter.
    add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000201B"},
                                       {"HospNum", "H000003"},
                                       {"DoctorID1", "D003"},
                                       {"Velqora", 0},
                                       {"AdmDate", at(0, 8)},
                                       {"OPDStatus", "A"},
                                       {"AccountNum", "H000003"}});
    // This is the only visit carrying an ERNum, which marks the emergency-room visit named in the
    // comment above.
    add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000202B"},
                                       {"HospNum", "H000004"},
                                       {"DoctorID1", "D004"},
                                       {"Velqora", 0},
                                       {"ERNum", "ER0001"},
                                       {"AdmDate", at(0, 7)},
                                       {"OPDStatus", "A"},
                                       {"AccountNum", "H000004"}});
    // This is the only out-patient row with Velqora set to 1; every other visit here and in
    // registrations() has 0.
    add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000203B"},
                                       {"HospNum", "H000005"},
                                       {"DoctorID1", "D003"},
                                       {"Velqora", 1},
                                       {"AdmDate", at(1, 10)},
                                       {"OPDStatus", "A"},
                                       {"AccountNum", "H000005"}});
    // The X-ray film row XR-0003 and the receivable above both point back to this visit's HospNum
    // H000006.
    add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000204B"},
                                       {"HospNum", "H000006"},
                                       {"DoctorID1", "D004"},
                                       {"Velqora", 0},
                                       {"AdmDate", at(2, 9)},
                                       {"OPDStatus", "A"},
                                       {"AccountNum", "H000006"}});
    // A walk-in (cash) patient: the walk-in counter above stands at this number.
    add("PATIENT_DATA..tbCashPatient",
        {{"Hospnum", "W1"},
         {"LastName", "Torres"},
         {"FirstName", "Luis"},
         {"MiddleName", "Cabrera"},
         {"HouseStreet", "3 Rizal Avenue"},
         {"Barangay", "Poblacion"},
         {"Town", "Demo City"},
         {"Province", "Demo Province"},
         {"ZipCode", "1000"},
         {"BirthDate", QDateTime(QDate(1985, 4, 4), QTime(0, 0))},
         {"CivilStatusId", "2"},
         {"Age", QString::number(QDate(1985, 4, 4).daysTo(m_today) / 365)},
         {"Sex", "M"}});

    // walkIns() adds W2 and W3 after W1, which has just been written with the same table and field
    // layout.
    walkIns();
    // cashRequests() refers to W1 by HospNum and IDNum, so the W1 row above is already in place
    // when it runs.
    cashRequests();

    // Film file numbers of the X-ray department.
    const struct {
        // The film numbers run XR-0001 to XR-0003 with ControlNum 1 to 3 in the same order.
        const char *fileNum, *hospNum, *last, *first, *middle;
        int control;
    } files[] = {
        {"XR-0001", "H000001", "Dela Cruz", "Juan", "Perez", 1},
        {"XR-0002", "H000003", "Lim", "Kevin", "Sy", 2},
        {"XR-0003", "H000006", "O`Brien", "Patricia", "Lee", 3},
    };
    // Each film row copies the patient's names as written in the people array, under RevenueID
    // "XR".
    for (const auto& f : files)
        add("DEDUVUROZ..tbRadioFileNumbers", {{"RevenueID", "XR"},
                                              {"FileNum", f.fileNum},
                                              {"HospNum", f.hospNum},
                                              {"LastName", f.last},
                                              {"FirstName", f.first},
                                              {"MiddleName", f.middle},
                                              {"ControlNum", f.control}});
}

// More walk-ins, up to the counter's W3.
// Receipts the cashier has taken for X-ray exams, waiting at the counter to be charged: the
// walk-in Torres paid two exams under one receipt.
void DemoWriter::cashRequests()
{
    // Both lines share the receipt OR-100201 and the assessment A-100201, so the receipt covers
    // 350 + 450 = 800.
    const struct {
        const char *orNumber, *item;
        // This is the price of one unit; each line carries Quantity 1.
        double amount;
    } paid[] = {{"OR-100201", "XR001", 350}, {"OR-100201", "XR003", 450}};
    // Each paid item becomes its own tbCashAssessment row with RecordStatus "1" and the same time
    // at(0, 8, 30), under the cashier CSH001.
    for (const auto& p : paid)
        add("BILLING..tbCashAssessment", {{"AssessID", "A-100201"},
                                          {"refnum", "A-100201"},
                                          {"Name", "TORRES, LUIS CABRERA"},
                                          {"HospNum", "W1"},
                                          {"IDNum", "W1"},
                                          {"ItemID", p.item},
                                          {"RevenueID", "XR"},
                                          {"DepartmentID", "XR"},
                                          {"Quantity", 1},
                                          {"Amount", p.amount},
                                          {"RecordStatus", "1"},
                                          {"TransDate", at(0, 8, 30)},
                                          {"ORNumber", p.orNumber},
                                          {"UserID", "CSH001"}});
}

// Writes the walk-ins W2 and W3 with the same fields as W1 in patients(), except that Age comes
// from completedYears().
void DemoWriter::walkIns()
{
    const struct {
        const char *hospNum, *last, *first, *middle, *sex, *civil;
        // W3's 2019 birth date makes this walk-in a child, with civil code "0".
        QDate birth;
    } walkIns[] = {
        {"W2", "O`Neil", "Rosa", "Diaz", "F", "1", QDate(1998, 12, 1)},
        {"W3", "Santos", "Mario", "Reyes", "M", "0", QDate(2019, 6, 15)},
    };
    // Both walk-ins share one street and barangay; only names, sex, civil code and birth date
    // differ.
    for (const auto& w : walkIns)
        add("PATIENT_DATA..tbCashPatient", {{"Hospnum", w.hospNum},
                                            {"LastName", w.last},
                                            {"FirstName", w.first},
                                            {"MiddleName", w.middle},
                                            {"HouseStreet", "8 Bonifacio Street"},
                                            {"Barangay", "San Isidro"},
                                            {"Town", "Demo City"},
                                            {"Province", "Demo Province"},
                                            {"ZipCode", "1000"},
                                            {"BirthDate", QDateTime(w.birth, QTime(0, 0))},
                                            {"CivilStatusId", w.civil},
                                            {"Age", QString::number(completedYears(w.birth))},
                                            {"Sex", w.sex}});
}

// Returns the whole years between birth and m_today, counting a year only once its birthday has
// been reached. For example, a 1998-12-01 birth gives 27 on 2026-11-30 and 28 on 2026-12-01.
int DemoWriter::completedYears(const QDate& birth) const
{
    // First take the plain difference of years, which is one too many while this year's birthday
    // is still ahead.
    int years = m_today.year() - birth.year();
    // A year is taken off when today's month comes before the birth month, or the months match and
    // today's day comes before the birth day. A 29 February birth therefore counts its birthday
    // from 1 March in non-leap years.
    if (m_today.month() < birth.month() ||
        (m_today.month() == birth.month() && m_today.day() < birth.day()))
        --years;
    return years;
}

} // namespace hospital::demodata
