/*
 * Registers the external result-entry component under its class identifier and library name. This
 * program's own `ShowResultEntry` only shows a message that the feature is unavailable.
 */
#include "ExternalResultWindow.h"

#include <platform/ui/Host.h>

namespace components {

QString ExternalResultWindow::classId()
{
    return QStringLiteral("RisResult.ExternalResultEntry");
}

QString ExternalResultWindow::libraryName()
{
    return QStringLiteral("ris-result-entry-component");
}

QString externalResultEntryMissingText()
{
    return QStringLiteral("External result entry is not available on this workstation.");
}

void ExternalResultWindow::ShowResultEntry()
{
    // Shown as an information box; the request and user fields set on the object are not used
    // here.
    platform::ui::MsgBox(externalResultEntryMissingText(), platform::ui::vbInformation);
}

} // namespace components
