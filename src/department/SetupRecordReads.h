#pragma once

#include <db/ReadAhead.h>

#include <QString>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace department {

// The set-up record of department `revenueId` as Sp_RadioSetup '1' gives it: no row or one.
// Read afresh at each call, except while a SetupReadOnce lives on this connection.
db::Recordset readSetupRecord(db::Connection& connection, const QString& revenueId);
// What readSetupRecord reads from the database, as data.
db::Read setupRecordRead(const QString& revenueId);

// One piece of work that asks for the set-up record from several places (a window's opening:
// the settings check, then the mark-ups; a grid cell entered) reads each department's record
// once while one of these lives; the next piece of work reads it anew. Scopes nest: the records
// go with the outermost. A set-up saved meanwhile is read again.
class SetupReadOnce {
public:
    SetupReadOnce();
    ~SetupReadOnce();
    SetupReadOnce(const SetupReadOnce&) = delete;
    SetupReadOnce& operator=(const SetupReadOnce&) = delete;
};

// Drops the records kept by the live scopes (after a save of the set-up).
void forgetSetupRecords();

} // namespace department
