#include "VantorComponent.h"

#include <platform/runtime/Error.h>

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

namespace components {

void VantorComponent::OpenMainReport(const QString& path, const QString& title,
                                     const QVariant& database, const QVariantList& parameters)
{
    if (!reportOpener)
        throw platform::Error(platform::errnum::CannotCreateObject,
                              QStringLiteral("The utility component has no report opener"),
                              QStringLiteral("OpenMainReport"));
    const bool named = database.typeId() != QMetaType::Bool && !database.toString().isEmpty();
    reportOpener(path, title, named ? database.toString() : QString(), parameters);
}

} // namespace components
