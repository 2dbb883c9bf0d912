#pragma once

#include "ExamPricing.h"

#include <QString>

#include <functional>
#include <optional>

namespace components {
class MasterFilePicker;
}
namespace db {
class Connection;
}

namespace pricing {

// --- The in-patient price chain, as pure rules ------------------------------------------------

// The department branch of the in-patient exam validation, chosen by the current department's
// form: the four section masters, and every other department, whose exams are other-revenue items.
enum class InPatientBranch { CT, XRay, Ultrasound, Nuclear, Other };
InPatientBranch inPatientBranchOf(const QString& revenueForm);

// Whether the code is one of the department's own exams or an item of the row's department.
enum class InPatientPath { OwnExam, Item };
// The own-exam path when the item's revenue (`rowSection`) is the branch's section ("CT", "XR",
// "US", "NU"; the current department for the other departments) or the sections are unified.
InPatientPath chooseInPatientPath(InPatientBranch branch, const QString& rowSection,
                                  const QString& currentRevenueId, bool unifiedSections);

// The switches of the site, the features and the department's set-up the chain follows.
struct InPatientSwitches {
    QString SiteCode;
    QString Company; // SetupCompany: "1" mark-up, "3" rate H, "4" socialized, "5" HMO
    bool NurseRequestPrice = false; // feature 50 is 1 and the window works on a ward request
    bool AllowICURate = false;      // SetupAllowICURate
    bool VelqoraIn = false;         // SetupVelqoraIn
    bool ERIn = false;              // SetupERIn
};

// What the chain may ask, each only when a rule reaches it (every query of the old chain ran
// afresh; nothing here is asked twice for one exam). A column reader answers nullopt when its
// row is missing; a rate that is empty or no number reads 0.
struct InPatientFacts {
    std::function<double()> NurseRequestAmount;
    std::function<bool()> ICUPatient;
    std::function<double()> ICURate; // the exam's ICU rate for the patient's class
    std::function<bool()> ClassP;    // the account is billed to a company or HMO
    std::function<bool()> ERPatient;
    std::function<bool()> FundPatient;
    std::function<double()> CompanyMarkUp;                        // the department's percentage
    std::function<double(QChar)> RecordRate;                      // the found record's Rate<letter>
    std::function<std::optional<double>(const QString&)> Listing; // its bill-listing row
    std::function<std::optional<double>(const QString&)> Master;  // its other-revenue master row
};

// The unit price by the branch's rules in their order, then the fund and admitted-emergency
// rates, which replace any price before them. `rateLetter` is the room class upper-cased; only
// "A" to "O" select a column: any other leaves a rule by letter at 0 and no later rule runs.
double chooseInPatientPrice(InPatientBranch branch, InPatientPath path,
                            const InPatientSwitches& switches, const QString& rateLetter,
                            const InPatientFacts& facts);

// --- ValidateExams ------------------------------------------------------------------------

// What the in-patient window gives for the code on its current row.
struct InPatientExamRequest {
    QString RowDepartment;   // the row's Department cell
    QString RowSection;      // the revenue of the item: the row's department for a typed code,
                             // the handed-over request's revenue for a ward request
    QString AdmissionNumber; // txtAdmNo as typed
    QString RoomNumber;      // txtRoomNo, for the room message
    bool NursingRequest = false;
};

// The in-patient outcome beyond the out-patient ones: the window shows the text and refuses.
struct InPatientExamCharge : ExamCharge {
    QString RoomClassID;                // the admission's room class, set again at every call
    bool ClearNursingRequest = false;   // the ward-request price is switched off (feature 51)
    std::optional<QString> RefusalText; // UnidentifiedRoom, CashBasis, ZeroAmount
};

inline constexpr char CashBasisText[] = "Non-Emergency items cannot be charged for CASH-BASIS "
                                        "patient(s). Please proceed to Cash Assessment entry. ";
QString unidentifiedRoomText(const QString& room);
QString inPatientZeroAmountText(const QString& examName);

// Validates and prices the code for the in-patient window's current row: the department switch
// of the row, the duplicate test (of the typed code, then of the code found: `selectedElsewhere`
// answers whether another row of the row's department holds it), the admission's room class, the
// branch of the current department, then the socialized company rate, the fees, the open
// quantity, the fixed rate and the earlier-charges warning. A refused code writes nothing: a
// duplicate or a zero price leaves the row to be emptied. Database failures throw
// platform::Error before the row is decided; the window shows it and the row stays as it was.
InPatientExamCharge
validateInPatientExam(db::Connection& connection, components::MasterFilePicker& picker,
                      QString& code, const InPatientExamRequest& request,
                      const std::function<bool(const QString& code)>& selectedElsewhere);

// Whether the exam takes an open (typed) quantity in department `revenueId`, from its bill
// listing; nullopt when the department does not list the exam. Database errors go to the caller.
std::optional<bool> examOpenQuantity(db::Connection& connection, const QString& examCode,
                                     const QString& revenueId);

} // namespace pricing
