#pragma once

#include <db/Recordset.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace patients {

// A patient list statement ready to run: the template's placeholders turned into parameters and
// the values that go with them.
struct PatientListStatement {
    QString sql;
    QList<QPair<QString, QVariant>> values;

    // Runs the statement with its values bound by name. Throws platform::Error.
    db::Recordset run(db::Connection& conn) const;
};

} // namespace patients
