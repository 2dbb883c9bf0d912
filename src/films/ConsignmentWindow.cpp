/*
 * Builds the window shared by both consignment lists from a Kind, fills its grid from
 * consignmentItems when the form loads, and adds the typed item when ADD ITEM is clicked. A save
 * checks the code, asks for the acting employee, writes through addConsignmentItem and then
 * reloads the grid. Derived windows only supply the user stored with a new item.
 */
#include "ConsignmentWindow.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <security/ActingUser.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace films {

ConsignmentWindow::ConsignmentWindow(const Kind& kind) : m_kind(kind)
{
    setCaption(QString::fromLatin1(kind.caption));
    setBorderStyle(ui::vbFixedDialog);
    setClosesOnEscape(true);
    // The fixed dialog is sized to hold the grid, whose right edge is at 9375 and bottom edge at
    // 5235.
    Move(0, 0, 9615, 5805);
    Label2.setCaption(QString::fromLatin1(kind.secondLabel));
    grdDetails.setFixedCols(0);
    cmdSave.Click = [this] { cmdSave_Click(); };
}

void ConsignmentWindow::Form_Load()
{
    LoadConsignmentList();
}

void ConsignmentWindow::LoadConsignmentList()
{
    grdDetails.Clear();
    grdDetails.setDataSource(std::make_shared<shared::RecordsetTable>(
        consignmentItems(shared::prog().db(), m_kind.list)));
    // Widths go only to the kind's first listColumns columns that the grid really has: listColumns
    // 3 on a two-column result sets just 2100 and 3500.
    for (int col = 0; col < m_kind.listColumns && col < grdDetails.Cols(); ++col)
        grdDetails.setColWidth(col, col == 0 ? 2100 : 3500);
}

void ConsignmentWindow::cmdSave_Click()
{
    // A blank code, or one of blanks only, adds nothing and shows no message.
    if (Text1.Text().trimmed().isEmpty())
        return;
    bool added = false;
    try {
        db::Connection& conn = shared::prog().db();
        // Checked before the acting-employee prompt, so a listed code is refused without asking
        // for a log-in.
        if (ConsignmentItemExists(conn, m_kind.list, Text1.Text())) {
            ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                       QStringLiteral("MESSAGE"));
            return;
        }
        security::ActingScope acting;
        const std::optional<QString> employee = security::confirmActingEmployee();
        // Giving up the confirmation returns quietly, with nothing written.
        if (!employee)
            return;
        if (!addConsignmentItem(conn, m_kind.list, Text1.Text(), Text2.Text(),
                                userOfNewItem(*employee))) {
            ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                       QStringLiteral("MESSAGE"));
            return;
        }
        // Set before the message and the reload, which can still throw after the insert.
        added = true;
        ui::MsgBox(QStringLiteral("Data Successfully Added."), ui::vbInformation,
                   QStringLiteral("Message"));
        LoadConsignmentList();
        // With emptiesBoxes false, the typed code and text stay in the boxes after a successful
        // add.
        if (m_kind.emptiesBoxes) {
            Text1.setText(QString());
            Text2.setText(QString());
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Once the item is added, only the list failed to show it.
        ui::MsgBox(added ? e.Description() : db::saveFailureText(e), ui::vbCritical);
    }
}

} // namespace films
