// The small look-ups every window asks: an item's section, a patient's film file number, an
// out-patient's rate type, and the ward requests of an item.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {

void registerLookupProcedures(db::Connection& conn)
{
    // (exam or item code) -> SectionID of the code in the department price lists.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_CheckSectionID"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT SectionID "
                                                      "FROM DEDUVUROZ..tbBillExamListing "
                                                      "WHERE ItemID = ? ORDER BY RevenueID"))
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (department, '2', hospital number) -> FileNum: the patient's film file numbers of the
    // department, the latest first.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchFileNum"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  if (text(a, 1) != QLatin1String("2"))
                      unknownMode(QStringLiteral("spRadio_SearchFileNum"), text(a, 1));
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT FileNum "
                                                      "FROM DEDUVUROZ..tbRadioFileNumbers "
                                                      "WHERE RevenueID = ? AND HospNum = ? "
                                                      "ORDER BY ControlNum DESC, FileNum"))
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 2).trimmed())
                      .query();
              });

    // (admission number) -> Package: the name of the admission's executive package; no row
    // without one.
    addReader(conn, Database::BuildFile, QStringLiteral("sp_Build_GetExecutivePackage"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT k.Package "
                                                      "FROM PATIENT_DATA..tbPatient p "
                                                      "INNER JOIN BUILD_FILE..tbcoAdmPackage k "
                                                      "ON k.PackageId = p.PackageID "
                                                      "WHERE p.IDNum = ?"))
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (admission number) -> Amount: what the patient still owes the cashier from his other
    // visits (unpaid assessment lines); no row when nothing is owed.
    addReader(conn, Database::PatientData, QStringLiteral("sp_Adm_ComputePatientsOldAccounts"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT SUM(x.Amount) AS Amount "
                                                      "FROM BILLING..tbCashAssessment x "
                                                      "INNER JOIN PATIENT_DATA..tbPatient p "
                                                      "ON p.HospNum = x.HospNum "
                                                      "WHERE p.IDNum = :id AND x.IDNum <> :id "
                                                      "AND COALESCE(x.RecordStatus, '') = '' "
                                                      "HAVING SUM(x.Amount) > 0"))
                      .bind(u"id", text(a, 0).trimmed())
                      .query();
              });

    // (out-patient visit number) -> RateType: "A" (cash rate) for a visit on the patient's own
    // account (none, or the hospital number), "C" (charge rate) for a company account.
    addReader(conn, Database::PatientData, QStringLiteral("sp_Get_OPD_Classification"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT CASE WHEN COALESCE(AccountNum, '') = '' "
                                             "OR AccountNum = HospNum THEN 'A' ELSE 'C' END "
                                             "AS RateType FROM PATIENT_DATA..tbOutPatient "
                                             "WHERE IDNum = ?"))
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (visit, item, department) -> RequestDate of each ward request of the item that was not
    // refused, the latest first.
    addReader(conn, Database::Station, QStringLiteral("Nurse_CheckExamStatus"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT RequestDate "
                                                      "FROM STATION..tbNurseCommunicationFile "
                                                      "WHERE IDNum = ? AND ItemID = ? "
                                                      "AND RevenueID = ? "
                                                      "AND COALESCE(RecordStatus, '') <> 'R' "
                                                      "ORDER BY RequestDate DESC"))
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .bind(3, text(a, 2).trimmed())
                      .query();
              });

    // (visit, item, department) -> processdate of each ward request of the item processed on
    // the server's day, the latest first.
    addReader(conn, Database::Station, QStringLiteral("Nurse_CheckExam_Posted"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  const QDate d = c.serverDate();
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT ProcessDate AS processdate "
                                             "FROM STATION..tbNurseCommunicationFile "
                                             "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? "
                                             "AND RecordStatus = 'X' AND ProcessDate >= ? "
                                             "AND ProcessDate < ? ORDER BY ProcessDate DESC"))
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .bind(3, text(a, 2).trimmed())
                      .bind(4, QDateTime(d, QTime(0, 0)))
                      .bind(5, QDateTime(d.addDays(1), QTime(0, 0)))
                      .query();
              });

    // (department, patient type, option, text) -> HospNum, IdNum, RoomID, AccountNum, FullName,
    // LastName, FirstName, MiddleName, RequestDoctor, Age, AdmDate: the visits with a request of
    // the department, admissions for type "I", out-patient visits otherwise. Option 2 finds the
    // visits whose hospital or visit number is the text; any other option those whose name
    // ("LAST, FIRST"), hospital number or visit number begins with it. IdNum stays second:
    // the previous-patient list hands back its second column.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Radio_SearchPreviousPatient"), {4},
              [](db::Connection& c, const QVariantList& a) {
                  const bool inPatients = text(a, 1).trimmed() == QLatin1String("I");
                  const bool byNumber = text(a, 2).trimmed() == QLatin1String("2");
                  const QString visits =
                      inPatients
                          ? QStringLiteral("SELECT IDNum, HospNum, RoomID, AccountNum, "
                                           "AttendingDR1 AS DoctorID, AdmDate "
                                           "FROM PATIENT_DATA..tbPatient")
                          : QStringLiteral("SELECT IDNum, HospNum, '' AS RoomID, AccountNum, "
                                           "DoctorID1 AS DoctorID, AdmDate "
                                           "FROM PATIENT_DATA..tbOutPatient");
                  const QString match =
                      byNumber ? QStringLiteral("(v.HospNum = :text OR v.IDNum = :text)")
                               : QStringLiteral("(v.HospNum LIKE :text || '%' "
                                                "OR v.IDNum LIKE :text || '%' "
                                                "OR COALESCE(m.LastName, k.LastName, '') || ', ' "
                                                "|| COALESCE(m.FirstName, k.FirstName, '') "
                                                "LIKE :text || '%')");
                  const QString sql =
                      QStringLiteral(
                          "SELECT v.HospNum, v.IDNum AS IdNum, v.RoomID, v.AccountNum, "
                          "COALESCE(m.LastName, k.LastName, '') || ', ' || "
                          "COALESCE(m.FirstName, k.FirstName, '') || ' ' || "
                          "COALESCE(m.MiddleName, k.MiddleName, '') AS FullName, "
                          "COALESCE(m.LastName, k.LastName) AS LastName, "
                          "COALESCE(m.FirstName, k.FirstName) AS FirstName, "
                          "COALESCE(m.MiddleName, k.MiddleName) AS MiddleName, "
                          "v.DoctorID AS RequestDoctor, COALESCE(m.Age, k.Age) AS Age, "
                          "v.AdmDate "
                          "FROM (%1) v "
                          "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = v.HospNum "
                          "LEFT JOIN PATIENT_DATA..tbCashPatient k ON k.Hospnum = v.HospNum "
                          "WHERE v.IDNum IN (SELECT r.IdNum FROM DEDUVUROZ..tbDeduvurozRequests r "
                          "WHERE r.RevenueID = :revenue) AND %2 "
                          "ORDER BY 6, 7, v.AdmDate DESC, v.IDNum")
                          .arg(visits, match);
                  return c.cached(DB_HERE, sql)
                      .bind(u"revenue", text(a, 0).trimmed())
                      .bind(u"text", text(a, 3).trimmed())
                      .query();
              });
}

} // namespace hospital::standin
