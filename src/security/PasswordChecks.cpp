/*
 * Wraps components::tryPassword for the two password checks of the security windows. Each check
 * supplies the account the attempt counts against and a lambda that judges the attempt.
 */
#include "PasswordChecks.h"

#include <components/EmployeeLogin.h>
#include <components/LoginAttempts.h>

namespace security {

using components::PasswordAccount;
using components::PasswordOutcome;

std::optional<QString> checkSitePassword(const QString& dialog, const QString& typed,
                                         const std::optional<QString>& stored,
                                         const QString& refusal)
{
    return components::tryPassword(dialog, QString(), PasswordAccount::sitePassword(), refusal,
                                   [&] {
                                       // A missing stored password refuses any typed text, even an
                                       // empty one. Otherwise the comparison is exact.
                                       return stored && *stored == typed ? PasswordOutcome::Admitted
                                                                         : PasswordOutcome::Refused;
                                   });
}

std::optional<QString> checkVerifyingEmployee(db::Connection& conn, const QString& code,
                                              const QString& password, const QString& refusal,
                                              const std::function<bool()>& accepts)
{
    // The stored password is read before the attempt, so the lambda only consults stored.matches.
    // A code that belongs to no employee counts against a default PasswordAccount.
    const components::StoredPassword stored = components::readStoredPassword(conn, code, password);
    const PasswordAccount account =
        stored.employee ? PasswordAccount::employee(stored.employee->code) : PasswordAccount();
    return components::tryPassword(
        QStringLiteral("Password Verification"), code, account, refusal, [&] {
            if (accepts())
                return PasswordOutcome::Admitted;
            // A right password the server still refuses is reported as RightButNotAdmitted, kept
            // apart from a wrong password.
            return stored.matches ? PasswordOutcome::RightButNotAdmitted : PasswordOutcome::Refused;
        });
}

} // namespace security
