/*
 * Lists the department's film folder loans and shows one loan in detail. Every read goes through
 * loanStatus with a mode string. Form_Load reads all loans and builds the columns from kColumns,
 * SearchLoans reads by the chosen field, and fillList turns rows into items whose icon key comes
 * from loanStatusKey. A double click rereads one loan into the detail frame and loads its folder
 * exams into grdFolder, sized and marked by FormatFolderGrid and MarkFolderRows.
 */
#include "frmBorrowedFilmStatus.h"

#include "FolderLoans.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <films/FilmWindowSupport.h>
#include <platform/runtime/Conversion.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/CommandPictures.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace films::folders {

RIS_WINDOW_CLASS(frmBorrowedFilmStatus);

namespace {

// The result columns of the list, in the list's column order (the first is the item text).
const char* const kColumns[][2] = {
    {"RequestNum", "RequestNum"},
    {"HospNum", "HospNum"},
    {"PatientName", "PatientName"},
    {"Code", "Code"},
    {"Exam", "Exam"},
    {"Borrowed By", "BorrowedBy"},
    {"Borrowed Date", "BorrowedDate"},
    {"Location", "Location"},
    {"Returned By", "returnedby"},
    {"Returned Date", "returneddate"},
    {"User", "USER"},
};

// Each read passes the program database and the current department's revenue ID. Mode "1" is used
// on opening and as the search fallback, "2" to "4" follow the search choices, and "4" also reads
// one loan for the details.
db::Recordset loanStatus(const QString& mode, const QString& text)
{
    return folderLoanStatus(shared::prog().db(), department::departmentContext().CurrentRevenueID,
                            mode, text);
}

} // namespace

// The result names an image key in ImageList1, so it must match the keys added in the constructor.
// Example: "R" gives Returned, "3" gives Due since 3 > 2, and "2" gives UnReturned.
QString loanStatusKey(const QString& due)
{
    if (due == QLatin1String("R"))
        return QStringLiteral("Returned");
    return platform::runtime::Val(due) > 2 ? QStringLiteral("Due") : QStringLiteral("UnReturned");
}

frmBorrowedFilmStatus::frmBorrowedFilmStatus()
{
    // Nothing on the window names this for assistive tools.
    lvwBorrowed.widget()->setAccessibleName(QStringLiteral("Borrowed films"));
    setClosesOnEscape(true, &cmdCloseA);
    setCaption(QStringLiteral("Borrowed Film Status"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 12015, 7395);
    shared::paintTitleBand(Shape2, Label6, 11.25);
    // SearchLoans compares the combo text with these exact strings, so renaming an item sends that
    // search to mode "1".
    for (const char* item : {"Borrower", "PatientName", "RequestNum"})
        cmbSearch.AddItem(QString::fromLatin1(item));
    ImageList1.Add(QStringLiteral("Returned"),
                   shared::commandPicture(QStringLiteral("Returned"), 16));
    ImageList1.Add(QStringLiteral("UnReturned"), shared::commandPicture(QStringLiteral("Out"), 16));
    ImageList1.Add(QStringLiteral("Due"), shared::commandPicture(QStringLiteral("Due"), 16));
    // This is the only image in imgList; MarkFolderRows fetches it by index for rows flagged "Y".
    imgList.Add(QStringLiteral("Marked"), shared::commandPicture(QStringLiteral("Marked"), 16));
    lvwBorrowed.setSmallIcons(&ImageList1);
    // Locking keeps the detail panel read-only; it shows what the double click loaded.
    for (ui::TextBox* box : {&txtHospNum, &txtPatientName, &txtRequestNum, &txtProcedure,
                             &txtBorrowedBy, &txtBorrowedDate, &txtReturnedBy, &txtReturnedDate})
        box->setLocked(true);
    grdFolder.setFixedCols(1);
    fmeBorrowedFilm.setVisible(false);
    // Zeroing KeyAscii keeps the box from taking the Enter key before the search runs.
    txtSearch.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) {
            KeyAscii = 0;
            SearchLoans();
        }
    };
    lvwBorrowed.DblClick = [this] { lvwBorrowed_DblClick(); };
    cmdView.Click = [this] {
        shared::logActivity(QStringLiteral("Click View Folder; "));
        fmeFolder.setVisible(true);
    };
    cmdBack.Click = [this] { fmeFolder.setVisible(false); };
    cmdClose.Click = [this] {
        shared::logActivity(QStringLiteral("Close Folder; "));
        fmeBorrowedFilm.setVisible(false);
    };
    cmdCloseA.Click = [this] { Unload(); };
}

// The wait cursor covers only the read and the list fill. The legend images come from the same
// ImageList1 keys as the list icons, so the legend and the list agree.
void frmBorrowedFilmStatus::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    shared::logActivity(QStringLiteral("Open Borrowed Films Status; "));
    {
        ui::WaitCursor busy(*this);
        const db::Recordset rows = loanStatus(QStringLiteral("1"), QString());
        lvwBorrowed.clearColumnHeaders();
        // The column captions come from kColumns: the request number column is 1200 wide, every
        // other 1440.
        for (int col = 0; col < int(std::size(kColumns)); ++col)
            lvwBorrowed.addColumnHeader(QString::fromLatin1(kColumns[col][0]),
                                        col == 0 ? 1200 : 1440);
        fillList(rows, true);
    }
    imgReturned.setPicture(ImageList1.ListImages(QStringLiteral("Returned")));
    imgUnReturned.setPicture(ImageList1.ListImages(QStringLiteral("UnReturned")));
    imgDue.setPicture(ImageList1.ListImages(QStringLiteral("Due")));
}

