/*
 * The second log-in's ShowMain clears the earlier answer and keeps the requirement and refusal
 * words only while the modal dialog is open. The dialog calls verify back through its Component
 * pointer, and a match sets Valid and employeecode.
 */
#include "SecondLoginComponent.h"

#include "EmployeeLogin.h"
#include "frmSecondLogin.h"

#include <platform/runtime/SoftAssert.h>

#include <QScopeGuard>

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
    ShowMain({});
}

void SecondLoginComponent::ShowMain(Requirement required, const QString& refusal)
{
    // An earlier log-in's answer must not stand for this one.
    Valid = false;
    employeecode.clear();
    RIS_ASSERT(m_connection, return );
    m_required = std::move(required);
    m_refusal = refusal;
    // The guard clears them however ShowMain leaves, so a verify outside a ShowMain uses kRefusal
    // and admits any matching employee.
    const auto forget = qScopeGuard([this] {
        m_required = nullptr;
        m_refusal.clear();
    });
    auto dialog = platform::ui::newForm<frmSecondLogin>();
    dialog->Component = this;
    dialog->setCaption(Passwordtitle);
    dialog->Show(platform::ui::vbModal);
}

std::optional<QString> SecondLoginComponent::verify(const QString& code, const QString& password)
{
    RIS_ASSERT(m_connection, return QStringLiteral("No database connection."));
    // Empty words from the caller fall back to kRefusal.
    const QString refusal = m_refusal.isEmpty() ? QString::fromLatin1(kRefusal) : m_refusal;
    const PasswordCheck check = checkEmployeePassword(
        *m_connection, QStringLiteral("Second log-in \"%1\"").arg(Passwordtitle), code, password,
        refusal, [this](const Employee& e) { return !m_required || m_required(e.code); });
    // A refusal leaves Valid false and employeecode empty, as ShowMain set them.
    if (check.refusal)
        return check.refusal;
    employeecode = check.employee->code;
    Valid = true;
    return std::nullopt;
}

} // namespace components
