#pragma once

#include <db/ReadAhead.h>

#include <QString>
#include <QStringList>

namespace security {

// The logged-in user's rights: his sections and the right flags other windows test. All off at
// program start, at every log-in and at every log-off.
struct UserRights {
    QString UserSections;               // RadioSectionID of the user's rights row, e.g. "|1|2"
    bool RightProfFeeReports = false;   // 1
    bool RightVerifyResult = false;     // 6
    bool RightPreviousResults = false;  // 36
    bool RightPrintWorklist = false;    // 38
    bool RightPrintResult = false;      // 39
    bool RightSendEmail = false;        // 41
    bool RightPrintRequestForm = false; // 44
    bool RightInventory = false;        // 46
    bool RightDictionary = false;       // 50
};

UserRights& userRights();

// Clears the right flags and the sections, and switches every rights-controlled command of the
// command map off (department::commands()): the main window's buttons, tab buttons 0 and 1
// (captions emptied) and menu items, "Doctor Title" hidden; the report browser's panels and
// report buttons; the spell-check word dialog's dictionary buttons.
void ResetUserRights();

// Applies the rights of the user component's employee: starts from ResetUserRights, so that a
// right taken away since the last load is gone at once, then switches on each command and flag
// the employee's right IDs (DEDUVUROZ..tbRadioUserRights.EmployeeRights) give, on the
// conditions of the workstation access (charging, result entry), the manual-posting feature and
// the site code. Database errors go to the caller.
void LoadUserRights();

// Applies again the rights LoadUserRights last read in this log-in, without reading them: what
// the department's own settings switched off since comes back where the user has the right.
void applyUserRights();

// The employee's rights row (the code trimmed): its RadioSectionID text and the right IDs of
// its saved rights text, each trimmed, in their stored order; empty when he has none.
struct SavedRights {
    QString sections;
    QStringList ids;
};
SavedRights readSavedRights(const QString& employeeCode);
// What readSavedRights reads, as data.
db::Read savedRightsRead(const QString& employeeCode);

// The right IDs of the employee's saved rights text, each trimmed, in their stored order.
QStringList savedRightIDs(const QString& employeeCode);

} // namespace security
