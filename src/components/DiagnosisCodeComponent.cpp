/*
 * Supplies the class identifier and library name under which the diagnosis code component is
 * registered and created.
 */
#include "DiagnosisCodeComponent.h"

namespace components {

QString DiagnosisCodeComponent::classId()
{
    return QStringLiteral("RisDiagnosis.DiagnosisCode");
}

QString DiagnosisCodeComponent::libraryName()
{
    return QStringLiteral("ris-diagnosis-code-component");
}

} // namespace components
