/*
 * The pending-request window of the current department. The constructor styles the controls and
 * binds each event to its handler. Form_Load centres the window and runs openingSteps, which loads
 * the list only with the auto-load preference. LoadPendingRequests queries the department's
 * requests for the typed name, binds them to the grid and colours the rows. Clicks and arrow keys
 * pass a row to chooseRow, which fills the details panel and sets m_chosen, the row the actions
 * read; clearList and clearDetails empty it, so every reload or department change leaves nothing
 * chosen.
 */
#include "frmNursingRequest.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/CommandPictures.h>
#include <shared/DoctorPatientLookups.h>
#include <shared/GridRoutines.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace ward {

RIS_WINDOW_CLASS(frmNursingRequest);

namespace rt = platform::runtime;

namespace {

} // namespace

frmNursingRequest::frmNursingRequest()
{
    setCaption(QString());
    Move(0, 0, 13815, 10755);
    shared::paintTitleBand(Shape2, Label6, 18, QStringLiteral("Arial"));
    fraOptions.setBackColor(ui::RGB(128, 128, 128));
    picSearch.setBackColor(ui::RGB(128, 128, 128));
    lblSearch.setBackStyle(0);
    lblSearch.setForeColor(ui::vbWhite);
    // The option buttons are created inside fraOptions, so they move with it when Form_Resize
    // centres the frame.
    department::createDepartmentButtons(optDepartment, &fraOptions,
                                        {120, 150, 675, 315, 705, 11, 345});
    Shape1.setBorderColor(ui::vbWhite);
    Shape1.setFillStyle(0);
    Shape1.setFillColor(ui::vbWhite);
    txtName.setToolTipText(QStringLiteral("LASTNAME, FIRSTNAME, MIDDLENAME"));
    cmdFind.setStyle(1);
    cmdFind.setPicture(shared::commandPicture(QStringLiteral("Find"), 20));
    cmdFind.setToolTipText(QStringLiteral("Find"));
    // cmdStop serves only as a loading notice; LoadPendingRequests shows it for the length of a
    // load.
    cmdStop.setVisible(false);
    cmdStop.setFontBold(true);

    // One fixed header row and one fixed row-header column; clearList returns the grid to this
    // shape.
    grdRequest.setRows(1);
    grdRequest.setCols(2);
    grdRequest.setFixedRows(1);
    grdRequest.setFixedCols(1);
    grdRequest.setSelectionMode(ui::flexSelectionByRow);
    grdRequest.setToolTipText(QStringLiteral("Click Header to Sort"));

    fraMsg.setBackColor(ui::RGB(255, 255, 192));
    lblMsgTitle.setBackStyle(0);
    lblMsgTitle.setFontBold(true);
    lblMsg.setBackStyle(0);
    lblMsg.setWordWrap(true);
    // Hidden until a hand-over needs it; cmdOk_Click hides it again.
    fraMsg.setVisible(false);

    // ChangeColorPrintedStatus reads these swatches' back colours, so changing a colour here also
    // changes the row colours in the list.
    lblPrinted.setBackColor(ui::RGB(192, 255, 192));
    lblStat.setBackColor(ui::RGB(255, 192, 192));
    lblConfined.setBackColor(ui::vbInfoBackground);
    for (ui::Label* swatch : {&lblPrinted, &lblStat, &lblConfined})
        swatch->setBorderStyle(1);
    cmdAccept.setStyle(1);
    cmdAccept.setBackColor(ui::RGB(255, 255, 192));
    // chooseRow shows it only for a credit-memo row.
    cmdAccept.setVisible(false);
    cmdClose.setCancel(true);

    lblRemarksCaption.setToolTipText(QStringLiteral("Requesting Remarks"));
    lblItemID.setVisible(false);
    for (ui::TextBox* shown : {&txtRequestDate, &txtBdate, &txtPxClassification})
        shown->setLocked(true);
    lblBriefHistory.setWordWrap(true);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    txtName.KeyPress.bind(this, &frmNursingRequest::txtName_KeyPress);
    txtName.GotFocus = [this] { txtName_GotFocus(); };
    txtName.LostFocus = [this] { txtName_LostFocus(); };
    cmdFind.Click = [this] { cmdFind_Click(); };
    // RowSel is the row the selection ends on, the same row the arrow-key handler passes.
    grdRequest.Click = [this] { chooseRow(grdRequest.RowSel()); };
    grdRequest.DblClick = [this] { grdRequest_DblClick(); };
    grdRequest.setPicksOnEnter(true);
    grdRequest.KeyDown.bind(this, &frmNursingRequest::grdRequest_KeyDown);
    grdRequest.KeyUp.bind(this, &frmNursingRequest::grdRequest_KeyUp);
    grdRequest.MouseUp = [this](int button, int shift, double x, double y) {
        grdRequest_MouseUp(button, shift, x, y);
    };
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdAccept.Click = [this] { cmdAccept_Click(); };
    cmdPrintPending.Click = [this] { cmdPrintPending_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdCancelRequest.Click = [this] { cmdCancelRequest_Click(); };
    // Process runs the double-click handler, so both hand over the same chosen row.
    cmdProcess.Click = [this] { grdRequest_DblClick(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

// ---- opening and closing ---------------------------------------------------------------------

void frmNursingRequest::Form_Load()
{
    // Centres on the screen with integer division: a 19200-wide screen and a 13815-wide window
    // give a left of 2692.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    // Nothing is chosen on opening, so an action before the first choice finds m_chosen empty.
    m_chosen.reset();
    openingSteps();
}

// cmdAccept_Click runs these steps again after a credit memo, so each step must tolerate running
// twice.
void frmNursingRequest::openingSteps()
{
    shared::logActivity(QStringLiteral("Open Pending Request Form; "));
    // The colours are applied only when the department setup turns them on.
    if (department::radioSetup().SetupColorScheme)
        paintColorScheme();
    if (department::radioSetup().SetupUnifiedSections)
        department::offerDepartments(optDepartment);
    // Without the preference, the list stays empty until Find or a department click.
    if (shared::mainState().PendingRequestAutoLoad)
        LoadPendingRequests();
}

void frmNursingRequest::paintColorScheme()
{
    namespace scheme = shared::scheme;
    // readColor yields nothing for a colour the scheme lacks; the constructor's colours then
    // remain.
    if (const auto band = scheme::readColor(scheme::BandColor)) {
        Shape2.setFillColor(*band);
        Shape2.setBorderColor(*band);
        fraOptions.setBackColor(*band);
        picSearch.setBackColor(*band);
        department::paintDepartmentButtons(optDepartment, *band);
    }
    if (const auto other = scheme::readColor(scheme::OtherColor))
        Label6.setForeColor(*other);
}

void frmNursingRequest::Form_Resize()
{
    // The band and the list take the window's width; the details sit at the bottom, centred,
    // the commands just above them at their right edge, and the list takes the height between.
    // A rule that would give a negative size is skipped; the others still apply.
    const int width = ScaleWidth();
    const int height = ScaleHeight();
    Shape2.setWidth(width);
    fraOptions.setLeft(std::max(0, (width - fraOptions.Width()) / 2));
    // If the client height is 10200, the details go to 10200 - 3765 - 120 = 6315, but never above
    // the grid's top.
    frmICD.Move(std::max(0, (width - frmICD.Width()) / 2),
                std::max(grdRequest.Top(), height - frmICD.Height() - 120));
    fraCommands.Move(std::max(0, frmICD.Left() + frmICD.Width() - fraCommands.Width()),
                     frmICD.Top() - 50 - fraCommands.Height());
    // Keeps a 120 margin on each side; a window 240 wide or narrower keeps the grid's previous
    // width.
    if (width > 240)
        grdRequest.setWidth(width - 240);
    // Continuing the example, the commands' top is 6315 - 50 - 615 = 5650, so the grid height is
    // 5650 - 60 - 1680 = 3910.
    const int gridHeight = fraCommands.Top() - 60 - grdRequest.Top();
    if (gridHeight > 0)
        grdRequest.setHeight(gridHeight);
}

void frmNursingRequest::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Zeroing the key stops it from being handled further after the window unloads.
        KeyCode = 0;
        Unload();
    }
}

void frmNursingRequest::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Close Pending Request Form; "));
}

void frmNursingRequest::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Close Pending Request Form; "));
    Unload();
}

