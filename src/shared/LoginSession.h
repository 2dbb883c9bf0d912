#pragma once

#include <QString>

namespace shared {

// The log-in of this run: the logged-in user's employee code and the number of the log-in row
// written for it (Deduvuroz..tbDeduvuroz_UserLogin.LogSequence), which the activity log appends
// to. The log-in fills both; the log-off empties them.
struct LoginSession {
    QString CurrentEmployeeCode;
    qint64 LogSequence = 0; // 0: no log-in row of this run
};

LoginSession& loginSession();

} // namespace shared
