/*
 * Keeps who acts in the program's log-in state. VerifyActingUser runs the second log-in dialog and
 * stores the confirmed imaging employee's code. confirmActingEmployee asks for it once per action
 * and, while an ActingScope is open, copies it into ActionEmployeeCode. actingEmployeeCode reads
 * that copy or falls back to the logged-in user. ActingScope counts nesting in ActionDepth and
 * empties the copy when the outermost scope opens and when it closes, so a confirmation never
 * outlives its action. SecondLogin must be set before VerifyActingUser runs, or it throws.
 */
#include "ActingUser.h"

#include <components/SecondLoginComponent.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

namespace security {

ActingUser& actingUser()
{
    return shared::prog().loginState<ActingUser>();
}

bool IsImagingEmployee(const QString& employeeCode)
{
    // True when the query returns a row, that is, when the employee's OriginalDepartment is 'IMG'
    // or '00'. An unknown code returns no row and so gives false.
    return !shared::prog()
                .db()
                .cached(DB_HERE, QStringLiteral("SELECT OriginalDepartment AS Emp FROM "
                                                "PASSWORD..tbPasswordMain WHERE EmployeeID = ? "
                                                "AND OriginalDepartment IN ('IMG', '00')"))
                .bind(1, employeeCode)
                .query()
                .Eof();
}

bool VerifyActingUser()
{
    ActingUser& acting = actingUser();
    if (!acting.SecondLogin)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The second log-in component is not created."),
                              QStringLiteral("VerifyActingUser"));
    components::SecondLoginComponent& second = *acting.SecondLogin;
    // The program's connection is set only when the component has none, so a connection set
    // earlier is kept.
    if (!second.connection())
        second.setConnection(shared::prog().db());
    second.PasswordDeptCode = QStringLiteral("IMG");
    second.Passwordtitle = QStringLiteral("Administrator Rights Only");
    // Another department's employee is refused in the dialog as a wrong password is, so that the
    // answer never tells whether his password was right.
    second.ShowMain(IsImagingEmployee, QStringLiteral("Access denied!"));
    // The department is checked again after the dialog, and both tests must hold. Any other
    // outcome shows the refusal below and leaves VerifiedEmployeeCode at its earlier value.
    if (second.Valid && IsImagingEmployee(second.employeecode)) {
        acting.VerifiedEmployeeCode = second.employeecode;
        return true;
    }
    platform::ui::MsgBox(QStringLiteral("Access denied!"),
                         platform::ui::vbInformation | platform::ui::vbOKOnly,
                         QStringLiteral("Unauthorized user"));
    return false;
}

void clearActingUser()
{
    actingUser().VerifiedEmployeeCode.clear();
}

std::optional<QString> confirmActingEmployee()
{
    // With the set-up's LoginID off, no dialog is shown and the logged-in user's code is returned.
    if (!department::radioSetup().SetupLoginID)
        return shared::prog().UserComponent().employeecode;
    if (!VerifyActingUser())
        return std::nullopt;
    ActingUser& acting = actingUser();
    // Outside any ActingScope (depth 0), the confirmation is returned but not kept for
    // actingEmployeeCode.
    if (acting.ActionDepth > 0)
        acting.ActionEmployeeCode = acting.VerifiedEmployeeCode;
    return acting.VerifiedEmployeeCode;
}

ActingScope::ActingScope()
{
    ActingUser& acting = actingUser();
    // The post-increment compares the old depth, so only the outermost scope (0 to 1) clears. A
    // nested scope keeps the outer action's confirmation.
    if (acting.ActionDepth++ == 0)
        acting.ActionEmployeeCode.clear();
}

ActingScope::~ActingScope()
{
    ActingUser& acting = actingUser();
    // The pre-decrement makes only the end of the outermost scope (1 to 0) empty the confirmation.
    if (--acting.ActionDepth == 0)
        acting.ActionEmployeeCode.clear();
}

QString actingEmployeeCode()
{
    const ActingUser& acting = actingUser();
    // An empty ActionEmployeeCode means no confirmation yet in this scope, so the logged-in user
    // is returned.
    if (acting.ActionDepth > 0 && !acting.ActionEmployeeCode.isEmpty())
        return acting.ActionEmployeeCode;
    return shared::prog().UserComponent().employeecode;
}

} // namespace security
