#include "WardRequests.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <shared/LoginSession.h>
#include <shared/clsFunction.h>

namespace ward {

RequestRow RequestRow::fromColumns(const std::function<QString(int column)>& cell)
{
    RequestRow r;
    r.Hospnum = cell(colHospnum);
    r.IDNum = cell(colIDNum);
    r.LastName = cell(colLastName);
    r.Firstname = cell(colFirstname);
    r.Middlename = cell(colMiddlename);
    r.ItemID = cell(colItemID);
    r.ItemDesc = cell(colItemDesc);
    r.RequestDate = cell(colRequestDate);
    r.HouseStreet = cell(colHouseStreet);
    r.Barangay = cell(colBarangay);
    r.Town = cell(colTown);
    r.Sex = cell(colSex);
    r.CivilStatusID = cell(colCivilStatusID);
    r.BirthDate = cell(colBirthDate);
    r.Age = cell(colAge);
    r.AdmissionDate = cell(colAdmissionDate);
    r.RoomID = cell(colRoomID);
    r.RequestDoctorID = cell(colRequestDoctorID);
    r.RequestDoctorName = cell(colRequestDoctorName);
    r.RequestRemarks = cell(colRequestRemarks);
    r.RequestNum = cell(colRequestNum);
    r.RequestingNurse = cell(colRequestingNurse);
    r.Station = cell(colStation);
    r.StatFlag = cell(colStatFlag);
    r.FileNum = cell(colFileNum);
    r.ERNum = cell(colERNum);
    r.RecordStatus = cell(colRecordStatus);
    return r;
}

namespace {

// A line that waits: open (no state yet) or with its request form printed.
const QString kWaiting = QStringLiteral("COALESCE(RecordStatus, '') IN ('', 'P')");

} // namespace

db::Recordset pendingRequests(db::Connection& conn, const QString& revenueId, const QString& name)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_NurseRequest_AllSecs"),
                     {QStringLiteral("0"), revenueId, db::toStored(name)});
}

std::optional<AdmissionDetails> getAdmissionDetails(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz,
                  QStringLiteral("spRadio_GetPatientAdmissionDetails"), {idNum});
    if (rs.Eof())
        return std::nullopt;
    return AdmissionDetails{rs.text(u"ChiefComplaint"), rs.text(u"BriefHistory")};
}

std::optional<QString> stationReason(db::Connection& conn, const QString& revenueId,
                                     const QString& idNum, const QString& itemId, bool openOnly)
{
    const db::Recordset rs =
        openOnly ? conn.cached(DB_HERE, "SELECT COALESCE(Reason, '') AS Reason "
                                        "FROM STATION..tbNurseCommunicationFile "
                                        "WHERE RevenueID = ? AND IDNum = ? "
                                        "AND COALESCE(RecordStatus, '') <> 'R' AND ItemID = ?")
                       .bindAll({revenueId, idNum, itemId})
                       .query()
                 : conn.cached(DB_HERE, "SELECT COALESCE(Reason, '') AS Reason "
                                        "FROM STATION..tbNurseCommunicationFile "
                                        "WHERE RevenueID = ? AND IDNum = ? AND ItemID = ?")
                       .bindAll({revenueId, idNum, itemId})
                       .query();
    if (rs.Eof())
        return std::nullopt;
    return rs.text(u"Reason");
}

bool refuseRequest(db::Connection& conn, const RequestLine& line, const QString& employeeCode)
{
    const QVariantList key{line.idNum, line.itemId, line.requestNum};
    return db::withImmediateTransaction(conn, [&] {
        // A line another workstation processed or refused meanwhile is not refused again.
        const qint64 refused =
            conn.cached(DB_HERE, QStringLiteral("UPDATE STATION..tbNurseCommunicationFile "
                                                "SET RecordStatus = 'R', Revoke_UserID = ? "
                                                "WHERE IDNum = ? AND ItemID = ? AND RequestNum = ? "
                                                "AND ") +
                                     kWaiting)
                .bindAll(QVariantList{employeeCode} + key)
                .execute();
        if (refused == 0)
            return false;
        conn.cached(DB_HERE, "UPDATE STATION..tbNurseLogBook SET ProcessBy = ?, RecordStatus = 'R' "
                             "WHERE IDNum = ? AND ItemID = ? AND RequestNum = ?")
            .bindAll(QVariantList{employeeCode} + key)
            .execute();
        return true;
    });
}

void recognizeCreditMemo(db::Connection& conn, const RequestLine& line, const QString& revenueId)
{
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_InNurseUpdate"),
              {line.hospNum, line.idNum, line.itemId, revenueId, line.requestNum});
}

bool requestIsPending(db::Connection& conn, const QString& requestNum)
{
    return !conn.cached(DB_HERE, QStringLiteral("SELECT 1 FROM STATION..tbNurseCommunicationFile "
                                                "WHERE RequestNum = ? AND ") +
                                     kWaiting)
                .bind(1, requestNum)
                .query()
                .Eof();
}

} // namespace ward
