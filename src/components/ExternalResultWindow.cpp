#include "ExternalResultWindow.h"

namespace components {

QString ExternalResultWindow::classId()
{
    return QStringLiteral("RisResult.ExternalResultEntry");
}

QString ExternalResultWindow::libraryName()
{
    return QStringLiteral("ris-result-entry-component");
}

} // namespace components
