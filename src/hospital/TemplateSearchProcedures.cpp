// Stand-in of the procedure that lists the interpretation templates that fit a request.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Statement.h>

namespace hospital::standin {

void registerTemplateSearchProcedures(db::Connection& conn)
{
    // (section, search text, exam code, radiologist code, patient sex 'M'/'F') -> Description,
    // Code, Normal of the section's templates whose description holds the search text,
    // for that exam (their own or one linked to them) or any, that radiologist or none, that sex
    // or both.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_ViewInterpretationByRAdio"), {5},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, "SELECT Description, Code, "
                                       "COALESCE(Normal, '0') AS Normal "
                                       "FROM DEDUVUROZ..tbRadInterpretations i "
                                       "WHERE RevenueID = ?1 AND COALESCE(Code, '') <> '' "
                                       "AND COALESCE(Description, '') LIKE '%' || ?2 || '%' "
                                       "AND (TRIM(COALESCE(ExamCode, '')) IN (?3, '') "
                                       "OR EXISTS (SELECT 1 "
                                       "FROM DEDUVUROZ..tbBuildInterpretExamCode l "
                                       "WHERE l.RevenueID = i.RevenueID "
                                       "AND l.InterpretCode = i.Code AND l.ItemID = ?3)) "
                                       "AND COALESCE(RadCode, '') IN (?4, '') "
                                       "AND COALESCE(Gender, 'N') IN ('N', ?5) "
                                       "ORDER BY Description, Code")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .bind(3, text(a, 2).trimmed())
                      .bind(4, text(a, 3).trimmed())
                      .bind(5, text(a, 4).trimmed())
                      .query();
              });
}

} // namespace hospital::standin
