// The code entry of the assessment grid: a department code, an exam of the current department
// priced by the patient's type and class, a supply of another revenue, a doctor's fee row and
// the reading doctor.

#include "AssessmentExam.h"
#include "frmAssess.h"

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/ExamFees.h>
#include <department/FeatureSwitches.h>
#include <department/PatientClass.h>
#include <department/RadioSetup.h>
#include <department/RevenueCodeLookup.h>
#include <department/SupplyPicker.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/runtime/Strings.h>
#include <platform/ui/Host.h>
#include <pricing/MarkUpAmounts.h>
#include <requests/common/ExamGridSetUp.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/StockCard.h>

namespace billing::assessment {
namespace {

namespace rt = platform::runtime;
using Picker = components::MasterFilePicker;

const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// How the current department's form and the row's department choose the search.
struct Search {
    long mode = -1; // -1: nothing is searched
    // True when the row's department belongs to the form's own section; LookUpExamItem passes it
    // to evaluationApplies.
    bool ownSection = true;
    // When set, LookUpExamItem points the picker's OtherSectionID at the row's department before
    // searching, and flags the exam as found in the other-revenue master.
    bool otherRevenueMaster = false;
    // Decides the classification column: Record copies the found record's classification (A when
    // it is blank), A always writes A, and Empty leaves the column blank.
    enum class Class { Record, A, Empty } classification = Class::A;
};

// Matches the current department's form against the table, and the first entry with the same form
// decides. If the entry names no department, or names the row's department, that section's exams
// are searched in its own section. Any other department searches other revenues with an empty
// classification. A form missing from the table searches other revenues only when the row's
// department is the current revenue; otherwise mode stays -1. For example, form XRAY on a US row
// gives OtherRevenues with ownSection false.
Search searchOf(const QString& form, const QString& department, const QString& current)
{
    const struct {
        const char* form;
        const char* department; // nullptr: any
        long mode;
        Search::Class classification;
    } sections[] = {{"CTSCAN", nullptr, Picker::CTExams, Search::Class::Record},
                    {"XRAY", "XR", Picker::XRayExams, Search::Class::Record},
                    {"ULTRA", "US", Picker::UltraSoundExams, Search::Class::Record},
                    {"NUCLEAR", nullptr, Picker::NuclearExams, Search::Class::A}};
    for (const auto& s : sections) {
        if (form != QLatin1String(s.form))
            continue;
        if (!s.department || department == QLatin1String(s.department))
            return {s.mode, true, false, s.classification};
        return {Picker::OtherRevenues, false, true, Search::Class::Empty};
    }
    if (department != current)
        return {};
    return {Picker::OtherRevenues, true, true, Search::Class::A};
}

} // namespace

// Runs when Enter is pressed on a lookup column and branches on the current column. The department
// column validates a revenue code, and the reader column sets the line's reading doctor. The code
// column looks up an exam, a doctor's fee row or a supply, depending on the row's department. Each
// look-up that succeeds passes the cursor on. Any other column does nothing.
void frmAssess::CheckRevenueSetup(const QString& code, const QString& department)
{
    db::Connection& db = shared::prog().db();
    // The line the code was typed on. Each look-up may wait for the person (a pick list, a
    // message), and the window may be closed meanwhile (a log-off, a press over the
    // accessibility bus): its code then stops, since touching a control would load the window
    // afresh, with a grid that no longer holds the line.
    const int row = grdTable.Row();
    const int col = grdTable.Col();
    if (col == colDepartment) {
        if (ValidateRevenueCode(code))
            passOn();
        return;
    }
    if (col == colReader) {
        // FormatDoctorName gives false when no reader was set; the message is shown only while the
        // window is still loaded.
        const bool found = FormatDoctorName(code);
        if (!isLoaded())
            return;
        if (found)
            passOn();
        else
            ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
        return;
    }
    if (col != colCode)
        return;
    // A supply or fee line keeps the assessment's department: only an exam's line moves it.
    department::selectLineDepartment(department);
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // Nothing is looked up when the current revenue has no settings.
    if (!department::revenueSettingsFound(db, revenueId) || !isLoaded())
        return;
    // An exam line: the row's own department is stored as RowRevenueID, so LookUpExamItem reads
    // the mark-up set-up for that revenue.
    if (department == revenueId) {
        department::departmentContext().RowRevenueID = grdTable.TextMatrix(row, colDepartment);
        QString typed = code;
        const bool found = LookUpExamItem(typed);
        if (!isLoaded())
            return;
        if (found) {
            // Price, quantity and amount are locked, so the walk in passOn skips them. The
            // quantity stays locked only when the exam's open quantity is "0". These changes run
            // inside keepingPriceLocks.
            requests::common::keepingPriceLocks(m_editor, Columns, [this] {
                m_editor.setColumnLocked(colPrice, true);
                m_editor.setColumnLocked(colQuantity, true);
                m_editor.setColumnLocked(colAmount, true);
                m_editor.setColumnLocked(colQuantity,
                                         pricing::pricingState().CurrentExamOpenQuantity == "0");
                // A found exam always starts at a quantity of 1.
                grdTable.setTextMatrix(grdTable.Row(), colQuantity, QStringLiteral("1"));
                passOn();
            });
        }
        // The line typed on is priced where it is; the cursor stays where passing on put it.
        ComputeRowAmount(row);
        return;
    }
    // A fee department: the typed text searches the doctor listing, and the row becomes a
    // professional-fee line.
    if (isFeeDepartment(department)) {
        QString typed = code;
        const bool found = AddReaderFeeRow(typed);
        if (!isLoaded())
            return;
        if (found) {
            // The quantity and amount locks are saved. Price and amount are opened and quantity is
            // locked so the walk stops at the price to be typed. Afterwards quantity and amount
            // get their saved locks back, and price is left open.
            const bool quantity = m_editor.ColumnLocked(colQuantity);
            const bool amount = m_editor.ColumnLocked(colAmount);
            m_editor.setColumnLocked(colPrice, false);
            m_editor.setColumnLocked(colQuantity, true);
            m_editor.setColumnLocked(colAmount, false);
            passOn();
            m_editor.setColumnLocked(colPrice, false);
            m_editor.setColumnLocked(colQuantity, quantity);
            m_editor.setColumnLocked(colAmount, amount);
        } else {
            ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
        }
    } else {
        // Every other department is a supply. A line with no stock location (filled by
        // ValidateRevenueCode) is not looked up, but it is still re-priced below.
        const QString location = grdTable.TextMatrix(row, colLocation);
        if (!location.isEmpty() && LookUpSupply(code, location))
            passOn();
        if (!isLoaded())
            return;
    }
    // Supply and fee lines get their amount and mark-ups here. The gross is not summed again, as
    // it is on the exam path through ComputeRowAmount.
    writeAmount(row);
    InitMarkUps();
}

// Validates the typed department code through the shared revenue-code lookup. On a match it fills
// the row's department, name and stock location. Only a NoMatch outcome shows the not-found
// message; any other outcome that is not found returns false without a message. It also returns
// false if the window closed during the lookup.
bool frmAssess::ValidateRevenueCode(const QString& code)
{
    department::clsRadioRevenueCode& revenue = department::RevenueCodeLookup();
    const department::LookupResult found =
        revenue.Validate(shared::prog().db(), code, department::currentRevenueCodeSearch());
    if (!isLoaded())
        return false;
    if (found.outcome == department::LookupResult::NoMatch)
        ui::MsgBox(QString::fromLatin1(department::RevenueCodeNotFoundText), ui::vbExclamation);
    if (!found.found())
        return false;
    const int row = grdTable.Row();
    grdTable.setTextMatrix(row, colDepartment, revenue.RevenueID());
    grdTable.setTextMatrix(row, colExam, revenue.Revenue());
    grdTable.setTextMatrix(row, colLocation, revenue.LocationID());
    return true;
}

// Finds a supply on the stock card at the given location, writes its code, name, location and
// price to the current row, and opens the quantity. A non-numeric code is first resolved through a
// pick list headed by the row's particular in proper case; cancelling the list returns false.
bool frmAssess::LookUpSupply(const QString& typed, const QString& location)
{
    db::Connection& db = shared::prog().db();
    components::StockCardComponent* stock = shared::hospitalComponents().StockCardComponent.get();
    const int row = grdTable.Row();
    QString code = typed;
    if (!rt::IsNumeric(code)) {
        const std::optional<QString> chosen = department::pickSupplyItem(
            rt::StrConv(grdTable.TextMatrix(row, colExam), rt::vbProperCase), code, location);
        if (!chosen || !isLoaded())
            return false;
        code = *chosen;
    }
    // With inventory on, the socialized price for the patient's room class is used, and an ER
    // patient counts as class I. Without inventory, SellingPriceIn applies unless the registered
    // or walk-in option is chosen, in which case SellingPriceOut applies.
    const bool inventoryOn = shared::commonState().InventorySwitchOn;
    if (!shared::SearchDrug(stock, code, location, txtIDNum.Text(), inventoryOn))
        return false;
    grdTable.setTextMatrix(row, colCode, code);
    grdTable.setTextMatrix(row, colExam, stock->Drug.DrugName);
    grdTable.setTextMatrix(row, colLocation, location);
    double price = 0;
    const QString idNum = txtIDNum.Text().trimmed();
    if (inventoryOn) {
        const QString roomClass =
            department::IsERPatient(db, idNum)
                ? QStringLiteral("I")
                : department::GetRoomClass(db, idNum,
                                           department::featureSwitches().FeatureRateByStation);
        price = rt::CDbl(shared::GetSocializedPrice(db, code, location, idNum, roomClass));
    } else if (!optReg.Value() && !optWalkin.Value()) {
        price = rt::Val(stock->Drug.Invent.SellingPriceIn);
    } else {
        price = rt::Val(stock->Drug.Invent.SellingPriceOut);
    }
    // The set-up can force a zero price; the row is still filled and counts as found.
    if (department::radioSetup().SetupSupplyNoPrice)
        price = 0;
    grdTable.setTextMatrix(row, colPrice, pricing::formatAmount(price));
    m_editor.setColumnLocked(colQuantity, false);
    return true;
}

// Searches the listing chosen by searchOf and prices the found exam through priceAssessedExam. It
// writes code, name, regular and portable prices, reader fee, price, classification and the edit
// flag to the current row. It returns false in four cases: nothing is searched, the search is
// cancelled or the window closes, the exam is a duplicate, or a platform::Error is raised (which
// is logged and shown).
bool frmAssess::LookUpExamItem(QString& code)
{
    db::Connection& db = shared::prog().db();
    department::DepartmentContext& context = department::departmentContext();
    department::RadioSetup& setup = department::radioSetup();
    const department::FeatureSwitches& features = department::featureSwitches();
    Picker* picker = shared::hospitalComponents().MasterFilePicker.get();
    const int row = grdTable.Row();
    const QString department = grdTable.TextMatrix(row, colDepartment);
    const QString idNum = txtIDNum.Text().trimmed();
    // Every fact the price rests on is read before the row changes: a check that fails is told
    // and the row stays unpriced, never priced as if the check had held.
    try {
        // With unified sections, the row's revenue is selected and its radio set-up reloaded
        // before pricing. Otherwise only the mark-up set-up is read, for the row's revenue or,
        // when that is blank, the current one.
        if (setup.SetupUnifiedSections) {
            department::GetMarkupSetup(context.RowRevenueID);
            department::SelectRevenue(context.RowRevenueID);
            department::LoadRadioSetup(db, context.CurrentRevenueID);
        } else {
            department::GetMarkupSetup(context.RowRevenueID.isEmpty() ? context.CurrentRevenueID
                                                                      : context.RowRevenueID);
        }
        if (!picker)
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The master-file picker is not created."),
                                  QStringLiteral("LookUpExamItem"));
        picker->SearchMode = true;
        const QString roomClass = department::GetRoomClass(db, idNum, false);
        const Search search =
            searchOf(context.CurrentRevenueForm, department, context.CurrentRevenueID);
        // A -1 mode means the form is unlisted and the row's department is not the current
        // revenue.
        if (search.mode < 0)
            return false;
        if (search.otherRevenueMaster)
            picker->OtherSectionID = department;
        if (!picker->SearchListing(code, search.mode) || !isLoaded())
            return false;
        const components::RatedRecord& record = pricing::foundRecord(*picker, search.mode);
        const QString found = record.ResultCode();

        AssessedExam exam;
        exam.code = found;
        exam.lineDepartment = department;
        exam.currentRevenueId = context.CurrentRevenueID;
        exam.idNum = idNum;
        exam.roomClass = roomClass;
        exam.readerFeeClass = ReaderFeeClass;
        exam.otherRevenueMaster = search.otherRevenueMaster;
        exam.rateByStation = features.FeatureRateByStation;
        // The database is asked about fund status only when SetupVelqoraCash is on.
        exam.fundPatient = setup.SetupVelqoraCash && department::CheckFundPatient(idNum);
        exam.facts.RateA = rateCell(record.RateText(u'A'));
        exam.facts.RateG = rateCell(record.RateText(u'G'));
        exam.facts.RateF = rateCell(record.RateText(u'F'));
        exam.facts.RateI = rateCell(record.RateText(u'I'));
        exam.facts.Evaluate =
            evaluationApplies({search.ownSection, optWalkin.Value(), optReg.Value(),
                               optConfined.Value(), setup.SetupEvaluCashBaseWalkIn,
                               setup.SetupEvaluCashBaseOPD, setup.SetupEvaluCashBaseIPD});
        exam.facts.CashBasis = setup.SetupCashBasis;
        // The duplicate check is passed as a callback, so priceAssessedExam decides whether it
        // runs. It compares this row with the others by code and department.
        const AssessedExamPrice price =
            priceAssessedExam(db, exam, [&] { return IsDuplicateItem(row, found, department); });
        // Leaving, blanking and re-entering the cell empties the typed code and puts the editor
        // back over the empty cell.
        if (price.outcome == AssessedExamOutcome::Duplicate) {
            ui::MsgBox(QStringLiteral("Exam already selected."), ui::vbExclamation, kTitle);
            if (!isLoaded())
                return false;
            grdTable_LeaveCell();
            grdTable.setText(QString());
            grdTable_EnterCell();
            return false;
        }
        QString classification;
        if (search.classification == Search::Class::A)
            classification = QStringLiteral("A");
        else if (search.classification == Search::Class::Record)
            classification =
                record.Classification().isEmpty() ? QStringLiteral("A") : record.Classification();
        grdTable.setTextMatrix(row, colCode, found);
        grdTable.setTextMatrix(row, colExam, record.Name());
        grdTable.setTextMatrix(row, colRegular, pricing::formatAmount(price.rate));
        grdTable.setTextMatrix(row, colPortable,
                               QStringLiteral(" ") + pricing::formatAmount(price.portable));
        grdTable.setTextMatrix(row, colReaderFee, rt::CStr(price.readerFee));
        // The price column takes the portable price while the portable box is checked, otherwise
        // the regular one.
        grdTable.setTextMatrix(
            row, colPrice,
            pricing::formatAmount(chkPortable.Value() ? price.portable : price.rate));
        grdTable.setTextMatrix(row, colClassification, classification);
        // A record with FixRate N marks the line editable (Y); txtEntry_GotFocus reads this to
        // stop on the amount column.
        grdTable.setTextMatrix(row, colCanEdit,
                               record.FixRate() == QLatin1String("N") ? QStringLiteral("Y")
                                                                      : QStringLiteral("N"));
        // CheckRevenueSetup reads this value and leaves the quantity locked when it is "0".
        pricing::pricingState().CurrentExamOpenQuantity = price.openQuantity;
        // The quantity lock is left as it was when pricing returns no lock.
        if (price.lockQuantity)
            m_editor.setColumnLocked(colQuantity, *price.lockQuantity);
        return true;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kTitle);
        return false;
    }
}

