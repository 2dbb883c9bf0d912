#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

namespace department {

// The imaging departments as the list settings window shows them, by type: Gtype, description,
// form, revenue ID, user-manager department, section name, department number, suffix, active,
// common, location ID (DEDUVUROZ..Deduvuroz_GetRevenues).
db::Recordset loadDepartmentList(db::Connection& conn);

// The type of a new department: one more than the highest, "1" when there is none.
QString nextDepartmentType(db::Connection& conn);

// The hospital's active revenue codes whose item name holds `text` or whose revenue ID begins
// with it: RevenueID, ItemName, LocationID. The text is searched in its stored form.
db::Recordset searchHospitalRevenueCodes(db::Connection& conn, const QString& text);

// One department as the window saves it. The revenue ID, form and suffix are stored in upper
// case.
struct DepartmentEntry {
    QString typeId;
    QString description;
    QString revenueId;
    QString form;
    QString userManagerDeptId;
    QString sectionName;
    QString suffix;
    bool active = true;
    bool common = false;
    QString locationId;
};

// Saves the department (Deduvuroz_SaveRevenues) and, with `setDepartmentCode`, makes the
// hospital revenue code's department code its own revenue ID; both or nothing. Failures throw
// platform::Error.
void saveDepartment(db::Connection& conn, const DepartmentEntry& entry, bool setDepartmentCode);

} // namespace department
