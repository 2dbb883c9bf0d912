// What the pricing asks of a patient's visit (HMO class, special HMO, emergency visit, earlier
// charges), the special HMO rates, and the revenue codes a department may charge.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {
namespace {

// One value of the admission or, failing that, the out-patient visit `visit`; Null for neither.
QVariant visitValue(db::Connection& c, db::CallSite site, const QString& column,
                    const QString& visit)
{
    db::Recordset rs = c.cached(site, QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbPatient "
                                                     "WHERE IDNum = :id UNION ALL "
                                                     "SELECT %1 FROM PATIENT_DATA..tbOutPatient "
                                                     "WHERE IDNum = :id")
                                          .arg(column))
                           .bind(u"id", visit.trimmed())
                           .query();
    return rs.Eof() ? QVariant() : rs.value(0);
}

// The PostgreSQL body of a function that answers one value of the visit: `admission` over an
// admission P with its room R, else `outPatient` over an out-patient visit O, else `none`.
QString visitFunctionDefinition(const QString& name, const QString& admission,
                                const QString& outPatient, const QString& none)
{
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION DEDUVUROZ..%1(visit TEXT NOCASE) RETURNS text\n"
               "LANGUAGE sql STABLE\n"
               "BEGIN ATOMIC\n"
               "    SELECT COALESCE((SELECT v FROM (\n"
               "        SELECT 1 AS o, CAST(%2 AS TEXT) AS v FROM PATIENT_DATA..tbPatient P\n"
               "         LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID\n"
               "         WHERE P.IDNum = TRIM(visit)\n"
               "        UNION ALL\n"
               "        SELECT 2 AS o, CAST(%3 AS TEXT) AS v FROM PATIENT_DATA..tbOutPatient O\n"
               "         WHERE O.IDNum = TRIM(visit)) x ORDER BY o LIMIT 1), %4);\n"
               "END")
        .arg(name, admission, outPatient, none);
}

// The revenue codes department `revenueId` may charge: active codes open to its section (to
// every section with `allSections`), its own code always.
QString chargeableRevenues(bool allSections)
{
    const QString sectionOpen =
        allSections
            ? QStringLiteral("(C.risactive = '1' OR C.XRActive = 'Y' OR C.CTActive = 'Y' OR "
                             "C.USActive = 'Y' OR C.MRIActive = 'Y' OR C.MAMMOActive = 'Y' OR "
                             "C.OBActive = 'Y' OR C.NUCActive = 'Y')")
            : QStringLiteral(
                  "(CASE D.Form WHEN 'XRAY' THEN C.XRActive WHEN 'CTSCAN' THEN C.CTActive "
                  "WHEN 'ULTRA' THEN C.USActive WHEN 'MRI' THEN C.MRIActive "
                  "WHEN 'MAMMO' THEN C.MAMMOActive WHEN 'OBULTRA' THEN C.OBActive "
                  "WHEN 'NUCLEAR' THEN C.NUCActive END = 'Y' OR C.risactive = '1')");
    return QStringLiteral("FROM BUILD_FILE..tbCoRevenueCode C "
                          "LEFT JOIN DEDUVUROZ..tbDeduvurozRevenues D ON D.RevenueID = :dept "
                          "WHERE COALESCE(C.RecordStatus, 'A') = 'A' AND (C.RevenueID = :dept "
                          "OR ") +
           sectionOpen + QStringLiteral(")");
}

// (department, mode, criteria[, employee]): mode '1' the code's record, '2' the count of codes
// and names that begin with the criteria, '0' the pick list of those (code second).
db::Recordset searchRevenueCodes(db::Connection& c, const QVariantList& a, bool allSections)
{
    const QString mode = text(a, 1).trimmed();
    const QString from = chargeableRevenues(allSections);
    const QString begins =
        QStringLiteral(" AND (C.RevenueID LIKE :crit || '%' OR C.ItemName LIKE :crit || '%')");
    QString sql;
    if (mode == QLatin1String("1"))
        sql = QStringLiteral("SELECT C.RevenueID, C.ItemName AS Revenue, C.WithItems, "
                             "C.AccountCode, C.GroupCode, C.SearchInventory, C.LocationID, "
                             "C.CashCommunication, C.InvCode ") +
              from + QStringLiteral(" AND C.RevenueID = :crit ORDER BY C.RevenueID");
    else if (mode == QLatin1String("2"))
        sql = QStringLiteral("SELECT COUNT(*) AS RecCount ") + from + begins;
    else if (mode == QLatin1String("0"))
        sql = QStringLiteral("SELECT C.ItemName AS Revenue, C.RevenueID AS Code ") + from + begins +
              QStringLiteral(" ORDER BY C.ItemName, C.RevenueID");
    else
        unknownMode(allSections ? QStringLiteral("spRadio_SearchRevenueCodes_AllSecs")
                                : QStringLiteral("spRadio_SearchRevenueCodes"),
                    mode);
    return c.prepare(sql)
        .bind(u"dept", text(a, 0).trimmed())
        .bind(u"crit", text(a, 2).trimmed())
        .query();
}

} // namespace

