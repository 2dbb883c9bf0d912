/*
 * Builds and runs the set-up window's page of workstation access flags and feature switches. The
 * constructor lays out the two frames and wires the three click handlers, while LoadAccess and
 * LoadFeatureGrid fill the page from the database. A grid click records the chosen SettingID in
 * m_chosenSetting and enables Save; cmdSaveFeature_Click then stores the value, reloads the grid
 * and returns the page to its no-choice state. Each database failure is logged, shown in a message
 * box and ends the handler before anything on the page changes.
 */
#include "WorkstationAccessTab.h"

#include <db/Errors.h>
#include <department/FeatureSwitches.h>
#include <department/WorkstationRegistration.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace security {
namespace {

void showFailure(const platform::Error& e)
{
    ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly);
}

void showSaveFailure(const platform::Error& e)
{
    ui::MsgBox(db::saveFailureText(e), ui::vbExclamation | ui::vbOKOnly);
}

int tick(bool on)
{
    // Maps a flag to the check-box value the boxes use.
    return on ? ui::vbChecked : ui::vbUnchecked;
}

// Nothing names the setting's box but the caption shown over it, which is empty until a setting
// is chosen: the box is read by that caption, or as the setting's value.
void nameSettingBox(ui::TextBox& box, const QString& caption)
{
    const QString name = caption.simplified();
    // An empty caption falls back to a generic name, so the box is always named.
    box.widget()->setAccessibleName(name.isEmpty() ? QStringLiteral("Setting value") : name);
}

} // namespace

WorkstationAccessTab::WorkstationAccessTab(ui::Place place)
    : fraRegister(place, QString(), {120, 120, 5415, 1935}),
      chkResultEntry(&fraRegister, QStringLiteral("Register Unit for RESULT ENTRY"),
                     {240, 300, 4935, 255}),
      chkCharging(&fraRegister, QStringLiteral("Register unit for EXAM CHARGING"),
                  {240, 660, 4935, 255}),
      chkPrevResults(&fraRegister, QStringLiteral("Register unit to ACCESS PREVIOUS RESULTS"),
                     {240, 1020, 4935, 255}),
      cmdRegister(&fraRegister, QStringLiteral("Save to database"), {3360, 1440, 1815, 375}),
      fraFeatures(place, QStringLiteral("Other Features Available"), {120, 2160, 11055, 4695}),
      grdFeatures(&fraFeatures, {120, 240, 10815, 3495}),
      lblCaption(&fraFeatures, QString(), {120, 3840, 8895, 255}),
      txtSet(&fraFeatures, {120, 4140, 8895, 315}),
      cmdSaveFeature(&fraFeatures, QStringLiteral("Save"), {9120, 4110, 1815, 375})
{
    grdFeatures.setSelectionMode(ui::flexSelectionByRow);
    // The page starts with no setting chosen: the generic name is used and Save stays disabled
    // until a grid row is clicked.
    nameSettingBox(txtSet, {});
    cmdSaveFeature.setEnabled(false);
    cmdRegister.Click = [this] { cmdRegister_Click(); };
    grdFeatures.Click = [this] { grdFeatures_Click(); };
    cmdSaveFeature.Click = [this] { cmdSaveFeature_Click(); };
}

void WorkstationAccessTab::LoadAccess()
{
    department::WorkstationFlags flags;
    try {
        // The flags are looked up by Windows user name; on failure the boxes keep whatever they
        // already showed.
        flags = department::effectiveWorkstationFlags(
            shared::prog().db(), department::workstationAccess().WindowsUserName);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showFailure(e);
        return;
    }
    chkResultEntry.setValue(tick(flags.resultEntry));
    chkCharging.setValue(tick(flags.charging));
    chkPrevResults.setValue(tick(flags.prevResults));
}

void WorkstationAccessTab::cmdRegister_Click()
{
    const department::WorkstationFlags flags{chkResultEntry.Value() == ui::vbChecked,
                                             chkCharging.Value() == ui::vbChecked,
                                             chkPrevResults.Value() == ui::vbChecked};
    department::WorkstationAccess& access = department::workstationAccess();
    try {
        department::registerWorkstation(shared::prog().db(), access.WindowsUserName, flags);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Not stored: the program keeps running with the flags it had.
        showSaveFailure(e);
        return;
    }
    // The running access changes only after the store has succeeded, so a failed save leaves the
    // program and the database in agreement.
    access.AccessResultEntry = flags.resultEntry;
    access.AccessCharging = flags.charging;
    access.AccessPrevResults = flags.prevResults;
    ui::MsgBox(QStringLiteral("Computer was registered to database."), ui::vbInformation);
}

void WorkstationAccessTab::LoadFeatureGrid()
{
    db::Recordset rows;
    try {
        rows = department::loadFeatureTable(shared::prog().db());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showFailure(e);
        return;
    }
    grdFeatures.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    // A narrow fixed column, then SettingID, SettingName and SettingValue.
    const int widths[] = {200, 900, 4000, 7800};
    // Widths are applied only to columns the loaded table actually has.
    for (int col = 0; col < 4 && col < grdFeatures.Cols(); ++col)
        grdFeatures.setColWidth(col, widths[col]);
}

void WorkstationAccessTab::grdFeatures_Click()
{
    const int row = grdFeatures.Row();
    // Row 0 is the heading, and column 3 holds the value, so four columns are needed.
    if (row < 1 || row >= grdFeatures.Rows() || grdFeatures.Cols() < 4)
        return;
    bool isNumber = false;
    // Column 1 is the SettingID: " 12 " reads as 12, while a non-numeric cell leaves the earlier
    // choice in place.
    const int id = grdFeatures.TextMatrix(row, 1).trimmed().toInt(&isNumber);
    if (!isNumber)
        return;
    m_chosenSetting = id;
    lblCaption.setCaption(grdFeatures.TextMatrix(row, 2));
    nameSettingBox(txtSet, lblCaption.Caption());
    txtSet.setText(grdFeatures.TextMatrix(row, 3));
    cmdSaveFeature.setEnabled(true);
}

void WorkstationAccessTab::cmdSaveFeature_Click()
{
    // This guards the no-choice state, -1, in which there is no SettingID to store.
    if (m_chosenSetting < 0)
        return;
    bool saved = false;
    try {
        saved = department::saveFeatureValue(shared::prog().db(), m_chosenSetting, txtSet.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showSaveFailure(e);
        return;
    }
    // A false result is reported, but the page still reloads and resets, so the missing row
    // disappears from the grid.
    if (!saved) {
        ui::MsgBox(QStringLiteral("The feature is no longer in the list."),
                   ui::vbExclamation | ui::vbOKOnly);
    }
    LoadFeatureGrid();
    txtSet.setText({});
    lblCaption.setCaption({});
    nameSettingBox(txtSet, {});
    // This returns the page to the no-choice state, matching the constructor.
    m_chosenSetting = -1;
    cmdSaveFeature.setEnabled(false);
}

} // namespace security
