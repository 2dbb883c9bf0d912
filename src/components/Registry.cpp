/*
 * Keeps one process-wide table that maps a lower-cased class identifier to a library name and a
 * factory. The table is filled with the program's own components on first use. add, take, has,
 * restoreDefaults and createObject all work on it through entries(). ScopedUnregistration takes an
 * entry out for its lifetime and adds it back when it is destroyed.
 */
#include "Registry.h"

#include "DiagnosisCodeComponent.h"
#include "ExternalResultWindow.h"
#include "InventoryComponent.h"
#include "LookupComponent.h"
#include "MasterFilePicker.h"
#include "OutpatientEnrolmentComponent.h"
#include "PatientIndexComponent.h"
#include "SecondLoginComponent.h"
#include "StockCardComponent.h"
#include "SupplyListComponent.h"
#include "UserComponent.h"
#include "VantorComponent.h"

#include <QHash>

namespace components {

namespace {

// The key is lower-cased, matching every lookup below, and the factory default-constructs T.
template <class T> void addStandard(QHash<QString, Registry::Entry>& entries)
{
    entries.insert(T::classId().toLower(),
                   {T::libraryName(), [] { return std::unique_ptr<Component>(new T); }});
}

QHash<QString, Registry::Entry> standardEntries()
{
    QHash<QString, Registry::Entry> entries;
    addStandard<UserComponent>(entries);
    addStandard<SecondLoginComponent>(entries);
    addStandard<SupplyListComponent>(entries);
    addStandard<StockCardComponent>(entries);
    addStandard<LookupComponent>(entries);
    addStandard<DiagnosisCodeComponent>(entries);
    addStandard<PatientIndexComponent>(entries);
    addStandard<MasterFilePicker>(entries);
    addStandard<ExternalResultWindow>(entries);
    addStandard<InventoryComponent>(entries);
    addStandard<VantorComponent>(entries);
    // OutpatientEnrolmentComponent has a pure virtual initsetup and cannot be made itself, so its
    // identifier is registered by hand with a factory for OutpatientRegistration.
    entries.insert(OutpatientEnrolmentComponent::classId().toLower(),
                   {OutpatientEnrolmentComponent::libraryName(),
                    [] { return std::unique_ptr<Component>(new OutpatientRegistration); }});
    return entries;
}

// Class identifiers compare without regard to case, as the old registry's did.
QHash<QString, Registry::Entry>& entries()
{
    // A function-local static is built on the first call only, so the defaults are in place before
    // any add or take.
    static QHash<QString, Registry::Entry> registered = standardEntries();
    return registered;
}

} // namespace

void Registry::add(const QString& classId, const QString& libraryName, Factory factory)
{
    // Insert replaces an existing entry, and "RisUser.SecondLogin" and "risuser.secondlogin" are
    // one key.
    entries().insert(classId.toLower(), {libraryName, std::move(factory)});
}

std::optional<Registry::Entry> Registry::take(const QString& classId)
{
    const auto it = entries().find(classId.toLower());
    if (it == entries().end())
        return std::nullopt;
    // The entry is copied out before erase, because erase invalidates the iterator.
    Entry entry = it.value();
    entries().erase(it);
    return entry;
}

bool Registry::has(const QString& classId)
{
    return entries().contains(classId.toLower());
}

void Registry::restoreDefaults()
{
    entries() = standardEntries();
}

std::unique_ptr<Component> Registry::createObject(const QString& classId)
{
    const auto it = entries().constFind(classId.toLower());
    // An entry whose factory is empty counts as unregistered.
    if (it == entries().constEnd() || !it->factory)
        throw platform::Error(
            errCannotCreate,
            QStringLiteral("Cannot create the component %1: it is not registered.").arg(classId),
            classId);
    std::unique_ptr<Component> made = it->factory();
    if (!made)
        throw platform::Error(
            errCannotCreate,
            QStringLiteral("The factory of the component %1 made nothing.").arg(classId), classId);
    return made;
}

// m_classId is declared before m_entry, so it is already set when take reads it.
ScopedUnregistration::ScopedUnregistration(QString classId)
    : m_classId(std::move(classId)), m_entry(Registry::take(m_classId))
{
}

ScopedUnregistration::~ScopedUnregistration()
{
    // Nothing is added back when the identifier had no entry. An entry registered meanwhile under
    // the same identifier is replaced by the saved one.
    if (m_entry)
        Registry::add(m_classId, m_entry->libraryName, m_entry->factory);
}

} // namespace components
