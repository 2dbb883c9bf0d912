/*
 * Builds and runs the request status window. The constructor lays out and wires the controls, and
 * Form_Load applies the colour scheme, the department choice, the saved All Dates choice and the
 * server's date. The Search button, Enter in the search box and the date shortcuts all lead to
 * LoadStatusList. LoadStatusList passes the filters to requestStatusList, binds the recordset it
 * returns to the grid, then tints the rows by status and resets the column widths. A new list, a
 * department change or a failed query calls ForgetSelectedRow, so the patient header and row
 * actions fill again only on a later row click or key. Form_Resize keeps the search band, grid,
 * header and bottom bar fitted to the window.
 */
#include "frmRequestStatus.h"

#include "RequestStatusList.h"

#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace requests::status {

RIS_WINDOW_CLASS(frmRequestStatus);

namespace {

// Settings keys under which the All Dates choice is kept between sessions; Form_Load reads it and
// chkAllDates_Click writes it.
const QString kSettingsApp = QStringLiteral("VANTORDEDUVUROZ");
const QString kSettingsSection = QStringLiteral("REQUESTSTATUS");
const QString kSearchAll = QStringLiteral("SEARCHALL");

} // namespace

// True only at the FELDOR site; this one test picks the case-number columns of the query, the
// widths that show them, and a double click that opens the case-number panel instead of printing.
bool frmRequestStatus::AtSiteWithCaseNumbers()
{
    return department::atSite(department::Site::FELDOR);
}

