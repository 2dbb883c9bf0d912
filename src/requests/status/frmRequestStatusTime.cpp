// The request status window's panel of the time of a request's procedure: edited as two times,
// or, with the ongoing-exam feature, stamped by "Start" and "End" as the examination runs.
#include "ProcedureTime.h"
#include "RequestStatusList.h"
#include "frmRequestStatus.h"

#include <components/UserComponent.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <shared/Program.h>

namespace requests::status {

namespace {

// Writes one date-time into both pickers; each shows only its own part, through the formats
// SetProcedureMode sets.
void showTime(ui::DTPicker& date, ui::DTPicker& time, const QDateTime& when)
{
    date.setValue(when);
    time.setValue(when);
}

// Takes the day from the date picker and only the hour and minute from the time picker. For
// example, a time picker holding 09:41:27 gives 09:41:00.
QDateTime timeOf(const ui::DTPicker& date, const ui::DTPicker& time)
{
    const QDateTime d = date.Value().toDateTime();
    const QDateTime t = time.Value().toDateTime();
    return QDateTime(d.date(), QTime(t.time().hour(), t.time().minute()));
}

} // namespace

// With FeatureOngoingExam on, the pickers are read-only and the times come from Start and End,
// with a status box. With it off, the pickers can be edited and OK saves them. The status box is
// locked either way, and the panel starts hidden.
void frmRequestStatus::SetProcedureMode()
{
    for (ui::DTPicker* date : {&dtBeginDate, &dtReportDate}) {
        date->setFormat(ui::dtpCustom);
        date->setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    for (ui::DTPicker* time : {&dtBeginTime, &dtReportTime}) {
        time->setFormat(ui::dtpCustom);
        time->setCustomFormat(QStringLiteral("hh:mm AP"));
    }
    const bool steps = department::featureSwitches().FeatureOngoingExam;
    for (ui::DTPicker* picker : {&dtBeginDate, &dtBeginTime, &dtReportDate, &dtReportTime})
        picker->setEnabled(!steps);
    for (ui::Control* step :
         std::initializer_list<ui::Control*>{&cmdStart, &cmdEnd, &Label30, &txtStatus})
        step->setVisible(steps);
    cmdOk.setVisible(!steps);
    txtStatus.setLocked(true);
    frmDatetime.setVisible(false);
}

void frmRequestStatus::OpenProcedureTime()
{
    SelRequestNum = CellOfRow(colRequestNum);
    // An empty request-number cell means there is no line to time.
    if (SelRequestNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("No Entry"));
        return;
    }
    // The grid stays usable behind the panel: its saves go to the line it was opened for.
    TimeLine = CurrentLine();
    txtPname.setText(CellOfRow(colPatientName));
    txtIdNum.setText(CellOfRow(colRegNum));
    txtRef.setText(CellOfRow(colRefNum));
    txtProc.setText(CellOfRow(colItemDescription));
    // An empty department id means no times are loaded; the pickers then show the server time or
    // keep earlier values, depending on the mode.
    const QString deptId = procedureDeptID(TimeLine->revenueForm);
    try {
        db::Connection& conn = shared::prog().db();
        // The start shows its stored value when one exists; otherwise it shows the server time,
        // and Start stays enabled.
        if (department::featureSwitches().FeatureOngoingExam) {
            const std::optional<ProcedureTimes> times =
                deptId.isEmpty() ? std::nullopt : loadProcedureTimes(conn, SelRequestNum, deptId);
            const bool started = times && times->start.isValid();
            showTime(dtBeginDate, dtBeginTime,
                     started ? times->start : department::GetServerDate());
            cmdStart.setEnabled(!started);
            if (!started)
                txtStatus.setText(QStringLiteral("Not Started"));
            // Stored times without an end mean Ongoing, with End enabled and the server time shown
            // as the end; a stored end means Done, with End disabled. With no stored times at all,
            // Start is enabled, so End is disabled and the status reads Not Started.
            if (times && !times->done.isValid()) {
                showTime(dtReportDate, dtReportTime, department::GetServerDate());
                txtStatus.setText(QStringLiteral("Ongoing"));
                cmdEnd.setEnabled(true);
            } else if (times) {
                showTime(dtReportDate, dtReportTime, times->done);
                txtStatus.setText(QStringLiteral("Done"));
                cmdEnd.setEnabled(false);
            } else {
                showTime(dtReportDate, dtReportTime, department::GetServerDate());
                cmdEnd.setEnabled(!cmdStart.Enabled());
            }
        } else if (!deptId.isEmpty()) {
            const std::optional<ProcedureTimes> times =
                loadProcedureTimes(conn, SelRequestNum, deptId);
            const QDateTime now = department::GetServerDate();
            showTime(dtReportDate, dtReportTime,
                     times && times->done.isValid() ? times->done : now);
            showTime(dtBeginDate, dtBeginTime,
                     times && times->start.isValid() ? times->start : now);
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    // Centres the panel on the grid, shifted down by the grid's Top.
    frmDatetime.Move(grdRequest.Width() / 2 - frmDatetime.Width() / 2,
                     grdRequest.Height() / 2 - frmDatetime.Height() / 2 + grdRequest.Top());
    frmDatetime.ZOrder(0);
    frmDatetime.setVisible(true);
}

// Saves the edited times for the remembered line. Both sides are whole minutes, so an end in the
// same minute as the start passes the check. The panel hides only on success, and unlike the Start
// and End steps the list is not reloaded.
void frmRequestStatus::cmdOk_Click()
{
    if (!TimeLine)
        return;
    const PanelLine& line = *TimeLine;
    SelRequestNum = line.requestNum;
    const QDateTime done = timeOf(dtReportDate, dtReportTime);
    const QDateTime start = timeOf(dtBeginDate, dtBeginTime);
    if (done < start) {
        ui::MsgBox(QStringLiteral("The procedure cannot end before it started."),
                   ui::vbExclamation);
        return;
    }
    try {
        saveProcedureTimes(shared::prog().db(), SelRequestNum, line.gtype, line.hospNum, done,
                           start);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
        return;
    }
    frmDatetime.setVisible(false);
}

// Flag 1 is passed on as true and any other value as false, along with the current user's employee
// code. After success the panel hides and the list reloads.
void frmRequestStatus::SaveProcedureStep(int flag)
{
    if (!TimeLine)
        return;
    const PanelLine& line = *TimeLine;
    SelRequestNum = line.requestNum;
    try {
        requests::status::SaveProcedureStep(shared::prog().db(), SelRequestNum, line.gtype,
                                            line.hospNum, flag == 1,
                                            shared::prog().UserComponent().employeecode);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);

        return;
    }
    frmDatetime.setVisible(false);
    ui::WaitCursor busy(*this);
    LoadStatusList();
}

} // namespace requests::status
