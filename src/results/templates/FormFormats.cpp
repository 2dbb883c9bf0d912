/*
 * Reads and writes exam form formats through stored procedures in the Deduvuroz database and
 * through its tbRadioFormFormats table. Listing and searching call procedures with positional
 * arguments. The existence checks and the update run cached statements with bound values. Free
 * text passes through db::toStored on the way in and db::fromStored on the way out. Calls that
 * change data answer whether any row was affected.
 */
#include "FormFormats.h"

#include "TemplateSupport.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace results::templates {

using detail::rowsAffected;

db::Recordset listFormFormats(db::Connection& conn, const QString& revenueId, const QString& code)
{
    // Same procedure as searchFormFormats, but with the code as given and a third argument "0";
    // the search sends its text through toStored and no third argument.
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearchFormFormats"),
                     {revenueId, code, QStringLiteral("0")});
}

db::Recordset searchFormFormats(db::Connection& conn, const QString& revenueId,
                                const QString& search)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearchFormFormats"),
                     {revenueId, db::toStored(search)});
}

db::Recordset searchFilms(db::Connection& conn, const QString& revenueForm, const QString& search)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearchFilms"),
                     {revenueForm, db::toStored(search)});
}

bool FormatExists(db::Connection& conn, const QString& code)
{
    // Not at end of file means a row was found: true when any row has this FormType, whatever its
    // department or Active flag.
    return !conn.cached(DB_HERE,
                        "SELECT FormType FROM DEDUVUROZ..tbRadioFormFormats WHERE FormType = ?")
                .bind(1, code)
                .query()
                .Eof();
}

bool isDepartmentFormat(db::Connection& conn, const QString& revenueId, const QString& code)
{
    // Unlike FormatExists, the code is trimmed and only active rows of this department count.
    return !conn.cached(DB_HERE, "SELECT FormType FROM DEDUVUROZ..tbRadioFormFormats "
                                 "WHERE FormType = ? AND DepartmentID = ? AND Active = '1'")
                .bind(1, code.trimmed())
                .bind(2, revenueId)
                .query()
                .Eof();
}

bool addFormFormat(db::Connection& conn, const QString& code, const QString& description,
                   const QString& revenueId, bool active)
{
    // True only when rowsAffected reports more than zero rows for the procedure's result; the
    // description goes through toStored, the code and department as given.
    return rowsAffected(conn.call(hospital::Database::Deduvuroz,
                                  QStringLiteral("spRadio_BuildExamFormat"),
                                  {code, db::toStored(description), revenueId,
                                   active ? QStringLiteral("1") : QStringLiteral("0")})) > 0;
}

bool updateFormFormat(db::Connection& conn, const QString& code, const QString& description,
                      bool active)
{
    // Matched by the trimmed code alone, so a row's DepartmentID is left as it is; false when no
    // row has that code.
    return conn.cached(DB_HERE, "UPDATE DEDUVUROZ..tbRadioFormFormats SET FormDescription = ?, "
                                "Active = ? WHERE FormType = ?")
               .bind(1, db::toStored(description.trimmed()))
               .bind(2, active ? QStringLiteral("1") : QStringLiteral("0"))
               .bind(3, code.trimmed())
               .execute() > 0;
}

std::optional<ExamFormat> readExamFormat(db::Connection& conn, const QString& examCode,
                                         const QString& revenueId)
{
    const db::Recordset rs = conn.call(hospital::Database::Deduvuroz,
                                       QStringLiteral("SpUltra_FormType"), {examCode, revenueId});
    // An empty result gives nullopt; only the first row is read.
    if (rs.Eof())
        return std::nullopt;
    // The code column is taken as stored; the description goes back through fromStored.
    return ExamFormat{rs.text(u"FORMTYPE"), db::fromStored(rs.text(u"FormDescription"))};
}

bool saveExamFormat(db::Connection& conn, const QString& revenueId, const QString& examCode,
                    const QString& formatCode)
{
    // True only when rowsAffected reports more than zero; the three values go to the procedure
    // unchanged.
    return rowsAffected(conn.call(hospital::Database::Deduvuroz,
                                  QStringLiteral("spRadio_SaveExamFormFormats"),
                                  {revenueId, examCode, formatCode})) > 0;
}

} // namespace results::templates
