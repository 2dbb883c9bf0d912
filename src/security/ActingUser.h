#pragma once

#include <QString>

#include <optional>

namespace components {
class SecondLoginComponent;
}

namespace security {

// Who acts: the employee confirmed by the last second log-in of this session.
struct ActingUser {
    // Set only by a successful VerifyActingUser; emptied at every log-in and log-off.
    QString VerifiedEmployeeCode;
    // The second-login component the start-up created; VerifyActingUser shows its dialog.
    components::SecondLoginComponent* SecondLogin = nullptr;
    // The employee confirmActingEmployee confirmed for the action running now (ActingScope).
    QString ActionEmployeeCode;
    int ActionDepth = 0;
};

ActingUser& actingUser();

// Asks for a second log-in ("Administrator Rights Only", department "IMG") and accepts an
// employee of the imaging department ('IMG' or '00'): then VerifiedEmployeeCode holds his code
// and the answer is true. The dialog refuses another department's employee as it refuses a wrong
// password, with "Access denied!", and stays. A cancel is told "Access denied!" (title
// "Unauthorized user") and the answer is false; VerifiedEmployeeCode keeps its value. Errors of
// the component or the query go to the caller.
bool VerifyActingUser();

// Empties VerifiedEmployeeCode; the log-in and the log-off call it, so that no confirmation of
// one session stands in the next.
void clearActingUser();

// The acting employee of one action that records who acted. With the set-up's LoginID on it asks
// for this action's own second log-in (VerifyActingUser): the employee confirmed there acts, and
// a refusal answers nullopt (the refusal was shown). With LoginID off the logged-in user acts. A
// confirmation given to an earlier action never stands for this one: an action that asks for
// none records the logged-in user (UserComponent().employeecode).
std::optional<QString> confirmActingEmployee();

// The run of one action that records who acted, from its click to its last printed paper: while
// it lives, actingEmployeeCode() names the employee the action's own confirmActingEmployee
// confirmed. Scopes nest; the outermost one starts and ends with no confirmation.
class ActingScope {
public:
    ActingScope();
    ~ActingScope();
    ActingScope(const ActingScope&) = delete;
    ActingScope& operator=(const ActingScope&) = delete;
};

// The acting employee of the action running now: the employee its own second log-in confirmed
// inside its ActingScope, else the logged-in user's employeecode. Never an earlier action's.
QString actingEmployeeCode();

// True when the employee's home department is the imaging department ('IMG' or '00').
bool IsImagingEmployee(const QString& employeeCode);

} // namespace security
