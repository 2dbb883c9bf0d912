/*
 * Logs a user in on the component's single connection and answers identity and rights questions
 * for that user. ShowMain opens the log-in dialog with a back pointer, and the dialog's log-in
 * goes through logIn. logIn opens the chosen place, checks the employee and fills the identity
 * members. CheckUserSettings and HAVE_RIGHTS re-read the employee record on each call, using the
 * code stored by logIn.
 */
#include "UserComponent.h"

#include "DatabasePlace.h"
#include "EmployeeLogin.h"
#include "LoginAttempts.h"
#include "frmUserLogin.h"

#include <hospital/StandIns.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Form.h>

namespace components {

UserConnection::UserConnection()
{
    // Registration happens in the constructor, so it happens once per connection object.
    hospital::registerStandIns(*this);
}

void UserConnection::Open()
{
    openHospitalPlace(*this, DatabasePlace(DatabasePlace::rememberedText()));
}

UserComponent::UserComponent() = default;
UserComponent::~UserComponent() = default;

QString UserComponent::classId()
{
    return QStringLiteral("RisUser.CurrentUser");
}

QString UserComponent::libraryName()
{
    return QStringLiteral("ris-user-component");
}

void UserComponent::ShowMain()
{
    auto dialog = platform::ui::newForm<frmUserLogin>();
    // The dialog needs this pointer to call logIn and fill this component.
    dialog->Component = this;
    dialog->Show(platform::ui::vbModal, hwndParentForm);
}

std::optional<QString> UserComponent::logIn(const QString& employeeCode, const QString& password,
                                            const QString& place, const QString& serverPassword)
{
    // A refused attempt may have closed or moved the connection: nobody is logged in on it.
    Connected = false;
    const DatabasePlace where(place);
    try {
        openHospitalPlace(m_connection, where, serverPassword);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // A place that cannot be opened is refused with the error's own text; the identity members
        // are left untouched.
        return e.Description();
    }
    // Every department code the callers give ("IMG", a department's revenue ID) stands for
    // the imaging department, whose employees are the only ones admitted. Refused attempts make
    // the next one wait, whatever calls.
    const PasswordCheck check =
        checkEmployeePassword(m_connection, QStringLiteral("Log-in"), employeeCode, password,
                              QLatin1String(kLoginRefusal), &Employee::isImaging);
    if (check.refusal)
        return check.refusal;

    const Employee& e = *check.employee;
    employeecode = e.code;
    employeename = e.fullName();
    Initial = e.initial;
    ServerName = where.serverName();
    UserID = where.userName();
    // A non-server place keeps no password. A server place keeps the password typed, or the
    // place's own password when nothing was typed.
    serverpassword = !where.isServer()          ? QString()
                     : serverPassword.isEmpty() ? where.password()
                                                : serverPassword;
    Connected = true;
    // Remembering comes after Connected is set, so a throw here leaves the log-in standing.
    DatabasePlace::remember(where.text());
    return std::nullopt;
}

bool UserComponent::CheckUserSettings()
{
    if (!Connected || employeecode.isEmpty())
        return false;
    const std::optional<Employee> e = findEmployee(m_connection, employeecode);
    return e && e->userSettings;
}

bool UserComponent::HAVE_RIGHTS(const QString& letter)
{
    // "", "AB" or a logged-out component answer false without a query.
    if (!Connected || employeecode.isEmpty() || letter.size() != 1)
        return false;
    const std::optional<Employee> e = findEmployee(m_connection, employeecode);
    return e && e->rightsLetters.contains(letter, Qt::CaseInsensitive);
}

} // namespace components
