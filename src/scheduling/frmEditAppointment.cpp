/*
 * Lists the current department's appointments in a list view and changes the selected one's status
 * through setAppointmentStatus. Get_Appointment rebuilds columns and items from listAppointments
 * on load and after each revoke. Present and Revoke both take the selected item's text, the
 * patient number column, as the appointment number, ask for confirmation first, and on a database
 * error show the save-failure text and keep the window open. Opening and leaving are written to
 * the activity log.
 */
#include "frmEditAppointment.h"

#include "Bookings.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace scheduling {

RIS_WINDOW_CLASS(frmEditAppointment);

namespace rt = platform::runtime;

namespace {
// Caption of the confirmation and revoke messages.
const QString kAppointmentTitle = QStringLiteral("Message Alert");
} // namespace

frmEditAppointment::frmEditAppointment()
{
    setCaption(QStringLiteral(" List"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 12750, 6480);
    shared::paintTitleBand(Shape1, lblTitle, 14);
    cmdCancel.setCancel(true);
    cmdPresent.Click = [this] { cmdPresent_Click(); };
    cmdRevoke.Click = [this] { cmdRevoke_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    lstAppointment.ColumnClick = [this](int column) { lstAppointment_ColumnClick(column); };
}

void frmEditAppointment::Form_Load()
{
    // Centres the window on the screen before loading.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    // The wait cursor lasts until Form_Load returns, covering the appointment query.
    ui::WaitCursor busy;
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape1, {&lblTitle});
    Get_Appointment();
    shared::logActivity(QStringLiteral("Open List of Appointment Form"));
}

void frmEditAppointment::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit List of Appointment Form"));
}

void frmEditAppointment::Get_Appointment()
{
    // Headers and items are both cleared first, so relisting after a revoke does not add a second
    // set of columns or rows.
    lstAppointment.clearColumnHeaders();
    const std::pair<const char*, int> headers[] = {
        {"PatientNo.", 1000}, {"PatientName", 2500}, {"Procedure", 2500}, {"Doctor", 2500},
        {"SchedDate", 1500},  {"SchedTime", 1500},   {"ContactNo.", 1500}};
    for (const auto& [text, width] : headers)
        lstAppointment.addColumnHeader(QString::fromLatin1(text), width);
    lstAppointment.clearItems();
    db::Recordset rows;
    // On a query error the list keeps its headers but no rows.
    try {
        rows =
            listAppointments(shared::prog().db(), department::departmentContext().CurrentRevenueID);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return;
    }
    for (; !rows.Eof(); rows.MoveNext()) {
        // The item's own text is the patient number; selectedNumber reads it back as the number
        // that status updates use.
        ui::ListItem& item = lstAppointment.addItem(QString(), rows.text(u"PatientNo"));
        item.setSubItems(1, rows.text(u"PatientName"));
        item.setSubItems(2, rows.text(u"Procedure"));
        item.setSubItems(3, rows.text(u"Doctor"));
        // The appointment date is shown in the short date format, without the time.
        item.setSubItems(4, rt::Format(rows.dateTime(u"AppDate"), QStringLiteral("Short Date")));
        item.setSubItems(5, rows.text(u"Time"));
        item.setSubItems(6, rows.text(u"ContactNo"));
    }
}

QString frmEditAppointment::selectedNumber()
{
    const ui::ListItem* item = lstAppointment.SelectedItem();
    return item ? item->Text() : QString();
}

void frmEditAppointment::cmdPresent_Click()
{
    const QString number = selectedNumber();
    // With nothing selected the button does nothing and shows no message.
    if (number.isEmpty())
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure this Patient is present?"),
                   ui::vbOKCancel | ui::vbCritical, kAppointmentTitle) != ui::vbOK)
        return;
    try {
        setAppointmentStatus(shared::prog().db(), QStringLiteral("P"), number);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbOKOnly);
        return;
    }
    shared::logActivity(QStringLiteral("Click Present; "));
    // A marked presence closes the list; a revoke instead relists and keeps it open.
    Unload();
}

void frmEditAppointment::cmdRevoke_Click()
{
    const QString number = selectedNumber();
    if (number.isEmpty())
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke appointment?"),
                   ui::vbOKCancel | ui::vbCritical, kAppointmentTitle) != ui::vbOK)
        return;
    // When the set-up requires a log-in, the acting user must be verified again; if
    // VerifyActingUser returns false, nothing is written.
    if (department::radioSetup().SetupLoginID && !security::VerifyActingUser())
        return;
    try {
        setAppointmentStatus(shared::prog().db(), QStringLiteral("R"), number);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbOKOnly);

        return;
    }
    ui::MsgBox(QStringLiteral("Appointment has been revoked."), ui::vbInformation,
               kAppointmentTitle);
    // Reloads from the database so the list shows the current appointments after the revoke.
    Get_Appointment();
    shared::logActivity(QStringLiteral("Click Revoke; "));
}

void frmEditAppointment::cmdCancel_Click()
{
    shared::logActivity(QStringLiteral("Exit List of Appointment Form"));
    Unload();
}

void frmEditAppointment::lstAppointment_ColumnClick(int column)
{
    // Each click flips the order, whichever column was sorted before.
    lstAppointment.setSortKey(column - 1);
    lstAppointment.setSortOrder(lstAppointment.SortOrder() == ui::lvwAscending ? ui::lvwDescending
                                                                               : ui::lvwAscending);
    lstAppointment.setSorted(true);
}

} // namespace scheduling
