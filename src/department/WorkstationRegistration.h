#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

namespace department {

// What a workstation may do, as stored for its Windows user name.
struct WorkstationFlags {
    bool resultEntry = false;
    bool charging = false;
    bool prevResults = false;
};

// The flags this workstation runs with: its stored row (a column is on only for "1"), or, for a
// workstation that has no row, every flag on.
WorkstationFlags effectiveWorkstationFlags(db::Connection& conn, const QString& windowsUserName);

// Stores the row of the workstation (Sp_RadioAccess '1', each flag "1" or "0"). Failures throw
// platform::Error, with nothing stored.
void registerWorkstation(db::Connection& conn, const QString& windowsUserName,
                         const WorkstationFlags& flags);

// Every feature switch, by SettingID, with all its columns (SettingID, SettingName and
// SettingValue first).
db::Recordset loadFeatureTable(db::Connection& conn);

// Stores `value` as typed as the value of the switch `settingId`. False, with nothing written,
// when there is no such switch. Failures throw platform::Error.
bool saveFeatureValue(db::Connection& conn, int settingId, const QString& value);

} // namespace department
