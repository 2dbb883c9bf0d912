/*
 * Builds the conditions and steps that table rows hold. Each factory captures its arguments by
 * value in a closure, which runRow later calls with the live ReportRun. Conditions test the
 * current site when the row is looked up. Steps run in the row's order and write the window's
 * ReportTitle, ReportMonthName or SelectedCode, the run's answer, or the database; one returning
 * false stops the run before anything opens. Values read by later steps or parameters depend on
 * this order.
 */
#include "ReportRow.h"

#include "ReportDispatcher.h"
#include "frmDateRange.h"

#include <components/MasterFilePicker.h>
#include <department/DoctorLookups.h>
#include <department/Site.h>
#include <platform/report/Report.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <platform/settings/Settings.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>

namespace reports {

namespace rt = platform::runtime;
namespace ui = platform::ui;

namespace {

// The title given to the export question.
const QString kLauncherTitle = QString::fromLatin1(shared::ReportMessageTitle);

} // namespace

Condition whenAtSite(department::Site site)
{
    // The site is tested on each lookup, not when the static tables are built.
    return [site](const ReportRun&) { return department::atSite(site); };
}

Condition whenAtSite(department::Site first, department::Site second)
{
    return [first, second](const ReportRun&) {
        return department::atSite(first) || department::atSite(second);
    };
}

Condition whenNotAtSite(department::Site site)
{
    return [site](const ReportRun&) { return !department::atSite(site); };
}

Step setTitle(Caption pieces)
{
    return [pieces](ReportRun& run) {
        run.window.ReportTitle = textOf(pieces, run);
        return true;
    };
}

Step setMonthName()
{
    return [](ReportRun& run) {
        // The ending box goes through CDate, which throws on a non-date, and "mmmm" gives the full
        // month name, for example "March".
        run.window.ReportMonthName =
            rt::Format(rt::CDate(run.window.mskRange2.Text()), QStringLiteral("mmmm"));
        return true;
    };
}

Step pickDoctor()
{
    return [](ReportRun& run) {
        components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
        // No picker ends the run with ObjectNotSet rather than returning false.
        if (!picker)
            throw platform::Error(platform::errnum::ObjectNotSet,
                                  QStringLiteral("The code picker of the hospital system is not "
                                                 "available."),
                                  QStringLiteral("frmDateRange"));
        QString criteria;
        // If the picker returns without a choice, the user is told and the run ends, leaving
        // SelectedCode as it was.
        if (!picker->SearchListing(criteria, components::MasterFilePicker::Doctors)) {
            ui::MsgBox(QStringLiteral("Invalid Doctor Code."), ui::vbInformation | ui::vbOKOnly);
            return false;
        }
        run.window.SelectedCode = picker->DoctorRecord.ResultCode();
        return true;
    };
}

Step pickRadiologist()
{
    return [](ReportRun& run) {
        department::clsRadiologist radiologist;
        // This step never ends the run: if no radiologist validates, SelectedCode is set empty.
        run.window.SelectedCode =
            radiologist.Validate(QString()) ? radiologist.DoctorID : QString();
        return true;
    };
}

Step requireRadiologist()
{
    return [](ReportRun& run) {
        if (!run.window.txtRadioID.Text().trimmed().isEmpty())
            return true;
        // The hourglass is put back first, so the message is not shown under a busy cursor.
        if (run.busy)
            run.busy->restore();
        ui::MsgBox(QStringLiteral("Provide criteria for Radiologist field."), ui::vbOKOnly);
        run.window.txtRadioID.SetFocus();
        return false;
    };
}

Step ask(const QString& question)
{
    return [question](ReportRun& run) {
        // The second button is the default, so pressing Enter answers No.
        const int answer =
            ui::MsgBox(question, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2);
        // Any result other than Yes gives "0".
        run.answer = answer == ui::vbYes ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    };
}

Step runProcedure(const QString& database, const QString& procedure,
                  std::vector<ReportValue> arguments)
{
    // Arguments are built when the step runs, so they see the date boxes and values set by earlier
    // steps. Database errors propagate as thrown errors.
    return [database, procedure, arguments](ReportRun& run) {
        shared::prog().db().call(database, procedure, valuesOf(arguments, run));
        return true;
    };
}

Step exportToExcel(const QString& prefix)
{
    return [prefix](ReportRun& run) {
        // The default "False" converts to false, and the step then does nothing. Every path
        // returns true, so the report is always shown afterwards.
        const QString enabled = platform::settings::GetSetting(
            QStringLiteral("VANTORDEDUVUROZ"), QStringLiteral("REPORTING"),
            QStringLiteral("EXPORTENABLE"), QStringLiteral("False"));
        if (!rt::CBool(enabled))
            return true;
        // The name is the prefix followed by year.month.day.hour.minute.second, in the program
        // folder.
        const QString file = platform::system::programFolder() + u'/' + prefix +
                             rt::Now().toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) +
                             QStringLiteral(".xls");
        if (ui::MsgBox(QStringLiteral("Do you want to export the file?"),
                       ui::vbYesNo | ui::vbInformation, kLauncherTitle) != ui::vbYes)
            return true;
        // Without an opened report, as on a row that is not a Viewer row, nothing is exported.
        if (!run.report)
            return true;
        // The path actually written is what the user is told.
        const QString written = run.report->exportExcel(file);
        ui::MsgBox(QStringLiteral("Report was successfully exported to ") + written,
                   ui::vbInformation | ui::vbOKOnly, QStringLiteral("Information"));
        return true;
    };
}

} // namespace reports
