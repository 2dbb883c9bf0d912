/*
 * Implements the request cancellation window. The constructor lays out the controls and grids and
 * wires the handlers, and each Form_Load clears the fields and reloads them from the hand-over
 * stored in login state. LoadHeader fills the patient and billing state, LoadItems fills the exam
 * grid, and LoadDefaultSupplies appends each exam's supplies tagged with its row. cmdSave stays
 * enabled only while loading, billing, and the cancel-billed rule or the user's right all allow
 * it, and the hand-over is cleared only when the window really closes.
 */
#include "frmCancellation.h"

#include <components/UserComponent.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <security/UserRights.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>

#include <QLocale>

namespace requests::cancellation {

RIS_WINDOW_CLASS(frmCancellation);

namespace {

const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
const QDate kNotBilled(1900, 1, 1);

QString dateText(const QVariant& value)
{
    const QDateTime when = db::Recordset::toDateTime(value);
    return when.isValid() ? QLocale::c().toString(when.date(), QStringLiteral("MM/dd/yyyy"))
                          : QString();
}

} // namespace

// Kept in the program's login state, so the entry point that fills it and this window, which reads
// it on load and empties it on unload, share one instance.
CancellationHandOver& cancellationHandOver()
{
    return shared::prog().loginState<CancellationHandOver>();
}

frmCancellation::frmCancellation()
{
    setCaption(QStringLiteral("Request Cancellation"));
    Move(0, 0, 11775, 8760);
    Shape2.setFillStyle(0);
    Label6.setFontBold(true);
    Label6.setFontSize(12);
    optSex.add(0, &fraSex, QStringLiteral("Male"), {120, 300, 1095, 255});
    optSex.add(1, &fraSex, QStringLiteral("Female"), {120, 600, 1095, 255});
    // Six civil-status options are laid out in two columns of three: i/3 picks the column and i%3
    // the row, e.g. i=4 ("Separated") sits at x 1920, y 510.
    const char* const civil[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    for (int i = 0; i < 6; ++i)
        optCivil.add(i, &fraCivil, QString::fromLatin1(civil[i]),
                     {120 + (i / 3) * 1800, 240 + (i % 3) * 270, 1695, 255});
    for (ui::TextBox* box :
         {&txtSname, &txtFname, &txtMname, &txtBirth, &txtAge, &txtHouse, &txtBarangay, &txtTown,
          &txtTransDate, &txtCSlip, &txtAdmNo, &txtHospNo, &txtRoomNo, &txtTransNo})
        box->setLocked(true);

    grdExams.setCols(10);
    // A second row exists while the header row is written; the grid then drops back to the header
    // alone until items load.
    grdExams.setRows(2);
    grdExams.setFixedRows(1);
    grdExams.setFixedCols(0);
    grdExams.setSelectionMode(ui::flexSelectionByRow);
    const struct {
        const char* header;
        int width;
    } exams[] = {{"   ", 300},           {"Exam Code", 1095},  {"Description", 4200},
                 {"Amount", 1095},       {"Films Used", 975},  {"No. of Films", 975},
                 {" RevenueID", 975},    {"RequestNum", 1095}, {"LocationID", 975},
                 {"InventoryCode", 1215}};
    for (int c = 0; c < 10; ++c) {
        grdExams.setTextMatrix(0, c, QString::fromLatin1(exams[c].header));
        grdExams.setColWidth(c, exams[c].width);
    }
    grdExams.setRows(1);
    cmdClose.setCancel(true);

    txtSname.GotFocus = [this] { txtSname_GotFocus(); };
    txtReason.KeyPress = [this](int& KeyAscii) { txtReason_KeyPress(KeyAscii); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmCancellation::Form_Load()
{
    shared::logActivity(QStringLiteral("Open Cancellation Form;"));
    // Every load starts from cleared state, so values from an earlier request cannot carry into
    // this one.
    PatientBilled = false;
    PatientBillingDate = QDate();
    ExamRowCount = 0;
    m_loaded = false;
    m_closing = false;
    m_slipUnmarked = false;
    const department::DepartmentContext& dept = department::departmentContext();
    m_revenueId = dept.CurrentRevenueID;
    m_gtype = dept.CurrentGtype;
    m_revenueForm = dept.CurrentRevenueForm;
    const department::RadioSetup& setup = department::radioSetup();
    m_perSlip = setup.SetupCancelRequestBy;
    cmdSave.setEnabled(true);
    txtReason.setText(QString());
    for (ui::TextBox* box :
         {&txtSname, &txtFname, &txtMname, &txtBirth, &txtAge, &txtHouse, &txtBarangay, &txtTown,
          &txtTransDate, &txtCSlip, &txtAdmNo, &txtHospNo, &txtRoomNo, &txtTransNo})
        box->setText(QString());
    grdExams.setRows(1);
    InitSuppliesGrid();
    if (setup.SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});

    db::Connection& conn = shared::prog().db();
    try {
        ui::WaitCursor busy(*this);
        // LoadItems runs only after LoadHeader succeeds, because per slip it reads the slip number
        // that the header put into txtCSlip; m_loaded records that both succeeded.
        if (LoadHeader() && LoadItems())
            m_loaded = true;
        // When the billing rule refuses the admission, the user's right may still allow the
        // cancel; when the rule allows it, cmdSave stays as loading left it.
        if (!CanCancelBilled(conn, txtAdmNo.Text().trimmed()))
            CheckCancelRight();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // A window that could not load its items cancels nothing.
        cmdSave.setEnabled(false);
        ui::MsgBox(e.Description() + QStringLiteral("(Loading item request details)"),
                   ui::vbOKOnly);
    }
    fraSupplies.Move(30, 330);
    // Centres the window on the screen.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
}

bool frmCancellation::LoadHeader()
{
    const CancellationHandOver& handOver = cancellationHandOver();
    const db::Recordset header = LoadRequestHeader(shared::prog().db(), handOver.CancelRefNum,
                                                   handOver.CancelRequestNumbers);
    if (header.Eof()) {
        ui::MsgBox(QStringLiteral("Request '") + RequestNum + QStringLiteral("' not found."),
                   ui::vbInformation, kTitle);
        cmdSave.setEnabled(false);
        return false;
    }
    txtSname.setText(header.text(u"LastName"));
    txtFname.setText(header.text(u"FirstName"));
    txtMname.setText(header.text(u"MiddleName"));
    txtHospNo.setText(header.text(u"HospNum"));
    txtRoomNo.setText(header.text(u"RoomID"));
    txtTransNo.setText(header.text(u"RequestNum"));
    txtAdmNo.setText(header.text(u"IdNum"));
    txtCSlip.setText(header.text(u"RefNum"));
    txtTransDate.setText(dateText(header.value(u"TransDate")));
    txtBirth.setText(dateText(header.value(u"BirthDate")));
    txtAge.setText(header.text(u"Age"));
    txtHouse.setText(header.text(u"HouseStreet"));
    txtBarangay.setText(header.text(u"Barangay"));
    txtTown.setText(header.text(u"Town") + header.text(u"Province"));
    const QDateTime billing = db::Recordset::toDateTime(header.value(u"BillingDate"));
    PatientBillingDate = billing.isValid() ? billing.date() : QDate();
    // An OR slip gets the not-billed date, so txtSname_GotFocus never closes the window for it;
    // the billed check below still reads the real billing date.
    if (header.text(u"RefNum").left(2) == QLatin1String("OR"))
        PatientBillingDate = kNotBilled;

    const QString lateCharge = header.text(u"OpenLateCharge").trimmed();
    const bool openLateCharge = lateCharge == QLatin1String("1") ||
                                lateCharge.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // Only the 1900-01-01 date means not billed, so a null billing date also counts as billed,
    // unless the open-late-charge flag ("1" or "true" in any case) is set.
    if (!openLateCharge && (!billing.isValid() || billing.date() != kNotBilled)) {
        PatientBilled = true;
        ui::MsgBox(QStringLiteral("Cannot cancel request if patient is already billed."),
                   ui::vbInformation, kTitle);
        cmdSave.setEnabled(false);
    }

    const QString sex = header.text(u"Sex").trimmed();
    optSex(0).setValue(sex == QLatin1String("M"));
    optSex(1).setValue(sex == QLatin1String("F"));
    const QString civil = header.text(u"CivilStatus").trimmed();
    bool ok = false;
    const int civilIndex = civil.toInt(&ok);
    // A blank value or 6 selects Widow/er, and 0 to 5 select that option; any other value, such as
    // "9" or text, leaves every option clear.
    if (civil.isEmpty() || civilIndex == 6)
        optCivil(3).setValue(true);
    else if (ok && civilIndex >= 0 && civilIndex <= 5)
        optCivil(civilIndex).setValue(true);
    return true;
}

bool frmCancellation::LoadItems()
{
    const CancellationHandOver& handOver = cancellationHandOver();
    db::Connection& conn = shared::prog().db();
    const db::Recordset items =
        loadRequestItems(conn, m_perSlip, txtCSlip.Text(), m_gtype, handOver.CancelRequestNumbers);
    if (m_perSlip) {
        Label6.setCaption(QStringLiteral("Request Cancellation - Per Chargeslip (") +
                          txtCSlip.Text() + QStringLiteral(")"));
        Label3.setVisible(false);
        Image2.setVisible(false);
    } else {
        Label6.setCaption(QStringLiteral("Request Cancellation - Per Item"));
        Label3.setVisible(true);
        Image2.setVisible(true);
    }
    if (items.Eof()) {
        const QString statement =
            m_perSlip
                ? QStringLiteral("DEDUVUROZ..spRadio_LoadRequest_ByRefNum_New '") +
                      txtCSlip.Text() + QStringLiteral("'")
                : QStringLiteral("DEDUVUROZ..spRadio_LoadRequest_Byitem '") + m_gtype +
                      QStringLiteral("','") + handOver.CancelRequestNumbers + QStringLiteral("'");
        ui::MsgBox(QStringLiteral("There was a problem loading request detail(s). (") + statement +
                       QStringLiteral(")"),
                   ui::vbCritical, kTitle);
        cmdSave.setEnabled(false);
        return false;
    }
    ExamRowCount = items.rowCount();
    grdExams.setRows(ExamRowCount + 1);
    // Item r goes to grid row r+1 under the header. Recordset columns 0 to 7 fill grid columns 1,
    // 2, 3, 4, 6, 7, 8 and 9, leaving the mark and No. of Films columns blank. The amount shows
    // two decimals, e.g. 150 as "150.00".
    for (int r = 0; r < ExamRowCount; ++r) {
        const int row = r + 1;
        grdExams.setTextMatrix(row, 1, items.textAt(r, 0));
        grdExams.setTextMatrix(row, 2, items.textAt(r, 1));
        grdExams.setTextMatrix(row, 3, QString::number(items.at(r, 2).toDouble(), 'f', 2));
        grdExams.setTextMatrix(row, 4, items.textAt(r, 3));
        grdExams.setTextMatrix(row, 6, items.textAt(r, 4));
        grdExams.setTextMatrix(row, 7, items.textAt(r, 5));
        grdExams.setTextMatrix(row, 8, items.textAt(r, 6));
        grdExams.setTextMatrix(row, 9, items.textAt(r, 7));
    }
    // The supplies grid is reset before any exam's supplies are appended, so a reload starts its
    // row count from zero.
    InitSuppliesGrid();
    LoadDefaultSupplies();
    return true;
}

void frmCancellation::InitSuppliesGrid()
{
    SupplyRowCount = 0;
    grdSupplies.setCols(9);
    grdSupplies.setRows(1);
    grdSupplies.setFixedRows(1);
    grdSupplies.setFixedCols(1);
    const struct {
        const char* header;
        int width;
    } columns[] = {
        {"", 200},          {"Revenue ID", 1000}, {"Code", 1000},        {"Description", 3000},
        {"Quantity", 1000}, {"Location", 0},      {"Inventory Code", 0}, {"Exam Code", 0},
        {"Exam Row", 0}};
    for (int c = 0; c < 9; ++c) {
        grdSupplies.setTextMatrix(0, c, QString::fromLatin1(columns[c].header));
        grdSupplies.setColWidth(c, columns[c].width);
    }
}

void frmCancellation::LoadDefaultSupplies()
{
    for (int i = 1; i < grdExams.Rows(); ++i) {
        grdExams.setRow(i);
        const QString code = grdExams.TextMatrix(i, 1).trimmed();
        // Rows with a blank exam code get no supplies; the grid row index is passed on as the exam
        // row the supplies belong to, with column 6's revenue ID.
        if (!code.isEmpty())
            LoadExamSupplies(code, grdExams.TextMatrix(i, 6), i);
    }
}

void frmCancellation::LoadExamSupplies(const QString& examCode, const QString& revenueId,
                                       int examRow)
{
    const db::Recordset rows =
        requests::cancellation::LoadExamSupplies(shared::prog().db(), revenueId, examCode);
    if (rows.Eof())
        return;
    // Supplies are appended after those of earlier exams: two supplies for the first exam take
    // rows 1 and 2, three for the next take rows 3 to 5, and SupplyRowCount ends at 5. Column 8
    // holds the exam row, which ties each supply to its exam.
    grdSupplies.setRows(SupplyRowCount + rows.rowCount() + 1);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int row = SupplyRowCount + 1 + r;
        for (int c = 0; c < 7; ++c)
            grdSupplies.setTextMatrix(row, c + 1, rows.textAt(r, c));
        grdSupplies.setTextMatrix(row, 8, QString::number(examRow));
    }
    SupplyRowCount += rows.rowCount();
}

void frmCancellation::CheckCancelRight()
{
    // The employee's saved rights are copied into the session's sections before the check; without
    // right "29" the save is disabled and a message shown.
    const QString code = shared::prog().UserComponent().employeecode.trimmed();
    const security::SavedRights saved = security::readSavedRights(code);
    security::userRights().UserSections = saved.sections;
    if (saved.ids.contains(QStringLiteral("29"))) {
        // The right lets a refused patient's charges be cancelled; it never makes up for items
        // that did not load or a patient billed by the request's billing date.
        cmdSave.setEnabled(m_loaded && !PatientBilled);
        return;
    }
    cmdSave.setEnabled(false);
    ui::MsgBox(
        QStringLiteral("You do not have right to cancel request! Please notify IT Department."),
        ui::vbCritical, kTitle);
}

void frmCancellation::Form_Activate()
{
    if (txtSname.Visible())
        txtSname.SetFocus();
}

void frmCancellation::txtSname_GotFocus()
{
    // Only a billing date equal to today closes the window; a missing date, the not-billed date or
    // any other day lets the user go on.
    if (!PatientBillingDate.isValid() || PatientBillingDate == kNotBilled ||
        PatientBillingDate != department::GetDateToday())
        return;
    ui::MsgBox(QStringLiteral("Cannot cancel this request. The patient's account was already "
                              "closed. ") +
                   QStringLiteral("Please contact Billing Department for further instructions."),
               ui::vbCritical, kTitle);
    // The surname is cleared before Unload, so Form_QueryUnload closes without asking to abandon
    // the entry.
    txtSname.setText(QString());
    Unload();
}

void frmCancellation::txtReason_KeyPress(int& KeyAscii)
{
    // An apostrophe is swallowed by zeroing the key, so the reason never holds a single quote.
    if (KeyAscii == '\'')
        KeyAscii = 0;
}

void frmCancellation::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Cancellation Form;"));
    Unload();
}

void frmCancellation::Form_QueryUnload(int& Cancel, int /*UnloadMode*/)
{
    // An empty surname means no header was loaded or txtSname_GotFocus cleared it, so the window
    // closes without asking.
    if (txtSname.Text().isEmpty())
        return;
    if (ui::MsgBox(QStringLiteral("Abandon current entry?"), ui::vbYesNo | ui::vbQuestion,
                   kTitle) == ui::vbNo)
        Cancel = 1;
}

void frmCancellation::Form_Unload(int& /*Cancel*/)
{
    // Only a window that really closes gives up the request it was handed.
    cancellationHandOver() = {};
    shared::logActivity(QStringLiteral("Exit Cancellation Form;"));
}

} // namespace requests::cancellation
