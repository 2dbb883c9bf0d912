/*
 * Lists the current department's assessments in a grid, paints revoked ones red, and lets the
 * person reprint a slip or revoke an assessment from a chosen line. A search runs through
 * loadList, which wraps LoadAssessments so database errors become a message. LoadAssessments fills
 * every column, then calls SetColumnWidths and ColorRowsByStatus, and ColorRowsByStatus clears
 * m_chosen. Only a click or an arrow move sets m_chosen again, and rowToActOn refuses to act until
 * it is set, so after each load or sort the person must pick a line again. Revoking checks the
 * assessment twice, before the question and again in revokeAssessment, and reloads the list
 * afterwards.
 */
#include "frmAssessStatus.h"

#include "AssessmentStatus.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Colors.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <pricing/MarkUpAmounts.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace billing::followup {

RIS_WINDOW_CLASS(frmAssessStatus);

namespace rt = platform::runtime;

namespace {

const QString kStatusTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
constexpr ui::OleColor kRevokedText = 255; // pure red

} // namespace

frmAssessStatus::frmAssessStatus()
{
    // Nothing on the window names this for assistive tools.
    grdTable.widget()->setAccessibleName(QStringLiteral("Assessments"));
    setCaption(QStringLiteral("Assessment Status"));
    setBorderStyle(ui::vbFixedDialog);
    // Form_Load later centres the window using this size.
    Move(0, 0, 15285, 8325);
    shared::paintTitleBand(Shape2, Label6, 18, QStringLiteral("Arial"));
    department::createDepartmentButtons(optDepartment, this, {120, 660, 750, 315, 780, 11, 360});
    // The header and width tables in this file each hold one entry per column up to colCount, the
    // blank last column included, and must stay in step with it.
    grdTable.setCols(colCount);
    grdTable.setFixedCols(1);
    grdTable.setRows(1);
    grdTable.setFixedRows(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);

    // Handlers are bound once here; Form_Load resets the window's state without binding them
    // again.
    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    txtLastname.KeyPress = [this](int& KeyAscii) { txtLastname_KeyPress(KeyAscii); };
    chkShowPrevious.Click = [this] { chkShowPrevious_Click(); };
    grdTable.Click = [this] { grdTable_Click(); };
    grdTable.EnterCell = [this] { grdTable_EnterCell(); };
    grdTable.MouseUp = [this](int Button, int Shift, double x, double y) {
        grdTable_MouseUp(Button, Shift, x, y);
    };
    cmdReprint.Click = [this] { cmdReprint_Click(); };
    cmdRevoke.Click = [this] { cmdRevoke_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    MnuPrintList.Click = [this] { MnuPrintList_Click(); };
}

void frmAssessStatus::Form_Load()
{
    // Centres the window: a screen 19200 wide gives (19200 - 15285) / 2 = 1957 from the left.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    // Every opening starts from nothing: no list, nothing chosen, today's lines by name.
    grdTable.Clear();
    grdTable.setRows(1);
    m_chosen = false;
    m_showPrevious = QStringLiteral("N");
    txtLastname.setText(QString());
    optLastName.setValue(true);
    // While m_resetting is set, chkShowPrevious_Click ignores the click that clearing the box
    // raises, so opening the window runs no search.
    m_resetting = true;
    chkShowPrevious.setValue(ui::vbUnchecked);
    m_resetting = false;
    cmdReprint.setEnabled(false);
    cmdRevoke.setEnabled(false);
    if (department::radioSetup().SetupColorScheme) {
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
        if (const auto band = shared::scheme::readColor(shared::scheme::BandColor))
            department::paintDepartmentButtons(optDepartment, *band);
    }
    // A failure to list the departments is logged and shown, but the window still opens.
    try {
        department::offerDepartments(optDepartment);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kStatusTitle);
    }
    Label6.setCaption(QStringLiteral(" Patient`s Assessment Status ") +
                      department::departmentContext().CurrentSectionName);
    shared::logActivity(QStringLiteral("Open Assessment Status; "));
    SetColumnWidths();
    ColorRowsByStatus();
}

void frmAssessStatus::optDepartment_Click(int Index)
{
    // chooseDepartment makes the department current for the whole program; the heading is rebuilt
    // from the new context, but the list stays as it is until the next search.
    department::chooseDepartment(optDepartment(Index).Tag(), kStatusTitle);
    Label6.setCaption(QStringLiteral(" Patient`s Assessment Status ") +
                      department::departmentContext().CurrentSectionName);
    if (txtLastname.Visible())
        txtLastname.SetFocus();
}

