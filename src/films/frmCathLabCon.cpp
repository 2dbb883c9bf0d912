#include "frmCathLabCon.h"

#include "ConsignmentLists.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace films {

RIS_WINDOW_CLASS(frmCathLabCon);

frmCathLabCon::frmCathLabCon()
{
    setCaption(QStringLiteral("Add Consignment Items"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9615, 5805);
    grdDetails.setFixedCols(0);
    cmdSave.Click = [this] { cmdSave_Click(); };
}

void frmCathLabCon::Form_Load()
{
    LoadConsignmentList();
}

void frmCathLabCon::LoadConsignmentList()
{
    grdDetails.Clear();
    grdDetails.setDataSource(std::make_shared<shared::RecordsetTable>(
        ConsignmentItems(shared::prog().db(), ConsignmentList::CathLab)));
    if (grdDetails.Cols() > 0)
        grdDetails.setColWidth(0, 2100);
    if (grdDetails.Cols() > 1)
        grdDetails.setColWidth(1, 3500);
    if (grdDetails.Cols() > 2)
        grdDetails.setColWidth(2, 3500);
}

void frmCathLabCon::cmdSave_Click()
{
    if (Text1.Text().trimmed().isEmpty())
        return;
    try {
        db::Connection& conn = shared::prog().db();
        if (ConsignmentItemExists(conn, ConsignmentList::CathLab, Text1.Text())) {
            ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                       QStringLiteral("MESSAGE"));
            return;
        }
        security::ActingScope acting;
        if (!security::ConfirmActingEmployee())
            return;
        if (!AddConsignmentItem(conn, ConsignmentList::CathLab, Text1.Text(), Text2.Text(),
                                shared::prog().UserComponent().employeecode)) {
            ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                       QStringLiteral("MESSAGE"));
            return;
        }
        ui::MsgBox(QStringLiteral("Data Successfully Added."), ui::vbInformation,
                   QStringLiteral("Message"));
        LoadConsignmentList();
        Text1.setText(QString());
        Text2.setText(QString());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
    }
}

} // namespace films
