/*
 * Turns the rows of a request window's exam grid into ChargeRow values and checks them before a
 * save: which rows are coded, which cannot post under their department, and which hold a quantity
 * or amount a request line cannot take. The checks return the first faulty row or a list of faulty
 * indices and leave the messages to the caller; unpostableRowsText is the exception, since it
 * builds the refusal text itself. ExamSuppliesGrid keeps a separate nine-column grid of each exam
 * row's default supplies. It appends each load below the rows used so far, and a cleared exam
 * row's supplies are blanked in place rather than removed.
 */
#include "ChargeRows.h"
#include "MarkUpAmounts.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/controls/FlexGrid.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Format.h>

#include <cmath>
#include <limits>

namespace pricing {

bool isDoctorDepartment(const QString& department)
{
    // An exact, case-sensitive match against these four codes, so untrimmed or lower-case text is
    // not a doctor department.
    for (const char* d : {"SN", "MD", "RD", "RS"}) {
        if (department == QLatin1String(d))
            return true;
    }
    return false;
}

bool isCodedRow(const ChargeRow& row)
{
    // A code cell of blanks alone counts as uncoded, so such a row is skipped by every check and
    // by posting.
    return !row.code.trimmed().isEmpty();
}

bool postsUnder(const ChargeRow& row, const QString& postingRevenue)
{
    // Any location, even from an exam's own department, makes the row postable; the department
    // comparison is exact text.
    return row.department == postingRevenue || isDoctorDepartment(row.department) ||
           !row.location.isEmpty();
}

QList<int> unpostableRows(const QList<ChargeRow>& rows, const PostingRevenueOf& postingRevenueOf)
{
    QList<int> unpostable;
    for (int i = 0; i < rows.size(); ++i) {
        const ChargeRow& row = rows.at(i);
        // Uncoded rows are never reported. Each coded row is tested against the posting revenue of
        // its own department.
        if (isCodedRow(row) && !postsUnder(row, postingRevenueOf(row.department)))
            unpostable << i;
    }
    return unpostable;
}

QString unpostableRowsText(const QList<ChargeRow>& rows, const QList<int>& unpostable,
                           const PostingRevenueOf& postingRevenueOf)
{
    QStringList names;
    QStringList departments;
    for (int i : unpostable) {
        const ChargeRow& row = rows.at(i);
        // For example, an unpostable row "Chest PA" of XR that posts under US adds "Chest PA (XR)"
        // here and US once below.
        names << row.description.trimmed() + QStringLiteral(" (") + row.department +
                     QLatin1Char(')');
        const QString posting = postingRevenueOf(row.department);
        // Departments are listed once each, in the order of their first unpostable row, while
        // every row is named.
        if (!departments.contains(posting))
            departments << posting;
    }
    return QStringLiteral("These lines cannot be posted under department ") +
           departments.join(QStringLiteral(", ")) + QStringLiteral(": ") +
           names.join(QStringLiteral(", ")) +
           QStringLiteral(". Only a department's own exams, doctors' fees and items issued from "
                          "stock are posted under it. Remove the lines or save them with their "
                          "own department current. Nothing was saved.");
}

bool quantityFits(const QString& cell)
{
    namespace rt = platform::runtime;
    const QString text = cell.trimmed();
    // Non-numeric text is refused before Val, so Val is never trusted to reject a malformed
    // quantity.
    if (!rt::IsNumeric(text))
        return false;
    const double q = rt::Val(text);
    // The range is that of a signed 32-bit value, and fractions and negatives pass: "3.5" and "-2"
    // fit, "3000000000" does not.
    return std::isfinite(q) && std::fabs(q) <= double(std::numeric_limits<qint32>::max());
}

QString moneyCellText(const QString& cell)
{
    namespace rt = platform::runtime;
    return formatAmount(rt::Val(cell));
}

QString requestStatFlag(const QString& requestType)
{
    // Only the exact text "Routine" gives "0"; an empty or any other type gives "1".
    return requestType == QLatin1String("Routine") ? QStringLiteral("0") : QStringLiteral("1");
}

QString requestTypeValue(const QString& requestType)
{
    // An empty type is saved as empty text, since only "Routine" is replaced.
    return requestType == QLatin1String("Routine") ? QStringLiteral("0") : requestType;
}

bool hasCodedRow(const QList<ChargeRow>& rows)
{
    for (const ChargeRow& row : rows) {
        if (isCodedRow(row))
            return true;
    }
    return false;
}

// Stops at the first fault, so later faulty rows are not reported until this one is fixed.
RowQuantityCheck checkRowQuantities(const QList<ChargeRow>& rows, bool zeroTested,
                                    bool quantityTested,
                                    const std::function<bool(const ChargeRow&)>& zeroAccepted)
{
    for (int i = 0; i < rows.size(); ++i) {
        const ChargeRow& row = rows.at(i);
        if (!isCodedRow(row))
            continue;
        // The quantity is checked on every coded row, whatever zeroTested says.
        if (!quantityFits(row.quantity))
            return {RowQuantityFault::BadQuantity, i};
        if (!zeroTested)
            continue;
        // The cell is passed through moneyCellText before Val, so a value that rounds to zero at
        // two decimals counts as zero.
        const double tested =
            platform::runtime::Val(moneyCellText(quantityTested ? row.quantity : row.amount));
        // Without a zeroAccepted function, every zero is refused.
        if (tested == 0 && !(zeroAccepted && zeroAccepted(row)))
            return {RowQuantityFault::ZeroQuantity, i};
    }
    return {};
}

bool namesDoctor(const QString& code)
{
    const QString trimmed = code.trimmed();
    // A trimmed "0" or a blank cell names no doctor; any other text does, checked or not.
    return !trimmed.isEmpty() && trimmed != QLatin1String("0");
}

QList<ChargeRow> readChargeRows(const platform::ui::FlexGrid& grid, const ExamGridColumns& c)
{
    QList<ChargeRow> rows;
    // Row 0 is the fixed header row, so rows start at 1, and blank rows are read too.
    for (int row = 1; row < grid.Rows(); ++row) {
        ChargeRow r;
        r.gridRow = row;
        r.department = grid.TextMatrix(row, c.Department);
        r.code = grid.TextMatrix(row, c.Code);
        r.description = grid.TextMatrix(row, c.Exam);
        r.quantity = grid.TextMatrix(row, c.Quantity);
        r.amount = grid.TextMatrix(row, c.Amount);
        r.classification = grid.TextMatrix(row, c.Classification);
        r.regularPrice = grid.TextMatrix(row, c.Regular);
        // The seven film counts are read from the consecutive columns that start at FirstFilm.
        for (int i = 0; i < 7; ++i)
            r.films << grid.TextMatrix(row, c.FirstFilm + i);
        r.location = grid.TextMatrix(row, c.Location);
        r.inventoryCode = grid.TextMatrix(row, c.InventoryCode);
        r.wardRequestNum = grid.TextMatrix(row, c.WardRequest);
        r.readerCode = grid.TextMatrix(row, c.Reader);
        r.readerFee = grid.TextMatrix(row, c.ReaderFee);
        r.pfCode = grid.TextMatrix(row, c.PF);
        r.pfFee = grid.TextMatrix(row, c.PFFee);
        r.requestType = grid.TextMatrix(row, c.Routine);
        rows << r;
    }
    return rows;
}

// Resets the use count and leaves a header row and one blank row, so rowsUsed is 0 while the grid
// has two rows.
void ExamSuppliesGrid::init(int examRowWidth)
{
    m_used = 0;
    m_grid.setCols(9);
    m_grid.setFixedCols(1);
    m_grid.setRows(2);
    m_grid.setFixedRows(1);
    const struct {
        const char* header;
        int width;
    } columns[] = {{"", 200},
                   {"Revenue ID", 1000},
                   {"Code", 1000},
                   {"Description", 3000},
                   {"Quantity", 1000},
                   {"Location", 0},
                   {"Inventory Code", 0},
                   {"Exam Code", 0},
                   {"Exam Row", examRowWidth}};
    for (int col = 0; col < 9; ++col) {
        m_grid.setTextMatrix(0, col, QString::fromLatin1(columns[col].header));
        m_grid.setTextMatrix(1, col, QString());
        m_grid.setColWidth(col, columns[col].width);
    }
}

void ExamSuppliesGrid::add(db::Connection& connection, const QString& examCode,
                           const QString& department, const QString& examRow)
{
    // The stored procedure is called with "0", then the department, then the exam code; an empty
    // result leaves the grid and m_used unchanged.
    db::Recordset rs =
        connection.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_SaveBuildSupplies"),
                        {QStringLiteral("0"), department, examCode});
    if (rs.Eof())
        return;
    // The row count includes the header row. For example, with m_used 2 and 3 records the grid
    // gets 6 rows, records go to rows 3 to 5, and m_used becomes 5.
    m_grid.setRows(m_used + rs.RecordCount() + 1);
    int row = m_used;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++row;
        m_grid.setTextMatrix(row, 1, rs.text(u"RevenueID"));
        m_grid.setTextMatrix(row, 2, rs.text(u"ItemID"));
        m_grid.setTextMatrix(row, 3, rs.text(u"Itemdesc"));
        m_grid.setTextMatrix(row, 4, rs.text(u"Quantity"));
        m_grid.setTextMatrix(row, 5, rs.text(u"Location"));
        m_grid.setTextMatrix(row, 6, rs.text(u"InventoryCode"));
        m_grid.setTextMatrix(row, 7, rs.text(u"ExamCode"));
        // Each supply is tagged with its exam row, which is how clear finds it later.
        m_grid.setTextMatrix(row, 8, examRow);
    }
    m_used = row;
}

