#include "frmAdmittedER.h"

#include "AdmittedER.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace ward {

RIS_WINDOW_CLASS(frmAdmittedER);

namespace rt = platform::runtime;

frmAdmittedER::frmAdmittedER()
{
    // Nothing on the window names this for assistive tools.
    lvwRequest.widget()->setAccessibleName(QStringLiteral("Patients"));
    setClosesOnEscape(true);
    setCaption(QStringLiteral("Admitted ER Patients"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 15015, 7800);
    shared::paintTitleBand(Shape2, Label6, 18, QStringLiteral("Arial"));
    for (ui::DTPicker* picker : {&dtStart, &dtEnd}) {
        picker->setFormat(3);
        picker->setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    cmdSearch.Click = [this] { Search(); };
    txtCriteria.KeyPress = [this](int& KeyAscii) { enterSearches(KeyAscii); };
    dtStart.KeyPress = [this](int& KeyAscii) { enterSearches(KeyAscii); };
    dtEnd.KeyPress = [this](int& KeyAscii) { enterSearches(KeyAscii); };
}

void frmAdmittedER::Form_Load()
{
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    if (department::radioSetup().SetupColorScheme) {
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
        for (ui::Label* label : {&lblCriteria, &lblStart, &lblEnd}) {
            label->setBackColor(BackColor());
            label->setForeColor(Label6.ForeColor());
        }
    }
    const QDate today = shared::prog().db().serverDate();
    dtStart.setValue(today);
    dtEnd.setValue(today);
    txtCriteria.setText(QString());
    Search();
}

void frmAdmittedER::enterSearches(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    Search();
}

void frmAdmittedER::Search()
{
    ui::WaitCursor busy(*this);
    const department::DepartmentContext& context = department::departmentContext();
    const QString revenueId =
        department::radioSetup().SetupUnifiedSections ? QString() : context.CurrentRevenueID;
    db::Recordset rows =
        admittedERRequests(shared::prog().db(), txtCriteria.Text(), dtStart.Value().toDate(),
                           dtEnd.Value().toDate(), revenueId);
    lvwRequest.clearItems();
    lvwRequest.clearColumnHeaders();
    const struct {
        const char* header;
        int width;
    } columns[] = {{"Patient", 3000},     {"ID #", 900},           {"ER Number", 1500},
                   {"Description", 3000}, {"Req. Date", 1000},     {"Amount", 900},
                   {"Req. Doctor", 2000}, {"Admission Date", 900}, {"Room", 750},
                   {"Stat", 850}};
    for (const auto& c : columns)
        lvwRequest.addColumnHeader(QString::fromLatin1(c.header), c.width);
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        ui::ListItem& item =
            lvwRequest.addItem(QString(), db::fromStored(rows.text(u"PatientName")));
        item.setSubItems(1, rows.text(u"Admission #"));
        item.setSubItems(2, rows.text(u"ERNum"));
        item.setSubItems(3, db::fromStored(rows.text(u"Itemdesc")));
        item.setSubItems(4, shared::cellText(rows.value(u"DateRequest")));
        item.setSubItems(5, rows.isNull(u"Amount") ? QString()
                                                   : pricing::formatAmount(rows.number(u"Amount")));
        item.setSubItems(6, db::fromStored(rows.text(u"DRName")));
        item.setSubItems(7, shared::cellText(rows.value(u"AdmDate")));
        item.setSubItems(8, rows.text(u"RoomID"));
        item.setSubItems(9, rows.text(u"Stat"));
    }
}

} // namespace ward
