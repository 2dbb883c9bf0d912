#include "VantorComponent.h"

namespace components {

QString VantorComponent::classId()
{
    return QStringLiteral("RisUtility.Utility");
}

QString VantorComponent::libraryName()
{
    return QStringLiteral("ris-utility-component");
}

} // namespace components
