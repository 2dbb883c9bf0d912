#pragma once

#include "ExamGrid.h"

#include <QString>

#include <functional>
#include <optional>

namespace components {
class MasterFilePicker;
class RatedRecord;
} // namespace components
namespace db {
class Connection;
}

namespace pricing {

// --- The rate chain of an out-patient exam or item, as pure rules --------------------------

// Which chain prices the row: the department's own exams, or another revenue's items.
enum class RateChain { Exam, OtherRevenue };

// What is known of the patient (the OPD number's visit).
struct PatientFacts {
    QString BusinessClass;    // fn_GetBusinessClass: "AA" at site TARVO takes rate H
    QString HmoClass;         // CheckIfHMO: "P" for an HMO or company account
    bool ERPatient = false;   // IsERPatient
    bool FundPatient = false; // CheckFundPatient (VELQORA)
    QString SpecialHmo;       // CheckIfSpecialHMO; empty when none
};

// The switches of the site, the features and the department's set-up the chain follows.
struct PriceSwitches {
    QString SiteCode;
    bool NurseRequestPrice =
        false;                 // feature 50 is 1 and the window was opened on a nurse's request
    bool AllowERRate = false;  // SetupAllowERRate
    QString Company;           // SetupCompany: "4" socialized, "5" bill-listing HMO rates
    bool CompanyRates = false; // SetupCompanyRates
    bool EROut = false;        // SetupEROut
    bool VelqoraOut = false;   // SetupVelqoraOut
};

// The rates the chain may take: the item's own rates (the picker's record) and the looked-up
// ones. A look-up the chain did not need is left at its default.
struct RateFacts {
    double RateA = 0;
    double RateB = 0;
    double RateF = 0;
    double RateH = 0;
    double NurseRequestAmount = 0; // GetNurseCommunicationAmount
    double RateI = 0;              // GetRateI, the emergency rate
    double ListingHmoRateI = 0;    // the bill listing's HMORateI (option "5", ER patient)
    double ListingHmoRateA = 0;    // the bill listing's HMORateA (option "5")
    double SpecialHmoRate = 0;     // GetSpecialHMORate; 0 when none
    double ExamHmoRateA = 0;       // GetExamHMORate of class "A" (option "4")
};

// The price of the row by the chain's rules, in their order.
double choosePrice(RateChain chain, const PriceSwitches& switches, const PatientFacts& patient,
                   const RateFacts& rates);

// --- AddExamCharge --------------------------------------------------------------------------

// What the out-patient window gives for the code typed on its current row.
struct ExamPricingRequest {
    QString EntryDepartment; // the row's Department (column 1)
    QString OpdNumber;       // txtOPDNo as typed
    QString Quantity;        // the row's Quantity cell as it stands
    bool NursingRequest = false;
};

enum class ExamChargeOutcome {
    Priced,     // the row is filled and kept
    NotFound,   // the picker has no item for the code: nothing changes
    ZeroAmount, // refused with ZeroAmountText; Code and Exam are written, nothing else
    Duplicate,  // refused with ExamSelectedText; the row's item cells are emptied
    // In-patient refusals before any look-up, told by their own text; nothing is written.
    UnidentifiedRoom, // the admission's room has no room class
    CashBasis,        // a cash-basis patient and an item that is not unrestricted
};

inline constexpr char PricingTitle[] = "Raraderizi Vozevuv Uderav";
inline constexpr char ZeroAmountText[] =
    "Cannot process Zero Amount. Contact IT department for details.";
inline constexpr char ExamSelectedText[] = "Exam already selected.";

// The priced row: every cell as the grid shows it.
struct ExamCharge {
    ExamChargeOutcome Outcome = ExamChargeOutcome::NotFound;
    QString Code;
    QString Exam;
    QString Price;
    QString Regular;
    QString Quantity;
    QString Amount;
    QString Classification;
    QString CanEdit;   // "Y" or "N"
    QString FixedRate; // "True" or "False"
    QString ReaderFee;
    QString PFFee;
    // The in-patient pricing also writes "0.00" into the portable price and the six mark-up
    // columns, and leaves Quantity and Amount (empty here) to the code entry.
    bool ClearMarkUpColumns = false;
    bool LockPrice = false;                       // ColumnLocked(Price): a fixed-rate exam
    std::optional<bool> LockQuantity;             // ColumnLocked(Quantity); nullopt leaves it
    QString OpenQuantity = "0";                   // CurrentExamOpenQuantity
    std::optional<QString> CurrentChargesWarning; // shown titled "WARNING!", information icon
    // Under unified sections: the row's department became current but has no set-up record
    // (department::noSetupRecordText); the window tells the user.
    std::optional<QString> DepartmentNotice;
};

// Prices the exam `code` for the out-patient window's current row: looks it up through the
// master-file picker by the current department's form and the row's department, chooses the
// price, the fees, the locks, and refuses a zero price (unless the item is free) and an exam
// another row holds under the same department (`selectedElsewhere`). Under unified sections the
// row's department becomes the current one first. A database failure throws platform::Error
// before anything is decided: the window shows it and the row stays as it was.
ExamCharge AddExamCharge(db::Connection& connection, components::MasterFilePicker& picker,
                         QString& code, const ExamPricingRequest& request,
                         const std::function<bool(const QString& code)>& selectedElsewhere);

// Writes the charge into grid row `row`: Priced fills the cells (Quantity and Amount when the
// charge has them); ZeroAmount writes Code and Exam; Duplicate empties the row's item cells.
void writeExamCharge(platform::ui::FlexGrid& grid, int row, const ExamGridColumns& columns,
                     const ExamCharge& charge);
// Empties the item cells of a refused row (code, name, prices, amount, fees), so that neither a
// total nor a save counts it.
void clearExamChargeCells(platform::ui::FlexGrid& grid, int row, const ExamGridColumns& columns);

// --- Professional-fee line and special company rates (out-patient) ---------------------------

// AddProfessionalFee on the grid's current row: the doctor is chosen through the master-file
// picker (mode 1); the row gets the doctor's code, "PROF. FEE: DR. " + last + ", " + first,
// Quantity "1", empty Price and Amount and "Y" in Can Edit?. False (nothing written) when no
// doctor was chosen, or the grid's window closed while the picker waited.
bool AddProfessionalFee(components::MasterFilePicker& picker, platform::ui::FlexGrid& grid,
                        const ExamGridColumns& columns, QString& searchText);

// frmOutPatient.InitSpecializedRates: with company rates on, every row of a patient with a
// special HMO whose code has a special rate takes it as Price, and Amount = Price x Quantity. A
// row whose Quantity is no number is skipped. Answers how many rows changed.
int InitSpecializedRates(db::Connection& connection, platform::ui::FlexGrid& grid,
                         const ExamGridColumns& columns, const QString& idNum,
                         bool setupCompanyRates, const QString& revenueId);

// GetBusinessClass: the patient's business class (fn_GetBusinessClass, the number trimmed);
// empty when none.
QString GetBusinessClass(db::Connection& connection, const QString& patientNumber);

// The record of `mode` (one of the four section masters, else the other-revenue items) after a
// search of the picker found an entry.
const components::RatedRecord& foundRecord(const components::MasterFilePicker& picker, long mode);

// CurrentExamOpenQuantity: "1" when the exam priced last takes a typed quantity, else "0".
struct PricingState {
    QString CurrentExamOpenQuantity = "0";
};
PricingState& pricingState();

} // namespace pricing
