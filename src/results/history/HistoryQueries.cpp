/*
 * Wraps the Deduvuroz procedures that the result-history windows read. The list calls return the
 * procedure's recordset untouched. The text calls reuse the same procedures with extra arguments,
 * a fixed "N" and a trimmed key. They pass the first row's Interpretation through
 * interpretationOf, which turns an empty recordset into no value.
 */
#include "HistoryQueries.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace results::history {

namespace {

// Only the first row is read, and db::fromStored turns its stored text back into display form.
std::optional<QString> interpretationOf(db::Recordset rows)
{
    if (rows.Eof())
        return std::nullopt;
    return db::fromStored(rows.text(u"Interpretation"));
}

} // namespace

db::Recordset resultHistory(db::Connection& conn, const QString& revenueId, const QString& hospNum,
                            const QString& draftVerified, const QString& requestNum)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ResultHistory"),
                     {revenueId, hospNum, draftVerified, requestNum});
}

std::optional<QString> resultHistoryText(db::Connection& conn, const QString& revenueId,
                                         const QString& hospNum, const QString& requestNum,
                                         const QString& version)
{
    // This is the same procedure as resultHistory, called with a fixed "N" and a fifth argument,
    // the version, so that it yields one version's text. The request number and version are
    // trimmed here, unlike in resultHistory.
    return interpretationOf(conn.call(
        hospital::Database::Deduvuroz, QStringLiteral("spRadio_ResultHistory"),
        {revenueId, hospNum, QStringLiteral("N"), requestNum.trimmed(), version.trimmed()}));
}

db::Recordset previousResults(db::Connection& conn, const QString& revenueId,
                              const QString& hospNum)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ListPreviousResults"),
                     {revenueId, hospNum});
}

std::optional<QString> previousResultText(db::Connection& conn, const QString& revenueId,
                                          const QString& hospNum, const QString& key)
{
    // The list's own procedure, given "N" and the trimmed key as third and fourth arguments,
    // returns the text of the single result.
    return interpretationOf(conn.call(hospital::Database::Deduvuroz,
                                      QStringLiteral("spRadio_ListPreviousResults"),
                                      {revenueId, hospNum, QStringLiteral("N"), key.trimmed()}));
}

db::Recordset resultFiles(db::Connection& conn, const QString& hospNum, const QString& revenueId,
                          const QString& radCode)
{
    // The hospital number comes first here, while the other procedures take revenueId first.
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ResultFile"),
                     {hospNum, revenueId, radCode});
}

} // namespace results::history
