#include "SecondLoginComponent.h"

#include "EmployeeLogin.h"
#include "frmSecondLogin.h"

#include <platform/runtime/SoftAssert.h>

namespace components {

SecondLoginComponent::SecondLoginComponent() = default;
SecondLoginComponent::~SecondLoginComponent() = default;

QString SecondLoginComponent::classId()
{
    return QStringLiteral("RisUser.SecondLogin");
}

QString SecondLoginComponent::libraryName()
{
    return QStringLiteral("ris-second-login-component");
}

void SecondLoginComponent::ShowMain()
{
    // An earlier log-in's answer must not stand for this one.
    Valid = false;
    employeecode.clear();
    RIS_ASSERT(m_connection, return );
    auto dialog = platform::ui::newForm<frmSecondLogin>();
    dialog->Component = this;
    dialog->setCaption(Passwordtitle);
    dialog->Show(platform::ui::vbModal);
}

std::optional<QString> SecondLoginComponent::verify(const QString& code, const QString& password)
{
    RIS_ASSERT(m_connection, return QStringLiteral("No database connection."));
    const LoginCheck check = checkLogin(*m_connection, code, password, false);
    if (!check.admitted())
        return refusalMessage(*check.refusal);
    employeecode = check.employee->code;
    Valid = true;
    return std::nullopt;
}

} // namespace components
