/*
 * Reads an exam's default film from the department's default-film table with a cached query bound
 * to the item and department IDs.
 */
#include "DefaultFilm.h"

#include <db/Connection.h>

namespace billing::assessment {

std::optional<DefaultFilm> readDefaultFilm(db::Connection& conn, const QString& itemId,
                                           const QString& departmentId)
{
    const db::Recordset film = conn.cached(DB_HERE, "SELECT RevenueID, FilmCode "
                                                    "FROM DEDUVUROZ..tbInvDefaultFilm "
                                                    "WHERE ItemID = ? AND DepartmentID = ?")
                                   .bindAll({itemId, departmentId})
                                   .query();
    // No matching row means the exam has no default film there; with several rows only the first
    // one read is returned.
    if (film.Eof())
        return std::nullopt;
    return DefaultFilm{film.text(u"RevenueID"), film.text(u"FilmCode")};
}

} // namespace billing::assessment
