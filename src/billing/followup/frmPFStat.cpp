/*
 * Fills the three list views of the professional fees window. SearchList loads the census for the
 * chosen days, the current revenue and the name criteria. The IDNum of the row chosen there drives
 * fillPatientList, which loads the charge list and the payment list through two named procedures.
 * The detail frames are hidden until cmdShowDetails expands the window, and the button's caption
 * records whether they are shown. The constructor wires every event, including the options frame,
 * the manual bill frame and the Refresh button, which reloads both detail lists.
 */
#include "frmPFStat.h"

#include "ProfessionalFees.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace billing::followup {

RIS_WINDOW_CLASS(frmPFStat);

namespace {

// A list view column: its header text and its width.
struct Column {
    const char* header;
    int width;
};

// Eleven census columns. SearchList reads twelve fields because the doctor's name is joined onto
// the description.
const Column kCensus[] = {{"Patient", 3000},          {"IDNum", 1000},  {"Description", 4000},
                          {"Transaction Date", 2000}, {"RefNum", 1100}, {"ORNum", 1100},
                          {"Date Settled", 2000},     {"Charge", 750},  {"Payment", 850},
                          {"Payment Type", 1500},     {"Section", 2000}};
const Column kCharges[] = {{"Patient", 3000},          {"IDNum", 1000},  {"Description", 4000},
                           {"Transaction Date", 2000}, {"RefNum", 1100}, {"Amount", 1100},
                           {"Department", 1500}};
// The payment columns are the charge columns plus Sequence and Code, filled from SequenceNum and
// ItemID.
const Column kPayments[] = {{"Patient", 3000},          {"IDNum", 1000},   {"Description", 4000},
                            {"Transaction Date", 2000}, {"RefNum", 1100},  {"Amount", 1100},
                            {"Department", 1500},       {"Sequence", 500}, {"Code", 500}};

// Replaces every header, so calling it again does not add duplicate columns.
template <std::size_t N> void setHeaders(ui::ListView& list, const Column (&columns)[N])
{
    list.clearColumnHeaders();
    for (const Column& c : columns)
        list.addColumnHeader(QString::fromLatin1(c.header), c.width);
}

QString sectionName(const QString& sectionId)
{
    if (sectionId == QLatin1String("CT"))
        return QStringLiteral("CT SCAN");
    if (sectionId == QLatin1String("US"))
        return QStringLiteral("ULTRASOUND");
    if (sectionId == QLatin1String("XR"))
        return QStringLiteral("XRAY");
    // Any other section ID shows as an empty cell.
    return {};
}

// A settlement date of 1 January 1900 stands for a fee not settled yet.
bool isUnsettled(const QVariant& value)
{
    // The date is checked both as text, in two formats, and as a date value, because the cell may
    // arrive as either.
    const QString text = shared::cellText(value);
    if (text == QLatin1String("1/1/1900") || text.startsWith(QLatin1String("01/01/1900")))
        return true;
    return value.canConvert<QDateTime>() && value.toDateTime().date() == QDate(1900, 1, 1);
}

} // namespace

