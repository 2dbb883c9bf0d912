#include "Program.h"

#include <components/UserComponent.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/SoftAssert.h>
#include <platform/ui/ErrorBarrier.h>

namespace shared {

Program::Program() = default;

Program::~Program()
{
    // The user component goes last: state structures may still name its connection.
    m_loginStates.clear();
    m_states.clear();
    m_user.reset();
}

void Program::endLogin()
{
    // Code of the ended log-in may still be on the stack beneath the handler that ends it (a
    // log-off from a timer's tick while a window waits): what it holds goes once it has
    // returned. The user component goes last: the states may still name its connection.
    auto ended = std::make_shared<decltype(m_loginStates)>(std::move(m_loginStates));
    m_loginStates.clear();
    std::shared_ptr<components::UserComponent> user(std::move(m_user));
    platform::ui::whenHandlersReturn([ended, user]() mutable {
        ended->clear();
        if (user && user->SQLConnection().State() != db::Connection::StateClosed)
            user->SQLConnection().Close();
        user.reset();
    });
    ++m_loginNumber;
}

components::UserComponent& Program::UserComponent()
{
    if (!m_user)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("No user is logged in."),
                              QStringLiteral("Program::UserComponent"));
    return *m_user;
}

void Program::setUserComponent(std::unique_ptr<components::UserComponent> user)
{
    if (m_user && m_user->SQLConnection().State() != db::Connection::StateClosed)
        m_user->SQLConnection().Close();
    m_user = std::move(user);
}

std::unique_ptr<components::UserComponent> Program::takeUserComponent()
{
    return std::move(m_user);
}

db::Connection& Program::db()
{
    return UserComponent().SQLConnection();
}

namespace {
std::unique_ptr<Program>& current()
{
    static std::unique_ptr<Program> program = std::make_unique<Program>();
    return program;
}
} // namespace

Program& prog()
{
    return *current();
}

void resetProgram()
{
    current() = std::make_unique<Program>();
}

} // namespace shared