void frmAssessStatus::txtLastname_KeyPress(int& KeyAscii)
{
    // Any key other than Enter is left to the text box.
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Zeroing the key swallows the Enter so the text box does not handle it.
    KeyAscii = 0;
    // Enter searches when there is text, or when only today's lines are asked for, where an empty
    // box is allowed; with Show Previous checked, an empty box is refused.
    if (!txtLastname.Text().trimmed().isEmpty() || chkShowPrevious.Value() != ui::vbChecked)
        loadList();
    else
        ui::MsgBox(QStringLiteral("Please enter a search text."), ui::vbCritical,
                   QStringLiteral("MESSAGE"));
}

void frmAssessStatus::chkShowPrevious_Click()
{
    if (m_resetting)
        return;
    // Unlike Enter, toggling the box searches only when there is text, whichever way the box is
    // set.
    if (!txtLastname.Text().trimmed().isEmpty())
        loadList();
    else
        ui::MsgBox(QStringLiteral("Please enter a search text."), ui::vbInformation);
}

void frmAssessStatus::loadList()
{
    try {
        // LoadAssessments throws platform::Error; here it is logged and shown instead of leaving
        // the window.
        LoadAssessments();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kStatusTitle);
    }
}

void frmAssessStatus::LoadAssessments()
{
    // The wait cursor lasts until the method returns, whether normally or by an exception.
    ui::WaitCursor busy(*this);
    // m_showPrevious keeps the choice as "Y" or "N"; the filter takes it as a bool.
    m_showPrevious =
        chkShowPrevious.Value() == ui::vbChecked ? QStringLiteral("Y") : QStringLiteral("N");
    db::Connection& conn = shared::prog().db();
    AssessmentFilter filter;
    filter.revenueId = department::departmentContext().CurrentRevenueID;
    // With HospNum chosen, the text goes in as the hospital number; otherwise it goes in as the
    // name filter.
    if (optHospNum.Value())
        filter.hospNum = txtLastname.Text();
    else
        filter.namePrefix = txtLastname.Text();
    filter.showPrevious = m_showPrevious == u"Y";
    // Today comes from the server's date, not from this computer's clock.
    filter.today = conn.serverDate();
    db::Recordset lines = loadAssessmentList(conn, filter);

    // Redraw stays off while the rows are filled and is turned back on at the end.
    grdTable.setRedraw(false);
    grdTable.Clear();
    // One header row plus one row per line; with no lines, only the header remains.
    grdTable.setRows(1 + lines.rowCount());
    // Thirteen titles, one for each column up to colCount, the first and the last blank.
    const char* const headers[] = {
        "",       "TransNum",  "Patient Name", "Code",  "Description", "Assess #", "Amount",
        "Status", "RevenueID", "Trans. Date",  "IDNum", "ORNumber",    ""};
    for (int col = 0; col < colCount; ++col)
        grdTable.setTextMatrix(0, col, QString::fromLatin1(headers[col]));
    int row = 1;
    for (lines.MoveFirst(); !lines.Eof(); lines.MoveNext(), ++row) {
        // The date is read once and used both for the status text and for the shown date.
        const QDateTime transDate = lines.dateTime(u"TransDate");
        grdTable.setTextMatrix(row, colTransNum, lines.text(u"TransNum"));
        grdTable.setTextMatrix(row, colPatientName, db::fromStored(lines.text(u"Name")));
        grdTable.setTextMatrix(row, colCode, lines.text(u"ItemID"));
        grdTable.setTextMatrix(row, colDescription, db::fromStored(lines.text(u"Description")));
        grdTable.setTextMatrix(row, colAssessNum, lines.text(u"RefNum"));
        grdTable.setTextMatrix(row, colAmount, pricing::formatAmount(lines.number(u"Amount")));
        // The shown status is derived from the record status, the date and the OR number together;
        // ColorRowsByStatus looks for REVOKED in this column.
        grdTable.setTextMatrix(
            row, colStatus,
            assessmentStatusText(lines.text(u"RecordStatus"), transDate, lines.text(u"ORNumber")));
        grdTable.setTextMatrix(row, colRevenueID, lines.text(u"RevenueID"));
        grdTable.setTextMatrix(row, colTransDate,
                               rt::Format(transDate, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")));
        grdTable.setTextMatrix(row, colIDNum, lines.text(u"IDNum"));
        grdTable.setTextMatrix(row, colORNumber, lines.text(u"ORNumber"));
    }
    // Reprint and Revoke are available only when the search found lines.
    const bool any = lines.rowCount() > 0;
    cmdReprint.setEnabled(any);
    cmdRevoke.setEnabled(any);
    SetColumnWidths();
    ColorRowsByStatus();
    grdTable.setRedraw(true);
}

void frmAssessStatus::SetColumnWidths()
{
    // Zero widths hide TransNum, Code, RevenueID and the blank column; those columns still hold
    // the values that cmdRevoke_Click reads from them.
    const int widths[] = {100, 0, 4000, 0, 3000, 1250, 1000, 1000, 0, 2000, 1000, 1500, 0};
    for (int col = 0; col < colCount; ++col)
        grdTable.setColWidth(col, widths[col]);
}

void frmAssessStatus::ColorRowsByStatus()
{
    // Every line in the grid's text colour (a sort moves texts, not colours), then each revoked
    // line red from column 1 to the last.
    const int lastRow = grdTable.Rows() - 1;
    const int lastCol = grdTable.Cols() - 1;
    // paint selects rows top to bottom across columns 1 to the last, and with flexFillRepeat set
    // it colours the whole selection in one call.
    const auto paint = [&](int top, int bottom, ui::OleColor color) {
        grdTable.setRow(top);
        grdTable.setCol(1);
        grdTable.setRowSel(bottom);
        grdTable.setColSel(lastCol);
        grdTable.setCellForeColor(color);
    };
    grdTable.setFillStyle(ui::flexFillRepeat);
    if (lastRow >= 1)
        paint(1, lastRow, ui::vbWindowText);
    for (int row = 1; row <= lastRow; ++row) {
        // Compared after trimming, so padding around the status text does not stop a match.
        if (grdTable.TextMatrix(row, colStatus).trimmed() == u"REVOKED")
            paint(row, row, kRevokedText);
    }
    // Back to single-cell fill, so later cell settings touch only the current cell.
    grdTable.setFillStyle(ui::flexFillSingle);
    // No line is chosen after a load or a sort: the first is current but not highlighted, and
    // the person picks the line to act on with the mouse or the arrow keys.
    grdTable.setRow(grdTable.Rows() > 1 ? 1 : 0);
    grdTable.setCol(1);
    // Cleared after the current cell has moved, so the load or sort ends with no line chosen even
    // if that move reaches grdTable_EnterCell.
    m_chosen = false;
    grdTable.setHighLight(ui::flexHighlightNever);
}

void frmAssessStatus::grdTable_Click()
{
    const int row = grdTable.Row();
    // A click on the header row chooses nothing.
    if (row < grdTable.FixedRows() || row >= grdTable.Rows())
        return;
    m_chosen = true;
    grdTable.setHighLight(ui::flexHighlightAlways);
}

void frmAssessStatus::grdTable_EnterCell()
{
    // Arrow keys arrive here too, so moving by keyboard counts as choosing the line.
    grdTable_Click();
}

void frmAssessStatus::grdTable_MouseUp(int /*Button*/, int /*Shift*/, double /*x*/, double /*y*/)
{
    // Only a release over the header row sorts.
    if (grdTable.MouseRow() != 0)
        return;
    shared::SortGridColumn(grdTable.MouseCol(), grdTable);
    // Colours are applied again because the sort moves texts but not colours; this also clears the
    // chosen line.
    ColorRowsByStatus();
}

int frmAssessStatus::rowToActOn()
{
    const int row = grdTable.Row();
    if (m_chosen && row >= grdTable.FixedRows() && row < grdTable.Rows())
        return row;
    ui::MsgBox(QStringLiteral("Please choose an assessment from the list first."),
               ui::vbInformation, kStatusTitle);
    // Row 0 is the header, so 0 can stand for no row.
    return 0;
}

bool frmAssessStatus::CanRevokeAssessment(const QString& assessmentNum)
{
    // Forwards to the free function of the same name, using the program's connection.
    return billing::followup::CanRevokeAssessment(shared::prog().db(), assessmentNum);
}

void frmAssessStatus::cmdRevoke_Click()
{
    const int row = rowToActOn();
    if (row == 0)
        return;
    // The acting employee is confirmed first; cancelling here ends without a message.
    const std::optional<QString> acting = security::confirmActingEmployee();
    if (!acting)
        return;
    const QString assessmentNum = grdTable.TextMatrix(row, colAssessNum);
    // A line without an assessment number is skipped silently.
    if (assessmentNum.trimmed().isEmpty())
        return;
    db::Connection& conn = shared::prog().db();
    const QString refused = QStringLiteral("You cannot revoke this Assessment.");
    // This first check refuses before the person is asked to confirm.
    if (!CanRevokeAssessment(assessmentNum)) {
        ui::MsgBox(refused, ui::vbInformation, kStatusTitle);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to revoke assessment?"),
                   ui::vbYesNo | ui::vbCritical) != ui::vbYes)
        return;
    RevokeRequest request;
    request.transNum = grdTable.TextMatrix(row, colTransNum);
    request.assessmentNum = assessmentNum;
    request.revenueId = grdTable.TextMatrix(row, colRevenueID);
    request.actingEmployee = *acting;
    request.revenueForm = department::departmentContext().CurrentRevenueForm;
    RevokeCheck revoked = RevokeCheck::Revocable;
    try {
        revoked = revokeAssessment(conn, request);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // saveFailureText adds the database's reason to the message.
        ui::MsgBox(QStringLiteral("The assessment was not revoked. ") + db::saveFailureText(e),
                   ui::vbCritical, kStatusTitle);
        return;
    }
    if (revoked != RevokeCheck::Revocable) {

        // Paid at the cashier since the question was asked.
        ui::MsgBox(refused, ui::vbInformation, kStatusTitle);
        // Reloading shows the payment state that blocked the revoke.
        loadList();
        return;
    }
    ui::MsgBox(QStringLiteral("Assessment has been revoked."), ui::vbInformation);
    shared::logActivity(QStringLiteral("Click Revoke; "));
    // Reloading refreshes the line's status and its colour.
    loadList();
}

void frmAssessStatus::cmdReprint_Click()
{
    const int row = rowToActOn();
    if (row == 0)
        return;
    const QString assessmentNum = grdTable.TextMatrix(row, colAssessNum);
    const QString idNum = grdTable.TextMatrix(row, colIDNum);
    const department::DepartmentContext& dept = department::departmentContext();
    const department::SiteRecord& site = department::siteRecord();
    components::UserComponent& user = shared::prog().UserComponent();
    // With the client form set up, the reprint is recorded on the server and the older charge slip
    // opens with CASH; otherwise the new-format slip opens, followed by the cash request form when
    // that form is set up.
    if (department::radioSetup().SetupClientForm) {
        recordAssessmentReprint(shared::prog().db(), assessmentNum, user.employeecode,
                                dept.CurrentRevenueForm);
        shared::logActivity(QStringLiteral("Click Reprint; "));
        shared::OpenAndShowReport(hospital::Database::Deduvuroz,
                                  shared::reportPath(QStringLiteral("ChargeSlip.rpt")),
                                  QStringLiteral("CHARGESLIP"), false,
                                  {assessmentNum, QStringLiteral("CASH"), dept.CurrentRevenueID});
        return;
    }
    const shared::OpenedReport slip = shared::OpenReportWithParameters(
        shared::reportPath(QStringLiteral("ChargeSlip_NewFormat.rpt")),
        hospital::Database::Deduvuroz,
        {assessmentNum, idNum, dept.CurrentRevenueID, site.SiteAddress, site.SiteCompany,
         user.employeename, QStringLiteral("1")});
    shared::ShowReport(slip, {.caption = QStringLiteral("Assessment Slip")});
    if (department::radioSetup().SetupCashRequestForm) {
        const shared::OpenedReport form = shared::OpenReportWithParameters(
            shared::reportPath(QStringLiteral("RadioConsultationChargedCash.rpt")),
            hospital::Database::Deduvuroz,
            {assessmentNum, dept.CurrentRevenueID, site.SiteCompany, site.SiteAddress,
             site.SiteTitle});
        shared::ShowReport(form, {.caption = QStringLiteral("Deduvuroz Request Form")});
    }
}

void frmAssessStatus::MnuPrintList_Click()
{
    // The server's date at midnight, formatted; it is passed as both the first and the last day,
    // so the report covers today only.
    const QString today = rt::Format(QDateTime(shared::prog().db().serverDate(), QTime(0, 0)),
                                     QStringLiteral("mm/dd/yyyy"));
    const department::SiteRecord& site = department::siteRecord();
    const shared::OpenedReport report = shared::OpenReportWithParameters(
        shared::reportPath(QStringLiteral("ReportAssessmentAll.RPT")),
        hospital::Database::Deduvuroz,
        {QStringLiteral("A"), today, today, department::departmentContext().CurrentRevenueID,
         site.SiteCompany, site.SiteAddress});
    shared::ShowReport(report, {.caption = QStringLiteral("LIST OF ASSESSMENTS")});
}

void frmAssessStatus::cmdClose_Click()
{
    // The exit is logged before the window unloads.
    shared::logActivity(QStringLiteral("Exit Assessment Status; "));
    Unload();
}

} // namespace billing::followup
