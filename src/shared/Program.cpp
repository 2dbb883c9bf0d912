#include "Program.h"

#include <components/UserComponent.h>
#include <platform/runtime/Error.h>
#include <platform/ui/ErrorBarrier.h>
#include <platform/ui/Form.h>

namespace shared {

namespace {

void closeConnection(components::UserComponent* user)
{
    if (user && user->SQLConnection().State() != db::Connection::StateClosed)
        user->SQLConnection().Close();
}

} // namespace

Login::Login(quint64 number) : m_number(number) {}

Login::~Login()
{
    // The user component goes last: state structures may still name its connection.
    m_states.clear();
    closeConnection(m_user.get());
    m_user.reset();
}

void Login::setUser(std::unique_ptr<components::UserComponent> user)
{
    closeConnection(m_user.get());
    m_user = std::move(user);
}

std::unique_ptr<components::UserComponent> Login::takeUser()
{
    return std::move(m_user);
}

Program::Program() : m_login(std::make_unique<Login>(1)) {}

Program::~Program()
{
    // The log-in goes last: the program's state structures may still name its connection.
    m_states.clear();
    m_login.reset();
}

void Program::endLogin()
{
    // Code of the ended log-in may still be on the stack beneath the handler that ends it (a
    // log-off from a timer's tick while a window waits): the log-in goes once it has returned.
    std::shared_ptr<Login> ended(std::move(m_login));
    m_login = std::make_unique<Login>(ended->number() + 1);
    platform::ui::whenHandlersReturn([ended]() mutable { ended.reset(); });
}

components::UserComponent& Program::UserComponent()
{
    if (!m_login->user())
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("No user is logged in."),
                              QStringLiteral("Program::UserComponent"));
    return *m_login->user();
}

void Program::setUserComponent(std::unique_ptr<components::UserComponent> user)
{
    m_login->setUser(std::move(user));
}

std::unique_ptr<components::UserComponent> Program::takeUserComponent()
{
    return m_login->takeUser();
}

db::Connection& Program::db()
{
    return UserComponent().SQLConnection();
}

namespace {

// Never destroyed with the objects of static lifetime: the program of a run is dropped by its
// ProgramRun inside main(), the tests' by their fixtures.
std::unique_ptr<Program>*& current()
{
    static std::unique_ptr<Program>* program = nullptr;
    return program;
}

std::unique_ptr<Program>& owned()
{
    if (!current())
        current() = new std::unique_ptr<Program>();
    return *current();
}

} // namespace

Program& prog()
{
    std::unique_ptr<Program>& program = owned();
    if (!program)
        program = std::make_unique<Program>();
    return *program;
}

void resetProgram()
{
    owned() = std::make_unique<Program>();
}

ProgramRun::ProgramRun()
{
    owned() = std::make_unique<Program>();
}

ProgramRun::~ProgramRun()
{
    // Every window of the run first: their code may still name the program's state.
    platform::ui::Forms::reset();
    owned().reset();
}

} // namespace shared
