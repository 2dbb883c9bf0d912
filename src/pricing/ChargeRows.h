#pragma once

#include "ExamGrid.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}
namespace platform::ui {
class FlexGrid;
}

namespace pricing {

// The departments whose rows are doctors' fees.
bool isDoctorDepartment(const QString& department);

// One row of a request window's exam grid as a save reads it: the cells' texts as they stand.
struct ChargeRow {
    int gridRow = 0; // the row's number in the grid
    QString department, code, description, quantity, amount;
    QString classification;
    QString regularPrice;
    QStringList films;      // the seven film counts
    QString location;       // stock location of another department's item
    QString inventoryCode;  // its inventory code
    QString wardRequestNum; // the ward or scheduled request line it came from
    QString readerCode, readerFee, pfCode, pfFee;
    QString requestType; // "Routine", or another type such as "Stat"
};

// Whether a doctor cell names a doctor: "0" and an empty cell stand for none, and a fee is
// charged (and a total counts it) only to a doctor named.
bool namesDoctor(const QString& code);
// A row a save posts: one with a code.
bool isCodedRow(const ChargeRow& row);
// Whether a quantity cell holds a number a request line can keep: one within 32 bits.
bool quantityFits(const QString& cell);
// A money cell as a request line stores it, with two decimals.
QString moneyCellText(const QString& cell);
// The stat flag a request line is saved with: "0" for Routine, else "1".
QString requestStatFlag(const QString& requestType);
// The request type a line is saved with: "0" for Routine, else the type.
QString requestTypeValue(const QString& requestType);

// Whether any row has a code.
bool hasCodedRow(const QList<ChargeRow>& rows);

// The revenue ID of the department the rows of a revenue post under.
using PostingRevenueOf = std::function<QString(const QString& rowDepartment)>;
// Whether a save posting the coded `row` under the department `postingRevenue` writes it: as an
// exam of that department, as a doctor's fee, or as another revenue's item issued from a stock
// location. Any other row (another department's exam, an item kept at no location) would be
// written nowhere, so a save refuses it before writing anything.
bool postsUnder(const ChargeRow& row, const QString& postingRevenue);
// The coded rows (indices in `rows`) that do not post under their department, in grid order.
QList<int> unpostableRows(const QList<ChargeRow>& rows, const PostingRevenueOf& postingRevenueOf);
// The refusal naming the rows `unpostable` (indices in `rows`) and the departments they would
// post under; it ends "Nothing was saved.".
QString unpostableRowsText(const QList<ChargeRow>& rows, const QList<int>& unpostable,
                           const PostingRevenueOf& postingRevenueOf);

// The first coded row a save refuses for its quantity: BadQuantity when the quantity is no
// number a request line can hold; when `zeroTested`, ZeroQuantity when its tested cell (the
// quantity when `quantityTested`, else the amount) is zero and `zeroAccepted`, if given, does
// not accept the row.
enum class RowQuantityFault { None, BadQuantity, ZeroQuantity };
struct RowQuantityCheck {
    RowQuantityFault fault = RowQuantityFault::None;
    int row = -1; // index in the rows
};
RowQuantityCheck checkRowQuantities(const QList<ChargeRow>& rows, bool zeroTested,
                                    bool quantityTested,
                                    const std::function<bool(const ChargeRow&)>& zeroAccepted = {});

// One row of the supplies grid: a default supply of the exam on grid row `examRow`.
struct SupplyRow {
    QString revenueId, code, description, quantity, location, inventoryCode, examCode, examRow;
};

// Every row 1 to Rows - 1 of an exam grid laid out by `columns`.
QList<ChargeRow> readChargeRows(const platform::ui::FlexGrid& grid, const ExamGridColumns& columns);

// The supplies grid of a request window: nine columns (revenue, code, description, quantity,
// location, inventory code, exam code, exam row), one fixed row and column. The default supplies
// of each exam row are appended below the rows used so far; a row's supplies loaded again blank
// its earlier ones, which stay in the grid and are never posted.
class ExamSuppliesGrid {
public:
    explicit ExamSuppliesGrid(platform::ui::FlexGrid& grid) : m_grid(grid) {}

    // Lays the grid out empty (the exam-row column is `examRowWidth` twips wide).
    void init(int examRowWidth);
    // Appends the default supplies of `examCode` of `department` for exam row `examRow`
    // (Radio_SaveBuildSupplies '0'). Database errors go to the caller.
    void add(db::Connection& connection, const QString& examCode, const QString& department,
             const QString& examRow);
    // Blanks the supplies loaded for exam row `examRow`.
    void clear(const QString& examRow);
    // The rows filled so far.
    int rowsUsed() const { return m_used; }
    QList<SupplyRow> rows() const;

private:
    platform::ui::FlexGrid& m_grid;
    int m_used = 0;
};

} // namespace pricing
