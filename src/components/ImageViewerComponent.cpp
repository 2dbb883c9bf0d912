/*
 * Supplies the class identifier and library name under which the image viewer is created.
 */
#include "ImageViewerComponent.h"

namespace components {

QString ImageViewerComponent::classId()
{
    return QStringLiteral("VantorPACS.ImageViewerComponent");
}

QString ImageViewerComponent::libraryName()
{
    return QStringLiteral("ris-image-viewer-component");
}

} // namespace components
