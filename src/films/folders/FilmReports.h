#pragma once

#include <platform/ui/ControlArray.h>
#include <platform/ui/OptionButton.h>

#include <QString>
#include <QVariantList>

namespace films::folders {

// The sort letter of the first option chosen: "A" for option 0 and on.
QString sortLetter(platform::ui::ControlArray<platform::ui::OptionButton>& options);

// Shows a lending report of the current department in the report viewer: the template (a name
// in Reports/) with the parameter values, or the report windows' message when it is missing.
void showFilmReport(const QString& templateName, const QVariantList& parameters,
                    const QString& caption);

} // namespace films::folders
