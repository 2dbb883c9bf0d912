#pragma once

#include <QString>

namespace shared {

// Appends `text` to the activity log of the logged-in user (LoginSession::CurrentEmployeeCode)
// through clsFunction::Update_LogFile; callers end their texts with "; ". Never shows or raises
// a failure: the log is a record of what was done, and a failed note stops no work.
void LogActivity(const QString& text);

} // namespace shared
