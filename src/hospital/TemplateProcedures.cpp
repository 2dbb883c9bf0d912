// Stand-ins of the procedures of the coded interpretation templates: their list and search, the
// code check, insert, update and delete, and the measurement table kept beside a template.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Statement.h>

namespace hospital::standin {

namespace {

// The one-row answer of a write: how many rows it changed.
db::Recordset rowsChanged(qint64 count)
{
    db::Recordset out(QStringList{QStringLiteral("RowsAffected")});
    out.addRow(QVariantList{count});
    return out;
}

// A template's values as insert and update bind them (?1 to ?9): department, code, description,
// section, body, normal flag, exam code, then the radiologist and gender from `radCode` on.
QVariantList templateValues(const QVariantList& a, int radCode)
{
    return {text(a, 0).trimmed(), text(a, 1), text(a, 2),       text(a, 3),          text(a, 4),
            text(a, 5),           text(a, 6), text(a, radCode), text(a, radCode + 1)};
}

} // namespace

void registerTemplateProcedures(db::Connection& conn)
{

    // (RevenueID, search text, '', doctor code) -> Code, Description, Section of the department's
    // templates whose code or description holds the text; a doctor sees the templates of no
    // radiologist in particular and his own, anyone else every template.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_ViewInterpretation"), {4},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, "SELECT i.Code, i.Description, s.RadioSection AS Section "
                                       "FROM DEDUVUROZ..tbRadInterpretations i "
                                       "LEFT JOIN DEDUVUROZ..tbRadioSection s "
                                       "ON s.RadioSectionID = i.SectionID "
                                       "WHERE i.RevenueID = ?1 "
                                       "AND (i.Description LIKE '%' || ?2 || '%' "
                                       "OR i.Code LIKE '%' || ?2 || '%') "
                                       "AND (?3 = '' OR COALESCE(i.RadCode, '') IN ('', ?3)) "
                                       "ORDER BY i.Code")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1))
                      .bind(3, text(a, 3).trimmed())
                      .query();
              });

    // (RevenueID, code) -> a row when the department has a template of that code.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_CheckExistInterpretation"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, "SELECT Code FROM DEDUVUROZ..tbRadInterpretations "
                                       "WHERE RevenueID = ? AND Code = ?")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1))
                      .query();
              });

    // (RevenueID, Code, Description, SectionID, body, Normal, ExamCode, RadCode, Gender) ->
    // RowsAffected: 1 when the template was added, 0 when the department already has the code
    // (the template of that code is left as it is).
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_InsertInterpret"), {9},
        [](db::Connection& c, const QVariantList& a) {
            return rowsChanged(
                c.cached(DB_HERE,
                         "INSERT INTO DEDUVUROZ..tbRadInterpretations "
                         "(RevenueID, Code, Description, SectionID, Interpretation, Normal, "
                         "ExamCode, RadCode, Gender) "
                         "SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9 WHERE NOT EXISTS "
                         "(SELECT 1 FROM DEDUVUROZ..tbRadInterpretations "
                         "WHERE RevenueID = ?1 AND Code = ?2)")
                    .bindAll(templateValues(a, 7))
                    .execute());
        });

    // (RevenueID, Code, Description, SectionID, body, Normal, ExamCode, ExamCode, RadCode,
    // Gender) -> RowsAffected: 0 when the department has no template of that code (nothing is
    // added) or the template already holds these values.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_UpdateInterpret"), {10},
        [](db::Connection& c, const QVariantList& a) {
            return rowsChanged(
                c.cached(DB_HERE,
                         "UPDATE DEDUVUROZ..tbRadInterpretations SET Description = ?3, "
                         "SectionID = ?4, Interpretation = ?5, Normal = ?6, ExamCode = ?7, "
                         "RadCode = ?8, Gender = ?9 "
                         "WHERE RevenueID = ?1 AND Code = ?2 AND NOT ("
                         "COALESCE(Description, '') = ?3 AND COALESCE(SectionID, '') = ?4 "
                         "AND COALESCE(Interpretation, '') = ?5 AND COALESCE(Normal, '') = ?6 "
                         "AND TRIM(COALESCE(ExamCode, '')) = ?7 AND COALESCE(RadCode, '') = ?8 "
                         "AND COALESCE(Gender, '') = ?9)")
                    .bindAll(templateValues(a, 8))
                    .execute());
        });

    // (RevenueID, code) -> RowsAffected: the template row removed (0 or 1), with its exam links
    // and measurement table.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_DeleteInterpret"), {2},
        [](db::Connection& c, const QVariantList& a) {
            const QString revenue = text(a, 0).trimmed();
            const QString code = text(a, 1).trimmed();
            c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbBuildInterpretExamCode "
                              "WHERE RevenueID = ? AND InterpretCode = ?")
                .bind(1, revenue)
                .bind(2, code)
                .execute();
            c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadInterpretationTable "
                              "WHERE RevenueID = ? AND InterpretCode = ?")
                .bind(1, revenue)
                .bind(2, code)
                .execute();
            return rowsChanged(c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadInterpretations "
                                                 "WHERE RevenueID = ? AND Code = ?")
                                   .bind(1, revenue)
                                   .bind(2, code)
                                   .execute());
        });

    // Read ('1', code, RevenueID) -> the stored table: InterpretCode, RevenueID, FieldName1 to
    // FieldName13, two spare columns, then the 28 cells (columns 17 to 44).
    // Save ('0', code, RevenueID, 13 labels, 28 cells) -> RowsAffected.
    add(conn, Database::Deduvuroz, QStringLiteral("Radio_InterpretationTable"), {3, 44},
        [](db::Connection& c, const QVariantList& a) {
            const QString mode = text(a, 0);
            QStringList labels, cells;
            for (int i = 1; i <= 13; ++i)
                labels << QStringLiteral("FieldName%1").arg(i);
            for (int i = 1; i <= 28; ++i)
                cells << QStringLiteral("Cell%1").arg(i);
            if (mode == QLatin1String("1")) {
                return c
                    .cached(DB_HERE,
                            QStringLiteral("SELECT InterpretCode, RevenueID, %1, "
                                           "CAST(NULL AS TEXT) AS Spare1, CAST(NULL AS TEXT) AS "
                                           "Spare2, %2 FROM DEDUVUROZ..tbRadInterpretationTable "
                                           "WHERE InterpretCode = ? AND RevenueID = ?")
                                .arg(labels.join(u", "), cells.join(u", ")))
                    .bind(1, text(a, 1))
                    .bind(2, text(a, 2).trimmed())
                    .query();
            }
            if (mode != QLatin1String("0") || a.size() != 44)
                unknownMode(QStringLiteral("Radio_InterpretationTable"), mode);
            QStringList columns =
                QStringList{QStringLiteral("InterpretCode"), QStringLiteral("RevenueID")} + labels +
                cells;
            QStringList marks;
            QVariantList values{text(a, 1), text(a, 2).trimmed()};
            for (int i = 3; i < 44; ++i)
                values << text(a, i);
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadInterpretationTable "
                              "WHERE InterpretCode = ? AND RevenueID = ?")
                .bind(1, values.at(0))
                .bind(2, values.at(1))
                .execute();
            db::Statement& insert =
                c.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbRadInterpretationTable "
                                                 "(%1) VALUES (%2)")
                                      .arg(columns.join(u", "), marks.join(u", ")));
            for (int i = 0; i < values.size(); ++i)
                insert.bind(i + 1, values.at(i));
            return rowsChanged(insert.execute());
        });
}

} // namespace hospital::standin
