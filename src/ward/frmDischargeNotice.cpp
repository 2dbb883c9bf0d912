#include "frmDischargeNotice.h"

#include "DischargeClearance.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>

namespace ward {

RIS_WINDOW_CLASS(frmDischargeNotice);

namespace rt = platform::runtime;

frmDischargeNotice::frmDischargeNotice()
{
    // Nothing on the window names this for assistive tools.
    lvwRequest.widget()->setAccessibleName(QStringLiteral("Discharge notices"));
    setCaption(QString());
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9735, 6900);
    shared::paintTitleBand(Shape2, Label6, 18, QStringLiteral("Arial"));
    department::createDepartmentButtons(optDepartment, this, {120, 780, 750, 315, 780, 11, 345});
    imlStatus.Add(QStringLiteral("open"), ui::themePicture(QStringLiteral("dialog-warning"), 16));
    imlStatus.Add(QStringLiteral("clear"), ui::themePicture(QStringLiteral("emblem-default"), 16));
    cmdClose.setCancel(true);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    lvwRequest.DblClick = [this] { cmdSelect_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmDischargeNotice::Form_Load()
{
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    m_idNum.clear();
    m_valid = false;
    if (department::radioSetup().SetupColorScheme) {
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
        if (const auto band = shared::scheme::readColor(shared::scheme::BandColor)) {
            department::paintDepartmentButtons(optDepartment, *band);
        }
    }
    try {
        if (department::radioSetup().SetupUnifiedSections)
            department::offerDepartments(optDepartment);
        loadList();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmDischargeNotice::loadList()
{
    m_idNum.clear();
    m_valid = false;
    lvwRequest.setSmallIcons(&imlStatus);
    ui::WaitCursor busy;
    const db::Recordset rows =
        dischargeNotices(shared::prog().db(), department::departmentContext().CurrentRevenueID);
    lvwRequest.clearItems();
    lvwRequest.clearColumnHeaders();
    lvwRequest.addColumnHeader(QStringLiteral("Patient"), 3000);
    lvwRequest.addColumnHeader(QStringLiteral("Room"));
    lvwRequest.addColumnHeader(QStringLiteral("Adm. #"));
    lvwRequest.addColumnHeader(QStringLiteral("Discharge Nurse"));
    lvwRequest.addColumnHeader(QStringLiteral("Notice Time"), 2100);
    db::Recordset r = rows;
    for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
        const bool cleared = !r.value(u"ClearDate").isNull();
        ui::ListItem& item =
            lvwRequest.addItem(QString(), db::fromStored(r.text(u"PatientName")),
                               cleared ? QStringLiteral("clear") : QStringLiteral("open"));
        item.setSubItems(1, r.text(u"RoomID"));
        item.setSubItems(2, r.text(u"IdNum"));
        item.setSubItems(3, db::fromStored(r.text(u"DischargeNurse")));
        item.setSubItems(4, rt::Format(r.dateTime(u"NoticeDate")));
    }
    imgClear.setPicture(imlStatus.ListImages(QStringLiteral("clear")));
    imgOpen.setPicture(imlStatus.ListImages(QStringLiteral("open")));
}

bool frmDischargeNotice::CheckPending(const QString& idNum)
{
    return hasPendingForDischarge(shared::prog().db(), idNum,
                                  department::departmentContext().CurrentRevenueID);
}

void frmDischargeNotice::cmdSelect_Click()
{
    ui::ListItem* item = lvwRequest.SelectedItem();
    if (!item)
        return;
    m_idNum = item->SubItems(2);
    m_valid = false;
    bool pending = true;
    try {
        pending = CheckPending(m_idNum);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return;
    }
    if (pending) {
        ui::MsgBox(QStringLiteral("Sorry, but you cannot clear patient with pending requests.") +
                       rt::vbCrLf + QStringLiteral("Please process the request/s first."),
                   ui::vbInformation, QStringLiteral("With Pending"));
        return;
    }
    m_valid = true;
    Unload();
}

void frmDischargeNotice::optDepartment_Click(int Index)
{
    const std::optional<department::SetupRecord> loaded =
        department::SelectRevenue(optDepartment(Index).Tag());
    if (loaded == department::SetupRecord::Missing)
        ui::MsgBox(department::noSetupRecordText(department::departmentContext().CurrentRevenueID),
                   ui::vbInformation | ui::vbOKOnly);
    try {
        loadList();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmDischargeNotice::cmdClose_Click()
{
    m_idNum.clear();
    m_valid = false;
    Unload();
}

} // namespace ward