frmPFStat::frmPFStat()
{
    setClosesOnEscape(true);
    setCaption(QStringLiteral("Professional Fees"));
    setBorderStyle(ui::vbFixedToolWindow);
    // The window starts collapsed, with only the census list in view.
    Move(0, 0, 15360, CollapsedHeight);
    lblTitle.setFontBold(true);
    lblBand.setFontBold(true);
    // The OR options frame and the manual bill frame stay hidden until a payment row is
    // double-clicked or Insert ORNum is pressed.
    fraOROptions.setVisible(false);
    fraManualBill.setVisible(false);
    for (ui::TextBox* box : {&txtName, &txtIDNum, &txtDoctorName})
        box->setLocked(true);
    txtAmount.setAlignment(ui::vbRightJustify);
    txtORNum.setAlignment(ui::vbRightJustify);
    // The amount box starts at a formatted zero.
    txtAmount.setText(pricing::formatAmount(0));
    setHeaders(lvwRequest, kCensus);
    setHeaders(lvwProfCharge, kCharges);
    setHeaders(lvwProfPayment, kPayments);

    cmdSearch.Click = [this] { SearchList(); };
    txtCriteria.KeyPress.bind(this, &frmPFStat::txtCriteria_KeyPress);
    cmdShowDetails.Click = [this] { cmdShowDetails_Click(); };
    lvwRequest.DblClick = [this] { cmdShowDetails_Click(); };
    // Refresh reloads both detail lists for the currently selected census row.
    cmdRefresh.Click = [this] {
        SearchPFCharges();
        SearchPFPayments();
    };
    // Double-clicking a payment row opens the Delete, Update and Exit options. Their Exit label
    // hides them again.
    lvwProfPayment.DblClick = [this] { fraOROptions.setVisible(true); };
    lblOptionsExit.Click = [this] { fraOROptions.setVisible(false); };
    cmdInsertOR.Click = [this] { Load_fraManualBill(); };
    lblUpdate.Click = [this] { Load_PaymentInfo(); };
    lblDelete.Click = [this] { lblDelete_Click(); };
    lblUpdatePF.Click = [this] { lblUpdatePF_Click(); };
    Label2.Click = [this] { Label2_Click(); };
    // Wires the manual bill frame's own events after the others.
    bindManualBill();
}

void frmPFStat::Form_Load()
{
    // Both dates start at the database server's current time, not the local clock.
    const QDateTime now = shared::prog().db().serverNow();
    dtStart.setValue(now);
    dtEnd.setValue(now);
    setHeight(CollapsedHeight);
    // The detail frames lie below the collapsed window's edge: out of sight, out of the tab order.
    for (ui::Frame* details : {&Frame2, &Frame3})
        details->setVisible(false);
    cmdShowDetails.setCaption(QStringLiteral("Show Detailed Transactions"));
    // The manual bill frame is put back at its design position each time the window loads.
    fraManualBill.Move(150, 420);
    for (ui::ListView* list : {&lvwRequest, &lvwProfCharge, &lvwProfPayment})
        list->clearItems();
}

void frmPFStat::txtCriteria_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    SearchList();
    // The detail lists belonged to the previously selected patient, so they are emptied after a
    // new search.
    lvwProfCharge.clearItems();
    lvwProfPayment.clearItems();
}

void frmPFStat::SearchList()
{
    ui::WaitCursor busy(*this);
    const auto day = [](const ui::DTPicker& picker) {
        // Each day is sent as MM/dd/yyyy text, with the time of day dropped.
        return picker.Value().toDateTime().toString(QStringLiteral("MM/dd/yyyy"));
    };
    db::Recordset rows;
    try {
        rows = feeCensus(shared::prog().db(), day(dtStart), day(dtEnd),
                         department::departmentContext().CurrentRevenueID, txtCriteria.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The wait cursor is restored before the message box, which would otherwise show with the
        // busy cursor.
        busy.restore();
        ui::MsgBox(QStringLiteral("The professional fees could not be read. ") + e.Description(),
                   ui::vbCritical | ui::vbOKOnly, Caption());
        return;
    }
    setHeaders(lvwRequest, kCensus);
    lvwRequest.clearItems();
    const char* const fields[] = {"Name",      "IdNum",   "Description", "DoctorsName",
                                  "TransDate", "RefNum",  "ORNum",       "DateSettled",
                                  "ItemPrice", "ProfFee", "PaymentType", "SectionID"};
    // Column positions are looked up once per query and then indexed by each field's slot in the
    // fields array.
    int at[std::size(fields)];
    for (std::size_t f = 0; f < std::size(fields); ++f)
        at[f] = rows.columnIndex(QString::fromLatin1(fields[f]));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto cell = [&](int field) { return shared::cellText(rows.at(r, at[field])); };
        ui::ListItem& item = lvwRequest.addItem(QString(), cell(0));
        item.setSubItems(1, cell(1));
        // The description and the doctor's name are joined with " - " into the single Description
        // column.
        item.setSubItems(2, cell(2) + QStringLiteral(" - ") + cell(3));
        item.setSubItems(3, cell(4));
        item.setSubItems(4, cell(5));
        item.setSubItems(5, cell(6));
        // The raw value is read so isUnsettled can recognise the date form as well as the text
        // form.
        const QVariant settled = rows.at(r, at[7]);
        item.setSubItems(6, isUnsettled(settled) ? QString() : shared::cellText(settled));
        item.setSubItems(7, cell(8));
        item.setSubItems(8, cell(9));
        item.setSubItems(9, cell(10));
        // The section ID is shown by its name. Unknown IDs are left blank.
        item.setSubItems(10, sectionName(cell(11)));
    }
}

