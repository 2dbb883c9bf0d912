/*
 * Turns a chosen sort option into a letter, and opens a report template with its parameters or
 * tells the user when the template is absent.
 */
#include "FilmReports.h"

#include <hospital/names/Databases.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace films::folders {

QString sortLetter(platform::ui::ControlArray<platform::ui::OptionButton>& options)
{
    for (int index : options.indexes()) {
        if (options(index).Value())
            return QString(QChar(u'A' + index));
    }
    return QStringLiteral("A");
}

void showFilmReport(const QString& templateName, const QVariantList& parameters,
                    const QString& caption)
{
    const QString path = shared::reportPath(templateName);
    if (!shared::templateExists(templateName)) {
        shared::tellMissingTemplate(path);
        return;
    }
    const shared::OpenedReport report =
        shared::OpenReportWithParameters(path, hospital::Database::Deduvuroz, parameters);
    shared::ShowReport(report, {.caption = caption});
}

} // namespace films::folders
