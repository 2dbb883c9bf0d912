/*
 * Records the release of one request's films and result: when it happened, who released them, who
 * received them, and which of film, result or both went out. Form_Load picks the department, reads
 * the request, and shows defaults (the server's current time and the logged-in user) before
 * overlaying whatever was already recorded. It then snapshots entries() into m_shownEntries. Save
 * turns the fields into a FilmRelease and writes it with saveFilmsReleased. Close, Escape and the
 * close box compare entries() against the snapshot through mayDropEntries. Form_Unload empties
 * Department, so each opener sets it again or gets the current department.
 */
#include "frmFilmsReleased.h"

#include "FilmWindowSupport.h"
#include "RequestFilms.h"
#include "frmSearchRadTech.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Announcement.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>

namespace films {

RIS_WINDOW_CLASS(frmFilmsReleased);

frmFilmsReleased::frmFilmsReleased()
{
    setCaption(QStringLiteral("Film Inventory "));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7695, 4875);
    // Nothing on the window names the reference number it shows.
    lblChargeSlip.widget()->setAccessibleName(QStringLiteral("Charge slip"));
    shared::paintTitleBand(Shape2, Label6, 11.25);
    dtFilmsDate.setFormat(ui::dtpCustom);
    dtFilmsDate.setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    dtFilmsTime.setFormat(ui::dtpCustom);
    dtFilmsTime.setCustomFormat(QStringLiteral("hh:mm:ss tt"));
    cmdClose.setCancel(true);
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    txtRadCode.KeyPress.bind(this, &frmFilmsReleased::txtRadCode_KeyPress);
}

void frmFilmsReleased::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    // The opener's Department is used only when its revenueId is filled in; an empty one falls
    // back to currentFilmDepartment(), and m_department keeps the choice for the save.
    m_department = Department.revenueId.isEmpty() ? currentFilmDepartment() : Department;
    shared::logActivity(QStringLiteral("Open Film Released Form; "));
    // Save stays off until a request row is found, and mayDropEntries relies on this to skip
    // asking when nothing was read.
    cmdSave.setEnabled(false);
    components::UserComponent& user = shared::prog().UserComponent();
    db::Recordset row =
        loadRequestForFilmRecords(shared::prog().db(), m_department.gtype, RequestNum);
    // The default time comes from the server's clock rather than the workstation's.
    const QDateTime now = shared::prog().db().serverNow();
    dtFilmsDate.setValue(now);
    dtFilmsTime.setValue(now);
    // The releaser defaults to the logged-in user, and a releaser already recorded on the request
    // replaces it further down.
    txtRadCode.setText(user.employeecode);
    lblRadTech.setCaption(user.employeename);
    // With no row, the window shows only the defaults and Save stays disabled.
    if (row.Eof())
        return;
    lblHospital.setCaption(row.text(u"HospNum"));
    lblRequest.setCaption(row.text(u"RequestNum"));
    lblAdmission.setCaption(row.text(u"IdNum"));
    lblLastName.setCaption(db::fromStored(row.text(u"LastName")));
    lblFirstName.setCaption(db::fromStored(row.text(u"FirstName")));
    lblMiddleName.setCaption(db::fromStored(row.text(u"MiddleName")));
    // A release not recorded yet shows the server's time to record.
    const QDateTime released = row.dateTime(u"FilmsReleased");
    if (released.isValid()) {
        dtFilmsDate.setValue(released);
        dtFilmsTime.setValue(released);
    }
    // A releaser code that is blank or only spaces keeps the logged-in user.
    if (!row.text(u"filmsusercode").trimmed().isEmpty()) {
        txtRadCode.setText(row.text(u"filmsusercode"));
        lblRadTech.setCaption(db::fromStored(row.text(u"filmsuser")));
    }
    txtReceivedBy.setText(db::fromStored(row.text(u"FilmsReceivedBy")));
    // Only the stored text "1" checks a box; anything else, empty included, leaves it unchecked.
    chkFilmOnly.setValue(row.text(u"FilmOnly") == QLatin1String("1") ? ui::vbChecked
                                                                     : ui::vbUnchecked);
    chkResultOnly.setValue(row.text(u"ResultOnly") == QLatin1String("1") ? ui::vbChecked
                                                                         : ui::vbUnchecked);
    chkFilmResult.setValue(row.text(u"FilmResult") == QLatin1String("1") ? ui::vbChecked
                                                                         : ui::vbUnchecked);
    lblChargeSlip.setCaption(row.text(u"RefNum"));
    // Once a receiver is on record, the date and time pickers are locked, but their values still
    // go into entries() and the save.
    if (!txtReceivedBy.Text().isEmpty()) {
        dtFilmsDate.setEnabled(false);
        dtFilmsTime.setEnabled(false);
    }
    cmdSave.setEnabled(true);
    // The snapshot is taken after every field is set, so a window nobody has touched compares
    // equal.
    m_shownEntries = entries();
}

