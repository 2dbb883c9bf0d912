#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace shared {

// Appends `text` to the activity log of the logged-in user (LoginSession::CurrentEmployeeCode)
// through clsFunction::Update_LogFile; callers end their texts with "; ". Never shows or raises
// a failure: the log is a record of what was done, and a failed note stops no work.
void logActivity(const QString& text);

// Records in the user-update log that `userId` did `what` in the window `form`, inside the
// caller's transaction. Throws platform::Error.
void logUserUpdate(db::Connection& conn, const QString& userId, const QString& form,
                   const QString& what);

} // namespace shared