void registerRateProcedures(db::Connection& conn)
{
    // (visit number) -> Class: "P" for an HMO patient; no row for an unknown visit.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Deduvuroz_CheckIfHMO"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT HMOClass AS Class "
                                                      "FROM PATIENT_DATA..tbPatient "
                                                      "WHERE IDNum = :id UNION ALL "
                                                      "SELECT HMOClass AS Class "
                                                      "FROM PATIENT_DATA..tbOutPatient "
                                                      "WHERE IDNum = :id"))
                      .bind(u"id", text(a, 0).trimmed())
                      .query();
              });

    // fn_Radio_CheckIfSpecialHMO(visit) -> the visit's special HMO code, '' for none.
    conn.registerFunction(
        db::ScalarFunction{Database::Deduvuroz, QStringLiteral("fn_Radio_CheckIfSpecialHMO"), 1,
                           [](db::Connection& c, const QVariantList& a) -> QVariant {
                               return db::Recordset::toText(visitValue(
                                   c, DB_HERE, QStringLiteral("SpecialHMO"), text(a, 0)));
                           },
                           visitFunctionDefinition(QStringLiteral("fn_Radio_CheckIfSpecialHMO"),
                                                   QStringLiteral("COALESCE(P.SpecialHMO, '')"),
                                                   QStringLiteral("COALESCE(O.SpecialHMO, '')"),
                                                   QStringLiteral("''"))});

    // fn_GetBusinessClass(visit) -> the patient's business class ("AA" and others), '' for none.
    conn.registerFunction(db::ScalarFunction{
        Database::Deduvuroz, QStringLiteral("fn_GetBusinessClass"), 1,
        [](db::Connection& c, const QVariantList& a) -> QVariant {
            return db::Recordset::toText(
                visitValue(c, DB_HERE, QStringLiteral("BusinessClass"), text(a, 0)));
        },
        visitFunctionDefinition(
            QStringLiteral("fn_GetBusinessClass"), QStringLiteral("COALESCE(P.BusinessClass, '')"),
            QStringLiteral("COALESCE(O.BusinessClass, '')"), QStringLiteral("''"))});

    // fn_LabCanCancelBilled(visit) -> 'Y' while the visit's charges may still be cancelled:
    // neither billed nor discharged; 'N' once it is. A number that is no visit (a walk-in's) gives
    // 'Y'.
    conn.registerFunction(db::ScalarFunction{
        Database::Deduvuroz, QStringLiteral("fn_LabCanCancelBilled"), 1,
        [](db::Connection& c, const QVariantList& a) -> QVariant {
            db::Recordset rs =
                c.cached(DB_HERE,
                         QStringLiteral("SELECT CASE WHEN BillingDate IS NULL AND DcrDate IS NULL "
                                        "THEN 'Y' ELSE 'N' END FROM PATIENT_DATA..tbPatient "
                                        "WHERE IDNum = :id UNION ALL "
                                        "SELECT CASE WHEN BillingDate IS NULL AND DcrDate IS NULL "
                                        "THEN 'Y' ELSE 'N' END FROM PATIENT_DATA..tbOutPatient "
                                        "WHERE IDNum = :id"))
                    .bind(u"id", text(a, 0).trimmed())
                    .query();
            return rs.Eof() ? QStringLiteral("Y") : rs.text(0);
        },
        visitFunctionDefinition(
            QStringLiteral("fn_LabCanCancelBilled"),
            QStringLiteral(
                "CASE WHEN P.BillingDate IS NULL AND P.DcrDate IS NULL THEN 'Y' ELSE 'N' END"),
            QStringLiteral(
                "CASE WHEN O.BillingDate IS NULL AND O.DcrDate IS NULL THEN 'Y' ELSE 'N' END"),
            QStringLiteral("'Y'"))});

    // fn_RadIsHMObyClass(visit) -> the visit's HMO class ("P"); Null for none.
    conn.registerFunction(db::ScalarFunction{
        Database::Deduvuroz, QStringLiteral("fn_RadIsHMObyClass"), 1,
        [](db::Connection& c, const QVariantList& a) -> QVariant {
            return visitValue(c, DB_HERE, QStringLiteral("HMOClass"), text(a, 0));
        },
        visitFunctionDefinition(QStringLiteral("fn_RadIsHMObyClass"), QStringLiteral("P.HMOClass"),
                                QStringLiteral("O.HMOClass"), QStringLiteral("NULL"))});

    // fn_CheckIfERPatient(visit) -> '1' for an emergency visit (an out-patient visit with an ER
    // number, an admission in a room of station ER), '0' for any other visit or none.
    conn.registerFunction(db::ScalarFunction{
        Database::Deduvuroz, QStringLiteral("fn_CheckIfERPatient"), 1,
        [](db::Connection& c, const QVariantList& a) -> QVariant {
            db::Recordset rs =
                c.cached(DB_HERE,
                         QStringLiteral("SELECT CASE WHEN R.StationID = 'ER' THEN '1' ELSE '0' "
                                        "END FROM PATIENT_DATA..tbPatient P "
                                        "LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
                                        "WHERE P.IDNum = :id UNION ALL "
                                        "SELECT CASE WHEN COALESCE(ERNum, '') <> '' THEN '1' "
                                        "ELSE '0' END FROM PATIENT_DATA..tbOutPatient "
                                        "WHERE IDNum = :id"))
                    .bind(u"id", text(a, 0).trimmed())
                    .query();
            return rs.Eof() ? QStringLiteral("0") : rs.text(0);
        },
        visitFunctionDefinition(
            QStringLiteral("fn_CheckIfERPatient"),
            QStringLiteral("CASE WHEN R.StationID = 'ER' THEN '1' ELSE '0' END"),
            QStringLiteral("CASE WHEN COALESCE(O.ERNum, '') <> '' THEN '1' ELSE '0' END"),
            QStringLiteral("'0'"))});

    // (visit number, department, exam code) -> Amount, DateCharge of the visit's charges of that
    // exam in that department that were not cancelled, the latest first. A cancelled line (the
    // mark 'C' of a cancellation, or any mark the status list reads as cancelled) is no charge.
    addReader(conn, Database::Deduvuroz, QStringLiteral("sp_Check_CurrentCharges"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT Amount, TransDate AS DateCharge "
                                                      "FROM DEDUVUROZ..tbDeduvurozRequests "
                                                      "WHERE IdNum = ? AND RevenueID = ? "
                                                      "AND ItemID = ? "
                                                      "AND COALESCE(swfin, 'X') IN ('X', 'Y') "
                                                      "ORDER BY TransDate DESC, LineID DESC"))
                      .bindAll({text(a, 0).trimmed(), text(a, 1).trimmed(), text(a, 2).trimmed()})
                      .query();
              });

    // (item code, department, special HMO code) -> Rate of the item for that HMO's members.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Radio_SpecialHMORates"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT Rate "
                                                      "FROM DEDUVUROZ..tbRadioSpecialHMORates "
                                                      "WHERE ItemID = ? AND RevenueID = ? "
                                                      "AND HMOCode = ?"))
                      .bindAll({text(a, 0).trimmed(), text(a, 1).trimmed(), text(a, 2).trimmed()})
                      .query();
              });

    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchRevenueCodes"), {3},
        [](db::Connection& c, const QVariantList& a) { return searchRevenueCodes(c, a, false); });
    // The same over the revenue codes of every section (unified sections); the fourth argument,
    // the employee's code, is accepted and not needed.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchRevenueCodes_AllSecs"), {3, 4},
        [](db::Connection& c, const QVariantList& a) { return searchRevenueCodes(c, a, true); });
}

} // namespace hospital::standin
