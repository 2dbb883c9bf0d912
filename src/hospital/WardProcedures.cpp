// What the department asks of the wards' requests and discharge notices: the pending list, the
// request form, the admission details, the discharge notices and their clearance, the patient's
// ledger record.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Errors.h>
#include <db/Values.h>
#include <platform/runtime/Error.h>

#include <QDateTime>

namespace hospital::standin {
namespace {

// The waiting lines of a department: open, or with their request form printed.
const QString kWaiting = QStringLiteral("COALESCE(n.RecordStatus, '') IN ('', 'P')");

// The columns of a ward request line in the order the pending list shows them; the joins are
// those of kLineJoins.
const QString kLineColumns = QStringLiteral(
    "n.HospNum AS Hospnum, n.IDNum, COALESCE(m.LastName, '') AS LastName, "
    "COALESCE(m.FirstName, '') AS Firstname, COALESCE(m.MiddleName, '') AS Middlename, "
    "n.ItemID, CASE WHEN n.ItemID = '00' THEN 'CREDIT MEMO' "
    "ELSE COALESCE(x.Description, n.ItemID) END AS ItemDesc, "
    "n.Amount AS RequestAmount, n.RequestDate, m.HouseStreet, m.Barangay, m.Town, m.Sex, "
    "m.CivilStatus AS CivilStatusID, m.BirthDate, m.Age, "
    "COALESCE(p.AdmDate, o.AdmDate) AS AdmissionDate, "
    "COALESCE(p.RoomID, CASE WHEN COALESCE(o.ERNum, '') <> '' THEN 'ER' ELSE 'OPD' END) "
    "AS RoomID, n.RequestDoctorID, "
    "COALESCE(DEDUVUROZ.dbo.fn_GetDoctorsName(n.RequestDoctorID), '') AS RequestDoctorName, "
    "n.Quantity AS RequestQuantity, COALESCE(n.Remarks, '') AS RequestRemarks, "
    "n.RevenueID, n.RequestNum, n.RequestingNurse, "
    "CASE WHEN n.Stat = 'Y' THEN 'STAT' ELSE '' END AS Priority, "
    "CASE WHEN p.IDNum IS NULL THEN 'O' ELSE 'I' END AS PatientType, "
    "COALESCE(n.StationID, '') AS Station, COALESCE(n.Reason, '') AS Reason, "
    "COALESCE(n.Stat, '') AS StatFlag, n.ProcessDate, "
    "COALESCE((SELECT MAX(f.FileNum) FROM DEDUVUROZ..tbRadioFileNumbers f "
    "WHERE f.RevenueID = n.RevenueID AND f.HospNum = n.HospNum), '') AS FileNum, "
    "COALESCE(o.ERNum, '') AS ERNum, COALESCE(n.RecordStatus, '') AS RecordStatus ");

const QString kLineJoins =
    QStringLiteral("FROM STATION..tbNurseCommunicationFile n "
                   "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = n.HospNum "
                   "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = n.IDNum "
                   "LEFT JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = n.IDNum "
                   "LEFT JOIN DEDUVUROZ..tbBillExamListing x "
                   "ON x.RevenueID = n.RevenueID AND x.ItemID = n.ItemID ");

// "LAST, FIRST MIDDLE" of the master record `m`.
const QString kPatientName =
    QStringLiteral("TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                   "COALESCE(m.MiddleName, ''))");

} // namespace

void registerWardProcedures(db::Connection& conn)
{

    // ('0', department, name) -> the department's waiting ward request lines (open or printed),
    // 34 columns in the list's order, the oldest request first. The name is the beginning of
    // "LAST, FIRST, MIDDLE"; empty: every patient.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_NurseRequest_AllSecs"), {3},
        [](db::Connection& c, const QVariantList& a) {
            if (text(a, 0) != QLatin1String("0"))
                unknownMode(QStringLiteral("spRadio_NurseRequest_AllSecs"), text(a, 0));
            const QString name = text(a, 2);
            const QString head = QStringLiteral("SELECT ") + kLineColumns + kLineJoins +
                                 QStringLiteral("WHERE n.RevenueID = :rev AND ") + kWaiting;
            const QString order = QStringLiteral(" ORDER BY n.RequestDate, n.RequestNum, n.ItemID");
            if (name.isEmpty())
                return c.cached(DB_HERE, head + order).bind(u"rev", text(a, 1).trimmed()).query();
            return c
                .cached(DB_HERE,
                        head +
                            QStringLiteral(" AND UPPER(COALESCE(m.LastName, '') || ', ' || "
                                           "COALESCE(m.FirstName, '') || ', ' || "
                                           "COALESCE(m.MiddleName, '')) "
                                           "LIKE UPPER(:name) || '%'") +
                            order)
                .bind(u"rev", text(a, 1).trimmed())
                .bind(u"name", name)
                .query();
        });

