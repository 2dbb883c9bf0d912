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

// The program-wide state of one run: the user component that holds the one database connection,
// and one state structure per owning subsystem (the site record, the current department and its
// set-up switches, the feature switches, the rights, ...). Each subsystem defines its structure in
// its own folder and reaches it with prog().state<T>(); no subsystem keeps globals of its own.
// Tests start every case from a fresh program with resetProgram().
//
// A workstation runs all day through log-offs: what belongs to one log-in (anything that holds
// its connection, its user, its department or what was read for it) lives in loginState<T>(),
// which endLogin() drops when that log-in ends. state<T>() is for what holds none of that.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The user component of the logged-in user; a programming error when there is none.
    components::UserComponent& UserComponent();
    bool hasUserComponent() const { return m_user != nullptr; }
    // Replaces the user component; the previous one is released (its connection closed).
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
    template <class T> T& loginState()
    {
        auto& slot = m_loginStates[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(slot.get());
    }
    // Ends the log-in: drops every log-in state and the user component with its connection (once
    // the handlers running now have returned); the next log-in starts with setUserComponent.
    void endLogin();
    // Counts the log-ins of this run: a value read for one log-in is stale once it changed.
    quint64 loginNumber() const { return m_loginNumber; }

private:
    std::unique_ptr<components::UserComponent> m_user;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_states;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_loginStates;
    quint64 m_loginNumber = 1;
};

// The program of this run.
Program& prog();
// Drops the program's state and starts a fresh one (tests; never during a run).
void resetProgram();

} // namespace shared