// Data loading and the site's colours are left to Form_Load.
frmRequestStatus::frmRequestStatus()
{
    // Nothing on the window names this for assistive tools.
    grdRequest.widget()->setAccessibleName(QStringLiteral("Requests"));
    setCaption(QStringLiteral("Request Status"));
    setBorderStyle(ui::vbSizable);
    Move(0, 0, 15480, 9945);
    department::createDepartmentButtons(optDepartment, &fraSearchFields,
                                        {120, 120, 1095, 285, 1140, 11, 315});
    for (ui::DTPicker* date : {&dtStartDate, &DTEndDate}) {
        date->setFormat(ui::dtpCustom);
        date->setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    txtSearch.setToolTipText(QStringLiteral("LASTNAME, FIRSTNAME, MIDDLENAME"));
    // Row 0 and column 0 stay fixed: row 0 is the header that a mouse-up sorts on, and hasDataRow
    // counts data rows from row 1.
    grdRequest.setRows(1);
    grdRequest.setFixedRows(1);
    grdRequest.setFixedCols(1);
    grdRequest.setSelectionMode(ui::flexSelectionByRow);
    grdRequest.setAllowUserResizing(ui::flexResizeColumns);

    // The colour legend of the rows.
    const struct {
        const char* caption;
        ui::OleColor color;
    } legend[] = {{"Processed", 0xFF0000},
                  {"Draft Results", 0xFF00FF},
                  {"Verified Results", 0xC000},
                  {"Cancelled", 255}};
    // Four legend entries, each a filled swatch with its caption, spaced 2100 apart in fraBottom;
    // entry 2's swatch sits at 4440 and its caption at 4800.
    for (int i = 0; i < 4; ++i) {
        ui::Shape& sample = shpLegend.add(i, &fraBottom, {240 + i * 2100, 240, 315, 255});
        sample.setFillStyle(0);
        sample.setFillColor(legend[i].color);
        sample.setBorderColor(legend[i].color);
        lblLegend.add(i, &fraBottom, QString::fromLatin1(legend[i].caption),
                      {600 + i * 2100, 240, 1455, 255});
    }
    cmdClose.setCancel(true);

    // Each control event goes to a member; the Print button and the request-form menu share
    // cmdPrint_Click, and CmdTime and the date-and-time menu share OpenProcedureTime.
    Command1.Click = [this] { Command1_Click(); };
    CmdToday.Click = [this] { CmdToday_Click(); };
    cmdYesterday.Click = [this] { cmdYesterday_Click(); };
    chkAllDates.Click = [this] { chkAllDates_Click(); };
    cmdClose.Click = [this] { Unload(); };
    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    grdRequest.MouseUp.bind(this, &frmRequestStatus::grdRequest_MouseUp);
    grdRequest.MouseDown.bind(this, &frmRequestStatus::grdRequest_MouseDown);
    grdRequest.Click = [this] { grdRequest_Click(); };
    grdRequest.DblClick = [this] { grdRequest_DblClick(); };
    grdRequest.KeyDown = [this](int&, int) { grdRequest_Key(); };
    grdRequest.KeyUp = [this](int&, int) { grdRequest_Key(); };
    // Never shown on the bar; grdRequest_MouseDown pops it up on a right click.
    mnuFile.setVisible(false);
    mnuItemsChargeslipPrinting.Click = [this] { PrintRowItemsSlip(); };
    mnuRFChargeslipPrinting.Click = [this] { PrintRowReaderFeeSlip(); };
    mnuChargeslipPrinting.Click = [this] { PrintRowChargeSlip(); };
    mnuRequestFormPrinting.Click = [this] { cmdPrint_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    CmdTime.Click = [this] { OpenProcedureTime(); };
    mnuDateandTime.Click = [this] { OpenProcedureTime(); };
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdStart.Click = [this] { SaveProcedureStep(1); };
    cmdEnd.Click = [this] { SaveProcedureStep(0); };
    cmdCancel.Click = [this] { frmDatetime.setVisible(false); };
    Label28.setBackColor(0x800000);
    Label28.setForeColor(0xFFFFFF);
    frmDatetime.setVisible(false);
    // Row actions stay disabled until a row is clicked.
    for (ui::CommandButton* action : {&cmdPrint, &CmdTime, &cmdEditWOResult})
        action->setEnabled(false);
    MnuEditWOResult.setEnabled(false);
    txtSearch.KeyPress.bind(this, &frmRequestStatus::txtSearch_KeyPress);
    SetUpCaseNumPanel();
    SetUpNoResultPanel();
    SetUpAddInfoPanel();
}

void frmRequestStatus::Form_Load()
{
    const department::RadioSetup& setup = department::radioSetup();
    // With a colour scheme on, the window colour and the band colour of the four search frames and
    // department buttons come from the scheme, or from its default when nothing is stored.
    if (setup.SetupColorScheme) {
        setBackColor(shared::scheme::readColor(shared::scheme::BackColor)
                         .value_or(shared::scheme::defaultColor(shared::scheme::BackColor)));
        const ui::OleColor band =
            shared::scheme::readColor(shared::scheme::BandColor)
                .value_or(shared::scheme::defaultColor(shared::scheme::BandColor));
        for (ui::Frame* frame : {&fraSearchFields, &fraBGSearchFields, &Frame3, &Frame2})
            frame->setBackColor(band);
        department::paintDepartmentButtons(optDepartment, band);
    }
    // With unified sections the departments are offered for choice; a failure is logged and shown,
    // and the window still loads.
    if (setup.SetupUnifiedSections) {
        try {
            department::offerDepartments(optDepartment);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(e.Description(), ui::vbCritical);
        }
    }
    // Centres the window, e.g. a 15480-wide window on a 19200-wide screen gets left (19200 −
    // 15480) / 2 = 1860.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    // Both dates start at the server's date, not the workstation's.
    setBothDates(department::GetServerDate().date());
    // Search must be enabled here, because LoadStatusList treats a disabled Search button as a
    // list already loading.
    Command1.setEnabled(true);
    lblOpenAddInfo.setVisible(false);
    Label12.setVisible(!department::atSite(department::Site::TOQ));
    // Only a stored "1" ticks All Dates; a missing key reads as "0", and every other value leaves
    // the box unchecked.
    chkAllDates.setValue(
        platform::settings::GetSetting(kSettingsApp, kSettingsSection, kSearchAll, "0").toInt() == 1
            ? ui::vbChecked
            : ui::vbUnchecked);
    ui::Screen.setMousePointer(ui::vbDefault);
    // No query runs on load: the grid shows only its header until the user searches.
    InitStatusGrid();
    ForgetSelectedRow();
    SetProcedureMode();
}

// Both pickers get the same day at midnight, so a shortcut button lists a single day.
void frmRequestStatus::setBothDates(const QDate& date)
{
    dtStartDate.setValue(QDateTime(date, QTime(0, 0)));
    DTEndDate.setValue(QDateTime(date, QTime(0, 0)));
}

// Resets the grid to its empty layout: one header row, the seven captions of the format string, 15
// columns and widths for the first eight. LoadStatusList binds its data over this layout, and
// SetColumnWidths then sets the widths.
void frmRequestStatus::InitStatusGrid()
{
    grdRequest.Clear();
    grdRequest.setRows(1);
    grdRequest.setFormatString(QStringLiteral(" |^Hospital #|^Admission #|^Patient Name|^Item "
                                              "ID|^Item Description|^Transaction Date"));
    grdRequest.setCols(15);
    grdRequest.setRowHeight(0, 250);
    // Columns 0 and 7 get width 0 and stay hidden.
    const int widths[] = {0, 1000, 1000, 3000, 1000, 3500, 1500, 0};
    for (int col = 0; col < 8; ++col)
        grdRequest.setColWidth(col, widths[col]);
}

void frmRequestStatus::Command1_Click()
{
    // The wait cursor lasts until LoadStatusList returns and busy goes out of scope.
    ui::WaitCursor busy;
    LoadStatusList();
}

void frmRequestStatus::CmdToday_Click()
{
    // Today by the server's clock; the list reloads at once.
    setBothDates(department::GetServerDate().date());
    LoadStatusList();
}

void frmRequestStatus::cmdYesterday_Click()
{
    // addDays(-1) crosses month and year ends, so the first of a month gives the last day of the
    // month before.
    setBothDates(department::GetServerDate().date().addDays(-1));
    LoadStatusList();
}

void frmRequestStatus::chkAllDates_Click()
{
    // "All Dates" lists every date: the date range and its buttons rest. The box itself stays
    // usable, so that a saved tick can always be taken back.
    const bool all = chkAllDates.Value() == ui::vbChecked;
    platform::settings::SaveSetting(kSettingsApp, kSettingsSection, kSearchAll,
                                    all ? QStringLiteral("1") : QStringLiteral("0"));
    Frame3.setEnabled(!all);
    CmdToday.setEnabled(!all);
    cmdYesterday.setEnabled(!all);
}

void frmRequestStatus::LoadStatusList()
{
    // The grid stays hidden while the list is rebuilt.
    grdRequest.setVisible(false);
    // Search doubles as a busy flag: while it is disabled, a further call returns at once and
    // leaves showing the grid to the call in progress.
    if (!Command1.Enabled())
        return;
    Command1.setEnabled(false);
    // Finish's destructor shows the grid and enables Search again on every return below, the error
    // path included.
    struct Finish {
        frmRequestStatus& w;
        ~Finish()
        {
            w.grdRequest.setVisible(true);
            w.Command1.setEnabled(true);
        }
    } finish{*this};

    // from and to are taken as dates only; allDates tells requestStatusList to ignore them, and
    // siteColumns asks for the case-number columns.
    RequestStatusFilter filter;
    filter.from = dtStartDate.Value().toDateTime().date();
    filter.to = DTEndDate.Value().toDateTime().date();
    filter.allDates = chkAllDates.Value() == ui::vbChecked;
    filter.lastName = txtSearch.Text();
    // The list is of the department chosen now, by its revenue id.
    filter.revenueId = department::departmentContext().CurrentRevenueID;
    filter.siteColumns = AtSiteWithCaseNumbers();

    shared::logActivity(QStringLiteral("Open Pending Request Form; "));
    shared::mainState().RequestListOpened = QStringLiteral("1");

    db::Recordset rows;
    try {
        rows = requestStatusList(shared::prog().db(), filter, department::GetServerDate().date());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        ForgetSelectedRow();
        InitStatusGrid();
        grdRequest.setEnabled(false);
        return;
    }
    // A new list has no row chosen yet: the header and the row's actions wait for one.
    ForgetSelectedRow();
    // Eof on a fresh recordset means no rows: the grid keeps just its header and is disabled, so
    // clicks reach no row.
    if (rows.Eof()) {
        InitStatusGrid();
        grdRequest.setEnabled(false);
    } else {
        // The recordset moves into the table model that the grid now reads.
        grdRequest.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
        grdRequest.setEnabled(true);
        ColorStatusRows();
    }
    // Widths come last, over whatever column count the grid ended with on either path.
    SetColumnWidths();
}

// Hides every column, then opens the ones to show; a width is skipped when the grid has fewer
// columns, so a 15-column empty grid never reaches column 18. At case-number sites columns 0 and 1
// stay hidden and the request and access numbers show; column 18 shows only with
// FeatureOngoingExam.
void frmRequestStatus::SetColumnWidths()
{
    const bool site = AtSiteWithCaseNumbers();
    for (int col = 0; col < grdRequest.Cols(); ++col)
        grdRequest.setColWidth(col, 0);
    const auto width = [this](int col, int twips) {
        if (col < grdRequest.Cols())
            grdRequest.setColWidth(col, twips);
    };
    width(0, site ? 0 : 500);
    width(1, site ? 0 : 1000);
    width(2, 1000);
    width(3, 3000);
    width(4, 1000);
    width(6, 1500);
    width(5, 2500);
    width(colRefNum, 1350);
    if (site) {
        width(colRequestNum, 1350);
        width(colAccessNum, 1350);
    }
    if (department::featureSwitches().FeatureOngoingExam)
        width(18, 1350);
}

// Tints each data row whose status statusColor maps to a colour; a row it maps to nothing keeps
// the default.
void frmRequestStatus::ColorStatusRows()
{
    const int lastCol = grdRequest.Cols() - 1;
    // Redraw stays off through the loop, so the grid repaints once at the end.
    grdRequest.setRedraw(false);
    // With repeat fill, one setCellForeColor paints the whole selection, columns 1 to the last of
    // the row.
    grdRequest.setFillStyle(ui::flexFillRepeat);
    for (int row = 1; row < grdRequest.Rows(); ++row) {
        const std::optional<quint32> color =
            statusColor(grdRequest.TextMatrix(row, colRequestStatus));
        if (!color)
            continue;
        grdRequest.setRow(row);
        grdRequest.setCol(1);
        grdRequest.setRowSel(row);
        grdRequest.setColSel(lastCol);
        grdRequest.setCellForeColor(*color);
    }
    // Back to single fill; the cursor returns to row 1, column 1 only when a data row exists.
    grdRequest.setFillStyle(ui::flexFillSingle);
    if (grdRequest.Rows() > 1) {
        grdRequest.setRow(1);
        grdRequest.setCol(1);
    }
    grdRequest.setRedraw(true);
}

// Switching department clears the list without querying; the user searches again for the new
// department.
void frmRequestStatus::optDepartment_Click(int Index)
{
    department::chooseDepartment(optDepartment(Index).Tag());
    CaptionForDepartment();
    ForgetSelectedRow();
    InitStatusGrid();
}

void frmRequestStatus::CaptionForDepartment()
{
    // e.g. section name "CT" gives the caption "CT REQUESTS STATUS".
    setCaption(department::departmentContext().CurrentSectionName +
               QStringLiteral(" REQUESTS STATUS"));
}

void frmRequestStatus::grdRequest_MouseUp(int, int, double, double)
{
    // Only a release on the header row sorts, and only when there are data rows to sort.
    if (grdRequest.MouseRow() == 0 && grdRequest.Rows() > 1)
        shared::SortGridColumn(grdRequest.MouseCol(), grdRequest);
}

void frmRequestStatus::txtSearch_KeyPress(int& KeyAscii)
{
    // Every typed letter is upper-cased; Enter is swallowed (set to 0) and runs the search instead
    // of reaching the box.
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        LoadStatusList();
    }
}

void frmRequestStatus::Form_Resize()
{
    // Each step on its own: one that does not fit (a window made too small) is skipped.
    const int width = ScaleWidth();
    const int height = ScaleHeight();
    if (width > 0)
        fraBGSearchFields.setWidth(width);
    // Frames narrower than the window are centred, e.g. a width of 15000 puts fraSearchFields
    // (12855 wide) at left 7500 − 6427 = 1073.
    for (ui::Frame* frame : {&fraSearchFields, &fraBottom}) {
        if (width > frame->Width())
            frame->setLeft(width / 2 - frame->Width() / 2);
    }
    // The bottom bar sits 300 above the window's foot, but only while it stays below the search
    // band and the header.
    const int bottomTop = height - fraBottom.Height() - 300;
    if (bottomTop > fraBGSearchFields.Height() + frmICD.Height())
        fraBottom.setTop(bottomTop);
    // The header goes 60 above the bottom bar.
    const int headerTop = fraBottom.Top() - frmICD.Height() - 60;
    if (headerTop > fraBGSearchFields.Height())
        frmICD.setTop(headerTop);
    // Grid and header are 500 narrower than the window.
    if (width > 500) {
        grdRequest.setWidth(width - 500);
        frmICD.setWidth(width - 500);
    }
    // The grid takes the height left over, e.g. a 9000-high window gives 9000 − 735 − 1215 − 1935
    // − 660 = 4455.
    const int gridHeight =
        height - fraBottom.Height() - frmICD.Height() - fraBGSearchFields.Height() - 660;
    if (gridHeight > 500)
        grdRequest.setHeight(gridHeight);
}

} // namespace requests::status