    // (ward request number) -> the waiting lines of the request, as the pending list has them:
    // the request form's rows.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_NurseRequestForm"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT ") + kLineColumns + kLineJoins +
                                           QStringLiteral("WHERE n.RequestNum = ? AND ") +
                                           kWaiting + QStringLiteral(" ORDER BY n.ItemID"))
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (admission or visit number) -> ChiefComplaint, BriefHistory of the visit's history.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_GetPatientAdmissionDetails"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT COALESCE(o.ChiefComplaints, h.ChiefComplaint, '') "
                              "AS ChiefComplaint, COALESCE(h.BriefHistory, '') AS BriefHistory "
                              "FROM PATIENT_DATA..tbPatientHistory h "
                              "LEFT JOIN PATIENT_DATA..tboutpatienthistory o ON o.idnum = h.idnum "
                              "WHERE h.idnum = ?1 "
                              "UNION ALL SELECT COALESCE(o.ChiefComplaints, ''), '' "
                              "FROM PATIENT_DATA..tboutpatienthistory o WHERE o.idnum = ?1 "
                              "AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatientHistory h "
                              "WHERE h.idnum = ?1)")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (department) -> PatientName, RoomID, IdNum, DischargeNurse, NoticeDate, ClearDate: the
    // discharge notices of patients with requests of the department, the newest first, with the
    // department's clearance (Null while not cleared).
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadDischargeNotice"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT ") + kPatientName +
                                  QStringLiteral(
                                      " AS PatientName, p.RoomID, d.idnum AS IdNum, "
                                      "d.DischargeNurse, d.NoticeDate, k.ClearDate "
                                      "FROM STATION..tbnursedischargenotice d "
                                      "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = d.idnum "
                                      "LEFT JOIN PATIENT_DATA..tbmaster m "
                                      "ON m.HospNum = p.HospNum "
                                      "LEFT JOIN DEDUVUROZ..tbRadioDischargeClearance k "
                                      "ON k.IdNum = d.idnum AND k.RevenueID = :rev "
                                      "WHERE EXISTS (SELECT 1 FROM "
                                      "DEDUVUROZ..tbDeduvurozRequests r "
                                      "WHERE r.IdNum = d.idnum AND r.RevenueID = :rev) "
                                      "ORDER BY d.NoticeDate DESC, d.idnum"))
                      .bind(u"rev", text(a, 0).trimmed())
                      .query();
              });

    // (admission number, department) -> the notice of the admission with the department's
    // clearance: LastName, FirstName, MiddleName, HospNum, IdNum, AdmDate, Doctor, RoomID,
    // NoticeDate, OrderedDate, DischargeNurse, Remarks, UserID, ClearDate, ClearRemarks.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadDischargeNoticePatient"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT m.LastName, m.FirstName, m.MiddleName, p.HospNum, "
                              "d.idnum AS IdNum, p.AdmDate, "
                              "COALESCE(DEDUVUROZ.dbo.fn_GetDoctorsName(p.AttendingDR1), '') "
                              "AS Doctor, p.RoomID, d.NoticeDate, d.OrderedDate, "
                              "d.DischargeNurse, d.Remarks, k.ClearedBy AS UserID, k.ClearDate, "
                              "k.ClearRemarks "
                              "FROM STATION..tbnursedischargenotice d "
                              "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = d.idnum "
                              "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum "
                              "LEFT JOIN DEDUVUROZ..tbRadioDischargeClearance k "
                              "ON k.IdNum = d.idnum AND k.RevenueID = ? "
                              "WHERE d.idnum = ?")
                      .bind(1, text(a, 1).trimmed())
                      .bind(2, text(a, 0).trimmed())
                      .query();
              });

    // (admission number, department, employee, remarks): stores the department's clearance of
    // the admission now; a clearance already stored stays as it was.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_ClearPatientForDischarge"), {4},
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = text(a, 0).trimmed();
            const QString revenueId = text(a, 1).trimmed();
            const bool cleared = !c.cached(DB_HERE, "SELECT 1 FROM "
                                                    "DEDUVUROZ..tbRadioDischargeClearance "
                                                    "WHERE IdNum = ? AND RevenueID = ?")
                                      .bindAll({idNum, revenueId})
                                      .query()
                                      .Eof();
            if (!cleared)
                c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadioDischargeClearance "
                                  "(IdNum, RevenueID, ClearDate, ClearedBy, ClearRemarks) "
                                  "VALUES (?, ?, ?, ?, ?)")
                    .bindAll({idNum, revenueId, c.serverNow(), text(a, 2).trimmed(), text(a, 3)})
                    .execute();
            return db::Recordset();
        });

    // (admission number, department) -> RecordStatus: whether the department cleared the
    // admission for discharge; no row when it holds no clearance of it.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Radio_CheckClearance"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, "SELECT CASE WHEN ClearDate IS NULL THEN 0 ELSE 1 END "
                                       "AS RecordStatus "
                                       "FROM DEDUVUROZ..tbRadioDischargeClearance "
                                       "WHERE IdNum = ? AND RevenueID = ?")
                      .bindAll({text(a, 0).trimmed(), text(a, 1).trimmed()})
                      .query();
              });

    // (hospital number, admission or visit number) -> the ledger record: AccountNum,
    // PatientName, Address1, Address2, company, HospNum, AdmDate, DcrDate, RoomID, RoomRate,
    // AdmTime, DcrTime.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("sp_Hemo_PatientInfoForSOA"), {2},
        [](db::Connection& c, const QVariantList& a) {
            return c
                .cached(DB_HERE,
                        QStringLiteral("SELECT v.AccountNum, ") + kPatientName +
                            QStringLiteral(
                                " AS PatientName, COALESCE(m.HouseStreet, '') || ' ' || "
                                "COALESCE(m.Barangay, '') AS Address1, COALESCE(m.Town, '') || "
                                "', ' || COALESCE(m.Province, '') AS Address2, "
                                "v.Company AS company, v.HospNum, v.AdmDate, v.DcrDate, v.RoomID, "
                                "NULL AS RoomRate, v.AdmDate AS AdmTime, v.DcrDate AS DcrTime "
                                "FROM (SELECT IDNum, HospNum, AccountNum, Company, AdmDate, "
                                "DcrDate, RoomID FROM PATIENT_DATA..tbPatient "
                                "UNION ALL SELECT IDNum, HospNum, AccountNum, Company, AdmDate, "
                                "DcrDate, 'OPD' FROM PATIENT_DATA..tbOutPatient) v "
                                "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = v.HospNum "
                                "WHERE v.HospNum = ? AND v.IDNum = ?"))
                .bind(1, text(a, 0).trimmed())
                .bind(2, text(a, 1).trimmed())
                .query();
        });

    // (admission number, department) -> Total: what the admission still has pending with the
    // department, its waiting ward request lines and its requests that wait for their exam.
    addReader(conn, Database::Laboratory, QStringLiteral("Lab_CheckWithPending"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral("SELECT (SELECT COUNT(*) FROM "
                                             "STATION..tbNurseCommunicationFile n "
                                             "WHERE n.IDNum = :id AND n.RevenueID = :rev AND ") +
                                  kWaiting +
                                  QStringLiteral(") + (SELECT COUNT(*) FROM "
                                                 "DEDUVUROZ..tbDeduvurozRequests r "
                                                 "WHERE r.IdNum = :id AND r.RevenueID = :rev "
                                                 "AND r.Status = 'X' "
                                                 "AND COALESCE(r.swfin, '') <> 'C') AS Total"))
                      .bind(u"id", text(a, 0).trimmed())
                      .bind(u"rev", text(a, 1).trimmed())
                      .query();
              });

    // (hospital number, visit, patient type 'I'/'O', item, unit price or amount, quantity,
    // frequency, department asked, request date and time, department asked, attending doctor,
    // '', employee, remarks, description, requesting department, 'N', item flag, '0', '0', '0',
    // 0): one open row of the ward log book. The date comes bound (a date and time) or as
    // "MM/dd/yyyy hh:mm:ss AM/PM"; a price or quantity that is no number is refused.
    add(conn, Database::Station, QStringLiteral("Nurse_AppendNurseLogBook"), {22},
        [](db::Connection& c, const QVariantList& a) {
            const auto number = [&](int i, const char* what) {
                bool ok = false;
                const double value = text(a, i).trimmed().toDouble(&ok);
                if (!ok)
                    throw platform::Error(db::errnum::Statement,
                                          QStringLiteral("The %1 \"%2\" is no number.")
                                              .arg(QLatin1String(what), text(a, i)));
                return value;
            };
            QDateTime when = a.value(8).typeId() == QMetaType::QDateTime
                                 ? a.value(8).toDateTime()
                                 : QDateTime::fromString(text(a, 8).trimmed(),
                                                         QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
            if (!when.isValid())
                throw platform::Error(
                    db::errnum::Statement,
                    QStringLiteral("The request date \"%1\" is no date.").arg(text(a, 8)));
            c.cached(DB_HERE,
                     "INSERT INTO STATION..tbNurseLogBook (HospNum, IDNum, PatientType, ItemID, "
                     "Amount, Quantity, Frequency, Revenueid, RequestDate, DoctorID, UserID, "
                     "Remarks, Description, RequestingRevenueID, StatFlag, ItemFlag, "
                     "RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')")
                .bind(1, text(a, 0).trimmed())
                .bind(2, text(a, 1).trimmed())
                .bind(3, text(a, 2).trimmed())
                .bind(4, text(a, 3).trimmed())
                .bind(5, number(4, "amount"))
                .bind(6, number(5, "quantity"))
                .bind(7, text(a, 6))
                .bind(8, text(a, 7).trimmed())
                .bind(9, when)
                .bind(10, text(a, 10).trimmed())
                .bind(11, text(a, 12).trimmed())
                .bind(12, text(a, 13))
                .bind(13, text(a, 14))
                .bind(14, text(a, 15).trimmed())
                .bind(15, text(a, 16).trimmed())
                .bind(16, text(a, 17).trimmed())
                .execute();
            return db::Recordset();
        });

    // (name criteria, start date, end date, department or '') -> PatientName, Admission #,
    // ERNum, Itemdesc, DateRequest, Amount, DRName, AdmDate, RoomID, Stat: the emergency-room
    // requests of admitted patients (those of an emergency visit of a patient who has an
    // admission, and those of an admission through the emergency room while he is there),
    // requested on the days from start to end, of the department (every department for ''),
    // whose name "LAST, FIRST MIDDLE" begins with the criteria; by name, then request time. The
    // dates come bound (dates) or as "MM/dd/yyyy".
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("Radio_CheckAdmittedER"), {4},
        [](db::Connection& c, const QVariantList& a) {
            const auto day = [&](int i) {
                const QVariant v = a.value(i);
                if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                    return v.toDate();
                return QDate::fromString(text(a, i).trimmed(), QStringLiteral("MM/dd/yyyy"));
            };
            const QDate start = day(1);
            const QDate end = day(2);
            if (!start.isValid() || !end.isValid())
                throw platform::Error(db::errnum::Statement,
                                      QStringLiteral("The dates \"%1\" and \"%2\" are no dates.")
                                          .arg(text(a, 1), text(a, 2)));
            const QString department = text(a, 3).trimmed();
            // One department reads its own date index; every department the index of the
            // dates alone.
            const QString where =
                QStringLiteral("r.TransDate >= :start AND r.TransDate < :end AND ") +
                (department.isEmpty() ? QString() : QStringLiteral("r.RevenueID = :dept AND ")) +
                kPatientName + QStringLiteral(" LIKE :name || '%' ");
            const QString columns =
                QStringLiteral("SELECT ") + kPatientName +
                QStringLiteral(" AS PatientName, p.IDNum AS \"Admission #\", %1 AS ERNum, "
                               "r.Description AS Itemdesc, r.TransDate AS DateRequest, "
                               "r.Amount, COALESCE(DEDUVUROZ.dbo.fn_GetDoctorsName("
                               "r.RequestDoctorCode), '') AS DRName, p.AdmDate, p.RoomID, "
                               "r.isStat AS Stat, r.LineID AS LineID "
                               "FROM DEDUVUROZ..tbDeduvurozRequests r ");
            db::Statement& found = c.cached(
                DB_HERE,
                columns.arg(QStringLiteral("o.ERNum")) +
                    QStringLiteral("JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = r.IdNum "
                                   "JOIN PATIENT_DATA..tbPatient p ON p.HospNum = o.HospNum "
                                   "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = o.HospNum "
                                   "WHERE COALESCE(o.ERNum, '') <> '' AND ") +
                    where + QStringLiteral("UNION ALL ") + columns.arg(QStringLiteral("p.ERNum")) +
                    QStringLiteral("JOIN PATIENT_DATA..tbPatient p ON p.IDNum = r.IdNum "
                                   "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum "
                                   "WHERE COALESCE(p.ERNum, '') <> '' AND r.RoomID = 'ER' AND ") +
                    where + QStringLiteral("ORDER BY 1, 5, 11"));
            found.bind(u"start", QDateTime(start, QTime(0, 0)))
                .bind(u"end", QDateTime(end.addDays(1), QTime(0, 0)))
                .bind(u"name", db::toStored(text(a, 0)));
            if (!department.isEmpty())
                found.bind(u"dept", department);
            return found.query();
        });

    // (department) -> the department's prepaid charges whose request form is not printed, in
    // the package list's layout: HospNum, Idnum, LastName, FirstName, MiddleName, ItemID,
    // Description, Chargeslip, Status, RequestDate, RoomID, Age, BirthDate, PackageID.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchPrepaidRequest"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT p.HospNum, p.IdNum AS Idnum, m.LastName, m.FirstName, "
                              "m.MiddleName, p.ItemID, COALESCE(x.Description, p.ItemID) "
                              "AS Description, p.ChargeSlip AS Chargeslip, 'Pending' AS Status, "
                              "NULL AS RequestDate, '' AS RoomID, m.Age, m.BirthDate, "
                              "p.PackageID FROM PREPAID..tbPrepaidCharges p "
                              "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum "
                              "LEFT JOIN DEDUVUROZ..tbBillExamListing x "
                              "ON x.RevenueID = p.RevenueId AND x.ItemID = p.ItemID "
                              "WHERE p.RevenueId = ? AND COALESCE(p.PrintStatus, 0) <> 1 "
                              "ORDER BY p.ChargeSlip, p.ItemID")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });
}

} // namespace hospital::standin
