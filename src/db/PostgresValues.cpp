/*
 * Converts libpq text-format results into Recordsets and writes values in COPY's text format.
 * readResult reads each column's name and type number once, flags date and timestamp columns so
 * the Recordset can read their text as dates, then fills every row cell by cell through
 * appendValue, which picks the append call by type number. appendCopyValue writes one field: null,
 * integer, double, bytes, or escaped UTF-8 text.
 */
#include "PostgresValues.h"

namespace db::postgres {
namespace {

// Type numbers of the server's built-in types.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700
};

QByteArray decodeBytea(const char* text, int length)
{
    // A "\x" prefix marks hex output, so "\x4142" becomes "AB"; anything else is taken as the
    // escape format and handed to libpq.
    if (length >= 2 && text[0] == '\\' && text[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(text + 2, length - 2));
    size_t size = 0;
    // libpq allocates the unescaped buffer, so it is copied into the QByteArray before PQfreemem
    // releases it.
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(size));
    PQfreemem(raw);
    return out;
}

// Appends one cell as the server sent it: numbers as numbers, text and dates as their UTF-8
// text (the result reads a date column's text as a date when asked), bytes decoded.
void appendValue(Recordset& rs, const PGresult* res, int row, int column, Oid type)
{
    if (PQgetisnull(res, row, column)) {
        rs.appendNull();
        return;
    }
    const char* text = PQgetvalue(res, row, column);
    int length = PQgetlength(res, row, column);
    switch (type) {
    case kBool:
        // The server sends booleans as the text "t" or "f".
        rs.appendInteger(text[0] == 't' ? 1 : 0);
        return;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        rs.appendInteger(QByteArray::fromRawData(text, length).toLongLong());
        return;
    case kFloat4:
    case kFloat8:
    case kNumeric:
        // Numeric values become doubles, like float4 and float8.
        rs.appendReal(QByteArray::fromRawData(text, length).toDouble());
        return;
    case kTimestampTz:
        // The session runs in the server's zone; the offset suffix is dropped.
        for (int i = length - 1; i > 10; --i) {
            // The scan stops above index 10, so the hyphens inside the date part are never taken;
            // "YYYY-MM-DD hh:mm:ss+02" is cut at the '+', keeping 19 characters.
            if (text[i] == '+' || text[i] == '-') {
                length = i;
                break;
            }
        }
        rs.appendText(text, length);
        return;
    case kBytea: {
        const QByteArray bytes = decodeBytea(text, length);
        rs.appendBlob(bytes.constData(), bytes.size());
        return;
    }
    default:
        rs.appendText(text, length);
    }
}

} // namespace

Recordset readResult(const PGresult* res)
{
    const int columns = PQnfields(res);
    const int rows = PQntuples(res);
    QStringList names;
    std::vector<Oid> types(static_cast<size_t>(columns));
    std::vector<bool> dates(static_cast<size_t>(columns), false);
    for (int c = 0; c < columns; ++c) {
        names << QString::fromUtf8(PQfname(res, c));
        types[size_t(c)] = PQftype(res, c);
        dates[size_t(c)] = types[size_t(c)] == kDate || types[size_t(c)] == kTimestamp ||
                           types[size_t(c)] == kTimestampTz;
    }
    Recordset rs(names);
    rs.setDateColumns(dates);
    rs.reserveRows(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            appendValue(rs, res, r, c, types[size_t(c)]);
    }
    // Puts the cursor on the first row before the Recordset is returned.
    rs.MoveFirst();
    return rs;
}

void appendCopyValue(QByteArray& out, const QVariant& v)
{
    if (v.isNull()) {
        // \N is COPY's null marker.
        out += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
        out += QByteArray::number(v.toLongLong());
        return;
    case QMetaType::Double:
        // Seventeen significant digits let the server read back the same double.
        out += QByteArray::number(v.toDouble(), 'g', 17);
        return;
    case QMetaType::QByteArray:
        // The C++ literal yields \\x; COPY unescapes it to \x, the bytea hex prefix.
        out += "\\\\x";
        out += v.toByteArray().toHex();
        return;
    default:
        break;
    }
    // Backslash, tab, newline and carriage return are escaped because COPY text uses them as
    // escape, field separator and row ends.
    const QByteArray text = v.toString().toUtf8();
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

} // namespace db::postgres