void ExamSuppliesGrid::clear(const QString& examRow)
{
    // Every matching row is blanked, but m_used is not reduced, so the next add appends below the
    // blanked rows.
    for (int row = 1; row < m_grid.Rows(); ++row) {
        if (m_grid.TextMatrix(row, 8) != examRow)
            continue;
        // Column 0 is the fixed column and is left alone.
        for (int col = 1; col <= 8; ++col)
            m_grid.setTextMatrix(row, col, QString());
    }
}

QList<SupplyRow> ExamSuppliesGrid::rows() const
{
    QList<SupplyRow> out;
    // Returns every grid row after the header, including rows blanked by clear and the blank row
    // left by init.
    for (int row = 1; row < m_grid.Rows(); ++row) {
        SupplyRow s;
        s.revenueId = m_grid.TextMatrix(row, 1);
        s.code = m_grid.TextMatrix(row, 2);
        s.description = m_grid.TextMatrix(row, 3);
        s.quantity = m_grid.TextMatrix(row, 4);
        s.location = m_grid.TextMatrix(row, 5);
        s.inventoryCode = m_grid.TextMatrix(row, 6);
        s.examCode = m_grid.TextMatrix(row, 7);
        s.examRow = m_grid.TextMatrix(row, 8);
        out << s;
    }
    return out;
}

} // namespace pricing
