#pragma once

#include "Recordset.h"

#include <QByteArray>
#include <QVariant>

#include <libpq-fe.h>

#include <vector>

// How values go to the server and come back from it (PostgresBackend's alone).
namespace db::postgres {

// A result the server sent, read into a Recordset: numbers as numbers, text and dates as their
// UTF-8 text (the result reads a date column's text as a date when asked), bytes decoded.
Recordset readResult(const PGresult* res);

// The bound values as libpq takes them.
struct Params {
    std::vector<QByteArray> buffers;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit Params(const std::vector<QVariant>& bound)
        : buffers(bound.size()), values(bound.size(), nullptr), lengths(bound.size(), 0),
          formats(bound.size(), 0)
    {
        for (size_t i = 0; i < bound.size(); ++i) {
            const QVariant& v = bound[i];
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::QByteArray) {
                buffers[i] = v.toByteArray();
                formats[i] = 1; // raw bytes, as bytea's binary form is
            } else if (v.typeId() == QMetaType::Double) {
                buffers[i] = QByteArray::number(v.toDouble(), 'g', 17);
            } else {
                buffers[i] = v.toString().toUtf8();
            }
            values[i] = buffers[i].constData();
            lengths[i] = int(buffers[i].size());
        }
    }
    int count() const { return int(values.size()); }
};

// One value in COPY's text form: \N for Null; a backslash, tab, line feed or carriage return
// escaped; bytes as bytea's hexadecimal form.
void appendCopyValue(QByteArray& out, const QVariant& v);

} // namespace db::postgres
