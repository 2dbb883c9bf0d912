#pragma once

#include <db/Recordset.h>

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace security {

// The data work of the administrator windows: the rights and sections an employee has, the
// departments he may verify in, the employee search, and the listing of log-ins. Each routine
// takes the connection and throws platform::Error on a database failure; none shows a message.

// One entry of a pick list: the ID saved and the text shown.
struct CatalogueEntry {
    QString id;
    QString text;
};

// The rights offered (status 'A'), by description: the ID is ItemID.
QList<CatalogueEntry> rightsCatalogue(db::Connection& conn);
// The sections offered (status 'A'), as the database returns them: "ID: name".
QList<CatalogueEntry> sectionCatalogue(db::Connection& conn);
// Every department, as the database returns them: "RevenueID<tab>Description", the ID being the
// department's group type.
QList<CatalogueEntry> departmentCatalogue(db::Connection& conn);

// The employees of the base department whose code or name begins with the typed text (the
// apostrophe stored as a grave accent): code, name and position, in that order.
db::Recordset searchRadioUsers(db::Connection& conn, const QString& baseRevenueId,
                               const QString& typed);

// The IDs of a saved text "|2|6|24", in order; the text before the first "|" is not an ID.
QStringList savedIDs(const QString& savedText);
// The saved text of IDs: "|" before each.
QString iDsText(const QStringList& ids);

// An employee's saved rights and sections (empty texts when he has no row).
struct SavedChoices {
    QString rights;
    QString sections;
};
SavedChoices savedUserChoices(db::Connection& conn, const QString& employeeCode);
// The group types the employee may verify in; empty when he has no rights row, whatever his
// verification row holds.
QString savedVerifyAccess(db::Connection& conn, const QString& employeeCode);

// Who saves and for which department the audit row is written.
struct SaveContext {
    QString actingEmployee;
    QString revenueForm; // CurrentRevenueForm
};

// Makes the texts the employee's rights and sections and writes the audit row, in one
// transaction: a failure writes nothing.
void saveUserRights(db::Connection& conn, const QString& employeeCode, const QString& rights,
                    const QString& sections, const SaveContext& context);
// Makes the text the employee's verification rights and writes the audit row, in one
// transaction.
void saveVerifyRights(db::Connection& conn, const QString& employeeCode, const QString& access,
                      const SaveContext& context);

// The module of a log-in listing: every log-in, the communication module's, or those of one
// department (its revenue ID).
struct LogModule {
    enum Kind { All, Communication, Department } kind = All;
    QString revenueId;
};

// The log-ins of the users whose code or last name begins with `user`, from `from` to `to`
// (whole days), newest first, with the columns the log list shows by position: EmployeeID,
// UserID, UserName, LogInDate, LogOutDate, Activities, LogSequence (the communication module's
// rows swap the name and the log-in date).
db::Recordset searchUserLogs(db::Connection& conn, const QString& user, QDate from, QDate to,
                             const LogModule& module);
// Whether the employee has a log-in in that range.
bool userLogFound(db::Connection& conn, const QString& userId, QDate from, QDate to,
                  const QString& key, const LogModule& module);

} // namespace security
