/*
 * Reads, re-prices, totals and fills the cells of a request window's exam grid, reaching every
 * cell through an ExamGridColumns layout in which -1 means the grid has no such column.
 * readExamRow and writeExamRow carry a row's pricing cells to and from InitMarkUps for
 * repriceRows. The totals walk rows 1 to Rows - 1, since row 0 is the header. The look-ups that
 * fill the current row (revenue, reader, PF doctor) ask gridWindowClosed after their look-up
 * returns and write nothing once the window has unloaded.
 */
#include "ExamGrid.h"

#include "ChargeRows.h"

#include <department/DoctorLookups.h>
#include <department/RevenueCodeLookup.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>

namespace pricing {

namespace {

// A cell of an optional column (-1: the grid has none).
QString cell(const platform::ui::FlexGrid& grid, int row, int col)
{
    return col < 0 ? QString() : grid.TextMatrix(row, col);
}

void set(platform::ui::FlexGrid& grid, int row, int col, const QString& text)
{
    // Skips absent columns and writes only a cell whose text differs, so an unchanged row is left
    // untouched.
    if (col >= 0 && grid.TextMatrix(row, col) != text)
        grid.setTextMatrix(row, col, text);
}

struct DoctorColumns {
    int code;
    int name;
    int fee;
};

// The doctor cells of the grid's current row: "0" clears them, another code is looked up.
bool setRowDoctor(platform::ui::FlexGrid& grid, DoctorColumns cols, QString& code)
{
    // The row is read at entry, so the current row is the one written even if the look-up moves
    // the selection afterwards.
    const int row = grid.Row();
    if (code == QLatin1String("0")) {
        // The code "0" clears the doctor without any look-up and sets the fee to "0".
        grid.setTextMatrix(row, cols.code, QStringLiteral("0"));
        grid.setTextMatrix(row, cols.name, QString());
        grid.setTextMatrix(row, cols.fee, QStringLiteral("0"));
        return true;
    }
    department::clsRadiologist doctor;
    // Validate may show a pick list or a warning, and the window can unload during it; in both
    // failing cases the row is left as it was.
    if (!doctor.Validate(code) || gridWindowClosed(grid))
        return false;
    grid.setTextMatrix(row, cols.code, doctor.DoctorID);
    // Only the code and name change; the fee cell keeps its value.
    grid.setTextMatrix(row, cols.name, doctorCellName(doctor.LastName, doctor.FirstName));
    return true;
}

} // namespace

ExamRowCells readExamRow(const platform::ui::FlexGrid& grid, int row, const ExamGridColumns& c)
{
    ExamRowCells r;
    // Absent columns read as empty text, so one struct serves every layout.
    r.Department = cell(grid, row, c.Department);
    r.Code = cell(grid, row, c.Code);
    r.Price = cell(grid, row, c.Price);
    r.Quantity = cell(grid, row, c.Quantity);
    r.Amount = cell(grid, row, c.Amount);
    r.PortablePrice = cell(grid, row, c.PortablePrice);
    r.Location = cell(grid, row, c.Location);
    r.Limit = cell(grid, row, c.Limit);
    r.BeyondHours = cell(grid, row, c.BeyondHours);
    r.Company = cell(grid, row, c.Company);
    r.Stat = cell(grid, row, c.Stat);
    r.ER = cell(grid, row, c.ER);
    r.Holiday = cell(grid, row, c.Holiday);
    r.RowStatFlag = cell(grid, row, c.RowStatFlag);
    r.Routine = cell(grid, row, c.Routine);
    return r;
}

void writeExamRow(platform::ui::FlexGrid& grid, int row, const ExamGridColumns& c,
                  const ExamRowCells& r, RequestWindow window)
{
    set(grid, row, c.Price, r.Price);
    set(grid, row, c.Amount, r.Amount);
    set(grid, row, c.PortablePrice, r.PortablePrice);
    set(grid, row, c.Limit, r.Limit);
    set(grid, row, c.BeyondHours, r.BeyondHours);
    set(grid, row, c.Company, r.Company);
    set(grid, row, c.Stat, r.Stat);
    set(grid, row, c.ER, r.ER);
    set(grid, row, c.Holiday, r.Holiday);
    // Routine is written back only in the in-patient window, even when the layout has the column.
    if (window == RequestWindow::InPatient)
        set(grid, row, c.Routine, r.Routine);
}

RepriceOutcome repriceRows(platform::ui::FlexGrid& grid, const ExamGridColumns& columns,
                           const MarkUpSettings& settings, const MarkUpConditions& conditions,
                           RequestWindow window, int firstRow, int lastRow)
{
    RepriceOutcome total;
    // The range is clamped to the data rows: firstRow below 1 starts at 1, and lastRow past the
    // end stops at Rows - 1.
    const int last = std::min(lastRow, grid.Rows() - 1);
    for (int row = std::max(firstRow, 1); row <= last; ++row) {
        ExamRowCells cells = readExamRow(grid, row, columns);
        // Rows with a blank code are neither priced nor counted.
        if (cells.Code.trimmed().isEmpty())
            continue;
        // Each row's unknown mark-up operators are added up, so the caller can show one message
        // per occurrence.
        total.UnknownOperators += InitMarkUps(cells, settings, conditions, window).UnknownOperators;
        writeExamRow(grid, row, columns, cells, window);
    }
    return total;
}

namespace {

// A row's amount and the doctors' fees the total counts.
double rowTotal(const platform::ui::FlexGrid& grid, int row, const ExamGridColumns& c,
                const CountedFees& fees)
{
    // A fee is counted only when its switch is on and, under onlyWithDoctor, only when the doctor
    // cell names a doctor. For example, Amount 300 and ReaderFee 50 with reader "0" give 300.
    const auto fee = [&](bool counted, int doctor, int amount) {
        if (!counted)
            return 0.0;
        if (fees.onlyWithDoctor && !namesDoctor(cell(grid, row, doctor)))
            return 0.0;
        return cellNumber(cell(grid, row, amount));
    };
    // An absent fee column reads as empty text, which cellNumber turns into the value it gives for
    // an empty cell.
    return cellNumber(cell(grid, row, c.Amount)) + fee(fees.reader, c.Reader, c.ReaderFee) +
           fee(fees.pf, c.PF, c.PFFee);
}

} // namespace

RequestTotals ComputeTotals(const platform::ui::FlexGrid& grid, const ExamGridColumns& c,
                            const CountedFees& fees)
{
    RequestTotals t;
    for (int row = 1; row < grid.Rows(); ++row) {
        t.Total += rowTotal(grid, row, c, fees);
        // In layouts without the discount and net-amount columns, these sums read empty cells on
        // every row.
        t.Discount += cellNumber(cell(grid, row, c.Discount));
        t.NetAmount += cellNumber(cell(grid, row, c.NetAmount));
    }
    return t;
}

double ComputeEnteredRowsTotal(const platform::ui::FlexGrid& grid, const ExamGridColumns& c,
                               const CountedFees& fees)
{
    double t = 0;
    for (int row = 1; row < grid.Rows(); ++row) {
        // Stops at the first untrimmed-empty Code, so coded rows after a blank row are not
        // counted.
        if (cell(grid, row, c.Code).isEmpty())
            break;
        t += rowTotal(grid, row, c, fees);
    }
    return t;
}

bool IsExamSelected(const platform::ui::FlexGrid& grid, const ExamGridColumns& c, int row,
                    const QString& code, const QString& department)
{
    for (int r = 1; r < grid.Rows(); ++r) {
        if (r == row)
            continue;
        // Both cells are compared as exact, untrimmed text.
        if (grid.TextMatrix(r, c.Code) == code && grid.TextMatrix(r, c.Department) == department)
            return true;
    }
    return false;
}

bool gridWindowClosed(const platform::ui::FlexGrid& grid)
{
    const platform::ui::Form* window = grid.Parent();
    // A grid without a parent window is never counted as closed.
    return window && !window->isLoaded();
}

department::LookupResult enterRowRevenue(db::Connection& connection, platform::ui::FlexGrid& grid,
                                         const ExamGridColumns& c, const QString& code)
{
    department::clsRadioRevenueCode& revenue = department::RevenueCodeLookup();
    const department::LookupResult found =
        revenue.Validate(connection, code, department::currentRevenueCodeSearch());
    // A NoMatch or a cancelled pick list is passed back unchanged, and the grid is not touched.
    if (!found.found())
        return found;
    // The code found is kept in the Cancelled result even though nothing is written.
    if (gridWindowClosed(grid))
        return {department::LookupResult::Cancelled, {}, found.code};
    const int row = grid.Row();
    // The four cells are filled from the revenue look-up's current record, after it has been
    // validated.
    grid.setTextMatrix(row, c.Department, revenue.RevenueID());
    grid.setTextMatrix(row, c.Exam, revenue.Revenue());
    grid.setTextMatrix(row, c.Location, revenue.LocationID());
    grid.setTextMatrix(row, c.InventoryCode, revenue.InventoryCode());
    return found;
}

QString doctorCellName(const QString& lastName, const QString& firstName)
{
    return QStringLiteral("DR. ") + lastName + QStringLiteral(", ") + firstName;
}

bool SetRowReader(platform::ui::FlexGrid& grid, const ExamGridColumns& c, QString& code)
{
    // Both setters share setRowDoctor and differ only in which three columns they pass.
    return setRowDoctor(grid, {c.Reader, c.ReaderName, c.ReaderFee}, code);
}

bool SetRowPFDoctor(platform::ui::FlexGrid& grid, const ExamGridColumns& c, QString& code)
{
    return setRowDoctor(grid, {c.PF, c.PFName, c.PFFee}, code);
}

} // namespace pricing