QString frmPFStat::selectedIdNum() const
{
    // SelectedItem is called through a const_cast because this method is const. The result is the
    // IDNum column, or empty when no row is selected.
    ui::ListItem* item = const_cast<ui::ListView&>(lvwRequest).SelectedItem();
    return item ? item->SubItems(1) : QString();
}

bool frmPFStat::fillPatientList(ui::ListView& list, const char* procedure, bool payments)
{
    ui::WaitCursor busy(*this);
    try {
        const QString idNum = selectedIdNum();
        // The missing selection is thrown so that it takes the same catch path as a failed query:
        // it is logged, the cursor is restored, a message is shown and the method returns false.
        // The procedure name is reported as the error's source.
        if (idNum.isEmpty())
            throw platform::Error(platform::errnum::ObjectNotSet,
                                  QStringLiteral("No patient is chosen in the list."),
                                  QString::fromLatin1(procedure));
        const db::Recordset rows =
            patientFeeLines(shared::prog().db(), QString::fromLatin1(procedure), idNum);
        // The payment headers add Sequence and Code. These are filled only when payments is true.
        if (payments)
            setHeaders(list, kPayments);
        else
            setHeaders(list, kCharges);
        list.clearItems();
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto cell = [&](const char* field) {
                // The field's column is looked up again for every cell.
                return shared::cellText(rows.at(r, rows.columnIndex(QString::fromLatin1(field))));
            };
            ui::ListItem& item = list.addItem(QString(), cell("Name"));
            item.setSubItems(1, cell("IdNum"));
            item.setSubItems(2, QStringLiteral("PROFESSIONAL FEE - ") + cell("DoctorsName"));
            item.setSubItems(3, cell("TransDate"));
            item.setSubItems(4, cell("RefNum"));
            item.setSubItems(5, cell("Amount"));
            item.setSubItems(6, cell("DepartmentName"));
            if (payments) {
                item.setSubItems(7, cell("SequenceNum"));
                item.setSubItems(8, cell("ItemID"));
            }
        }
        return true;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        busy.restore();
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return false;
    }
}

void frmPFStat::SearchPFCharges()
{
    fillPatientList(lvwProfCharge, "Radio_SearchPFCharges", false);
}

void frmPFStat::SearchPFPayments()
{
    fillPatientList(lvwProfPayment, "Radio_SearchPFPayments", true);
}

void frmPFStat::cmdShowDetails_Click()
{
    // The caption text is the toggle state. Changing either caption string here breaks the switch.
    if (cmdShowDetails.Caption() == QLatin1String("Show Detailed Transactions")) {
        cmdShowDetails.setCaption(QStringLiteral("Hide Detailed Transactions"));
        setHeight(ExpandedHeight);
        for (ui::Frame* details : {&Frame2, &Frame3})
            details->setVisible(true);
        // Expanding reloads both detail lists for the selected patient. Collapsing keeps their
        // contents.
        SearchPFCharges();
        SearchPFPayments();
    } else {
        cmdShowDetails.setCaption(QStringLiteral("Show Detailed Transactions"));
        setHeight(CollapsedHeight);
        for (ui::Frame* details : {&Frame2, &Frame3})
            details->setVisible(false);
    }
}

} // namespace billing::followup
