#pragma once

#include <db/Recordset.h>

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

// The requests the nursing stations file with the department (STATION..tbNurseCommunicationFile,
// one row per requested item, keyed by the visit, the item and the ward request number) as the
// pending list reads and answers them. Each routine runs on the connection it is given with
// its values bound; database failures throw platform::Error to the window's handler.
namespace ward {

// The pending list's columns, as DEDUVUROZ..spRadio_NurseRequest_AllSecs returns them: the grid
// shows result column N in grid column N (column 0 is the fixed row header).
enum RequestColumn {
    colHospnum = 1,
    colIDNum = 2,
    colLastName = 3,
    colFirstname = 4,
    colMiddlename = 5,
    colItemID = 6,
    colItemDesc = 7,
    colRequestAmount = 8,
    colRequestDate = 9,
    colHouseStreet = 10,
    colBarangay = 11,
    colTown = 12,
    colSex = 13,
    colCivilStatusID = 14,
    colBirthDate = 15,
    colAge = 16,
    colAdmissionDate = 17,
    colRoomID = 18,
    colRequestDoctorID = 19,
    colRequestDoctorName = 20,
    colRequestQuantity = 21,
    colRequestRemarks = 22,
    colRequestNum = 24,
    colRequestingNurse = 25,
    colPriority = 26,
    colStation = 28,
    colStatFlag = 30,
    colFileNum = 32,
    colERNum = 33,
    colRecordStatus = 34,
    RequestColumnCount = 34,
};

// The title of the ward windows' messages that carry one.
inline constexpr char MessageTitle[] = "Raraderizi Vozevuv Uderav";

// The item code of a credit memo.
inline constexpr char CreditMemoItem[] = "00";
// The ward state of a request whose form has been printed (it still waits).
inline constexpr char PrintedStatus[] = "P";

// One ward request line: the key of the refusal and of the credit memo.
struct RequestLine {
    QString hospNum;
    QString idNum;
    QString itemId;
    QString requestNum;
};

// The values of one row of the pending list that the actions and the hand-over read, each the
// cell's text as the grid shows it.
struct RequestRow {
    QString Hospnum, IDNum, LastName, Firstname, Middlename, ItemID, ItemDesc;
    QString RequestDate, HouseStreet, Barangay, Town, Sex, CivilStatusID, BirthDate, Age;
    QString AdmissionDate, RoomID, RequestDoctorID, RequestDoctorName, RequestRemarks;
    QString RequestNum, RequestingNurse, Station, StatFlag, FileNum, ERNum, RecordStatus;

    RequestLine line() const { return {Hospnum, IDNum, ItemID, RequestNum}; }

    // The row from the text of each of the list's columns.
    static RequestRow fromColumns(const std::function<QString(int column)>& cell);
};

// The department's ward requests still waiting (open or printed), for a name typed as
// "LASTNAME, FIRSTNAME, MIDDLENAME" (its beginning; empty: every patient). The name goes to the
// database in the stored form (the grave accent in place of an apostrophe).
db::Recordset pendingRequests(db::Connection& conn, const QString& revenueId, const QString& name);

// The chief complaint and brief history of the visit; nullopt when it has none.
struct AdmissionDetails {
    QString chiefComplaint;
    QString briefHistory;
};
std::optional<AdmissionDetails> getAdmissionDetails(db::Connection& conn, const QString& idNum);

// The reason the station gave for the visit's item in the department (Null read as empty);
// nullopt when the department has no such line. With `openOnly` a refused line does not count.
std::optional<QString> stationReason(db::Connection& conn, const QString& revenueId,
                                     const QString& idNum, const QString& itemId, bool openOnly);

// Refuses the line: the request file and the ward log book are marked refused ('R') with the
// refusing employee, both or neither. False, with nothing written, when the line no longer
// waits (another workstation processed or refused it, or it is gone).
bool refuseRequest(db::Connection& conn, const RequestLine& line, const QString& employeeCode);

// Closes a credit-memo line of the department through the procedure the request windows' saves
// use to close a ward request line.
void recognizeCreditMemo(db::Connection& conn, const RequestLine& line, const QString& revenueId);

// Whether the ward request number still selects a line that waits (open or printed).
bool requestIsPending(db::Connection& conn, const QString& requestNum);

} // namespace ward
