/*
 * Connects the patient index: InitConnection keeps the connection only when canReadTables accepts
 * the master, patient and co-doctor tables.
 */
#include "PatientIndexComponent.h"

#include "ConnectionCheck.h"

namespace components {

QString PatientIndexComponent::classId()
{
    return QStringLiteral("RisPatient.PatientIndex");
}

QString PatientIndexComponent::libraryName()
{
    return QStringLiteral("ris-patient-index-component");
}

bool PatientIndexComponent::InitConnection(db::Connection& connection, const QString&)
{
    static const QStringList tables = {QStringLiteral("PATIENT_DATA..tbmaster"),
                                       QStringLiteral("PATIENT_DATA..tbPatient"),
                                       QStringLiteral("BUILD_FILE..tbCoDoctor")};
    // A failed call also drops any connection an earlier call kept.
    m_connection = canReadTables(connection, tables) ? &connection : nullptr;
    return m_connection != nullptr;
}

} // namespace components
