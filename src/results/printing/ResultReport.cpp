/*
 * Shows or prints a result through an .rpt template: the mode (print allowed, view only, or none)
 * comes from the result's verification and the user's doctor record or print right. The template
 * is located first, opened with the site's name and address and request values, optionally given
 * signature subreports, and then handed to the shared report viewer with the workstation's
 * settings for direct printing and copies. Errors are logged and shown in a message box; nothing
 * is thrown to the caller.
 */
#include "ResultReport.h"

#include <components/UserComponent.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/report/Report.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace results::printing {

namespace ui = platform::ui;

namespace {

const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// The mode and caption for the request, after refreshing the user's doctor record.
ReportMode modeFor(const ResultReportRequest& r)
{
    // Clearing before loading means the print check reads only the current employee's doctor
    // record, never one loaded earlier.
    department::ClearUserDoctor();
    QString user = shared::prog().UserComponent().employeecode;
    department::LoadUserDoctor(user);
    const bool verified = department::HasResultVerifier(r.requestNum, r.groupType);
    // A linked doctor ID is enough to print; otherwise the user needs the print-result right.
    const bool mayPrint =
        !department::userDoctor().UserDoctorID.isEmpty() || security::userRights().RightPrintResult;
    return resultReportMode(verified, mayPrint);
}

// The template's path as the messages name it, or empty (after the message) when neither
// Reports/ nor Reports/customised/ holds it.
QString templatePath(const QString& name, const QString& missingText, const QString& title)
{
    const QString path = shared::reportPath(name);
    // The message names the shared report path, while the existence check resolves the name under
    // the program folder.
    if (platform::report::Report::resolve(platform::system::programFolder(), name).isEmpty()) {
        ui::MsgBox(QStringLiteral("The file ") + path + missingText, ui::vbCritical, title);
        return {};
    }
    return path;
}

// Prints at once or shows the viewer, as the workstation's preferences say.
void showByPreferences(const shared::OpenedReport& report, const ResultReportRequest& r,
                       const ReportMode& m)
{
    const QString direct = platform::settings::GetSetting(
        QStringLiteral("VANTORDEDUVUROZ"), QStringLiteral("RESULTENTRY"),
        QStringLiteral("DIRECTRESULTPRINTING"), QStringLiteral("0"));
    const QString copiesText = platform::settings::GetSetting(
        QStringLiteral("VANTORDEDUVUROZ"), QStringLiteral("RESULTENTRY"),
        QStringLiteral("RESULTPRINTCOPIES"), QStringLiteral("1"));
    // The copies setting defaults to "1"; its text goes through CInt, so a non-numeric value is
    // handled there.
    const int copies = int(platform::runtime::CInt(copiesText));
    // A superseded version is printed, never released: the viewer prints it as any report.
    const bool version = !r.version.trimmed().isEmpty();
    const QString mode = version && m.mode == QLatin1String("PRINTRESULT") ? QString() : m.mode;
    // Direct printing happens only when the setting is exactly "1"; any other value, including the
    // default "0", opens the viewer.
    shared::ShowReport(report, {.caption = m.title,
                                .printAtOnce = direct == QLatin1String("1"),
                                .copies = copies,
                                .typeReport = mode,
                                .requestNum = r.requestNum,
                                .hospNum = r.hospNum,
                                .idNum = r.idNum,
                                .revenueId = r.revenueId});
}

} // namespace

ReportMode resultReportMode(bool verified, bool userMayPrint)
{
    // An unverified result gets an empty mode and an empty caption, whatever the user's rights.
    if (!verified)
        return {};
    if (userMayPrint)
        return {QStringLiteral("PRINTRESULT"),
                QStringLiteral("Patient's Examination Result Viewing and Printing")};
    return {QStringLiteral("VIEWRESULTONLY"),
            QStringLiteral("--[Patient's Examination Result Viewing Only]--")};
}

void PrintResultCrystal(const ResultReportRequest& r)
{
    const department::FeatureSwitches& f = department::featureSwitches();
    try {
        const ReportMode mode = modeFor(r);
        const QString path =
            templatePath(QStringLiteral("RadioResult.rpt"),
                         QStringLiteral(" does not exists. Please contact IT department."), kTitle);
        if (path.isEmpty())
            return;
        const department::SiteRecord& site = department::siteRecord();
        const shared::OpenedReport report = shared::OpenReportWithParameters(
            path, hospital::Database::Deduvuroz,
            {QString(), site.SiteCompany, site.SiteAddress, security::actingEmployeeCode(), r.idNum,
             r.birthDate});
        if (!report)
            return;
        // Each signature subreport is added only when its feature switch is on, with the trimmed
        // id as its single parameter.
        if (f.FeatureRadiologistSignature)
            shared::OpenSubreportWithParameters(report, QStringLiteral("Signature.rpt"),
                                                hospital::Database::BuildFile,
                                                {r.radiologistId.trimmed()});
        if (f.FeatureTechSignature)
            shared::OpenSubreportWithParameters(report, QStringLiteral("TechSignature.rpt"),
                                                hospital::Database::BuildFile,
                                                {r.technologistId.trimmed()});
        showByPreferences(report, r, mode);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        QString text = e.Description();
        // The appended label names the physician signature whenever that subreport is switched on,
        // and the tech signature only when it is off.
        if (text == QLatin1String("Invalid subreport name."))
            text += f.FeatureRadiologistSignature ? QStringLiteral(" Physician signature.")
                                                  : QStringLiteral(" Tech signature.");
        ui::MsgBox(text, ui::vbCritical, kTitle);
    }
}

void PrintResultFormatted(const ResultReportRequest& r)
{
    try {
        const ReportMode mode = modeFor(r);
        // This template is reported under an empty title and asks the user to inform Technical
        // Support instead.
        const QString path = templatePath(
            QStringLiteral("RadioResult_Formatted.rpt"),
            QStringLiteral(" does not exists. Please inform Technical Support."), QString());
        if (path.isEmpty())
            return;
        const department::SiteRecord& site = department::siteRecord();
        // Opened only: the rights and the preferences decide below whether anything prints.
        const shared::OpenedReport report = shared::OpenReportWithParameters(
            path, hospital::Database::Deduvuroz,
            {r.requestNum, r.revenueId, r.version, QString(), site.SiteCompany, site.SiteAddress,
             shared::prog().UserComponent().Initial, r.idNum, r.revenueId});
        showByPreferences(report, r, mode);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description());
    }
}

} // namespace results::printing
