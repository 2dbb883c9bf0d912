#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::report {

// Rows of named columns, as a query or a procedure returns them.
struct DataTable {
    QStringList columns;
    QList<QVariantList> rows;

    int columnIndex(const QString& name) const; // without regard to case; -1 when absent
};

// A named parameter of a query, bound by the data source, never pasted into the text.
using NamedValues = QList<QPair<QString, QVariant>>;

// Where the report engine gets its rows. The program implements it over its database
// connection; the engine knows nothing of the database behind it.
//
// The query text is the template's portable SQL, naming tables as DATABASE..object. When the
// caller set a database for the report (the table log-on), the engine has already rewritten
// every DATABASE..object of the text to that database and passes the database as well. The text
// names its parameters @Name; `values` holds each of them once (a missing value is a null).
// Failures are thrown as platform::Error.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual DataTable query(const QString& sql, const NamedValues& values,
                            const QString& database) = 0;
    virtual DataTable callProcedure(const QString& database, const QString& name,
                                    const QVariantList& arguments) = 0;
};

// Replaces the database part of every DATABASE..object name outside quoted texts:
// overrideDatabase("SELECT * FROM DEDUVUROZ..tbA", "PATIENT_DATA") names PATIENT_DATA..tbA.
// An empty database leaves the text as it is.
QString overrideDatabase(const QString& sql, const QString& database);

// Turns the @Name parameters of a text into ?1, ?2 ... in order of first use and returns the
// values in that order, for connections that bind by position. Throws platform::Error naming a
// parameter that `values` does not hold.
struct PositionalSql {
    QString sql;
    QVariantList values;
};
PositionalSql toPositional(const QString& sql, const NamedValues& values);

} // namespace platform::report
