/*
 * Maps database names and their aliases, ignoring case, to a canonical spelling, and maps object
 * aliases to qualified targets. addDatabase fills both the ordered list and the name map. The
 * alias methods and setDefaultDatabase look their targets up through database(), so those
 * databases must be added first; otherwise RIS_ASSERT returns without a change. resolve
 * canonicalises the database, then looks for an object alias, and falls back to the names as
 * given.
 */
#include "Catalog.h"

#include <platform/runtime/SoftAssert.h>

namespace db {

namespace {

QString aliasKey(QStringView database, QStringView object)
{
    // The newline keeps keys distinct: ("a","bc") gives "a\nbc" and ("ab","c") gives "ab\nc".
    return database.toString().toLower() + QLatin1Char('\n') + object.toString().toLower();
}

} // namespace

void Catalog::addDatabase(const QString& name)
{
    const QString key = name.toLower();
    // Duplicates are found by lower-case name, so adding "sales" after "SALES" keeps the first
    // spelling and its place in the list.
    if (m_databaseByName.contains(key))
        return;
    m_databases.append(name);
    m_databaseByName.insert(key, name);
}

void Catalog::addDatabaseAlias(const QString& alias, const QString& database)
{
    const auto target = this->database(database);
    RIS_ASSERT(target, return );
    // Inserting overwrites, so an alias can replace an existing entry, even a database's own name.
    m_databaseByName.insert(alias.toLower(), *target);
}

void Catalog::addObjectAlias(const QString& aliasDatabase, const QString& alias,
                             const QString& database, const QString& object)
{
    const auto from = this->database(aliasDatabase);
    const auto to = this->database(database);
    RIS_ASSERT(from && to, return );
    m_objectAliases.insert(aliasKey(*from, alias), QualifiedName{*to, object});
}

void Catalog::setDefaultDatabase(const QString& database)
{
    const auto known = this->database(database);
    RIS_ASSERT(known, return );
    m_defaultDatabase = *known;
}

std::optional<QString> Catalog::database(QStringView name) const
{
    const auto it = m_databaseByName.constFind(name.toString().toLower());
    if (it == m_databaseByName.constEnd())
        return std::nullopt;
    return *it;
}

QualifiedName Catalog::resolve(QStringView database, QStringView object) const
{
    // An unknown database passes through as given, and the alias lookup then uses that spelling
    // lower-cased.
    const QString db = this->database(database).value_or(database.toString());
    if (!m_objectAliases.isEmpty()) {
        const auto it = m_objectAliases.constFind(aliasKey(db, object));
        if (it != m_objectAliases.constEnd())
            return *it;
    }
    return QualifiedName{db, object.toString()};
}

} // namespace db
