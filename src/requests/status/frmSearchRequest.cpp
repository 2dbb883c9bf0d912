/*
 * A dialog for finding requests by last name or charge slip number and ticking lines of one charge
 * slip; Select hands back their request numbers. The window reads Criteria, Query, SP, FormTitle
 * and CancelMode, which it does not set itself. The caller reads the answer from Valid,
 * ResultCode, RequestNumbers and chargeslip. Each listed row has a marker column, "1" when ticked
 * and "2" when not, and RowTicked reads only that column. MarkRowTicked and MarkAllUnticked keep
 * the tick picture and the text colour in step with it. txtRefNum and txtAccession hold the slip
 * and request number of the ticked lines, and grdTable_Click keeps all ticks on one slip.
 */
#include "frmSearchRequest.h"

#include "RequestSearchLists.h"

#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Picture.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace requests::status {

RIS_WINDOW_CLASS(frmSearchRequest);

namespace {

const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
// Text colour of unticked rows; ticked rows are drawn in black.
constexpr ui::OleColor kUntickedText = 0xFF0000;
// Marker values written into column colMarker and compared by RowTicked.
const QString kTicked = QStringLiteral("1");
const QString kUnticked = QStringLiteral("2");

struct ColumnSetUp {
    int width;
    const char* header;
};
// Needs exactly colCount entries in grid column order, since SetUpColumns indexes it by column; a
// width of 0 hides that column.
const ColumnSetUp kColumns[frmSearchRequest::colCount] = {{300, ""},
                                                          {0, ""},
                                                          {1000, "Slip #"},
                                                          {1000, "Adm #"},
                                                          {1750, "Last Name"},
                                                          {1750, "First Name"},
                                                          {1750, "Middle Name"},
                                                          {0, "Code"},
                                                          {2700, "Description"},
                                                          {3000, "Date"},
                                                          {0, ""}};

} // namespace

