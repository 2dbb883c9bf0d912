#pragma once

#include "MarkUpAmounts.h"

#include <department/CodeLookup.h>

#include <QString>

namespace db {
class Connection;
}
namespace platform::ui {
class FlexGrid;
}

namespace pricing {

// Where each role sits in a request window's exam grid (grdTable). Both grids use the same
// numbers except the mark-up working columns, which stand one further right in the out-patient
// grid, and the out-patient discount and net-amount columns (-1 in the in-patient grid).
struct ExamGridColumns {
    int Department = 1;
    int Code = 2;
    int Exam = 3;
    int Price = 4;
    int Quantity = 5;
    int Amount = 6;
    int Classification = 7;
    int Film = 8;
    int CanEdit = 9;
    int Regular = 10;
    int PortablePrice = 11;
    int FirstFilm = 12; // the counts of film sizes 1 to 7 stand in 12 to 18
    int FixedRate = 19;
    int Location = 20;
    int InventoryCode = 21;
    int Limit = 22;
    int BeyondHours = 23;
    int Company = 24;
    int Stat = 25;
    int ER = 26;
    int Holiday = 27;
    int RowStatFlag = 28;
    int WardRequest = 29; // the ward request line a loaded row came from
    int Reader = 34;
    int ReaderName = 35;
    int ReaderFee = 36;
    int PF = 37;
    int PFName = 38;
    int PFFee = 39;
    int Routine = 40;
    int Discount = -1;
    int NetAmount = -1;

    static constexpr ExamGridColumns InPatient() { return {}; }
    static constexpr ExamGridColumns OutPatient()
    {
        ExamGridColumns c;
        c.Limit = 23;
        c.BeyondHours = 24;
        c.Company = 25;
        c.Stat = 26;
        c.ER = 27;
        c.Holiday = 28;
        c.RowStatFlag = 29;
        c.WardRequest = 22;
        c.Discount = 41;
        c.NetAmount = 42;
        return c;
    }
    // The receivable charge entry's 34 columns: the out-patient places without the ward
    // request, the row's STAT, the doctors' fees of an exam, the discount and the net amount.
    static constexpr ExamGridColumns Receivable()
    {
        ExamGridColumns c = OutPatient();
        c.RowStatFlag = -1;
        c.WardRequest = -1;
        c.Reader = -1;
        c.ReaderName = -1;
        c.ReaderFee = -1;
        c.PF = -1;
        c.PFName = -1;
        c.PFFee = -1;
        c.Routine = -1;
        c.Discount = -1;
        c.NetAmount = -1;
        return c;
    }
    // The cash assessment's 29 columns: the exam's regular and portable prices, its class and
    // open-price flag before the stock location, the film button and counts, the mark-ups, then
    // the reader; no ward request, row STAT, PF, Routine, discount or net amount.
    static constexpr ExamGridColumns Assessment()
    {
        ExamGridColumns c;
        c.Regular = 7;
        c.PortablePrice = 8;
        c.Classification = 9;
        c.CanEdit = 10;
        c.Location = 11;
        c.Film = 12;
        c.FirstFilm = 13;
        c.FixedRate = -1;
        c.InventoryCode = -1;
        c.Limit = 20;
        c.BeyondHours = 21;
        c.Company = 22;
        c.Stat = 23;
        c.ER = 24;
        c.Holiday = 25;
        c.RowStatFlag = -1;
        c.WardRequest = -1;
        c.Reader = 26;
        c.ReaderName = 27;
        c.ReaderFee = 28;
        c.PF = -1;
        c.PFName = -1;
        c.PFFee = -1;
        c.Routine = -1;
        return c;
    }
};

ExamRowCells readExamRow(const platform::ui::FlexGrid& grid, int row,
                         const ExamGridColumns& columns);
// Writes the cells a re-pricing may change (Price, Amount, the portable price, the working
// columns and, in the in-patient grid, Routine).
void writeExamRow(platform::ui::FlexGrid& grid, int row, const ExamGridColumns& columns,
                  const ExamRowCells& cells, RequestWindow window);

// InitMarkUps over grid rows `firstRow` to `lastRow` (the in-patient window passes one row, the
// out-patient window 1 to Rows - 1). The window then recomputes its totals and shows
// MarkUpOperatorMessage UnknownOperators times.
RepriceOutcome repriceRows(platform::ui::FlexGrid& grid, const ExamGridColumns& columns,
                           const MarkUpSettings& settings, const MarkUpConditions& conditions,
                           RequestWindow window, int firstRow, int lastRow);

// The request's totals: the sum of Amount, ReaderFee and PFFee of every row, and of the
// out-patient discount and net-amount columns; cells read by their leading number.
struct RequestTotals {
    double Total = 0;
    double Discount = 0;
    double NetAmount = 0;
};
// Which doctors' fees of the rows a total counts. By default every fee cell counts; a window
// whose save charges a fee only with its doctor and its set-up's per-item switch counts no more
// than it charges.
struct CountedFees {
    bool reader = true;
    bool pf = true;
    bool onlyWithDoctor = false; // a fee without a doctor (empty or "0") counts nothing
};
// ComputeTotals (out-patient) and frmInPatient.ComputeTotal (Total only).
RequestTotals ComputeTotals(const platform::ui::FlexGrid& grid, const ExamGridColumns& columns,
                            const CountedFees& fees = {});
// ComputeEnteredRowsTotal: the total of the rows down to the first row without a Code.
double ComputeEnteredRowsTotal(const platform::ui::FlexGrid& grid, const ExamGridColumns& columns,
                               const CountedFees& fees = {});

// Whether another row than `row` holds `code` in the Code column and `department` in the
// Department column (IsExamSelected).
bool IsExamSelected(const platform::ui::FlexGrid& grid, const ExamGridColumns& columns, int row,
                    const QString& code, const QString& department);

// Whether the grid's window was closed while a look-up waited for the person (a pick list, a
// message), by a log-off or a press over the accessibility bus: the line kept from before the
// wait is gone, and touching the grid would load the window afresh. A look-up that waits asks it
// before it writes, and then writes nothing.
bool gridWindowClosed(const platform::ui::FlexGrid& grid);

// A department (revenue) code typed into the Department cell of the grid's current row, looked
// up among the current section's revenue codes (the pick list "Revenue Codes" when it is not one
// code). The revenue found is written into the row: its code, its name in the Exam cell, its
// stock location and its inventory code; a window closed during the pick list answers Cancelled.
// The window tells the user of NoMatch (department::RevenueCodeNotFoundText). Database errors go
// to the caller.
department::LookupResult enterRowRevenue(db::Connection& connection, platform::ui::FlexGrid& grid,
                                         const ExamGridColumns& columns, const QString& code);

// "DR. " + last name + ", " + first name: the Reader Name and PFName cells.
QString doctorCellName(const QString& lastName, const QString& firstName);

// SetRowReader and SetRowPFDoctor on the grid's current row: "0" clears the doctor's code, name
// and fee ("0", "", "0") at once; another code is validated through the radiologist look-up (an
// exact code, else the pick list "Doctors", else its own "Item does not exists." warning) and,
// when found, fills code and name and keeps the fee. False leaves the row unchanged (also when
// the grid's window closed during the look-up). Database errors go to the caller.
bool SetRowReader(platform::ui::FlexGrid& grid, const ExamGridColumns& columns, QString& code);
bool SetRowPFDoctor(platform::ui::FlexGrid& grid, const ExamGridColumns& columns, QString& code);

} // namespace pricing
