#pragma once

#include <db/ReadAhead.h>
#include <db/Recordset.h>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace department {

// The doctor record of a user and the default radiologist of the log-in department.
struct UserDoctor {
    QString UserDoctorID;
    QString UserDoctorName;
    QString UserDoctorEmployeeID;
    QString UserDoctorEmployeeName;
    bool UserIsRadiologist = false;

    QString DefaultRadiologistText; // code - last, first middle
    QString DefaultRadiologistID;
    QString DefaultRadiologistName; // first middle last
};

UserDoctor& userDoctor();

// The database server's date and time, and its date alone: what the program stores or shows as
// today never comes from the workstation's clock.
QDateTime GetServerDate();
QDate GetDateToday();

// Loads the doctor record whose UserID is `userId` into the user-doctor values; a blank user ID
// is replaced by the logged-in user's employeecode, also in the caller's variable. No row leaves
// the values as they were.
void LoadUserDoctor(QString& userId);
// What LoadUserDoctor reads for `userId`, as data.
db::Read userDoctorRead(const QString& userId);
// Empties the four user-doctor texts (not UserIsRadiologist).
void ClearUserDoctor();
// Loads the current department's default radiologist; no row leaves the values.
void LoadDefaultRadiologist();
// What LoadDefaultRadiologist reads, as data.
db::Read defaultRadiologistRead();

// Sets SetupCashBasis from the set-up record of department `revenueId` ("2" when it has none)
// and answers the empty text.
QString GetMarkupSetup(const QString& revenueId);

// The pending ward requests of the current department (of all sections when the set-up's
// unified sections are on): one row, TotalPending.
db::Recordset pendingCheck();
db::Read pendingCheckRead();
// The ward requests of active departments with a package whose request form is not printed
// yet, each reference number counted once over out-patients and once over in-patients.
qint64 packageCount();
db::Read packageCountRead();

// Marks the result of a request of department `revenueId` released, as the section result
// object `resultTable` (a name of the department list) shows it; an empty `revenueId` takes any
// department of that object. Answers the number of results marked (0: no such result). The
// count is the common result table's, since a write through a section object may report none.
// Database errors throw platform::Error.
qint64 releaseResultRecord(db::Connection& connection, const QString& requestNum,
                           const QString& hospNum, const QString& resultTable,
                           const QString& revenueId);

// releaseResultRecord as a step of the caller's transaction: a release that marks no result is a
// failure too (platform::Error, "No result of request R of patient H was found."), so that no
// audit row says otherwise. It shows nothing: the caller tells the user once the transaction has
// ended.
void MarkReleased(db::Connection& connection, const QString& requestNum, const QString& hospNum,
                  const QString& resultTable, const QString& revenueId = QString());

// Whether the result of a request of group type `gtype` is verified (it names a verifier), and
// whether it has a result at all.
bool HasResultVerifier(const QString& requestNum, const QString& gtype);
bool IsResultVerified(const QString& requestNum, const QString& gtype);

// The company account of a patient's visit: "account - company", the account, the company;
// empty texts when the visit has no account row.
QString GetAccountText(const QString& idNum);
QString GetAccountNum(const QString& idNum);
QString GetAccountCompany(const QString& idNum);
// The three in one read, for a window that shows them all.
struct VisitAccount {
    QString text, number, company;
};
VisitAccount getAccount(const QString& idNum);

// The patient's PhilHealth membership number: not kept by this system, always empty.
QString GetOPDPhilhealthNum(const QString& idNum);
QString GetIPDPhilhealthNum(const QString& idNum);

} // namespace department