frmSearchRequest::frmSearchRequest()
{
    // Nothing on the window names these for assistive tools.
    cmbSearch.widget()->setAccessibleName(QStringLiteral("Search by"));
    txtSearch.widget()->setAccessibleName(QStringLiteral("Search text"));
    grdTable.widget()->setAccessibleName(QStringLiteral("Requests"));
    setCaption(QStringLiteral("Search Request"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 13320, 8145);
    shared::paintTitleBand(Shape2, Label6, 14, QStringLiteral("Arial"));
    department::createDepartmentButtons(optDepartment, this, {120, 540, 1095, 315, 1170, 11, 345});
    cmdSearch.setStyle(1);
    cmdSearch.setPicture(ui::themePicture(QStringLiteral("system-search"), 20));
    cmdSearch.setToolTipText(QStringLiteral("Search"));
    txtRefNum.setLocked(true);
    txtAccession.setLocked(true);
    grdTable.setRows(1); // an empty list has no blank row to choose
    grdTable.setFixedRows(1);
    grdTable.setFixedCols(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    grdTable.setAllowUserResizing(ui::flexResizeColumns);

    ImageList1.Add(QStringLiteral("Unchecked"), ui::themePicture(QStringLiteral("list-add"), 16));
    ImageList1.Add(QStringLiteral("Checked"),
                   ui::themePicture(QStringLiteral("emblem-default"), 16));
    ImageList1.Add(QStringLiteral("Crossed"), ui::themePicture(QStringLiteral("list-remove"), 16));
    // The legend pairs the Checked image with "Selected Item" and Crossed with "Unselected Item",
    // the same images MarkRowTicked draws.
    const char* const guide[] = {"Guideline:",
                                 "Click on the Grid to select an item.",
                                 "Click on the header/column to sort the list",
                                 "LEGEND:",
                                 "Selected Item",
                                 "Unselected Item"};
    const ui::TwipsRect places[] = {{6600, 6480, 3495, 255}, {6600, 6735, 3495, 255},
                                    {6600, 6990, 3495, 255}, {6600, 7290, 1095, 255},
                                    {7800, 7290, 1455, 255}, {7800, 7590, 1455, 255}};
    // The six captions and six places are paired by index.
    for (int i = 0; i < 6; ++i)
        lblMessage.add(i, this, QString::fromLatin1(guide[i]), places[i]);
    lblMessage(0).setFontBold(true);
    lblMessage(3).setFontBold(true);
    imgLegend.add(0, this, {9300, 7260, 300, 300});
    imgLegend.add(1, this, {9300, 7560, 300, 300});
    imgLegend(0).setPicture(ImageList1.ListImages(QStringLiteral("Checked")));
    imgLegend(1).setPicture(ImageList1.ListImages(QStringLiteral("Crossed")));
    cmdClose.setCancel(true);

    cmdSearch.Click = [this] { cmdSearch_Click(); };
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    txtSearch.KeyDown.bind(this, &frmSearchRequest::txtSearch_KeyDown);
    txtSearch.KeyPress.bind(this, &frmSearchRequest::txtSearch_KeyPress);
    txtSearch.GotFocus = [this] { shared::SelectAllText(txtSearch); };
    grdTable.Click = [this] { grdTable_Click(); };
    grdTable.DblClick = [this] {
        if (cmdSelect.Enabled())
            cmdSelect_Click();
    };
    grdTable.setPicksOnEnter(true);
    grdTable.MouseUp.bind(this, &frmSearchRequest::grdTable_MouseUp);
}

void frmSearchRequest::Form_Load()
{
    // The answer describes this showing only, however the window is closed.
    Valid = false;
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    const department::RadioSetup& setup = department::radioSetup();
    if (setup.SetupColorScheme) {
        // A colour missing from the scheme falls back to that colour's default.
        const ui::OleColor band =
            shared::scheme::readColor(shared::scheme::BandColor)
                .value_or(shared::scheme::defaultColor(shared::scheme::BandColor));
        Shape2.setFillColor(band);
        Shape2.setBorderColor(band);
        department::paintDepartmentButtons(optDepartment, band);
        txtAccession.setBackColor(band);
        txtRefNum.setBackColor(band);
        Label6.setForeColor(
            shared::scheme::readColor(shared::scheme::OtherColor)
                .value_or(shared::scheme::defaultColor(shared::scheme::OtherColor)));
    }
    cmbSearch.AddItem(QStringLiteral("Last Name"));
    cmbSearch.AddItem(QStringLiteral("ChargeSlip #"));
    cmbSearch.setListIndex(0);
    const department::DepartmentContext& context = department::departmentContext();
    Label6.setCaption(context.CurrentRevenueForm + QStringLiteral("   ") + FormTitle);

    txtSearch.setText(Criteria);
    const QString text = txtSearch.Text();
    // Criteria that looks like a slip number selects the ChargeSlip # search: it must be longer
    // than three characters, and the characters from the third to the one before the last must be
    // numeric. For example, "AB1234C" gives mid(2, 4) = "1234", so index 1 is chosen.
    if (text.size() > 3 && platform::runtime::IsNumeric(text.mid(2, text.size() - 3)))
        cmbSearch.setListIndex(1);

    // A failure to offer the departments is reported, but the window still loads.
    if (setup.SetupUnifiedSections) {
        try {
            department::offerDepartments(optDepartment);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(e.Description(), ui::vbCritical, kTitle);
        }
    }
    SetUpColumns();
}

void frmSearchRequest::Form_Activate()
{
    if (txtSearch.Visible())
        txtSearch.SetFocus();
}

void frmSearchRequest::SetUpColumns()
{
    grdTable.setCols(colCount);
    for (int col = 0; col < colCount; ++col) {
        grdTable.setColWidth(col, kColumns[col].width);
        grdTable.setTextMatrix(0, col, QString::fromLatin1(kColumns[col].header));
    }
}

// Blank text is refused here, while Enter in the search box searches without this check.
void frmSearchRequest::cmdSearch_Click()
{
    if (txtSearch.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Invalid Search"), ui::vbOKOnly);
        return;
    }
    SearchRequests();
}

void frmSearchRequest::SearchRequests()
{
    grdTable.Clear();
    grdTable.setRows(grdTable.FixedRows());
    ui::WaitCursor busy;

    // The search type is "1" for Last Name and "2" for ChargeSlip #, from the list index plus one.
    const QString type = QString::number(cmbSearch.ListIndex() + 1);
    // The query is a copy, so the procedure and revenue set for unified sections never change
    // Query itself.
    RequestListQuery query = Query;
    if (department::radioSetup().SetupUnifiedSections) {
        if (!SP.isEmpty())
            query.procedure = SP;
        query.revenueId = department::departmentContext().CurrentRevenueID;
    }
    bool cut = false;
    try {
        RequestListPage page =
            searchRequestPage(shared::prog().db(), query, type, txtSearch.Text());
        // page.cut means the result was capped at kPickListMost lines; the notice is shown only
        // after the grid is set up.
        cut = page.cut;
        if (!page.rows.Eof())
            grdTable.setDataSource(
                std::make_shared<shared::RecordsetTable>(withUntickedMarkers(page.rows)));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The list stays empty; the person may change the text and search again.
        ui::MsgBox(e.Description(), ui::vbCritical, kTitle);
    }
    // Re-applies the column count, widths and headers whether or not rows were bound, including
    // after an error.
    SetUpColumns();
    // Select is enabled only when at least one data row is listed.
    cmdSelect.setEnabled(grdTable.Rows() > grdTable.FixedRows());

    // Every fresh list starts unticked in picture and colour, with both slip boxes cleared.
    MarkAllUnticked();
    txtRefNum.setText(QString());
    txtAccession.setText(QString());
    if (cut)
        ui::MsgBox(
            QStringLiteral("Only the newest %1 lines are listed. Type more of the last name, "
                           "or search by charge slip number, to find an older one.")
                .arg(kPickListMost),
            ui::vbInformation, kTitle);
}

bool frmSearchRequest::RowTicked(int row) const
{
    return grdTable.TextMatrix(row, colMarker) == kTicked;
}

// Writes the marker, draws the tick picture in colTick and colours every column from colRequestNum
// to colMarker. The current cell ends on the given row at colMarker.
void frmSearchRequest::MarkRowTicked(int row, bool ticked)
{
    grdTable.setTextMatrix(row, colMarker, ticked ? kTicked : kUnticked);
    grdTable.setRow(row);
    grdTable.setCol(colTick);
    grdTable.setCellPicture(
        ImageList1.ListImages(ticked ? QStringLiteral("Checked") : QStringLiteral("Crossed")));
    for (int col = colRequestNum; col <= colMarker; ++col) {
        grdTable.setCol(col);
        grdTable.setCellForeColor(ticked ? ui::vbBlack : kUntickedText);
    }
}

db::Recordset frmSearchRequest::withUntickedMarkers(const db::Recordset& rows)
{
    // The grid shows column c of the rows in its column c + 1: the marker column's field is
    // read as unticked from the start, rather than written row by row into the bound grid.
    const int marker = colMarker - 1;
    // The copy keeps the column names and date columns, and copies every cell except the marker
    // field.
    db::Recordset out(rows.columnNames());
    out.setDateColumns(rows.dateColumns());
    out.reserveRows(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < rows.fieldCount(); ++c) {
            // For example, if colMarker is 10, field 9 of each row is replaced by kUnticked.
            if (c == marker)
                out.appendValue(kUnticked);
            else
                out.appendCellOf(rows, r, c);
        }
    }
    return out;
}

// Only picture and colour are set here; the markers already read "2" from withUntickedMarkers. An
// empty list returns at once.
void frmSearchRequest::MarkAllUnticked()
{
    const int first = grdTable.FixedRows();
    const int last = grdTable.Rows() - 1;
    if (last < first)
        return;
    // Each change covers the listed rows at once; the grid ends on the last row's marker, as
    // after MarkRowTicked(last, false).
    grdTable.setRedraw(false);
    // Repeat fill makes each cell setter apply to the whole selected range; single fill is
    // restored afterwards so later setters touch one cell only.
    grdTable.setFillStyle(ui::flexFillRepeat);
    const auto cover = [this, first, last](int fromCol, int toCol) {
        grdTable.setRow(first);
        grdTable.setCol(fromCol);
        grdTable.setRowSel(last);
        grdTable.setColSel(toCol);
    };
    cover(colTick, colTick);
    grdTable.setCellPicture(ImageList1.ListImages(QStringLiteral("Crossed")));
    cover(colRequestNum, colMarker);
    grdTable.setCellForeColor(kUntickedText);
    grdTable.setFillStyle(ui::flexFillSingle);
    grdTable.setRow(last);
    grdTable.setCol(colMarker);
    grdTable.setRedraw(true);
}

// Toggles the clicked row's tick, but only for rows on the same slip as the rows already ticked.
void frmSearchRequest::grdTable_Click()
{
    const int clicked = grdTable.Row();
    if (clicked < grdTable.FixedRows() || clicked >= grdTable.Rows())
        return;
    grdTable.setRedraw(false);
    grdTable.setCol(colTick);

    txtRefNum.setText(QString());
    txtAccession.setText(QString());
    // When several rows are ticked, the last one in grid order sets the boxes.
    for (int row = grdTable.FixedRows(); row < grdTable.Rows(); ++row) {
        if (RowTicked(row)) {
            txtRefNum.setText(grdTable.TextMatrix(row, colSlip));
            txtAccession.setText(grdTable.TextMatrix(row, colRequestNum));
        }
    }
    const QString slip = grdTable.TextMatrix(clicked, colSlip);
    // If nothing is ticked, or the clicked row is on the same slip, the boxes take the clicked
    // row's values.
    if (txtRefNum.Text().isEmpty() || txtRefNum.Text() == slip) {
        txtRefNum.setText(slip);
        txtAccession.setText(grdTable.TextMatrix(clicked, colRequestNum));
    }
    // A row on another slip is refused without any change to the ticks. For example, with slip A
    // ticked, clicking a row of slip B leaves A in the box and shows the message.
    if (txtRefNum.Text() != slip) {
        grdTable.setRow(clicked);
        grdTable.setRedraw(true);
        ui::MsgBox(QStringLiteral("Cannot Process with different Chargeslip Number."),
                   ui::vbInformation, kTitle);
        return;
    }
    MarkRowTicked(clicked, !RowTicked(clicked));
    bool anyTicked = false;
    for (int row = grdTable.FixedRows(); row < grdTable.Rows() && !anyTicked; ++row)
        anyTicked = RowTicked(row);
    // If the toggle left nothing ticked, the boxes are cleared so that the next click may start on
    // another slip.
    if (!anyTicked) {
        txtRefNum.setText(QString());
        txtAccession.setText(QString());
    }
    grdTable.setRow(clicked);
    grdTable.setRedraw(true);
}

void frmSearchRequest::cmdSelect_Click()
{
    // Nothing is handed back until every check has passed: a refused Select leaves the answer
    // of this showing "nothing chosen", whichever way the window is then closed.
    if (grdTable.Row() < grdTable.FixedRows())
        return;
    QStringList ticked;
    for (int row = grdTable.FixedRows(); row < grdTable.Rows(); ++row) {
        if (RowTicked(row))
            ticked << grdTable.TextMatrix(row, colRequestNum);
    }
    // txtAccession is empty when nothing is ticked, so a Select with no ticks stops here.
    if (txtAccession.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem loading Item/Exam RequestNumber."),
                   ui::vbInformation, kTitle);
        txtSearch.SetFocus();
        return;
    }
    // In cancel mode, a slip whose number starts with "OR" is refused.
    if (CancelMode && txtRefNum.Text().startsWith(QLatin1String("OR"))) {
        ui::MsgBox(QStringLiteral("You are not allowed to cancel paid transactions. Please "
                                  "coordinate to cashier for the cancellation/adjustment of OR."),
                   ui::vbInformation, kTitle);
        return;
    }
    // ResultCode is the request number in txtAccession, while RequestNumbers joins every ticked
    // request number with '|'. For example, three ticked rows give "r1|r2|r3".
    ResultCode = txtAccession.Text();
    RequestNumbers = ticked.join(QLatin1Char('|'));
    chargeslip = txtRefNum.Text();
    Valid = true;
    txtRefNum.setText(QString());
    txtAccession.setText(QString());
    Unload();
}

