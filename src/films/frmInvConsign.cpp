#include "frmInvConsign.h"

#include "ConsignmentLists.h"

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace films {

RIS_WINDOW_CLASS(frmInvConsign);

frmInvConsign::frmInvConsign()
{
    setCaption(QStringLiteral("Inventory Add Consignment"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9615, 5805);
    grdDetails.setFixedCols(0);
    cmdSave.Click = [this] { cmdSave_Click(); };
}

void frmInvConsign::Form_Load()
{
    LoadConsignmentList();
}

void frmInvConsign::LoadConsignmentList()
{
    grdDetails.Clear();
    grdDetails.setDataSource(std::make_shared<shared::RecordsetTable>(
        ConsignmentItems(shared::prog().db(), ConsignmentList::General)));
    if (grdDetails.Cols() > 0)
        grdDetails.setColWidth(0, 2100);
    if (grdDetails.Cols() > 1)
        grdDetails.setColWidth(1, 3500);
}

void frmInvConsign::cmdSave_Click()
{
    if (Text1.Text().trimmed().isEmpty())
        return;
    try {
        db::Connection& conn = shared::prog().db();
        if (ConsignmentItemExists(conn, ConsignmentList::General, Text1.Text())) {
            ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                       QStringLiteral("MESSAGE"));
            return;
        }
        security::ActingScope acting;
        if (!security::ConfirmActingEmployee())
            return;
        if (!AddConsignmentItem(conn, ConsignmentList::General, Text1.Text(), Text2.Text(), {})) {
            ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                       QStringLiteral("MESSAGE"));
            return;
        }
        ui::MsgBox(QStringLiteral("Data Successfully Added."), ui::vbInformation,
                   QStringLiteral("Message"));
        LoadConsignmentList();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
    }
}

} // namespace films
