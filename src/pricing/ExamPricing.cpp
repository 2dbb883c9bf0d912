/*
 * Prices one exam or revenue item typed into a request window's grid and prepares the row's cells.
 * AddExamCharge makes the row's department current with its mark-up set-up, and sectionOf chooses
 * the picker's search and rate chain. The master file is then searched, the patient's facts and
 * the rates a rule can use are gathered, and choosePrice picks the price. The returned ExamCharge
 * is written by writeExamCharge, whose Outcome decides which cells change. AddProfessionalFee
 * fills a row from a doctor pick instead, and InitSpecializedRates re-prices existing rows at the
 * patient's special HMO rates.
 */
#include "ExamPricing.h"

#include "InPatientPricing.h"
#include "MarkUpAmounts.h"

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/ExamFees.h>
#include <department/ExamListing.h>
#include <department/FeatureSwitches.h>
#include <department/PatientClass.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <platform/controls/FlexGrid.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Format.h>
#include <platform/runtime/Strings.h>
#include <shared/CommonLookups.h>
#include <shared/Program.h>

namespace pricing {

namespace rt = platform::runtime;

namespace {

// How the current department's form and the row's department choose the picker's search.
struct Section {
    long mode;
    RateChain chain;
    // Where the row's classification comes from: the found record's class, a fixed "A", or none at
    // all.
    enum class Letter { Record, A, Empty } letter;
};

// The four section forms search their own exam file only for their own department. For example,
// form XRAY with department XR gives XRayExams on the exam chain. XRAY with CT falls to other
// revenues on the OtherRevenue chain. A form not in the list, with the department equal to the
// current revenue, searches other revenues but is priced on the exam chain with class "A".
Section sectionOf(const QString& form, const QString& entryDepartment,
                  const QString& currentRevenueId)
{
    using C = components::MasterFilePicker;
    const struct {
        const char* form;
        const char* department;
        long mode;
        Section::Letter letter;
    } own[] = {
        {"CTSCAN", "CT", C::CTExams, Section::Letter::Record},
        {"XRAY", "XR", C::XRayExams, Section::Letter::Record},
        {"ULTRA", "US", C::UltraSoundExams, Section::Letter::Record},
        {"NUCLEAR", "NU", C::NuclearExams, Section::Letter::A},
    };
    // Set once the form is one of the four, so a section form with a foreign department never
    // takes the currentRevenueId branch.
    bool sectionForm = false;
    for (const auto& s : own) {
        if (form != QLatin1String(s.form))
            continue;
        sectionForm = true;
        if (entryDepartment == QLatin1String(s.department))
            return {s.mode, RateChain::Exam, s.letter};
    }
    if (!sectionForm && entryDepartment == currentRevenueId)
        return {C::OtherRevenues, RateChain::Exam, Section::Letter::A};
    return {C::OtherRevenues, RateChain::OtherRevenue, Section::Letter::Empty};
}

// The bill listing's HMO rate column of the row's department, grave accents read back as
// apostrophes before the conversion; 0 without a row or for an empty or non-numeric field.
double listingRate(db::Connection& c, const QString& revenueId, const QString& code,
                   const QString& column)
{
    // The query is filtered by the row's department and the found code; the column is named by the
    // caller.
    const db::Recordset rs =
        c.cached(DB_HERE,
                 QStringLiteral("SELECT HMORateI, HMORateA FROM DEDUVUROZ..tbBillExamListing "
                                "WHERE RevenueID = ? AND ItemID = ?"))
            .bindAll({revenueId, code})
            .query();
    if (rs.Eof())
        return 0;
    // The grave accents are replaced before IsNumeric, so the conversion sees the corrected text.
    const QString text = rs.text(column).replace(QLatin1Char('`'), QLatin1Char('\''));
    return rt::IsNumeric(text) ? rt::CDbl(text) : 0;
}

} // namespace

PricingState& pricingState()
{
    // The state is held per login, so values such as CurrentExamOpenQuantity last until the next
    // search rather than for one call.
    return shared::prog().loginState<PricingState>();
}

const components::RatedRecord& foundRecord(const components::MasterFilePicker& p, long mode)
{
    using C = components::MasterFilePicker;
    // Any mode other than the four exam modes, OtherRevenues included, reads the other-revenue
    // record.
    switch (mode) {
    case C::CTExams:
        return p.CTExamRecord;
    case C::XRayExams:
        return p.XRayExamRecord;
    case C::UltraSoundExams:
        return p.UltraSoundRecord;
    case C::NuclearExams:
        return p.NuclearExamRecord;
    default:
        return p.OtherRevenueRecord;
    }
}

double choosePrice(RateChain chain, const PriceSwitches& sw, const PatientFacts& patient,
                   const RateFacts& r)
{
    // Only the class "P" counts as HMO here.
    const bool hmo = patient.HmoClass == QLatin1String("P");
    double price = 0;
    // The overrides run in this order and a later one wins: the fund rate over the ER out-patient
    // rate over the special HMO rate.
    const auto special = [&] {
        if (sw.CompanyRates && !patient.SpecialHmo.isEmpty() && r.SpecialHmoRate != 0)
            price = r.SpecialHmoRate;
        // The ER out-patient rate applies without any HMO test.
        if (sw.EROut && patient.ERPatient)
            price = r.RateB;
        if (sw.VelqoraOut && patient.FundPatient)
            price = r.RateF;
    };
    // On the exam chain the first matching rule sets the base, then the overrides apply. For
    // example, an ER non-HMO patient with AllowERRate and no nurse price gets RateI, but RateB
    // replaces it when EROut is on.
    if (chain == RateChain::Exam) {
        if (sw.NurseRequestPrice)
            price = r.NurseRequestAmount;
        else if (patient.ERPatient && sw.AllowERRate && !hmo)
            price = r.RateI;
        else if (department::atSite(sw.SiteCode, department::Site::TARVO) &&
                 patient.BusinessClass == QLatin1String("AA"))
            price = r.RateH;
        else if (hmo && sw.Company == QLatin1String("5"))
            price = patient.ERPatient ? r.ListingHmoRateI : r.ListingHmoRateA;
        else if (hmo)
            price = r.RateH;
        else
            price = r.RateA;
        special();
    } else {
        // On the other-revenue chain the nurse request amount is applied after the overrides, so
        // it beats them all.
        price = hmo ? r.RateH : r.RateA;
        special();
        if (sw.NurseRequestPrice)
            price = r.NurseRequestAmount;
    }
    // This last override beats every rule above for an HMO patient under company "4", unless the
    // site is TOQ.
    if (hmo && sw.Company == QLatin1String("4") &&
        !department::atSite(sw.SiteCode, department::Site::TOQ))
        price = r.ExamHmoRateA;
    return price;
}

ExamCharge AddExamCharge(db::Connection& conn, components::MasterFilePicker& picker, QString& code,
                         const ExamPricingRequest& request,
                         const std::function<bool(const QString& code)>& selectedElsewhere)
{
    // The department context is read again after the set-up calls below, because they change the
    // current revenue.
    department::DepartmentContext& dept = department::departmentContext();
    department::RadioSetup& setup = department::radioSetup();
    const QString opd = request.OpdNumber.trimmed();

    PatientFacts patient;
    patient.BusinessClass = GetBusinessClass(conn, opd);
    std::optional<QString> departmentNotice;

    // The row's department becomes the current one with its set-up record.
    if (setup.SetupUnifiedSections) {
        department::GetMarkupSetup(request.EntryDepartment);
        // A missing set-up record does not stop pricing; its notice is carried on every result,
        // even a failed search.
        if (department::SelectRevenue(request.EntryDepartment) == department::SetupRecord::Missing)
            departmentNotice = department::noSetupRecordText(request.EntryDepartment);
    } else {
        department::GetMarkupSetup(dept.CurrentRevenueID);
    }
    // Read after the department is made current, so the rates, fees and flags below all use the
    // row's department.
    const QString revenueId = dept.CurrentRevenueID;

    picker.SearchMode = true;
    const Section section = sectionOf(dept.CurrentRevenueForm, request.EntryDepartment, revenueId);
    // The other-revenue search is limited to the row's own department.
    if (section.mode == components::MasterFilePicker::OtherRevenues)
        picker.OtherSectionID = request.EntryDepartment;
    ExamCharge out;
    out.DepartmentNotice = departmentNotice;
    // When the search finds nothing or is cancelled, the result carries only the notice, and
    // `code` holds what the picker left in it.
    if (!picker.SearchListing(code, section.mode))
        return out;
    const components::RatedRecord& record = foundRecord(picker, section.mode);
    const QString found = record.ResultCode();
    const QString name = record.Name();
    QString letter;
    // An empty record class falls back to "A"; the Empty letter leaves the class blank.
    if (section.letter == Section::Letter::Record)
        letter = record.Classification().isEmpty() ? QStringLiteral("A") : record.Classification();
    else if (section.letter == Section::Letter::A)
        letter = QStringLiteral("A");

    // The quantity is typed only for an exam that takes an open quantity.
    out.OpenQuantity = QStringLiteral("0");
    if (!found.isEmpty()) {
        // With no answer for the exam, OpenQuantity stays "0" and LockQuantity keeps its default.
        if (const std::optional<bool> open = examOpenQuantity(conn, found, revenueId)) {
            out.OpenQuantity = *open ? QStringLiteral("1") : QStringLiteral("0");
            out.LockQuantity = !*open;
        }
    }
    // Stored before any price check, so even a ZeroAmount result leaves this flag for the exam
    // just searched.
    pricingState().CurrentExamOpenQuantity = out.OpenQuantity;

    // The facts the rate chain needs, each asked only when a rule can use it.
    patient.HmoClass = department::CheckIfHMO(conn, opd);
    patient.ERPatient = department::IsERPatient(conn, opd);
    patient.FundPatient = department::CheckFundPatient(opd);
    const bool hmo = patient.HmoClass == QLatin1String("P");
    PriceSwitches sw;
    sw.SiteCode = department::siteRecord().SiteCode;
    // The nurse price needs both a nursing request and the feature switch reading 1.
    sw.NurseRequestPrice = request.NursingRequest &&
                           rt::Val(department::featureSwitches().FeatureNurseRequestPrice) == 1;
    sw.AllowERRate = setup.SetupAllowERRate;
    sw.Company = setup.SetupCompany;
    sw.CompanyRates = setup.SetupCompanyRates;
    sw.EROut = setup.SetupEROut;
    sw.VelqoraOut = setup.SetupVelqoraOut;
    RateFacts rates;
    rates.RateA = record.RateA();
    rates.RateB = record.RateB();
    rates.RateF = record.RateF();
    rates.RateH = record.RateH();
    if (sw.NurseRequestPrice)
        rates.NurseRequestAmount =
            shared::GetNurseCommunicationAmount(conn, opd, found, request.EntryDepartment);
    // Fetched only under the same conditions that make choosePrice's ER branch reachable, and
    // rounded to two decimals through Format before Val.
    if (section.chain == RateChain::Exam && patient.ERPatient && sw.AllowERRate && !hmo)
        rates.RateI = rt::Val(
            rt::Format(department::GetRateI(conn, revenueId, found), QStringLiteral("#####.00")));
    // Both fields get the one rate from the column that matches the ER status, so choosePrice's
    // pick between them always finds the fetched value.
    if (section.chain == RateChain::Exam && hmo && sw.Company == QLatin1String("5"))
        rates.ListingHmoRateI = rates.ListingHmoRateA = listingRate(
            conn, request.EntryDepartment, found,
            patient.ERPatient ? QStringLiteral("HMORateI") : QStringLiteral("HMORateA"));
    if (sw.CompanyRates) {
        // A blank special HMO leaves SpecialHmoRate at its default, so the special override never
        // fires.
        patient.SpecialHmo = department::CheckIfSpecialHMO(conn, opd);
        if (!patient.SpecialHmo.isEmpty())
            rates.SpecialHmoRate =
                department::GetSpecialHMORate(conn, revenueId, found, patient.SpecialHmo);
    }
    // The same condition as choosePrice's final override, so the rate is fetched only when it will
    // be used.
    if (hmo && sw.Company == QLatin1String("4") &&
        !department::atSite(sw.SiteCode, department::Site::TOQ))
        rates.ExamHmoRateA =
            department::GetExamHMORate(conn, revenueId, sw.SiteCode, found, QStringLiteral("A"))
                .toDouble();
    const double price = choosePrice(section.chain, sw, patient, rates);

    // The row.
    const double readerFee =
        department::GetExamReaderFee(conn, revenueId, found, QStringLiteral("A"), false).toDouble();
    const double profFee =
        department::GetExamProfFee(conn, revenueId, found, QStringLiteral("A")).toDouble();
    out.Code = found;
    out.Exam = name;
    // A zero price makes the row editable so the user can type a price.
    bool canEdit = price == 0;
    // A zero price is accepted only for a free item. Otherwise the result is ZeroAmount with the
    // code and name alone, returned before the warning and fees are set.
    if (price == 0 && !department::IsFreeItem(conn, request.EntryDepartment, found)) {
        out.Outcome = ExamChargeOutcome::ZeroAmount;
        return out;
    }
    if (dept.CurrentRevenueForm == QLatin1String("ULTRA"))
        canEdit = true;
    // Asked only for an item that will be priced, so the caller can warn about charges already
    // present.
    out.CurrentChargesWarning =
        department::currentChargesWarning(conn, opd, revenueId, found, name);
    out.Regular = formatAmount(price);
    // A new row is priced at the regular price; the portable price is the mark-ups' business.
    out.Price = out.Regular;
    out.Classification = letter;
    out.ReaderFee = formatAmount(readerFee);
    out.PFFee = formatAmount(profFee);
    const bool fixed = department::IsFixedRate(conn, revenueId, found);
    out.LockPrice = fixed;
    out.FixedRate = fixed ? QStringLiteral("True") : QStringLiteral("False");
    // CanEdit is "Y" for a zero price, on the ULTRA form, or for a fixed-rate item, although
    // LockPrice is set for the fixed rate.
    out.CanEdit = canEdit || fixed ? QStringLiteral("Y") : QStringLiteral("N");
    out.Quantity = request.Quantity.isEmpty() ? QStringLiteral("1") : request.Quantity;
    // For example, a price of 150 with an empty requested quantity gives Quantity "1" and Amount
    // 150. A quantity that reads as 0 is charged as 1 but still shown as typed.
    double quantity = cellNumber(out.Quantity);
    if (quantity == 0)
        quantity = 1;
    out.Amount = formatAmount(cellNumber(out.Price) * quantity);
    // A duplicate is priced in full, but writeExamCharge clears the row instead of writing it.
    out.Outcome = selectedElsewhere && selectedElsewhere(found) ? ExamChargeOutcome::Duplicate
                                                                : ExamChargeOutcome::Priced;
    return out;
}

void writeExamCharge(platform::ui::FlexGrid& grid, int row, const ExamGridColumns& c,
                     const ExamCharge& charge)
{
    // NotFound, UnidentifiedRoom and CashBasis leave the row as it is; the other outcomes write or
    // clear it.
    switch (charge.Outcome) {
    case ExamChargeOutcome::NotFound:
    case ExamChargeOutcome::UnidentifiedRoom:
    case ExamChargeOutcome::CashBasis:
        return;
    case ExamChargeOutcome::ZeroAmount:
        grid.setTextMatrix(row, c.Code, charge.Code);
        grid.setTextMatrix(row, c.Exam, charge.Exam);
        return;
    case ExamChargeOutcome::Duplicate:
        clearExamChargeCells(grid, row, c);
        return;
    case ExamChargeOutcome::Priced:
        grid.setTextMatrix(row, c.Code, charge.Code);
        grid.setTextMatrix(row, c.Exam, charge.Exam);
        grid.setTextMatrix(row, c.Regular, charge.Regular);
        grid.setTextMatrix(row, c.Price, charge.Price);
        grid.setTextMatrix(row, c.CanEdit, charge.CanEdit);
        grid.setTextMatrix(row, c.Classification, charge.Classification);
        grid.setTextMatrix(row, c.ReaderFee, charge.ReaderFee);
        grid.setTextMatrix(row, c.PFFee, charge.PFFee);
        grid.setTextMatrix(row, c.FixedRate, charge.FixedRate);
        // An empty Quantity or Amount keeps whatever the cell already holds.
        if (!charge.Quantity.isEmpty())
            grid.setTextMatrix(row, c.Quantity, charge.Quantity);
        if (!charge.Amount.isEmpty())
            grid.setTextMatrix(row, c.Amount, charge.Amount);
        // Writes a zero amount into the portable price and the six mark-up working columns, so
        // stale mark-ups from an earlier exam do not remain.
        if (charge.ClearMarkUpColumns)
            for (int col :
                 {c.PortablePrice, c.Limit, c.BeyondHours, c.Company, c.Stat, c.ER, c.Holiday})
                grid.setTextMatrix(row, col, formatAmount(0));
        return;
    }
}

void clearExamChargeCells(platform::ui::FlexGrid& grid, int row, const ExamGridColumns& c)
{
    // Department, Quantity, the location and the mark-up columns are left as they are.
    for (int col : {c.Code, c.Exam, c.Price, c.Regular, c.Amount, c.Classification, c.CanEdit,
                    c.FixedRate, c.ReaderFee, c.PFFee})
        grid.setTextMatrix(row, col, QString());
}

bool AddProfessionalFee(components::MasterFilePicker& picker, platform::ui::FlexGrid& grid,
                        const ExamGridColumns& c, QString& searchText)
{
    picker.SearchMode = true;
    // A failed doctor pick, or a window closed during it, writes nothing to the grid.
    if (!picker.SearchListing(searchText, components::MasterFilePicker::Doctors) ||
        gridWindowClosed(grid))
        return false;
    const int row = grid.Row();
    const components::DoctorRecord& d = picker.DoctorRecord;
    grid.setTextMatrix(row, c.Code, d.ResultCode());
    grid.setTextMatrix(row, c.Exam,
                       QStringLiteral("PROF. FEE: DR. ") + d.LastName() + QStringLiteral(", ") +
                           d.FirstName());
    grid.setTextMatrix(row, c.Quantity, QStringLiteral("1"));
    // Price and Amount are blanked and CanEdit is set to "Y", so the fee is typed in by hand.
    grid.setTextMatrix(row, c.Price, QString());
    grid.setTextMatrix(row, c.Amount, QString());
    grid.setTextMatrix(row, c.CanEdit, QStringLiteral("Y"));
    return true;
}

int InitSpecializedRates(db::Connection& conn, platform::ui::FlexGrid& grid,
                         const ExamGridColumns& c, const QString& idNum, bool setupCompanyRates,
                         const QString& revenueId)
{
    // Returns the number of rows re-priced, 0 when company rates are off or the patient has no
    // special HMO.
    if (!setupCompanyRates)
        return 0;
    // The patient's special HMO is the same for every row: asked once.
    const QString hmo = department::CheckIfSpecialHMO(conn, idNum.trimmed());
    if (hmo.isEmpty())
        return 0;
    int changed = 0;
    for (int row = 1; row < grid.Rows(); ++row) {
        const double rate =
            department::GetSpecialHMORate(conn, revenueId, grid.TextMatrix(row, c.Code), hmo);
        // Rows without a special rate, and rows whose quantity is not numeric, keep their price.
        if (rate == 0)
            continue;
        const QString quantity = grid.TextMatrix(row, c.Quantity);
        if (!rt::IsNumeric(quantity))
            continue;
        // The price is formatted first and read back, so Amount multiplies the shown price. For
        // example, a rate of 1234.5 and quantity "2" give Amount formatAmount(2469).
        const QString price = formatAmount(rate);
        grid.setTextMatrix(row, c.Price, price);
        grid.setTextMatrix(row, c.Amount, formatAmount(rt::CDbl(price) * rt::CDbl(quantity)));
        ++changed;
    }
    return changed;
}

QString GetBusinessClass(db::Connection& conn, const QString& patientNumber)
{
    const db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT DEDUVUROZ.dbo.fn_GetBusinessClass(?) AS class"))
            .bind(1, patientNumber.trimmed())
            .query();
    // Empty text when the function returns no row; the patient number is trimmed before binding.
    return rs.Eof() ? QString() : rs.text(0);
}

} // namespace pricing
