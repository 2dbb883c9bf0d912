// What the shared services ask of a patient and of a doctor: the patient's record with his film
// file numbers, the hospital number of a visit, his pending requests in a department, and a
// doctor's name and position.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {
namespace {

// The patient's latest film file number in the departments of one group type.
QString fileNumber(int groupType, const char* column)
{
    return QStringLiteral(
               "(SELECT f.FileNum FROM DEDUVUROZ..tbRadioFileNumbers f "
               "INNER JOIN DEDUVUROZ..tbDeduvurozRevenues r ON r.RevenueID = f.RevenueID "
               "WHERE f.HospNum = m.HospNum AND r.Gtype = %1 "
               "ORDER BY f.ControlNum DESC, f.FileNum LIMIT 1) AS %2")
        .arg(groupType)
        .arg(QLatin1String(column));
}

// The hospital number of an admission or an out-patient visit: one row, none when neither table
// knows the number.
db::Recordset visitHospitalNumber(db::Connection& c, const QString& idNum)
{
    return c
        .cached(DB_HERE, QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient "
                                        "WHERE IDNum = ? "
                                        "UNION ALL "
                                        "SELECT HospNum FROM PATIENT_DATA..tbOutPatient "
                                        "WHERE IDNum = ?"))
        .bind(1, idNum)
        .bind(2, idNum)
        .query();
}

} // namespace

void registerPatientProcedures(db::Connection& conn)
{
    // (doctor code) -> Doctor, Position: the doctor's display name and his position.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spDoctor_Specialization"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT DEDUVUROZ.dbo.fn_GetDoctorsName(DoctorID) "
                                             "AS Doctor, Position "
                                             "FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"))
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (admission or visit number, revenue ID) -> the patient's requests of the department that
    // still wait for their exam (status X, not cancelled); no row when there is none.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_PendingRequestPatient"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT RequestNum, ItemID, Description "
                                                      "FROM DEDUVUROZ..tbDeduvurozRequests "
                                                      "WHERE IdNum = ? AND RevenueID = ? "
                                                      "AND Status = 'X' "
                                                      "AND COALESCE(swfin, '') <> 'C' "
                                                      "ORDER BY RequestNum, LineID"))
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });

    // (hospital number, ID number, revenue ID, exam) -> the patient's record and his latest file
    // number in each section. Without a hospital number the ID number's patient is given.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_PatientInfo"), {4},
              [](db::Connection& c, const QVariantList& a) {
                  QString hospNum = text(a, 0).trimmed();
                  if (hospNum.isEmpty() && !text(a, 1).trimmed().isEmpty()) {
                      const db::Recordset visit = visitHospitalNumber(c, text(a, 1).trimmed());
                      hospNum = visit.Eof() ? QString() : visit.text(0);
                  }
                  static const QString sql =
                      QStringLiteral("SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, "
                                     "m.CivilStatus, m.Sex, m.BirthDate, m.Age, ") +
                      fileNumber(2, "XRayNum") + QStringLiteral(", ") + fileNumber(3, "UltraNum") +
                      QStringLiteral(", ") + fileNumber(1, "CTNum") + QStringLiteral(", ") +
                      fileNumber(4, "MRINum") + QStringLiteral(", ") + fileNumber(5, "MAMMONum") +
                      QStringLiteral(", ") + fileNumber(6, "OBNum") + QStringLiteral(", ") +
                      fileNumber(7, "NucNum") +
                      QStringLiteral(
                          ", m.TelNum, m.HouseStreet, m.Barangay, m.ZipCode, m.Town, "
                          "m.Province FROM PATIENT_DATA..tbmaster m WHERE m.HospNum = ?");
                  return c.cached(DB_HERE, sql).bind(1, hospNum).query();
              });

    // (admission or visit number) -> HospNum; no row when neither table knows the number.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_GetHospitalNumber"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return visitHospitalNumber(c, text(a, 0).trimmed());
              });
}

} // namespace hospital::standin
