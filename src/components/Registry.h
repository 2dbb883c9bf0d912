#pragma once

#include "Component.h"

#include <platform/runtime/Error.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace components {

// Error number of a class identifier that has no factory (the old "can't create object").
constexpr long errCannotCreate = platform::errnum::CannotCreateObject;

// The factories the program creates its components with, by class identifier. The program's
// own components are registered from the start; a test removes one to see creation fail.
//
//     auto supply = Registry::create<SupplyListComponent>();   // throws when not registered
class Registry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    struct Entry {
        QString libraryName;
        Factory factory;
    };

    // Registers (or replaces) the factory of a class identifier.
    static void add(const QString& classId, const QString& libraryName, Factory factory);
    // Removes the factory and hands it back; nullopt when there was none.
    static std::optional<Entry> take(const QString& classId);
    static bool has(const QString& classId);
    // Puts back the factories of the program's own components and drops any other.
    static void restoreDefaults();

    // A new component of the class identifier. Throws platform::Error (errCannotCreate, source:
    // the identifier) when the identifier has no factory or the factory fails.
    static std::unique_ptr<Component> createObject(const QString& classId);

    // A new component of class T, registered under T::classId(). Throws platform::Error
    // (errCannotCreate, source: T::libraryName()) when it cannot be created or the factory
    // registered under that identifier makes something else.
    template <class T> static std::unique_ptr<T> create()
    {
        std::unique_ptr<Component> made;
        try {
            made = createObject(T::classId());
        } catch (const platform::Error& e) {
            throw platform::Error(e.Number(), e.Description(), T::libraryName());
        }
        if (auto* typed = dynamic_cast<T*>(made.get())) {
            made.release();
            return std::unique_ptr<T>(typed);
        }
        throw platform::Error(
            errCannotCreate,
            QStringLiteral("The component registered as %1 is of another class.").arg(T::classId()),
            T::libraryName());
    }
};

// Keeps a class identifier unregistered for its lifetime and puts its factory back afterwards
// (tests of a failed creation).
class ScopedUnregistration {
public:
    explicit ScopedUnregistration(QString classId);
    ~ScopedUnregistration();
    ScopedUnregistration(const ScopedUnregistration&) = delete;
    ScopedUnregistration& operator=(const ScopedUnregistration&) = delete;

private:
    QString m_classId;
    std::optional<Registry::Entry> m_entry;
};

} // namespace components
