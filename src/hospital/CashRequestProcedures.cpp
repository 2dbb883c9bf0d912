// Paid cash requests waiting to be charged: the list of the cashier's paid items by department
// group, and the walk-in patients they may belong to.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {

void registerCashRequestProcedures(db::Connection& conn)
{
    // (group type, search text) -> O.R. Number, Patient Name, Item ID, Item Description,
    // Amount: the paid lines of the departments of the group, one row per item, newest receipt
    // first; a search text keeps the lines whose receipt number or patient name begins with it.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_CashList2"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(
                          DB_HERE,
                          QStringLiteral(
                              "SELECT a.ORNumber AS \"O.R. Number\", a.Name AS \"Patient Name\", "
                              "a.ItemID AS \"Item ID\", "
                              "COALESCE(l.Description, '') AS \"Item Description\", "
                              "a.Amount AS Amount "
                              "FROM BILLING..tbCashAssessment a "
                              "JOIN DEDUVUROZ..tbDeduvurozRevenues r ON r.RevenueID = a.RevenueID "
                              "LEFT JOIN DEDUVUROZ..tbBillExamListing l "
                              "ON l.RevenueID = a.RevenueID AND l.ItemID = a.ItemID "
                              "WHERE CAST(r.Gtype AS TEXT) = :group AND a.RecordStatus = '1' "
                              "AND COALESCE(a.ORNumber, '') <> '' "
                              "AND (:text = '' OR a.ORNumber LIKE :text || '%' "
                              "OR a.Name LIKE :text || '%') "
                              "ORDER BY a.TransDate DESC, a.ORNumber, a.assessnum"))
                      .bind(u"group", text(a, 0).trimmed())
                      .bind(u"text", text(a, 1).trimmed())
                      .query();
              });

    // (name text) -> the walk-ins whose last name begins with the text, columns in the order the
    // cash hand-over reads them: hospital number, ID number (a walk-in's own number), last,
    // first and middle name, house and street, barangay, town, birth date, age, civil status
    // code, sex.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_CashPatient"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT Hospnum AS HospNum, Hospnum AS IdNum, "
                                             "LastName, FirstName, MiddleName, HouseStreet, "
                                             "Barangay, Town, BirthDate, Age, CivilStatusId, Sex "
                                             "FROM PATIENT_DATA..tbCashPatient "
                                             "WHERE LastName LIKE ? || '%' "
                                             "ORDER BY LastName, FirstName, Hospnum"))
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });
}

} // namespace hospital::standin
