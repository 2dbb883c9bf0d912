/*
 * Prints or shows the charge slips, cost-center slip and request forms of a request, each entry
 * point picking its papers from the posting department's set-up switches and, in
 * PrintChargeSlipAndRequest, the user's print right. Most templates get positional parameter lists
 * from chargeSlipParameters or requestFormParameters; the cost-center slip instead gets values
 * matched to its parameter fields by name. The window values are held by reference, and
 * PrintChargeSlip rewrites their nurse and account texts in place, so papers printed later read
 * the rewritten texts. A platform::Error inside a guarded block is logged and shown, and only that
 * block stops.
 */
#include "RequestForms.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Recordset.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/report/Report.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

#include <QHash>

#include <functional>

namespace requests::slips {
namespace {

namespace ui = platform::ui;

// Caption of the viewer windows opened through showForm; papers shown through ShowReport or
// OpenAndShowReport directly pass their own captions.
const QString kCaption = QStringLiteral("Deduvuroz Request Form");
// Template file names, turned into paths by shared::reportPath; kChargeSlip is filled by position,
// kCostCenterSlip by parameter name in PrintChargeSlip.
const QString kChargeSlip = QStringLiteral("ChargeSlip_NewFormat.rpt");
const QString kRequestForm = QStringLiteral("RadioConsultationCharged.rpt");
const QString kRequestFormV2 = QStringLiteral("RadioConsultation_Version2.rpt");
const QString kCostCenterSlip = QStringLiteral("ChargeSlip.rpt");

// Read again at each call, so every paper carries the employee logged in when it is produced.
QString employeeName()
{
    return shared::prog().UserComponent().employeename;
}

// Prints the report at once, or shows it, as the request papers do.
void showForm(const shared::OpenedReport& form, bool printAtOnce)
{
    shared::ShowReport(form, {.caption = kCaption, .printAtOnce = printAtOnce});
}

// Runs one procedure; a report that cannot be opened, fed or printed is told and ends it.
void guarded(const std::function<void()>& procedure)
{
    // Only platform::Error is caught; any other exception goes on to the caller of the entry
    // point.
    try {
        procedure();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly,
                   QString::fromLatin1(shared::ReportMessageTitle));
    }
}

} // namespace

// A department given to the constructor stays fixed; otherwise the current posting department is
// looked up on every call.
department::PostingDepartment RequestForms::lines() const
{
    return m_lines ? *m_lines : department::currentPostingDepartment();
}

bool RequestForms::isDoctorsFees() const
{
    // Exact, case-sensitive comparison: "md" or "MD " do not count as doctors' fees.
    return lines().revenueId == u"MD";
}

void RequestForms::PrintSavedRequest(const QString& firstReference, const QString& secondReference)
{
    // SetupClientForm wins over SetupSeparateRFCS: with both on, only PrintRequestFormV2 runs, and
    // secondReference is used only in the separate-slips branch.
    const department::SetupSwitches setup = lines().setup;
    if (setup.SetupClientForm) {
        PrintRequestFormV2(firstReference);
    } else if (setup.SetupSeparateRFCS) {
        PrintChargeSlipAndRequest(firstReference);
        PrintChargeSlipNewFormat(secondReference);
    } else {
        PrintChargeSlipAndRequest(firstReference);
    }
}

void RequestForms::PrintChargeSlipAndRequest(const QString& reference)
{
    // Both papers share one guarded block, so an error thrown while the slip is produced also
    // skips the request form.
    guarded([&] {
        const department::SetupSwitches setup = lines().setup;
        // The request form needs both the user's right and the set-up switch.
        const bool requestForm =
            security::userRights().RightPrintRequestForm && setup.SetupOPDRequestForm;
        // Auto-print: the slip prints for every department, the form for all but "MD". Otherwise
        // "MD" gets nothing, and the form is shown with the issuer's name in capitals.
        if (setup.SetupAutoPrintForms) {
            printOrShowChargeSlip(reference);
            if (requestForm && !isDoctorsFees())
                printRequestForm(reference);
        } else if (!isDoctorsFees()) {
            printOrShowChargeSlip(reference);
            if (requestForm)
                shared::OpenAndShowReport(
                    hospital::Database::Deduvuroz, shared::reportPath(kRequestForm),
                    QStringLiteral("REQUESTFORM"), false, requestFormParameters(reference, true));
        }
    });
}

void RequestForms::PrintChargeSlipNewFormat(const QString& reference)
{
    guarded([&] { printOrShowChargeSlip(reference); });
}

