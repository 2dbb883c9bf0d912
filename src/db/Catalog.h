#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {

// An object named by database and object name, both in their canonical spelling.
struct QualifiedName {
    QString database;
    QString object;
};

// The databases a statement may name (`DATABASE..object`, `DATABASE.dbo.object`) and the other
// names under which the same database or object is known. Look-ups ignore case. The layer knows
// no database of its own: whoever opens connections registers them (see Connection::setCatalog).
class Catalog {
public:
    // Adds a database under its canonical spelling (e.g. "SALES"); adding it again is harmless.
    void addDatabase(const QString& name);
    // Makes `alias` name the database `database` (which must be known).
    void addDatabaseAlias(const QString& alias, const QString& database);
    // Makes `aliasDatabase..alias` name `database..object`.
    void addObjectAlias(const QString& aliasDatabase, const QString& alias, const QString& database,
                        const QString& object);

    // The canonical spelling of a database name or alias, nullopt when unknown.
    std::optional<QString> database(QStringView name) const;
    // The object that `database..object` names after aliases; the database must be known.
    QualifiedName resolve(QStringView database, QStringView object) const;
    // Canonical names of all databases, in the order added.
    const QStringList& databases() const { return m_databases; }

    // The database of a procedure called without one (which must be known); empty until set.
    void setDefaultDatabase(const QString& database);
    const QString& defaultDatabase() const { return m_defaultDatabase; }

private:
    QStringList m_databases;
    QString m_defaultDatabase;
    QHash<QString, QString> m_databaseByName;      // lower-case name or alias -> canonical
    QHash<QString, QualifiedName> m_objectAliases; // "db\nobject" lower-case -> target
};

} // namespace db