// ---- the list --------------------------------------------------------------------------------

void frmNursingRequest::LoadPendingRequests()
{
    ui::WaitCursor busy;
    // Marks in the shared main state that the request list has been opened.
    shared::mainState().RequestListOpened = QStringLiteral("1");
    // The grid and panel are emptied first, so nothing is chosen during the load or after it.
    clearList();
    grdRequest.setVisible(false);
    // Centres the notice under the band: (13695 / 2) - (2775 / 2) = 6847 - 1387 = 5460.
    cmdStop.setLeft(Shape2.Width() / 2 - cmdStop.Width() / 2);
    cmdStop.setVisible(true);
    // Every exit path calls finish, including the empty result and the error path, so the grid
    // never stays hidden behind the notice.
    const auto finish = [&] {
        grdRequest.setVisible(true);
        cmdStop.setVisible(false);
        busy.restore();
    };
    try {
        // Lets the hidden grid and the notice repaint before the query blocks.
        ui::DoEvents();
        db::Recordset rows = pendingRequests(
            shared::prog().db(), department::departmentContext().CurrentRevenueID, txtName.Text());
        // An empty result leaves only the header row, disabled so that clicks choose nothing.
        if (rows.Eof()) {
            grdRequest.setEnabled(false);
            finish();
            return;
        }
        ui::DoEvents();
        // The recordset is moved into the table the grid shows and is not used after this.
        grdRequest.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
        setColumnWidths();
        grdRequest.setEnabled(true);
        finish();
        // The rows are coloured after the grid is visible again.
        ChangeColorPrintedStatus();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        finish();
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmNursingRequest::clearList()
{
    // Returns the grid to its constructor shape, one header row and two columns, and empties the
    // panel together with m_chosen.
    grdRequest.setDataSource(nullptr);
    grdRequest.Clear();
    grdRequest.setRows(1);
    grdRequest.setCols(2);
    clearDetails();
}

void frmNursingRequest::setColumnWidths()
{
    // Every column starts hidden at width 0; only the listed ones are widened. The hidden columns
    // still hold the values rowValues reads.
    for (int col = 0; col < grdRequest.Cols(); ++col)
        grdRequest.setColWidth(col, 0);
    // At these two sites the date column is 1600 wide instead of 2000.
    const bool narrowDate =
        department::atSite(department::Site::QW) || department::atSite(department::Site::QIRO);
    const struct {
        int col;
        int width;
    } shown[] = {{0, 400},
                 {colLastName, 1800},
                 {colFirstname, 1800},
                 {colItemDesc, 3000},
                 {colRequestRemarks, 3000},
                 {colPriority, 800},
                 {colRequestDate, narrowDate ? 1600 : 2000}};
    for (const auto& s : shown) {
        // A column the result does not have is skipped rather than sized.
        if (s.col < grdRequest.Cols())
            grdRequest.setColWidth(s.col, s.width);
    }
}

// Selects from firstCol to the last column on one row. flexFillRepeat makes a single back-colour
// call fill that whole selection; switching back to flexFillSingle makes later calls touch one
// cell only.
void frmNursingRequest::paintCells(int row, int firstCol, ui::OleColor color)
{
    grdRequest.setRow(row);
    grdRequest.setCol(firstCol);
    grdRequest.setRowSel(row);
    grdRequest.setColSel(grdRequest.Cols() - 1);
    grdRequest.setFillStyle(ui::flexFillRepeat);
    grdRequest.setCellBackColor(color);
    grdRequest.setFillStyle(ui::flexFillSingle);
}

void frmNursingRequest::ChangeColorPrintedStatus()
{
    // If the result lacks the status column, the rows stay uncoloured and the first-row selection
    // below is not set.
    if (grdRequest.Cols() <= colRecordStatus)
        return;
    for (int row = 1; row < grdRequest.Rows(); ++row) {
        if (grdRequest.TextMatrix(row, colStatFlag).trimmed() == QLatin1String("Y"))
            paintCells(row, 0, lblStat.BackColor());
        // Only column 0 takes the printed colour. For a STAT, printed, admitted row, column 0 ends
        // up PRINTED and columns 1 onwards CONFINED.
        if (grdRequest.TextMatrix(row, colRecordStatus) == QLatin1String(PrintedStatus)) {
            grdRequest.setRow(row);
            grdRequest.setCol(0);
            grdRequest.setCellBackColor(lblPrinted.BackColor());
        }
        if (shared::isAdmissionNumber(grdRequest.TextMatrix(row, colIDNum)))
            paintCells(row, 1, lblConfined.BackColor());
    }
    // Nothing is chosen after a load: the selection rests on the first row, in a shown column
    // so that the arrow keys move from it.
    if (grdRequest.Rows() > 1) {
        grdRequest.setRow(1);
        grdRequest.setCol(colLastName);
        grdRequest.setRowSel(1);
        grdRequest.setColSel(colLastName);
    }
}

void frmNursingRequest::grdRequest_MouseUp(int /*Button*/, int /*Shift*/, double, double)
{
    // Only a click on the header row sorts; a negative column means the click was outside every
    // column. Sorting leaves m_chosen as it was.
    if (grdRequest.MouseRow() == 0 && grdRequest.MouseCol() >= 0)
        SortRequestList(grdRequest.MouseCol());
}

void frmNursingRequest::SortRequestList(int col)
{
    shared::SortGridColumn(col, grdRequest);
}

// ---- the chosen row --------------------------------------------------------------------------

RequestRow frmNursingRequest::rowValues(int row) const
{
    // A column past the grid's count reads as an empty string, so a result without that column
    // gives an empty field instead of an error.
    return RequestRow::fromColumns([&](int col) {
        return col < grdRequest.Cols() ? grdRequest.TextMatrix(row, col) : QString();
    });
}

void frmNursingRequest::clearDetails()
{
    m_chosen.reset();
    for (ui::Label* field :
         {&lblPatientName, &lblAdmNo, &lblERNum, &lblHospnum, &lblProcedure, &lblRoom, &lblRemarks,
          &lblAge, &lblGender, &lblFileNum, &lblRequestNum, &lblItemID, &lblReasonRequest,
          &lblChiefComplaint, &lblBriefHistory})
        field->setCaption(QString());
    txtRequestDate.setText(QString());
    txtBdate.setText(QString());
}

void frmNursingRequest::chooseRow(int row)
{
    // Header and out-of-range rows are ignored and keep the current choice; only a valid row
    // clears it.
    if (row < 1 || row >= grdRequest.Rows())
        return;
    clearDetails();
    const RequestRow r = rowValues(row);
    // A row without an admission number leaves the panel empty and nothing chosen.
    if (r.IDNum.isEmpty())
        return;
    lblPatientName.setCaption(r.LastName + QStringLiteral(", ") + r.Firstname + QLatin1Char(' ') +
                              r.Middlename);
    lblAdmNo.setCaption(r.IDNum);
    // The ER number and its separator appear only when the row has one.
    lblERNum.setCaption(r.ERNum.isEmpty() ? QString() : QStringLiteral(" / ") + r.ERNum);
    lblHospnum.setCaption(r.Hospnum);
    lblProcedure.setCaption(r.ItemDesc);
    lblRoom.setCaption(r.RoomID + QStringLiteral(" / ") + r.Station);
    lblRemarks.setCaption(r.RequestRemarks);
    txtRequestDate.setText(rt::Format(r.RequestDate, QStringLiteral("mm/dd/yyyy")));
    txtBdate.setText(r.BirthDate);
    lblAge.setCaption(r.Age);
    lblGender.setCaption(r.Sex);
    lblFileNum.setCaption(r.FileNum);
    lblRequestNum.setCaption(r.RequestNum);
    lblItemID.setCaption(r.ItemID);
    // The row is chosen before the lookups below, so their failures still leave it chosen.
    m_chosen = r;

    // A credit-memo row can be recognised but not processed; cmdOk_Click restores the same Process
    // state.
    const bool creditMemo = r.ItemID == QLatin1String(CreditMemoItem);
    cmdAccept.setVisible(creditMemo);
    cmdProcess.setEnabled(!creditMemo);

    db::Connection& conn = shared::prog().db();
    if (!department::atSite(department::Site::QIRO)) {
        try {
            if (const auto details = getAdmissionDetails(conn, r.IDNum)) {
                lblChiefComplaint.setCaption(details->chiefComplaint);
                lblBriefHistory.setCaption(details->briefHistory);
            }
        } catch (const platform::Error& caught) {
            // Logged only; no message is shown for this lookup.
            RIS_LOG_CAUGHT(caught);
            // The admission details are a help only: the row stays chosen without them.
        }
    }
    try {
        // "P" shows as PAY; any other class, including an empty one, shows as SERVICE.
        txtPxClassification.setText(department::GetPatientClass(r.IDNum) == QLatin1String("P")
                                        ? QStringLiteral("PAY")
                                        : QStringLiteral("SERVICE"));
        const QString revenueId = department::departmentContext().CurrentRevenueID;
        // The reason is filled only when one is found; clearDetails has already blanked it.
        if (const auto reason = stationReason(conn, revenueId, r.IDNum, r.ItemID, false))
            lblReasonRequest.setCaption(db::toStored(*reason));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

// ---- keys, search and departments ------------------------------------------------------------

void frmNursingRequest::grdRequest_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void frmNursingRequest::grdRequest_KeyUp(int& KeyCode, int /*Shift*/)
{
    // The grid has moved its selection by now: the panel follows the row moved to.
    if (KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown)
        chooseRow(grdRequest.RowSel());
}

void frmNursingRequest::txtName_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        // Zeroing the key keeps the Enter out of the name box.
        KeyAscii = 0;
        cmdFind_Click();
    }
}

void frmNursingRequest::txtName_GotFocus()
{
    shared::HighlightBox(txtName);
    Shape1.setFillColor(ui::RGB(255, 255, 192));
    Shape1.setBorderColor(ui::RGB(255, 255, 192));
}

void frmNursingRequest::txtName_LostFocus()
{
    shared::UnhighlightBox(txtName);
    Shape1.setFillColor(ui::vbWhite);
    Shape1.setBorderColor(ui::vbWhite);
}

void frmNursingRequest::cmdFind_Click()
{
    // An empty name without auto-load asks before loading every pending request. No returns focus
    // to the name box; a typed name or the auto-load preference loads straight away.
    if (txtName.Text().isEmpty() && !shared::mainState().PendingRequestAutoLoad &&
        ui::MsgBox(QStringLiteral("You want to load all pending requests?"),
                   ui::vbYesNo | ui::vbQuestion, QString::fromLatin1(MessageTitle)) == ui::vbNo) {
        txtName.SetFocus();
        return;
    }
    LoadPendingRequests();
}

void frmNursingRequest::optDepartment_Click(int Index)
{
    const std::optional<department::SetupRecord> loaded =
        department::SelectRevenue(optDepartment(Index).Tag());
    const department::DepartmentContext& context = department::departmentContext();
    if (loaded == department::SetupRecord::Missing)
        ui::MsgBox(department::noSetupRecordText(context.CurrentRevenueID),
                   ui::vbInformation | ui::vbOKOnly);
    // Without auto-load the list is cleared, so the previous department's rows are not left under
    // the new caption.
    if (shared::mainState().PendingRequestAutoLoad)
        LoadPendingRequests();
    else
        clearList();
    setCaption(context.CurrentSectionName + QStringLiteral(" PENDING REQUESTS "));
    // Focus is moved only when the name box and the loaded window are both shown.
    if (txtName.Visible() && isLoaded() && Visible())
        txtName.SetFocus();
}

void frmNursingRequest::cmdOk_Click()
{
    // Closes the message and restores the actions it left disabled; Process stays off for a
    // credit-memo row, as in chooseRow.
    fraMsg.setVisible(false);
    const bool creditMemo = m_chosen && m_chosen->ItemID == QLatin1String(CreditMemoItem);
    cmdProcess.setEnabled(!creditMemo);
    cmdCancelRequest.setEnabled(true);
    grdRequest.setEnabled(true);
}

} // namespace ward