// Closing always leaves the answer as "nothing chosen".
void frmSearchRequest::cmdClose_Click()
{
    Valid = false;
    txtRefNum.setText(QString());
    txtAccession.setText(QString());
    Unload();
}

// Switching department updates the title and strRevenueID; the list is not searched again.
void frmSearchRequest::optDepartment_Click(int Index)
{
    department::chooseDepartment(optDepartment(Index).Tag(), kTitle);
    const department::DepartmentContext& context = department::departmentContext();
    Label6.setCaption(context.CurrentRevenueForm + QStringLiteral("   ") + FormTitle);
    strRevenueID = context.CurrentRevenueID;
}

void frmSearchRequest::txtSearch_KeyDown(int& KeyCode, int)
{
    if (KeyCode == ui::vbKeyDown) {
        KeyCode = 0;
        grdTable.SetFocus();
    }
}

// Typed letters are upper-cased; Enter is consumed and searches at once.
void frmSearchRequest::txtSearch_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        SearchRequests();
    }
}

void frmSearchRequest::grdTable_MouseUp(int, int, double, double)
{
    // A mouse-up on the header row sorts the listed rows by the column under the pointer, but only
    // when there are rows to sort.
    if (grdTable.MouseRow() == 0 && grdTable.Rows() > grdTable.FixedRows()) {
        shared::SortGridColumn(grdTable.MouseCol(), grdTable);
        grdTable.setRow(0);
    }
}

} // namespace requests::status
