/*
 * Reads and writes the film master: it lists films, offers the next code, checks a code, checks
 * typed entries, inserts films, and updates a film together with its audit row. Insert and update
 * report by their row counts whether anything was written.
 */
#include "FilmMaster.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace films {
namespace {

// Only ASCII digits pass, and empty text fails, so a blank code is refused by filmEntryProblem and
// skipped by nextFilmCode.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

db::Recordset listFilms(db::Connection& conn, int gtype)
{
    // The CASE makes a null or any other Active value read "0".
    return conn
        .cached(DB_HERE, QStringLiteral("SELECT Code, Description, CASE WHEN Active = '1' "
                                        "THEN '1' ELSE '0' END AS Active "
                                        "FROM DEDUVUROZ..tbBuildFilms WHERE GType = ? "
                                        "ORDER BY Code"))
        .bind(1, gtype)
        .query();
}

QString nextFilmCode(db::Connection& conn, int gtype)
{
    // The longest codes first: among codes of digits, the longest is the highest.
    db::Recordset codes =
        conn.cached(DB_HERE, QStringLiteral("SELECT Code FROM DEDUVUROZ..tbBuildFilms "
                                            "WHERE GType = ? ORDER BY LENGTH(Code) DESC, "
                                            "Code DESC"))
            .bind(1, gtype)
            .query();
    // Codes are walked from the longest down, and the first code made only of digits is the one
    // incremented.
    for (; !codes.Eof(); codes.MoveNext()) {
        // Trimmed, so a code stored with blanks around it still counts as digits.
        QString code = codes.text(0).trimmed();
        if (!allDigits(code))
            continue;
        // One added to the decimal digits, carried from the right: no limit on their count.
        int i = int(code.size()) - 1;
        // Trailing nines become zeros and the carry moves left: "199" gives "200", and "99" runs
        // past the start and gets a leading "1", giving "100".
        while (i >= 0 && code[i] == u'9')
            code[i--] = u'0';
        if (i < 0)
            code.prepend(u'1');
        else
            code[i] = QChar(code[i].unicode() + 1);
        // Leading zeros are dropped, so a stored "007" gives "8".
        while (code.size() > 1 && code.startsWith(u'0'))
            code.remove(0, 1);
        return code;
    }
    // Reached when the group type has no rows or no code of digits.
    return QStringLiteral("1");
}

bool filmCodeExists(db::Connection& conn, int gtype, const QString& code)
{
    return !conn.cached(DB_HERE, QStringLiteral("SELECT 1 FROM DEDUVUROZ..tbBuildFilms "
                                                "WHERE GType = ? AND Code = ?"))
                .bindAll({gtype, code.trimmed()})
                .query()
                .Eof();
}

std::optional<QString> filmEntryProblem(const QString& code, const QString& description)
{
    if (!allDigits(code.trimmed()))
        return QString::fromLatin1(FilmCodeDigitsText);
    if (description.trimmed().isEmpty())
        return QString::fromLatin1(FilmDescriptionText);
    return std::nullopt;
}

bool addFilm(db::Connection& conn, int gtype, const QString& code, const QString& description,
             bool active, const QString& revenueId)
{
    // The check and the insert are one statement, with ?1 and ?2 reused in the NOT EXISTS clause;
    // one affected row means it was inserted, and zero means the code was already there.
    return conn.cached(DB_HERE,
                       QStringLiteral("INSERT INTO DEDUVUROZ..tbBuildFilms (GType, Code, "
                                      "Description, Active, revenue) SELECT ?1, ?2, ?3, ?4, ?5 "
                                      "WHERE NOT EXISTS (SELECT 1 FROM DEDUVUROZ..tbBuildFilms "
                                      "WHERE GType = ?1 AND Code = ?2)"))
               .bindAll({gtype, code.trimmed(), db::toStored(description.trimmed()),
                         active ? QStringLiteral("1") : QStringLiteral("0"), revenueId})
               .execute() == 1;
}

bool updateFilm(db::Connection& conn, int gtype, const QString& code, const QString& description,
                bool active, const QString& employee, const QString& module)
{
    // The update and the audit call run in one immediate transaction, so the change and its log
    // row are kept together.
    return db::withImmediateTransaction(conn, [&] {
        const qint64 changed =
            conn.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbBuildFilms "
                                                "SET Description = ?, Active = ? "
                                                "WHERE Code = ? AND GType = ?"))
                .bindAll({db::toStored(description.trimmed()),
                          active ? QStringLiteral("1") : QStringLiteral("0"), code.trimmed(),
                          gtype})
                .execute();
        // No film of that code matched, so no audit row is written.
        if (changed == 0)
            return false;
        // The audit row goes to the BuildFile database, not the DEDUVUROZ one that holds the
        // films.
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {employee, module, QStringLiteral("SAVE FILM")});
        return true;
    });
}

} // namespace films
