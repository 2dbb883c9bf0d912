#include "LookupComponent.h"

#include "ConnectionCheck.h"

#include <db/Errors.h>

namespace components {

QString LookupComponent::classId()
{
    return QStringLiteral("RisLookup.RadioSearch");
}

QString LookupComponent::libraryName()
{
    return QStringLiteral("ris-lookup-component");
}

void LookupComponent::Initialize_Classes()
{
    m_classesInitialized = true;
}

void LookupComponent::setInitConnection(db::Connection& connection)
{
    static const QStringList tables = {QStringLiteral("DEDUVUROZ..tbRadInterpretations"),
                                       QStringLiteral("DEDUVUROZ..tbRadioSection"),
                                       QStringLiteral("PASSWORD..tbPasswordMain"),
                                       QStringLiteral("PATIENT_DATA..tbOutPatient"),
                                       QStringLiteral("PATIENT_DATA..tbPatient"),
                                       QStringLiteral("PATIENT_DATA..tbmaster")};
    m_connection = nullptr;
    if (!m_classesInitialized)
        throw platform::Error(db::errnum::Connection,
                              QStringLiteral("The look-up objects are not initialized."),
                              libraryName());
    if (!canReadTables(connection, tables))
        throw platform::Error(
            db::errnum::Connection,
            QStringLiteral("The look-up tables cannot be read on this connection."), libraryName());
    m_connection = &connection;
}

} // namespace components
