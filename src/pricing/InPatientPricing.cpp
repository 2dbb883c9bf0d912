/*
 * Prices an exam or item code typed on an in-patient row and decides whether the row may take it.
 * The current department's revenue form picks a branch (one of four section masters, or Other),
 * and the row's section picks the path (own exam or other-revenue item). chooseInPatientPrice
 * walks an ordered rule chain over facts given as lazily evaluated, cached look-ups, so only the
 * queries a reached rule needs are run. validateInPatientExam drives the steps in a fixed order.
 * It may first make the row's department current in the shared department context. It then refuses
 * duplicates, an unidentified room and cash-basis conflicts, and sets price, fees, open quantity
 * and locks, writing the open-quantity flag into the shared pricingState.
 */
#include "InPatientPricing.h"

#include "MarkUpAmounts.h"
#include "MarkUpSettings.h"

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
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Format.h>
#include <shared/CommonLookups.h>
#include <shared/StockCard.h>

#include <memory>

namespace pricing {

namespace rt = platform::runtime;

namespace {

using C = components::MasterFilePicker;

// The four section masters: their form, section, own-exam search and whether the classification
// is the record's.
struct SectionBranch {
    InPatientBranch branch;
    // Compared exactly with the department's CurrentRevenueForm by inPatientBranchOf.
    const char* form;
    // Compared with the row's section to decide whether the row is one of the section's own exams.
    const char* section;
    // Picker search mode for own exams; items search C::OtherRevenues instead.
    long mode;
    // When false (Nuclear), or when the record has no classification, the row's Classification
    // becomes "A".
    bool recordClassification;
};
// Each branch and each form appears once, so sectionOf and inPatientBranchOf find at most one
// match.
const SectionBranch kSections[] = {
    {InPatientBranch::CT, "CTSCAN", "CT", C::CTExams, true},
    {InPatientBranch::XRay, "XRAY", "XR", C::XRayExams, true},
    {InPatientBranch::Ultrasound, "ULTRA", "US", C::UltraSoundExams, true},
    {InPatientBranch::Nuclear, "NUCLEAR", "NU", C::NuclearExams, false},
};

// Null for InPatientBranch::Other; callers then compare the row section with the revenue ID and
// search other revenues.
const SectionBranch* sectionOf(InPatientBranch branch)
{
    for (const SectionBranch& s : kSections)
        if (s.branch == branch)
            return &s;
    return nullptr;
}

// A rate letter selects a column only when it is one of "A" to "O".
std::optional<QChar> letterOf(const QString& rateLetter)
{
    // Anything but one capital from A to O (e.g. "AB", "a" or "P") gives no letter, so every
    // letter-based rate prices at 0.
    if (rateLetter.size() != 1 || rateLetter.at(0) < u'A' || rateLetter.at(0) > u'O')
        return std::nullopt;
    return rateLetter.at(0);
}

// A column of a row read once, by letter: 0 without a valid letter or without the row.
double byLetter(const std::function<std::optional<double>(const QString&)>& row,
                const QString& prefix, const std::optional<QChar>& letter)
{
    // Without a letter the row is never read, so its query is not run.
    if (!letter)
        return 0;
    // The column is prefix plus letter, e.g. "HMORate" and C read "HMORateC"; a missing row
    // (nullopt) also gives 0.
    return row(prefix + *letter).value_or(0);
}

// The answer of a look-up asked at most once.
template <class T> std::function<T()> once(std::function<T()> ask)
{
    // The cache is shared by every copy of the returned function, so all copies together ask at
    // most once.
    auto cache = std::make_shared<std::optional<T>>();
    return [cache, ask] {
        // The test is on the optional, so a cached false or 0 is reused rather than asked again.
        if (!*cache)
            *cache = ask();
        return **cache;
    };
}

// One row of a table read once; its rate columns with grave accents read back as apostrophes.
std::function<std::optional<double>(const QString&)> rowReader(std::function<db::Recordset()> read)
{
    // The first column asked runs the query; later columns reuse the same recordset.
    auto row = std::make_shared<std::optional<db::Recordset>>();
    return [row, read](const QString& column) -> std::optional<double> {
        if (!*row)
            *row = read();
        // No matching row gives nullopt, which byLetter turns into 0.
        if ((*row)->Eof())
            return std::nullopt;
        // Backticks become apostrophes before the numeric test; text that is still not numeric
        // reads as 0.0 instead of failing.
        const QString text = (*row)->text(column).replace(QLatin1Char('`'), QLatin1Char('\''));
        return rt::IsNumeric(text) ? rt::CDbl(text) : 0.0;
    };
}

} // namespace

// Any other form, including an empty one, falls to Other.
InPatientBranch inPatientBranchOf(const QString& revenueForm)
{
    for (const SectionBranch& s : kSections)
        if (revenueForm == QLatin1String(s.form))
            return s.branch;
    return InPatientBranch::Other;
}

InPatientPath chooseInPatientPath(InPatientBranch branch, const QString& rowSection,
                                  const QString& currentRevenueId, bool unifiedSections)
{
    const SectionBranch* s = sectionOf(branch);
    // A section branch owns the row when the row's section equals its code (e.g. "XR" for XRay);
    // Other owns it when the row's section is the current revenue ID.
    const bool own = s ? rowSection == QLatin1String(s->section) : rowSection == currentRevenueId;
    // Under unified sections every row takes the own-exam path whatever its section.
    return own || unifiedSections ? InPatientPath::OwnExam : InPatientPath::Item;
}

double chooseInPatientPrice(InPatientBranch branch, InPatientPath path, const InPatientSwitches& sw,
                            const QString& rateLetter, const InPatientFacts& f)
{
    // An invalid room class leaves this empty, which zeroes every rate chosen by letter below.
    const std::optional<QChar> letter = letterOf(rateLetter);
    const bool zel = department::atSite(sw.SiteCode, department::Site::ZEL);
    // ClassP is asked only when the option matches, because && stops first; a company option needs
    // HMO class "P".
    const auto company = [&](const char* option) {
        return sw.Company == QLatin1String(option) && f.ClassP();
    };
    // The branches are tried in order and the first that holds sets the price; only the two
    // overrides after the chain can replace it.
    double price = 0;
    if (sw.NurseRequestPrice) {
        price = f.NurseRequestAmount();
    } else if (path == InPatientPath::Item) {
        // Items always read the other-revenue master's Rate column, e.g. letter D reads RateD.
        price = byLetter(f.Master, QStringLiteral("Rate"), letter);
    } else if (sw.AllowICURate && f.ICUPatient()) {
        // The ICU rate is kept to two decimals by formatting it and reading the text back.
        price = rt::Val(rt::Format(f.ICURate(), QStringLiteral("#####.00")));
    } else if (branch == InPatientBranch::CT) {
        // The CT order: company rate H before the emergency rate, then the listing.
        if (company("3"))
            price = f.RecordRate(u'H');
        else if (zel && f.ERPatient())
            price = f.RecordRate(u'I');
        else if (company("5"))
            price = byLetter(f.Listing, QStringLiteral("HMORate"), letter);
        else
            price = byLetter(f.Listing, QStringLiteral("Rate"), letter);
    } else if (zel && f.ERPatient()) {
        // Outside CT, the ZEL emergency rate comes before every company option.
        price = f.RecordRate(u'I');
    } else if (company("1")) {
        // Option 1 marks the record's letter rate up by CompanyMarkUp percent, e.g. rate 1000 with
        // mark-up 15 gives 1000 + 0.15 x 1000 = 1150; without a letter the price stays 0.
        if (letter) {
            const double rate = f.RecordRate(*letter);
            price = rate + (f.CompanyMarkUp() / 100) * rate;
        }
    } else if (company("5")) {
        price = byLetter(f.Listing, QStringLiteral("HMORate"), letter);
    } else if (company("3")) {
        // Option 3 takes rate H whatever the room letter.
        price = f.RecordRate(u'H');
    } else if (branch == InPatientBranch::Other) {
        // Other-branch own exams read the master row; section masters read the bill listing.
        price = byLetter(f.Master, QStringLiteral("Rate"), letter);
    } else {
        price = byLetter(f.Listing, QStringLiteral("Rate"), letter);
    }
    // Both overrides apply after the chain, even over a nurse's request amount; ER comes last, so
    // an ER fund patient ends with rate B.
    if (sw.VelqoraIn && f.FundPatient())
        price = f.RecordRate(u'F');
    if (sw.ERIn && f.ERPatient())
        price = f.RecordRate(u'B');
    return price;
}

QString unidentifiedRoomText(const QString& room)
{
    return QStringLiteral("Unidentified Room Classification. Room:") + room +
           QStringLiteral("\r\nPlease Contact IT Department.");
}

QString inPatientZeroAmountText(const QString& examName)
{
    return QStringLiteral("Cannot process Zero Amount.") + examName +
           QStringLiteral(". Please Contact IT department for details.");
}

// nullopt when the listing has no row for the exam and revenue, else whether its OpenQuantity
// marks it open.
std::optional<bool> examOpenQuantity(db::Connection& conn, const QString& examCode,
                                     const QString& revenueId)
{
    const db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT COALESCE(OpenQuantity, '0') AS OpenQuantity "
                                            "FROM DEDUVUROZ..tbBillExamListing "
                                            "WHERE ItemID = ? AND RevenueID = ?"))
            .bindAll({examCode, revenueId})
            .query();
    if (rs.Eof())
        return std::nullopt;
    const QString open = rs.text(0).trimmed();
    // Empty, a number equal to 0, or "False" in any case means closed; anything else, e.g. "1" or
    // "True", means open.
    const bool none = open.isEmpty() || (rt::IsNumeric(open) && rt::CDbl(open) == 0) ||
                      open.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
    return !none;
}

