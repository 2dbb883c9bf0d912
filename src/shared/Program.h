#pragma once

#include <QString>

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace components {
class UserComponent;
}
namespace db {
class Connection;
}

namespace shared {

// What one log-in holds, made when it begins and dropped whole when it ends: the user component
// with the one database connection, and the log-in's state structures (its user, rights and
// command map, its department and switches, what was read for it). Nothing of it outlives the
// log-in, so nothing of one user reaches the next.
class Login {
public:
    explicit Login(quint64 number);
    ~Login();
    Login(const Login&) = delete;
    Login& operator=(const Login&) = delete;

    quint64 number() const { return m_number; }
    components::UserComponent* user() const { return m_user.get(); }
    // Replaces the user component; the previous one is released (its connection closed).
    void setUser(std::unique_ptr<components::UserComponent> user);
    std::unique_ptr<components::UserComponent> takeUser();

    template <class T> T& state()
    {
        auto& slot = m_states[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(slot.get());
    }

private:
    quint64 m_number;
    std::unique_ptr<components::UserComponent> m_user;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_states;
};

// The program-wide state of one run: the current log-in, and one state structure per owning
// subsystem for what holds nothing of a log-in (the window slots other subsystems fill, the
// devices). Each subsystem defines its structure in its own folder and reaches it with
// prog().state<T>() or prog().loginState<T>(); no subsystem keeps globals of its own.
//
// main() makes the program of a run with ProgramRun and drops it before it returns; tests start
// every case from a fresh program with resetProgram().
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The user component of the logged-in user; a programming error when there is none.
    components::UserComponent& UserComponent();
    bool hasUserComponent() const { return m_login->user() != nullptr; }
    // Replaces the user component of the log-in; the previous one is released (its connection
    // closed).
    void setUserComponent(std::unique_ptr<components::UserComponent> user);
    std::unique_ptr<components::UserComponent> takeUserComponent();

    // The one connection every statement runs on: the user component's SQLConnection.
    db::Connection& db();

    // The state structure T of its owning subsystem, default-constructed on first use.
    template <class T> T& state()
    {
        auto& slot = m_states[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(slot.get());
    }

    // The state structure T of the current log-in, default-constructed on first use after the
    // log-in began; endLogin() drops it.
    template <class T> T& loginState() { return m_login->state<T>(); }
    // Ends the log-in: drops the log-in whole, its user component and connection last (once the
    // handlers running now have returned); the next log-in starts with setUserComponent.
    void endLogin();
    // Counts the log-ins of this run: a value read for one log-in is stale once it changed.
    quint64 loginNumber() const { return m_login->number(); }

private:
    std::unique_ptr<Login> m_login;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_states;
};

// The program of this run (made on first use where no ProgramRun made it: tests, tools).
Program& prog();
// Drops the program's state and starts a fresh one (tests; never during a run).
void resetProgram();

// The program of one run of main(): made when it is constructed, dropped when it is destroyed,
// which main() does before it returns and before the objects of static lifetime that the
// program's state uses are destroyed (the open database files, the log, the windows' registry).
// The windows of the run are destroyed first, then the program's state, then the log-in with its
// connection.
class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
};

} // namespace shared
