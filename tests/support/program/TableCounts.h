#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace shared::tests {

// Rows of `table` (DATABASE..object) that match `where` with the bound values.
int countRows(db::Connection& conn, const QString& table, const QString& where = {},
              const QVariantList& values = {});

} // namespace shared::tests
