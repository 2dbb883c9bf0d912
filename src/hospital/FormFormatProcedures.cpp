// Stand-ins of the procedures of the result form formats: their list, their making, the format
// given to an exam and read back, and the film list of the same picker.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Statement.h>

namespace hospital::standin {

void registerFormFormatProcedures(db::Connection& conn)
{

    // (RevenueID, code text[, '0']) -> DepartmentID, FormType, FormDescription, a narrow empty
    // column, Active (1 or 0) of the department's formats whose code starts with the text. The
    // pick list (two arguments) offers active formats only; the format list ('0') every one.
    const auto searchFormats = [](db::Connection& c, const QVariantList& a) {
        return c
            .cached(DB_HERE, "SELECT DepartmentID, FormType, FormDescription, '' AS Mark, "
                             "CASE WHEN Active = '1' THEN 1 ELSE 0 END AS Active "
                             "FROM DEDUVUROZ..tbRadioFormFormats WHERE DepartmentID = ?1 "
                             "AND (FormType LIKE ?2 || '%' OR FormDescription LIKE ?2 || '%') "
                             "AND (?3 = '0' OR Active = '1') ORDER BY FormType")
            .bind(1, text(a, 0).trimmed())
            .bind(2, text(a, 1).trimmed())
            .bind(3, a.size() > 2 ? text(a, 2) : QString())
            .query();
    };
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchFormFormats"), {2, 3},
              searchFormats);

    // (code, description, RevenueID, active '1'/'0') -> RowsAffected: 0 when the code is taken
    // (in any department); the format of that code is left as it is.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_BuildExamFormat"), {4},
        [](db::Connection& c, const QVariantList& a) {
            db::Recordset out(QStringList{QStringLiteral("RowsAffected")});
            out.addRow({c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadioFormFormats "
                                          "(FormType, FormDescription, Active, DepartmentID) "
                                          "SELECT ?1, ?2, ?4, ?3 WHERE NOT EXISTS (SELECT 1 "
                                          "FROM DEDUVUROZ..tbRadioFormFormats WHERE FormType = ?1)")
                            .bind(1, text(a, 0).trimmed())
                            .bind(2, text(a, 1))
                            .bind(3, text(a, 2).trimmed())
                            .bind(4, text(a, 3).trimmed())
                            .execute()});
            return out;
        });

    // (RevenueID, exam code, format code) -> RowsAffected: the exam's result code set.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveExamFormFormats"), {3},
        [](db::Connection& c, const QVariantList& a) {
            db::Recordset out(QStringList{QStringLiteral("RowsAffected")});
            out.addRow({c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbBillExamListing SET FORMTYPE = ? "
                                          "WHERE RevenueID = ? AND ItemID = ?")
                            .bind(1, text(a, 2).trimmed())
                            .bind(2, text(a, 0).trimmed())
                            .bind(3, text(a, 1).trimmed())
                            .execute()});
            return out;
        });

    // (exam code, RevenueID) -> FORMTYPE, FormDescription of an exam that has a format.
    addReader(conn, Database::Deduvuroz, QStringLiteral("SpUltra_FormType"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(
                          DB_HERE,
                          "SELECT e.FORMTYPE, f.FormDescription "
                          "FROM DEDUVUROZ..tbBillExamListing e "
                          "LEFT JOIN DEDUVUROZ..tbRadioFormFormats f ON f.FormType = e.FORMTYPE "
                          "WHERE e.ItemID = ? AND e.RevenueID = ? "
                          "AND COALESCE(e.FORMTYPE, '') <> ''")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });

    // (department form code, search text) -> GType, Code, Description of the section's active
    // films whose code or description starts with the text.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchFilms"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(
                          DB_HERE,
                          "SELECT f.GType, f.Code, f.Description FROM DEDUVUROZ..tbBuildFilms f "
                          "WHERE f.GType IN (SELECT Gtype FROM DEDUVUROZ..tbDeduvurozRevenues "
                          "WHERE Form = ?1) AND COALESCE(f.Active, '1') = '1' "
                          "AND (f.Code LIKE ?2 || '%' OR f.Description LIKE ?2 || '%') "
                          "ORDER BY f.Code")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });
}

} // namespace hospital::standin
