/*
 * Reads interpretation templates for the result window. The two list readers feed the panel from
 * one TemplateSearch: the normal one filters in its own query and binds the fields untrimmed,
 * while the coded one passes trimmed fields to a stored procedure. templateText and templateRtf
 * fetch one template and make it editor rich text.
 */
#include "InterpretationTemplates.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <hospital/names/Databases.h>

#include <QRegularExpression>

namespace results::editor {

db::Recordset normalTemplates(db::Connection& conn, const TemplateSearch& search)
{
    // An empty search text gives '%%' and matches every description, since null descriptions
    // become ''. A null or empty RadCode, Gender 'N' or a null Gender matches any radiologist or
    // sex.
    return conn
        .cached(DB_HERE, "SELECT I.Description, Code, COALESCE(Interpretation, '') AS "
                         "Interpretation FROM DEDUVUROZ..tbRadInterpretations I "
                         "WHERE COALESCE(I.Description, '') LIKE '%' || ?1 || '%' "
                         "AND COALESCE(RadCode, '') IN (?2, '') "
                         "AND COALESCE(Gender, 'N') IN ('N', ?3) "
                         "AND COALESCE(Normal, '0') = '1' AND COALESCE(Code, '') <> '' "
                         "AND RevenueID = ?4 ORDER BY I.Description, Code")
        .bind(1, search.text)
        .bind(2, search.radiologist)
        .bind(3, search.sex)
        .bind(4, search.section)
        .query();
}

db::Recordset codedTemplates(db::Connection& conn, const TemplateSearch& search)
{
    // The procedure takes its arguments by position: section, text, exam, radiologist, sex.
    return conn.call(hospital::Database::Deduvuroz,
                     QStringLiteral("spRadio_ViewInterpretationByRAdio"),
                     {search.section.trimmed(), search.text.trimmed(), search.examCode.trimmed(),
                      search.radiologist.trimmed(), search.sex.trimmed()});
}

std::optional<QString> templateText(db::Connection& conn, const QString& code,
                                    const QString& section)
{
    db::Recordset row = conn.cached(DB_HERE, "SELECT Interpretation FROM "
                                             "DEDUVUROZ..tbRadInterpretations "
                                             "WHERE Code = ?1 AND RevenueID = ?2")
                            .bind(1, code)
                            .bind(2, section)
                            .query();
    // No row: nullopt. Several rows: the first one read.
    if (row.Eof())
        return std::nullopt;
    return row.text(u"Interpretation");
}

QString templateRtf(const QString& stored)
{
    // A backslash escaped by another is text; only an odd run of them starts a control word.
    static const QRegularExpression escape(
        QStringLiteral("(?<!\\\\)((?:\\\\\\\\)*)\\\\`([0-9a-fA-F]{2})"));
    QString rtf = stored;
    // Example: "\`b0" becomes "\'b0", and "\\\`b0" becomes "\\\'b0", but "\\`b0" stays as it is.
    rtf.replace(escape, QStringLiteral("\\1\\'\\2"));
    return rtf;
}

} // namespace results::editor