QStringList frmFilmsReleased::entries() const
{
    // The pickers are compared by their displayed text and the check boxes by their numeric Value,
    // in the same order in both snapshots.
    QStringList texts{txtRadCode.Text(), txtReceivedBy.Text(), dtFilmsDate.displayText(),
                      dtFilmsTime.displayText()};
    for (const ui::CheckBox* box : {&chkFilmResult, &chkFilmOnly, &chkResultOnly})
        texts << QString::number(box->Value());
    return texts;
}

bool frmFilmsReleased::mayDropEntries()
{
    // Nothing can be saved before the request has been read: there is nothing to lose.
    return mayDropUnsavedFilms(cmdSave.Enabled() && entries() != m_shownEntries);
}

void frmFilmsReleased::txtRadCode_KeyPress(int& KeyAscii)
{
    // Only Enter opens the technologist search; setting KeyAscii to 0 swallows the key.
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    frmSearchRadTech& pick = ui::form<frmSearchRadTech>();
    pick.setSearchText(txtRadCode.Text().trimmed());
    pick.lblIndicator.setCaption(QStringLiteral("frmFilmsReleased"));
    // The modal showing returns only after the picker closes, so pick.Valid below reflects that
    // picking.
    pick.Show(ui::vbModal, this);
    // With the technologist picked, the keyboard goes on to what comes after him.
    if (pick.Valid)
        focusNextControl();
}

void frmFilmsReleased::cmdSave_Click()
{
    // The acting scope lasts for the whole save, and a refused confirmation saves nothing.
    security::ActingScope acting;
    if (!security::confirmActingEmployee())
        return;
    FilmRelease release;
    release.requestNum = RequestNum;
    // The release time combines the date picker's date with the time picker's time.
    release.released = pickedDateTime(dtFilmsDate, dtFilmsTime);
    release.releasedBy = txtRadCode.Text();
    release.receivedBy = txtReceivedBy.Text();
    release.filmOnly = chkFilmOnly.Value() == ui::vbChecked;
    release.resultOnly = chkResultOnly.Value() == ui::vbChecked;
    release.filmResult = chkFilmResult.Value() == ui::vbChecked;
    try {
        saveFilmsReleased(shared::prog().db(), m_department.gtype, release);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
        return;
    }
    shared::logActivity(QStringLiteral("Click Save and Exit Film Released Form; "));
    ui::announce(
        QStringLiteral("Films released. Request # %1.").arg(lblRequest.Caption().trimmed()));
    // This Unload comes from code, so Form_QueryUnload lets it through without asking.
    Unload();
}

void frmFilmsReleased::cmdClose_Click()
{
    if (!mayDropEntries())
        return;
    shared::logActivity(QStringLiteral("Exit Film Released Form; "));
    Unload();
}

void frmFilmsReleased::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Close and Save have had their say; a close nobody answers (an idle log-off) asks nothing.
    if (UnloadMode == ui::vbFormCode || UnloadMode == ui::vbAppTaskManager)
        return;
    if (!mayDropEntries())
        Cancel = 1;
}

void frmFilmsReleased::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Film Released Form; "));
    // Emptied here so that an opener which does not set Department falls back to the current
    // department next time.
    Department = {};
}

} // namespace films
