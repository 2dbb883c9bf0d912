/*
 * A viewer for user log-ins. `searchUserLogs` fills the grid for the typed text, the date range
 * and the module chosen by `Module`, and `userLogFound` confirms a row before its details fill the
 * boxes below. Typing reruns the search quietly and then moves the selection to the first row
 * whose employee starts with the text. `ShowDetails` stores the hidden column 7 of the shown row
 * in `m_shownLogIn`, and "Print Selected User Log" needs that value. Every print request and every
 * way of closing also writes an activity-log entry.
 */
#include "frmUserLogs.h"

#include "RightsAdmin.h"

#include <db/Connection.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/KeyFilters.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>
#include <shared/clsFunction.h>

namespace security {

RIS_WINDOW_CLASS(frmUserLogs);

namespace {

// Month, day and four-digit year, the same layout as the mask set in the constructor. It parses
// both date boxes, and `Form_Activate` uses it to write the server date into them.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// Gives nullopt for a blank or partly typed box or for an impossible date such as month 13.
// `Search` then empties the list, and `ShowDetails` shows nothing.
std::optional<QDate> dateOf(const ui::MaskEdBox& box)
{
    const QDate date = QDate::fromString(box.Text().trimmed(), kDateFormat);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Ten department buttons in a row beside "[ALL]".
constexpr department::DepartmentButtonRows kDepartmentRows{2760, 240, 765, 255,
                                                           795,  10,  300, false};
// The frame's height with one row of department buttons, matching the header's layout. `Form_Load`
// adds the extra height that `m_departmentRoom.fit` returns for the buttons shown.
constexpr int kModuleHeight = 615;

} // namespace

frmUserLogs::frmUserLogs()
{
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("User Logs Viewer"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 11145, 8415);
    for (ui::MaskEdBox* box : {&txtStartDate, &txtEndDate}) {
        box->setMask(QStringLiteral("##/##/####"));
        box->setFormat(QStringLiteral("mm/dd/yyyy"));
    }
    department::createDepartmentButtons(optDepartment, &fraModule, kDepartmentRows);
    optDepartment.Click = [this](int index) { optDepartment_Click(index); };
    // Until a search fills it, the grid holds only its header row, so the locate and sort handlers
    // do nothing.
    gridLog.setRows(1);
    gridLog.setCols(8);
    gridLog.setFixedRows(1);
    gridLog.setFixedCols(1);
    gridLog.setSelectionMode(ui::flexSelectionByRow);
    gridLog.setToolTipText(QStringLiteral("To view details of the user logs, click on the item "
                                          "below."));
    for (ui::TextBox* box : {&txtUserID, &txtName, &txtLogin, &txtLogout, &txtActivities})
        box->setLocked(true);
    optAll.setToolTipText(QStringLiteral("From User's registration to modules"));
    optAll.setValue(true);
    frPrint.setVisible(false);

    cmdSearch.Click = [this] { cmdSearch_Click(); };
    txtSearch.Change = [this] { txtSearch_Change(); };
    txtSearch.KeyPress.bind(this, &frmUserLogs::txtSearch_KeyPress);
    txtSearch.GotFocus = [this] { txtSearch_GotFocus(); };
    txtSearch.LostFocus = [this] { shared::UnhighlightBox(txtSearch); };
    gridLog.Click = [this] { gridLog_Click(); };
    gridLog.KeyUp.bind(this, &frmUserLogs::gridLog_KeyUp);
    gridLog.MouseUp.bind(this, &frmUserLogs::gridLog_MouseUp);
    cmdClear.Click = [this] { cmdClear_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdPrint1.Click = [this] { cmdPrint1_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    // Switching between [ALL] and Communication searches again quietly, so with a bad date the
    // list just empties with no message.
    optAllDept.Click = [this] { Search(false); };
    optCommu.Click = [this] { Search(false); };
}

void frmUserLogs::Form_Load()
{
    if (department::radioSetup().SetupColorScheme) {
        if (const auto back = shared::scheme::readColor(shared::scheme::BackColor))
            setBackColor(*back);
    }
    shared::resetGridSort();
    if (department::radioSetup().SetupUnifiedSections) {
        // A second row of buttons deepens the frame and moves what is under it.
        const int shown = department::offerDepartments(optDepartment);
        fraModule.setHeight(kModuleHeight + m_departmentRoom.fit(shown, kDepartmentRows));
    }
    shared::logActivity(QStringLiteral("Open User Logs;"));
}

void frmUserLogs::Form_Activate()
{
    // This runs on every activation, so a range typed earlier is replaced by today's server date
    // whenever the window regains focus.
    const QString today = shared::prog().db().serverDate().toString(kDateFormat);
    txtStartDate.setText(today);
    txtEndDate.setText(today);
    SetColumnWidths();
}

void frmUserLogs::SetColumnWidths()
{
    // Width 0 hides column 0, the login and logout dates in columns 4–5, and column 7, the log-in
    // value that `ShowDetails` keeps. Column 6 keeps its own width. The bounds checks cover a grid
    // with fewer columns.
    const int widths[] = {0, 1500, 4000, 4500, 0, 0};
    for (int col = 0; col < 6 && col < gridLog.Cols(); ++col)
        gridLog.setColWidth(col, widths[col]);
    if (gridLog.Cols() > 7)
        gridLog.setColWidth(7, 0);
}

std::optional<QDate> frmUserLogs::StartDate() const
{
    return dateOf(txtStartDate);
}

std::optional<QDate> frmUserLogs::EndDate() const
{
    return dateOf(txtEndDate);
}

LogModule frmUserLogs::Module() const
{
    // Communication wins over [ALL], and otherwise the current department is used. Its revenue ID
    // is read at the moment of the call, so a department click changes the next search.
    if (optCommu.Value())
        return {LogModule::Communication, {}};
    if (optAllDept.Value())
        return {LogModule::All, {}};
    return {LogModule::Department, department::departmentContext().CurrentRevenueID};
}

bool frmUserLogs::Search(bool tell)
{
    // Clearing comes first, so a bad date or a failed query leaves only the header row.
    gridLog.Clear();
    gridLog.setRows(1);
    const std::optional<QDate> from = StartDate();
    const std::optional<QDate> to = EndDate();
    if (!from || !to) {
        if (tell)
            ui::MsgBox(QStringLiteral("Please enter a valid date range."),
                       ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    db::Recordset rows;
    try {
        rows = searchUserLogs(shared::prog().db(), txtSearch.Text(), *from, *to, Module());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        return false;
    }
    // With no records the grid keeps just its header row and no headings are written. Otherwise
    // headings go into columns 1–6, and column 7 keeps whatever the data source put there.
    if (rows.RecordCount() > 0) {
        gridLog.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
        const char* const headings[] = {"",           "Employee",    "User ID",   "User Name",
                                        "Login Date", "Logout Date", "Activities"};
        for (int col = 1; col < 7 && col < gridLog.Cols(); ++col)
            gridLog.setTextMatrix(0, col, QString::fromLatin1(headings[col]));
        SetColumnWidths();
    }
    return true;
}

void frmUserLogs::cmdSearch_Click()
{
    Search(true);
}

void frmUserLogs::txtSearch_Change()
{
    // When no search runs because of a bad date, nothing is located either.
    if (Search(false))
        LocateTypedUser();
}

void frmUserLogs::txtSearch_KeyPress(int& KeyAscii)
{
    const QString allowed = shared::DigitChars() + shared::LetterChars() + QStringLiteral(",.-/ ");
    // A result of 0 drops the key, so the name filter only sees keys the first filter kept.
    KeyAscii = shared::FilterAllowedKey(allowed, KeyAscii);
    if (KeyAscii != 0)
        KeyAscii = shared::FilterNameKey(txtSearch.Text().trimmed(), KeyAscii);
    // Escape in the box locates the typed user's row again, as the other keys do; it is the
    // box's key, not the window's close.
    if (KeyAscii == 27) {
        LocateTypedUser();
        KeyAscii = 0;
    }
}

void frmUserLogs::LocateTypedUser()
{
    if (gridLog.Rows() <= gridLog.FixedRows())
        return;
    const QString typed = txtSearch.Text().trimmed().toUpper();
    int found = -1;
    // Fewer than two characters selects the first data row. For example, "S" selects row 1, while
    // "SM" selects the first row whose employee, upper-cased, starts with "SM". When no row
    // matches, the selection stays where it was.
    if (typed.size() < 2) {
        found = 1;
    } else {
        for (int row = 1; row < gridLog.Rows(); ++row) {
            if (gridLog.TextMatrix(row, 1).trimmed().toUpper().startsWith(typed)) {
                found = row;
                break;
            }
        }
    }
    if (found < 0)
        return;
    gridLog.setRow(found);
    gridLog.setCol(1);
    // Selects the whole row from column 1 to the last column, and `setTopRow` scrolls it to the
    // top.
    gridLog.setColSel(gridLog.Cols() - 1);
    gridLog.setTopRow(found);
}

void frmUserLogs::txtSearch_GotFocus()
{
    shared::HighlightBox(txtSearch);
    // Focus in the box is what enables `cmdSearch` here.
    cmdSearch.setEnabled(true);
}

void frmUserLogs::cmdClear_Click()
{
    for (ui::TextBox* box : {&txtUserID, &txtName, &txtLogin, &txtLogout, &txtActivities})
        box->setText(QString());
    // An empty `m_shownLogIn` makes "Print Selected User Log" refuse until a row's details are
    // shown again.
    m_shownLogIn.clear();
}

void frmUserLogs::ShowDetails()
{
    // Clearing first means every early return below leaves empty boxes and no log-in to print.
    cmdClear_Click();
    const int row = gridLog.Row();
    // Skips the header row, a row index past the end, and a grid too narrow to hold the Activities
    // column.
    if (row < gridLog.FixedRows() || row >= gridLog.Rows() || gridLog.Cols() < 7)
        return;
    const std::optional<QDate> from = StartDate();
    const std::optional<QDate> to = EndDate();
    if (!from || !to)
        return;
    const LogModule module = Module();
    bool found = false;
    try {
        // The check passes the user ID from column 2 and the employee from column 1. The boxes are
        // filled only when it returns true, and an error or false leaves them cleared.
        found = userLogFound(shared::prog().db(), gridLog.TextMatrix(row, 2), *from, *to,
                             gridLog.TextMatrix(row, 1), module);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    if (!found)
        return;
    txtUserID.setText(gridLog.TextMatrix(row, 2));
    // Communication rows take the name from column 4 and leave the login and logout boxes blank.
    // Other modules map columns 3, 4 and 5 to name, login and logout.
    if (module.kind == LogModule::Communication) {
        txtName.setText(gridLog.TextMatrix(row, 4));
    } else {
        txtName.setText(gridLog.TextMatrix(row, 3));
        txtLogin.setText(gridLog.TextMatrix(row, 4));
        txtLogout.setText(gridLog.TextMatrix(row, 5));
    }
    txtActivities.setText(gridLog.TextMatrix(row, 6));
    m_shownLogIn = gridLog.TextMatrix(row, 7).trimmed();
}

void frmUserLogs::gridLog_Click()
{
    ShowDetails();
}

void frmUserLogs::gridLog_KeyUp(int& KeyCode, int /*Shift*/)
{
    // The row the arrow moved to, not the one it left.
    if (KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown)
        ShowDetails();
}

void frmUserLogs::gridLog_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/)
{
    // A click on a heading cell sorts by that column, but only when there are data rows, and never
    // by the fixed column 0.
    if (gridLog.MouseRow() == 0 && gridLog.MouseCol() >= 1 && gridLog.Rows() > gridLog.FixedRows())
        shared::SortGridColumn(gridLog.MouseCol(), gridLog);
}

void frmUserLogs::optDepartment_Click(int index)
{
    // The department chosen becomes the program's current department, with its set-up.
    const std::optional<department::SetupRecord> setup =
        department::SelectRevenue(optDepartment(index).Tag());
    // A missing set-up record is reported, but the department still changes and the search still
    // runs.
    if (setup && *setup == department::SetupRecord::Missing)
        ui::MsgBox(department::noSetupRecordText(department::departmentContext().CurrentRevenueID),
                   ui::vbInformation | ui::vbOKOnly);
    // No search runs while the window is not loaded.
    if (isLoaded())
        Search(false);
}

void frmUserLogs::cmdPrint_Click()
{
    frPrint.setVisible(true);
}

void frmUserLogs::cmdCancel_Click()
{
    frPrint.setVisible(false);
}

void frmUserLogs::cmdPrint1_Click()
{
    shared::logActivity(QStringLiteral(" Print User Logs;"));
    // "COMMU" is the fifth report parameter only when Communication is chosen; otherwise that
    // parameter is empty.
    const QString module = optCommu.Value() ? QStringLiteral("COMMU") : QString();
    const department::SiteRecord& site = department::siteRecord();
    const QString path = shared::reportPath(QStringLiteral("listuserlogs.rpt"));
    // The three options pass "4", "3" and "1" as the first parameter. They send the shown log-in,
    // the search text, or the search text with both date boxes as typed.
    if (optSelect.Value()) {
        if (m_shownLogIn.isEmpty()) {
            ui::MsgBox(QStringLiteral("Choose a log-in in the list first: the one shown below "
                                      "is printed."),
                       ui::vbOKOnly, QStringLiteral("Message"));
        } else {
            shared::logActivity(QStringLiteral("Click print Selected User Log;"));
            shared::ShowReport(shared::PrintReportWithParameters(
                                   path, hospital::Database::Deduvuroz,
                                   {QStringLiteral("4"), m_shownLogIn, QString(), QString(), module,
                                    QString(), site.SiteCompany, site.SiteAddress}),
                               {.caption = QStringLiteral("User Logs")});
        }
    } else if (optAll.Value()) {
        shared::logActivity(QStringLiteral("Click print ALL User Logs;"));
        shared::ShowReport(shared::PrintReportWithParameters(
                               path, hospital::Database::Deduvuroz,
                               {QStringLiteral("3"), txtSearch.Text(), QString(), QString(), module,
                                QString(), site.SiteCompany, site.SiteAddress}),
                           {.caption = QStringLiteral("User Logs")});
    } else if (optUser.Value()) {
        // Blank search text stops the print and puts focus back in the box.
        if (txtSearch.Text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Cannot Print Your Request because the User ID is blank."),
                       ui::vbOKOnly, QStringLiteral("Message"));
            txtSearch.SetFocus();
        } else {
            shared::logActivity(QStringLiteral("Click print User Logs;"));
            shared::ShowReport(
                shared::PrintReportWithParameters(path, hospital::Database::Deduvuroz,
                                                  {QStringLiteral("1"), txtSearch.Text(),
                                                   txtStartDate.Text(), txtEndDate.Text(), module,
                                                   QString(), site.SiteCompany, site.SiteAddress}),
                {.caption = QStringLiteral("User Logs")});
        }
    }
    // The options frame closes after every attempt, including refusals. It also closes when no
    // option is chosen, in which case nothing prints.
    frPrint.setVisible(false);
}

void frmUserLogs::cmdClose_Click()
{
    // The close is logged before the window unloads.
    shared::logActivity(QStringLiteral(" Cancel;"));
    Unload();
}

} // namespace security