InPatientExamCharge
validateInPatientExam(db::Connection& conn, components::MasterFilePicker& picker, QString& code,
                      const InPatientExamRequest& request,
                      const std::function<bool(const QString& code)>& selectedElsewhere)
{
    department::DepartmentContext& dept = department::departmentContext();
    const department::RadioSetup& setup = department::radioSetup();
    const department::FeatureSwitches& features = department::featureSwitches();
    const QString site = department::siteRecord().SiteCode;
    const QString adm = request.AdmissionNumber;
    InPatientExamCharge out;
    // Set before any return, so every outcome, refusals and not-found included, asks for the
    // mark-up columns to be cleared.
    out.ClearMarkUpColumns = true;

    // The row's department becomes the current one with its set-up record.
    picker.SearchMode = true;
    dept.RowRevenueID = request.RowDepartment;
    const bool toq = department::atSite(department::Site::TOQ);
    // At TOQ unified sections always switch, even to the same department; elsewhere only when the
    // row's department differs.
    const bool switchDepartment =
        setup.SetupUnifiedSections && (toq || dept.RowRevenueID != dept.CurrentRevenueID);
    if (switchDepartment) {
        department::GetMarkupSetup(dept.RowRevenueID);
        // A missing set-up record only adds a notice; pricing goes on.
        if (department::SelectRevenue(dept.RowRevenueID) == department::SetupRecord::Missing)
            out.DepartmentNotice = department::noSetupRecordText(dept.RowRevenueID);
    } else if (!toq) {
        department::GetMarkupSetup(dept.CurrentRevenueID);
    }
    // Read only now, after SelectRevenue may have changed the current department, so later
    // look-ups follow the switch.
    const QString revenueId = dept.CurrentRevenueID;

    // The typed code is checked before any look-up; the record's code is checked again after the
    // search.
    if (selectedElsewhere && selectedElsewhere(code)) {
        out.Outcome = ExamChargeOutcome::Duplicate;
        return out;
    }
    // An empty room class refuses the row; upper-cased, it later serves as the rate letter.
    out.RoomClassID = department::GetRoomClass(conn, adm, features.FeatureRateByStation);
    if (out.RoomClassID.isEmpty()) {
        out.Outcome = ExamChargeOutcome::UnidentifiedRoom;
        out.RefusalText = unidentifiedRoomText(request.RoomNumber);
        return out;
    }
    bool nursing = request.NursingRequest;
    // IgnoreRequestPrice at 1 cancels the nurse's request and tells the window to clear it.
    if (rt::Val(features.FeatureIgnoreRequestPrice) == 1) {
        nursing = false;
        out.ClearNursingRequest = true;
    }

    // The branch: the department's own exams, or the row department's other-revenue items.
    const InPatientBranch branch = inPatientBranchOf(dept.CurrentRevenueForm);
    QString rowSection = request.RowSection;
    const InPatientPath path =
        chooseInPatientPath(branch, rowSection, revenueId, setup.SetupUnifiedSections);
    const SectionBranch* section = sectionOf(branch);
    // Own exams search their section master; items, and own exams of the Other branch, search
    // other revenues of the row's department.
    const long mode = path == InPatientPath::OwnExam && section ? section->mode : C::OtherRevenues;
    if (mode == C::OtherRevenues)
        picker.OtherSectionID = request.RowDepartment;
    // Not found: returns with the outcome left at its default and nothing priced.
    if (!picker.SearchListing(code, mode))
        return out;
    const components::RatedRecord& record = foundRecord(picker, mode);
    const QString found = record.ResultCode();
    const QString name = record.Name();
    if (path == InPatientPath::OwnExam) {
        const shared::CashBasisRule rule{features.FeatureCashBasisCheck, revenueId,
                                         dept.CurrentGtype};
        // The check runs on own exams only, and refuses only when the feature is "1"; otherwise
        // its answer is ignored.
        if (!shared::GetSectionOkey(conn, rule, rowSection, found, adm) &&
            features.FeatureCashBasisCheck == QLatin1String("1")) {
            out.Outcome = ExamChargeOutcome::CashBasis;
            out.RefusalText = QString::fromLatin1(CashBasisText);
            return out;
        }
    }

    // The room class is the rate letter, e.g. room class "c" reads column C.
    const QString letter = out.RoomClassID.toUpper();
    InPatientSwitches sw;
    sw.SiteCode = site;
    sw.Company = setup.SetupCompany;
    // Needs both the request, possibly cancelled above, and NurseRequestPrice at 1.
    sw.NurseRequestPrice = nursing && rt::Val(features.FeatureNurseRequestPrice) == 1;
    sw.AllowICURate = setup.SetupAllowICURate;
    sw.VelqoraIn = setup.SetupVelqoraIn;
    sw.ERIn = setup.SetupERIn;
    InPatientFacts f;
    // Each fact is wrapped in once, so the chain runs only the queries its branches reach, each at
    // most once; the lambdas capture this call's locals by reference.
    f.NurseRequestAmount = once<double>(
        [&] { return shared::GetNurseCommunicationAmount(conn, adm, found, rowSection); });
    f.ClassP = once<bool>([&] { return department::CheckIfHMO(conn, adm) == QLatin1String("P"); });
    f.ICUPatient = once<bool>([&] { return department::IsICUPatient(conn, adm); });
    f.ICURate = once<double>([&] {
        // Asks CheckIfHMO on its own, apart from the cached ClassP.
        return department::GetICURate(conn, revenueId, found, department::CheckIfHMO(conn, adm));
    });
    f.ERPatient = once<bool>([&] { return department::IsERPatient(conn, adm); });
    f.FundPatient = once<bool>([&] { return department::CheckFundPatient(adm); });
    f.CompanyMarkUp = once<double>([&] {
        // No mark-up settings give 0, so option 1 yields the bare rate.
        const std::optional<MarkUpSettings> s = GetMarkUps(conn, revenueId);
        return s ? s->CompanyMarkUp : 0.0;
    });
    f.RecordRate = [&](QChar rateLetter) { return record.Rate(rateLetter); };
    // Listing and master rows are keyed by the row's department, not revenueId.
    f.Listing = rowReader([&] {
        return conn
            .cached(DB_HERE, QStringLiteral("SELECT * FROM DEDUVUROZ..tbBillExamListing "
                                            "WHERE RevenueID = ? AND ItemID = ?"))
            .bindAll({request.RowDepartment, found})
            .query();
    });
    f.Master = rowReader([&] {
        return conn
            .cached(DB_HERE, QStringLiteral("SELECT * FROM BUILD_FILE..tbCoOtherRevenue "
                                            "WHERE OtherSectionID = ? AND OtherRevenueID = ?"))
            .bindAll({request.RowDepartment, found})
            .query();
    });
    double price = chooseInPatientPrice(branch, path, sw, letter, f);

    // The quantity is typed only for an exam that takes an open quantity.
    out.OpenQuantity = QStringLiteral("0");
    // No listing row leaves OpenQuantity "0" and LockQuantity unset; otherwise an open exam
    // unlocks Quantity and a closed one locks it.
    if (const std::optional<bool> open = examOpenQuantity(conn, found, revenueId)) {
        out.OpenQuantity = *open ? QStringLiteral("1") : QStringLiteral("0");
        out.LockQuantity = !*open;
    }
    // Written before the refusals below, so a refused exam still leaves its flag in the shared
    // state.
    pricingState().CurrentExamOpenQuantity = out.OpenQuantity;
    if (path == InPatientPath::OwnExam)
        out.Classification =
            section && section->recordClassification && !record.Classification().isEmpty()
                ? record.Classification()
                : QStringLiteral("A");

    // The socialized company rate and the fees.
    bool hmo = false;
    // Option 4 with class P replaces the chain's price with the exam's HMO rate, except at TOQ;
    // hmo is then passed to the reader-fee look-up.
    if (!toq && setup.SetupCompany == QLatin1String("4") && f.ClassP()) {
        price = department::GetExamHMORate(conn, revenueId, site, found, letter).toDouble();
        hmo = true;
    }
    out.ReaderFee =
        formatAmount(department::GetExamReaderFee(conn, revenueId, found, letter, hmo).toDouble());
    out.PFFee = formatAmount(department::GetExamProfFee(conn, revenueId, found, letter).toDouble());
    out.Code = found;
    out.Exam = name;
    // Code and Exam are already set, so a duplicate found here still carries them.
    if (selectedElsewhere && selectedElsewhere(found)) {
        out.Outcome = ExamChargeOutcome::Duplicate;
        return out;
    }
    // Looked up before the zero check, so a zero-price refusal still carries the warning.
    out.CurrentChargesWarning =
        department::currentChargesWarning(conn, adm, revenueId, found, name);
    out.Price = formatAmount(price);
    out.Regular = out.Price;
    // The formatted text is what is tested, so the refusal follows the price as the grid would
    // show it.
    if (cellNumber(out.Price) == 0) {
        out.Outcome = ExamChargeOutcome::ZeroAmount;
        out.RefusalText = inPatientZeroAmountText(name);
        return out;
    }
    // A fixed rate locks Price and Quantity, overriding the open-quantity lock, and writes "Y" in
    // CanEdit; a rate that is not fixed writes "N".
    const bool fixed = department::IsFixedRate(conn, revenueId, found);
    out.LockPrice = fixed;
    out.LockQuantity = fixed;
    out.FixedRate = fixed ? QStringLiteral("True") : QStringLiteral("False");
    out.CanEdit = fixed ? QStringLiteral("Y") : QStringLiteral("N");
    out.Outcome = ExamChargeOutcome::Priced;
    return out;
}

} // namespace pricing