void RequestForms::PrintRequestFormV2(const QString& reference)
{
    // Other sites get no paper at all, not even the cost-center slip.
    if (!department::atSite(department::Site::LOMBIX))
        return;
    // PrintChargeSlip has its own guarded block, so its failure does not stop the request form
    // below.
    PrintChargeSlip(reference);
    const department::SetupSwitches setup = lines().setup;
    // Only the set-up switch gates this form; the user's print-request-form right is not read
    // here.
    if (!setup.SetupOPDRequestForm)
        return;
    guarded([&] {
        // mid(0, 7) keeps the first seven of the eight request-form values, dropping the trailing
        // empty text; the issuer's name is not in capitals.
        showForm(shared::OpenReportWithParameters(
                     shared::reportPath(kRequestFormV2), hospital::Database::Deduvuroz,
                     requestFormParameters(reference, false).mid(0, 7)),
                 setup.SetupAutoPrintForms);
    });
}

void RequestForms::PrintChargeSlip(const QString& reference)
{
    guarded([&] {
        // Runs first so that costCenterValues reads the nurse's name and the account text rather
        // than the raw window values.
        resolveNurseAndAccount();
        const shared::OpenedReport slip = shared::openReportFile(
            shared::reportPath(kCostCenterSlip), hospital::Database::Deduvuroz);
        platform::report::Report& report = *slip;
        const QHash<QString, QVariant> values = costCenterValues(reference);
        // Each field name is upper-cased and stripped of one leading "@", so "@Patient" looks up
        // "PATIENT"; a name missing from the hash gives an invalid QVariant and the field is not
        // set.
        for (int i = 0; i < report.parameterCount(); ++i) {
            QString name = report.parameterField(i).name.toUpper();
            if (name.startsWith(QLatin1Char('@')))
                name.remove(0, 1);
            const QVariant value = values.value(name);
            if (value.isValid())
                report.setParameter(i, value);
        }
        // No printAtOnce is passed, so the auto-print switch is not consulted for this slip.
        shared::ShowReport(slip, {.caption = QStringLiteral("Charge Slip ") + reference});
    });
}

void RequestForms::PrintInPatientForms(const QString& reference, bool requestForm)
{
    // Read once, so both papers follow the same switch value.
    const bool atOnce = lines().setup.SetupAutoPrintForms;
    guarded([&] {
        // This request form is filled without capitals for the issuer's name.
        if (requestForm) {
            const shared::OpenedReport form = shared::OpenReportWithParameters(
                shared::reportPath(kRequestForm), hospital::Database::Deduvuroz,
                requestFormParameters(reference, false));
            openPatientPhoto(form);
            showForm(form, atOnce);
        }
        showForm(shared::OpenReportWithParameters(shared::reportPath(kChargeSlip),
                                                  hospital::Database::Deduvuroz,
                                                  chargeSlipParameters(reference)),
                 atOnce);
    });
}

void RequestForms::PrintReceivableForms(const QString& reference)
{
    const department::SetupSwitches setup = lines().setup;
    // Separate guarded blocks: an error on the charge slip still lets the request form come.
    guarded([&] { printOrShowChargeSlip(reference); });
    // No right check and no "MD" test here, unlike PrintChargeSlipAndRequest.
    if (!setup.SetupOPDRequestForm)
        return;
    guarded([&] {
        // Auto-print prints the form with the name in capitals; otherwise it is shown without
        // capitals under the caption "REQUESTFORM".
        if (setup.SetupAutoPrintForms) {
            printRequestForm(reference);
            return;
        }
        const shared::OpenedReport form = shared::OpenReportWithParameters(
            shared::reportPath(kRequestForm), hospital::Database::Deduvuroz,
            requestFormParameters(reference, false));
        openPatientPhoto(form);
        shared::ShowReport(form, {.caption = QStringLiteral("REQUESTFORM")});
    });
}

QVariantList RequestForms::chargeSlipParameters(const QString& reference) const
{
    const department::SiteRecord& site = department::siteRecord();
    // Seven values in the template's field order; the OPD number is trimmed, and the last value is
    // the literal text "0".
    return {reference,        m_values.OPDNo.trimmed(), lines().revenueId,  site.SiteAddress,
            site.SiteCompany, employeeName(),           QStringLiteral("0")};
}

QVariantList RequestForms::requestFormParameters(const QString& reference,
                                                 bool nameInCapitals) const
{
    const department::SiteRecord& site = department::siteRecord();
    // Eight values; the hospital number goes as typed, untrimmed, and the last is an empty text.
    return {reference,        lines().revenueId,
            site.SiteCompany, site.SiteAddress,
            site.SiteTitle,   nameInCapitals ? employeeName().toUpper() : employeeName(),
            m_values.HospNo,  QString()};
}