// Rebuilds the list from scratch. Each row becomes an item whose text is the request number.
// Sub-items 1 to 10 are then read by kColumns' field names, each passed through db::fromStored.
void frmBorrowedFilmStatus::fillList(const db::Recordset& rows, bool withUser)
{
    lvwBorrowed.clearItems();
    const int due = rows.columnIndex(u"due");
    for (int r = 0; r < rows.rowCount(); ++r) {
        ui::ListItem& item =
            lvwBorrowed.addItem(QString(), rows.textAt(r, rows.columnIndex(u"RequestNum")));
        for (int sub = 1; sub < int(std::size(kColumns)); ++sub) {
            // Sub-item 10 is the User column; searches pass withUser false, so it stays blank
            // after a search.
            if (sub == 10 && !withUser)
                continue;
            const int col = rows.columnIndex(QString::fromLatin1(kColumns[sub][1]));
            item.setSubItems(sub, db::fromStored(rows.textAt(r, col)));
        }
        item.setSmallIcon(loanStatusKey(rows.textAt(r, due)));
    }
    // The list takes clicks whenever it has loans, also after an opening that found none.
    frmList.setEnabled(rows.rowCount() > 0);
}

// Maps the combo text to a read mode; an empty or unmatched choice keeps mode "1". The search text
// is trimmed and converted with db::toStored before the read.
void frmBorrowedFilmStatus::SearchLoans()
{
    const QString choice = cmbSearch.Text();
    QString mode = QStringLiteral("1");
    if (choice == QLatin1String("Borrower"))
        mode = QStringLiteral("2");
    else if (choice == QLatin1String("PatientName"))
        mode = QStringLiteral("3");
    else if (choice == QLatin1String("RequestNum"))
        mode = QStringLiteral("4");
    ui::WaitCursor busy(*this);
    const db::Recordset rows = loanStatus(mode, db::toStored(txtSearch.Text().trimmed()));
    fillList(rows, false);
}

// Without a selected item nothing happens. The details come from a fresh read by request number,
// and the first row found fills the boxes.
void frmBorrowedFilmStatus::lvwBorrowed_DblClick()
{
    ui::ListItem* selected = lvwBorrowed.SelectedItem();
    if (!selected)
        return;
    fmeBorrowedFilm.setVisible(true);
    const QString requestNum = selected->Text().trimmed();
    // The panel shows the loan double-clicked or nothing: never what an earlier loan left.
    db::Recordset row = loanStatus(QStringLiteral("4"), requestNum);
    const bool found = !row.Eof();
    const auto value = [&](const char16_t* column) {
        return found ? row.text(QStringView(column)) : QString();
    };
    // The label shows the Status field as the file number, or returns to its design caption when
    // no loan is read.
    lblFileNumber.setCaption(found ? QStringLiteral("File No. : ") + row.text(u"Status")
                                   : QStringLiteral("FileNumber"));
    txtHospNum.setText(value(u"HospNum"));
    txtPatientName.setText(db::fromStored(value(u"PatientName")));
    txtRequestNum.setText(value(u"RequestNum"));
    txtProcedure.setText(db::fromStored(value(u"Exam")));
    txtBorrowedBy.setText(db::fromStored(value(u"BorrowedBy")));
    txtBorrowedDate.setText(value(u"BorrowedDate"));
    txtReturnedBy.setText(db::fromStored(value(u"returnedby")));
    txtReturnedDate.setText(value(u"returneddate"));
    LoadFolderGrid(requestNum);
}

// Widths are applied before and after binding. The column loop stops at Cols(), so the second pass
// reaches the columns the new data brought. Marking runs last, once column 6 holds the folder
// flags.
void frmBorrowedFilmStatus::LoadFolderGrid(const QString& requestNum)
{
    db::Recordset rows = examsInFolder(shared::prog().db(), requestNum,
                                       department::departmentContext().CurrentRevenueID);
    if (rows.Eof()) {
        // No folder read: the grid is emptied rather than left with another loan's exams.
        grdFolder.setDataSource(nullptr);
        grdFolder.setCols(2);
        grdFolder.setRows(2);
        grdFolder.Clear();
        return;
    }
    FormatFolderGrid();
    grdFolder.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    FormatFolderGrid();
    MarkFolderRows();
}

void frmBorrowedFilmStatus::FormatFolderGrid()
{
    // A width of 300 fits the marker picture; widths of 0 hide columns 1, 2 and 6, the last being
    // the flag read by MarkFolderRows.
    const int widths[] = {300, 0, 0, 2000, 1000, 2000, 0};
    for (int col = 0; col < 7 && col < grdFolder.Cols(); ++col)
        grdFolder.setColWidth(col, widths[col]);
}

// Needs column 6, the flag column; row 0 is the header. A row flagged "Y" gets the marker, and any
// other value gets an empty picture, which clears a marker left by earlier data.
void frmBorrowedFilmStatus::MarkFolderRows()
{
    if (grdFolder.Cols() < 7)
        return;
    for (int row = 1; row < grdFolder.Rows(); ++row) {
        grdFolder.setRow(row);
        grdFolder.setCol(0);
        grdFolder.setCellPicture(grdFolder.TextMatrix(row, 6) == QLatin1String("Y")
                                     ? imgList.ListImages(1)
                                     : ui::Picture());
        grdFolder.setCellPictureAlignment(ui::flexAlignCenterCenter);
    }
}

// Pairs with the open entry logged in Form_Load.
void frmBorrowedFilmStatus::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Borrowed Films Status; "));
}

} // namespace films::folders
