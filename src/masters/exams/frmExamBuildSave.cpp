// The save of the exam master window, and the supplies grid that carries an exam's default
// supplies from its opening to its save.

#include "frmExamBuild.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/Site.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace masters::exams {
namespace {

// Columns of the supplies grid after the fixed one.
enum SupplyColumn { colDepartment = 1, colCode, colExam, colQuantity, colLocation, colInventory };

} // namespace

// Sets seven columns with one fixed heading row and one fixed column, then writes the headings
// into row 0 with their widths. Location and InventoryCode get width 0, so their values stay in
// the grid for CurrentEntry to read but are not shown. LoadDefaultSupplies calls this last, after
// Clear, so row 0 gets its headings back over the filled rows.
void frmExamBuild::InitSuppliesGrid()
{
    grdSupplies.setCols(7);
    grdSupplies.setFixedRows(1);
    grdSupplies.setFixedCols(1);
    const char* const headers[] = {"",         "Department", "Code",         "Exam",
                                   "Quantity", "Location",   "InventoryCode"};
    const int widths[] = {200, 1000, 1000, 3000, 1000, 0, 0};
    for (int col = 0; col < 7; ++col) {
        grdSupplies.setTextMatrix(0, col, QString::fromLatin1(headers[col]));
        grdSupplies.setColWidth(col, widths[col]);
    }
}

void frmExamBuild::LoadDefaultSupplies()
{
    const QList<DefaultSupply> supplies = readDefaultSupplies(
        shared::prog().db(), department::departmentContext().CurrentRevenueID, txtExamID.Text());
    grdSupplies.Clear();
    grdSupplies.setCols(7);
    // With no supplies the grid still gets one empty body row under the heading (2 rows);
    // otherwise there is one row per supply plus the heading, so three supplies give 4 rows.
    grdSupplies.setRows(supplies.isEmpty() ? 2 : int(supplies.size()) + 1);
    for (int i = 0; i < supplies.size(); ++i) {
        const DefaultSupply& s = supplies[i];
        const QString cells[] = {s.Department, s.Code,     s.Name,
                                 s.Quantity,   s.Location, s.InventoryCode};
        // Each cell is taken from index col minus colDepartment, so column 1 gets cells[0] and
        // column 6 gets cells[5]; column 0 stays the fixed, empty column.
        for (int col = colDepartment; col <= colInventory; ++col)
            grdSupplies.setTextMatrix(i + 1, col, cells[col - colDepartment]);
    }
    InitSuppliesGrid();
}

// Copies the window's boxes into an ExamEntry without checking them; cmdSave_Click hands the
// result to checkExamEntry before anything is stored.
ExamEntry frmExamBuild::CurrentEntry()
{
    const department::DepartmentContext& dept = department::departmentContext();
    ExamEntry e;
    e.RevenueID = dept.CurrentRevenueID;
    e.RevenueForm = dept.CurrentRevenueForm;
    e.ShortForm = department::atSite(department::Site::QIRO);
    e.Code = txtExamID.Text();
    e.Name = txtExam.Text();
    e.SectionID = txtSectionID.Text();
    for (int i = 0; i < 14; ++i)
        e.Rates << rateBox(i).Text();
    e.Active = chkActive.Value() == ui::vbChecked;
    // SelectedBuildType returns 0, 2 or 3 for those options and 1 otherwise, so the letter is "A",
    // "C", "D" or "B".
    e.ClassLetter = QString(QChar(u'A' + SelectedBuildType()));
    e.FormatCode = txtFormatID.Text();
    e.FilmCode = txtSupplyID.Text();
    e.OpenQuantity = chkQuantity.Value() == ui::vbChecked;
    e.MaxQuantity = txtMaxQty.Text();
    e.SupplyTag = chkIsSupply.Value() == ui::vbChecked;
    e.SuppliesRevenue = txtRevenueID.Text();
    e.InventoryCode = txtInventoryCode.Text();
    e.LocationID = txtLocationID.Text();
    // Starts at row 1 to skip the heading. Every body row becomes one supply in column order,
    // including the empty row LoadDefaultSupplies leaves when there are none.
    for (int row = 1; row < grdSupplies.Rows(); ++row)
        e.Supplies.append(
            {grdSupplies.TextMatrix(row, colDepartment), grdSupplies.TextMatrix(row, colCode),
             grdSupplies.TextMatrix(row, colExam), grdSupplies.TextMatrix(row, colQuantity),
             grdSupplies.TextMatrix(row, colLocation), grdSupplies.TextMatrix(row, colInventory)});
    return e;
}

// Moves the cursor to the box the problem names. For Rate, problem.index picks one of the fourteen
// rate boxes; Code and Supply move no focus.
void frmExamBuild::FocusProblem(const ExamEntryProblem& problem)
{
    switch (problem.field) {
    case ExamEntryProblem::Name:
        txtExam.SetFocus();
        break;
    case ExamEntryProblem::Section:
        txtSectionID.SetFocus();
        break;
    case ExamEntryProblem::MaxQuantity:
        txtMaxQty.SetFocus();
        break;
    case ExamEntryProblem::Rate:
        rateBox(problem.index).SetFocus();
        break;
    case ExamEntryProblem::Code:
    case ExamEntryProblem::Supply:
        break;
    }
}

// Runs in this order: the price-edit gate, the entry, its check, the acting employee, the save,
// then the log and reset. A failed check or a declined confirmation returns before anything is
// written.
void frmExamBuild::cmdSave_Click()
{
    if (!PriceEditEnabled())
        return;
    const ExamEntry entry = CurrentEntry();
    if (const std::optional<ExamEntryProblem> problem = checkExamEntry(entry)) {
        ui::MsgBox(problem->message, problem->exclamation ? ui::vbExclamation : ui::vbInformation);
        FocusProblem(*problem);
        return;
    }
    // The scope object lives until the method returns, so it covers both the confirmation and the
    // save.
    security::ActingScope acting;
    const std::optional<QString> employee = security::confirmActingEmployee();
    if (!employee)
        return;
    try {
        saveExam(shared::prog().db(), entry, *employee);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The entry stays on screen so it can be corrected and saved again. The return skips the
        // log line and the reset.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);

        return;
    }
    shared::logActivity(QStringLiteral("Click Save; "));
    ui::MsgBox(QStringLiteral("The entry has been saved."), ui::vbInformation);
    // Only after a successful save is the form cleared, the first tab shown and the exam list read
    // again.
    ClearEntry();
    tabBuild.setTab(0);
    RefreshExamList();
}

} // namespace masters::exams