QHash<QString, QVariant> RequestForms::costCenterValues(const QString& reference) const
{
    const department::SiteRecord& site = department::siteRecord();
    // Keys are upper case with no "@", matching the names PrintChargeSlip builds. PATIENT reads
    // "Sname, Fname Mname", e.g. "A, B C". COMPANY holds the account text only after
    // resolveNurseAndAccount ran. REMARKSTITLE is "Remarks" only for a nursing request.
    return {
        {QStringLiteral("TITLE"), QStringLiteral(" COST CENTER SLIP")},
        {QStringLiteral("PATIENT"), m_values.Sname + QStringLiteral(", ") + m_values.Fname +
                                        QLatin1Char(' ') + m_values.Mname},
        {QStringLiteral("COMPANY"), m_values.Account},
        {QStringLiteral("ADMNO"), m_values.OPDNo},
        {QStringLiteral("ISSUER"), employeeName()},
        {QStringLiteral("REMARKS"), QString()},
        {QStringLiteral("USERID"), security::actingEmployeeCode()},
        {QStringLiteral("CHARGEDATE"), platform::runtime::Now()},
        {QStringLiteral("HOSPITAL"), site.SiteCompany},
        {QStringLiteral("ADDRESS"), site.SiteAddress},
        {QStringLiteral("HOSPITALTITLE"), site.SiteTitle},
        {QStringLiteral("TIN"), site.SiteTIN},
        {QStringLiteral("HOSPNUM"), m_values.HospNo},
        {QStringLiteral("ROOMNUM"), m_values.RoomNo},
        {QStringLiteral("DOCTOR"), m_values.Doctor},
        {QStringLiteral("AGE"), m_values.Age},
        {QStringLiteral("REMARKSTITLE"),
         m_values.NursingRequest ? QStringLiteral("Remarks") : QString()},
        {QStringLiteral("COSTCENTERNUM"), reference},
        {QStringLiteral("REQUESTINGNURSE"), m_values.RequestingNurse},
    };
}

QVariant RequestForms::costCenterValue(const QString& name, const QString& reference) const
{
    // Builds the whole hash for one value, so CHARGEDATE is the time of this call.
    return costCenterValues(reference).value(name);
}

void RequestForms::printOrShowChargeSlip(const QString& reference)
{
    // Auto-print opens the slip and prints it at once under kCaption; otherwise OpenAndShowReport
    // opens it for viewing as "CHARGESLIP".
    if (lines().setup.SetupAutoPrintForms) {
        showForm(shared::OpenReportWithParameters(shared::reportPath(kChargeSlip),
                                                  hospital::Database::Deduvuroz,
                                                  chargeSlipParameters(reference)),
                 true);
    } else {
        shared::OpenAndShowReport(hospital::Database::Deduvuroz, shared::reportPath(kChargeSlip),
                                  QStringLiteral("CHARGESLIP"), false,
                                  chargeSlipParameters(reference));
    }
}

void RequestForms::printRequestForm(const QString& reference)
{
    // Always printed at once, with the issuer's name in capitals and the patient photo when
    // enabled.
    const shared::OpenedReport form = shared::OpenReportWithParameters(
        shared::reportPath(kRequestForm), hospital::Database::Deduvuroz,
        requestFormParameters(reference, true));
    openPatientPhoto(form);
    showForm(form, true);
}

void RequestForms::openPatientPhoto(const shared::OpenedReport& form)
{
    // The form is tested so that no subreport is opened on an empty report handle; the photo is
    // looked up by the untrimmed hospital number.
    if (department::featureSwitches().FeaturePatientPhoto && form)
        shared::OpenSubreportWithParameters(form, QStringLiteral("PatientPhoto"),
                                            hospital::Database::PatientData, {m_values.HospNo});
}

void RequestForms::resolveNurseAndAccount()
{
    // The window holds the nurse's EmployeeID; when found, it becomes "Last, First Middle", and
    // when not found, the ID stays as it is.
    if (!m_values.RequestingNurse.isEmpty()) {
        const db::Recordset rs = shared::prog().db().query(
            QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD..tbPasswordMain "
                           "WHERE EmployeeID = ? LIMIT 1"),
            {m_values.RequestingNurse});
        if (!rs.Eof())
            m_values.RequestingNurse = rs.text(u"LastName") + QStringLiteral(", ") +
                                       rs.text(u"FirstName") + QLatin1Char(' ') +
                                       rs.text(u"MiddleName");
    }
    // The account text comes from the trimmed OPD number; if it is blank or only spaces, the
    // trimmed hospital number is used instead.
    m_values.Account = department::GetAccountText(m_values.OPDNo.trimmed());
    if (m_values.Account.trimmed().isEmpty())
        m_values.Account = m_values.HospNo.trimmed();
}

} // namespace requests::slips
