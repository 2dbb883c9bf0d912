/*
 * Builds the Reports path from the program folder, checks a template through the report resolver,
 * and shows the missing-template message under a title of the program name with the running
 * version's major and minor numbers.
 */
#include "ReportFiles.h"

#include <platform/report/Report.h>
#include <platform/system/App.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>

namespace shared {

namespace ui = platform::ui;

QString reportPath(const QString& name)
{
    // Joined with backslashes; the launcher's templateName cuts this same prefix by its length.
    return platform::system::programFolder() + QStringLiteral("\\Reports\\") + name;
}

bool templateExists(const QString& name)
{
    return !platform::report::Report::resolve(platform::system::programFolder(), name).isEmpty();
}

QString titleWithVersion()
{
    const platform::system::AppInfo app = platform::system::App();
    return QStringLiteral("Deduvuroz %1.%2").arg(app.Major).arg(app.Minor);
}

void tellMissingTemplate(const QString& path)
{
    ui::MsgBox(QStringLiteral("The file ") + path +
                   QStringLiteral(" does not exists. Please inform Technical Support."),
               ui::vbCritical | ui::vbOKOnly, titleWithVersion());
}

} // namespace shared
