#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {

// A result read whole on the client, with a current-record cursor as the old client-side
// recordset had. Cells are kept as the database gave them (numbers, and text as its UTF-8
// bytes) in blocks small enough for the heap to reuse (one large array would be fresh memory
// from the system for every big result); a cell becomes a QString or QDateTime only when it is
// read. Copying a Recordset copies its cells but shares its text.
//
// Values are QVariant: null for Null, qlonglong, double, QString, QDateTime (DATETIME and DATE
// columns on both backends) or QByteArray (BLOB). Fields are found by name without regard to
// case, or by position from 0. Reading a field of a missing column throws NoSuchField; reading
// with no current record (Eof() or Bof()) throws NoCurrentRecord.
class Recordset {
public:
    Recordset() = default;
    explicit Recordset(QStringList columns);

    // Appends one row; the values are in column order (missing ones are Null).
    void addRow(QVariantList values);
    // Appends one row moved from `values`, which must hold exactly one value per column.
    void addRow(std::vector<QVariant>& values);
    void reserveRows(qsizetype rows);
    // Leaves out the rows from `rows` on (nothing when there are no more); the cursor goes to
    // the first row.
    void keepRows(int rows);
    // Replaces the column names (same count).
    void renameColumns(QStringList columns);
    // Marks the columns whose text cells hold dates in the stored form ("yyyy-MM-dd
    // HH:mm:ss[.zzz]"): they are read as QDateTime, but turned into one only when asked, because
    // making a QDateTime consults the time zone and a report reads 100,000 rows.
    void setDateColumns(std::vector<bool> dateColumns);
    const std::vector<bool>& dateColumns() const { return m_dateColumns; }

    // Building a result cell by cell, for the backends: the cells of a row in column order, one
    // append per column (a row is complete once it has one cell per column). `utf8` text is
    // copied.
    void appendNull();
    void appendInteger(qlonglong value);
    void appendReal(double value);
    void appendText(const char* utf8, qsizetype size);
    void appendBlob(const char* data, qsizetype size);
    void appendValue(QVariant value);
    // Appends the cell of `from` at (`row`, `column`) as it is stored there, without making a
    // QString or QVariant of it (text is copied as its bytes). A date kept as text is read as a
    // date only when this recordset marks its column as one.
    void appendCellOf(const Recordset& from, int row, int column);

    // Columns
    int fieldCount() const { return int(m_columns.size()); }
    const QStringList& columnNames() const { return m_columns; }
    QString columnName(int column) const;
    // Position of a column by name (case ignored), -1 when there is none.
    int columnIndex(QStringView name) const;

    // Cursor, as the old recordset: after a read the cursor is on the first row (Eof() when none).
    // (Named Eof/Bof because EOF is a macro of the C library.)
    bool Eof() const { return m_position >= rowCount(); }
    bool Bof() const { return m_position < 0 || rowCount() == 0; }
    void MoveNext();
    void MovePrevious();
    void MoveFirst() { m_position = 0; }
    void MoveLast() { m_position = rowCount() - 1; }
    int RecordCount() const { return rowCount(); }
    // 1-based position of the current record; -1 at BOF or EOF (old adPosBOF/EOF are both < 0).
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);

    // Fields of the current record. Null reads as "" from text(), 0 from number()/integer(), an
    // invalid date from dateTime(), an empty array from bytes().
    QVariant value(int column) const;
    QVariant value(QStringView name) const;
    QString text(int column) const;
    QString text(QStringView name) const;
    double number(int column) const;
    double number(QStringView name) const;
    qlonglong integer(int column) const;
    qlonglong integer(QStringView name) const;
    QDateTime dateTime(int column) const;
    QDateTime dateTime(QStringView name) const;
    QByteArray bytes(int column) const;
    QByteArray bytes(QStringView name) const;
    bool isNull(int column) const;
    bool isNull(QStringView name) const;

    // Any row, without the cursor (grids and reports that copy the whole result).
    int rowCount() const { return m_rowCount; }
    QVariant at(int row, int column) const;
    // What text() gives for that cell, without making a QDateTime of a date.
    QString textAt(int row, int column) const;
    bool isNullAt(int row, int column) const;

    // The conversions the accessors apply, for callers that hold a bare value.
    static QString toText(const QVariant& value);
    static double toNumber(const QVariant& value);
    static QDateTime toDateTime(const QVariant& value);

private:
    // One cell: a number, a place in the text chunks, or a position in m_values.
    enum class CellType : quint8 { Null, Integer, Real, Text, Blob, Value };
    struct Cell {
        union {
            qlonglong integer;
            double real;
            struct {
                quint32 chunk;
                quint32 offset;
            } text;
            quint64 value;
        };
        quint32 size;
        CellType type;
    };
    struct IndexEntry {
        size_t hash;
        int column;
    };

    const Cell& cellAt(int row, int column) const;
    Cell& newCell();
    void appendBytes(CellType type, const char* data, qsizetype size);
    QByteArrayView cellBytes(const Cell& cell) const;
    bool isDateColumn(int column) const
    {
        return size_t(column) < m_dateColumns.size() && m_dateColumns[size_t(column)];
    }
    // The cell as a value of the kinds the backends store, date text in its stored form.
    QVariant raw(int row, int column) const;
    int currentRow() const;
    int requireColumn(QStringView name) const;

    QStringList m_columns;
    mutable std::vector<IndexEntry> m_index; // by hash of the folded name, built on first use
    std::vector<std::vector<Cell>> m_cells;
    std::vector<QByteArray> m_text;
    std::vector<QVariant> m_values;
    qsizetype m_cellCount = 0;
    qsizetype m_rowFill = 0; // cells of the row being appended
    int m_rowCount = 0;
    std::vector<bool> m_dateColumns;
    int m_position = 0;
};

} // namespace db