// Row 0 is the header, so the scan starts at 1. The row being edited is skipped, so retyping the
// same code on it is not a duplicate. Code and department must both match, so one code under two
// departments is allowed.
bool frmAssess::IsDuplicateItem(int row, const QString& code, const QString& department) const
{
    for (int r = 1; r < grdTable.Rows(); ++r) {
        if (r != row && grdTable.TextMatrix(r, colCode) == code &&
            grdTable.TextMatrix(r, colDepartment) == department)
            return true;
    }
    return false;
}

// Turns the current row into a professional-fee line for the picked doctor. The name reads "PROF.
// FEE: DR. last, first", the quantity is 1, price and amount are cleared for typing, and the line
// is marked editable. Returns false with no picker, on a cancelled search, or when the window
// closed.
bool frmAssess::AddReaderFeeRow(QString& searchText)
{
    Picker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        return false;
    picker->SearchMode = true;
    if (!picker->SearchListing(searchText, Picker::Doctors) || !isLoaded())
        return false;
    const int row = grdTable.Row();
    grdTable.setTextMatrix(row, colCode, picker->DoctorRecord.ResultCode());
    grdTable.setTextMatrix(row, colExam,
                           QStringLiteral("PROF. FEE: DR. ") + picker->DoctorRecord.LastName() +
                               QStringLiteral(", ") + picker->DoctorRecord.FirstName());
    grdTable.setTextMatrix(row, colQuantity, QStringLiteral("1"));
    grdTable.setTextMatrix(row, colPrice, QString());
    grdTable.setTextMatrix(row, colAmount, QString());
    grdTable.setTextMatrix(row, colCanEdit, QStringLiteral("Y"));
    return true;
}

// The amount is written first because the mark-ups and the gross are both computed from the amount
// column.
void frmAssess::ComputeRowAmount(int row)
{
    writeAmount(row);
    InitMarkUps();
    ComputeTotals();
}

// Also refreshes ReaderFeeClass, the room class LookUpExamItem hands to pricing. The gross is the
// sum of the amount column over every data row.
void frmAssess::ComputeTotals()
{
    ReaderFeeClass = department::GetRoomClass(shared::prog().db(), txtIDNum.Text().trimmed(),
                                              department::featureSwitches().FeatureRateByStation);
    double total = 0;
    for (int row = 1; row < grdTable.Rows(); ++row)
        total += rt::Val(grdTable.TextMatrix(row, colAmount));
    txtGross.setText(pricing::formatAmount(total));
}

} // namespace billing::assessment
