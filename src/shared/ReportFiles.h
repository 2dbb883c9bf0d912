#pragma once

#include <QString>

namespace shared {

// The path the report windows name a template by: the program folder, "\Reports\" and the name.
QString reportPath(const QString& name);
// Whether the template can be opened: a copy in Reports/customised/ or in Reports/ (the one
// resolver of the launcher, so a template only in the customised folder is found).
bool templateExists(const QString& name);
// The report windows' message for a missing template: "The file ", the path and " does not
// exists. Please inform Technical Support.", critical, titled with the program and its version.
void tellMissingTemplate(const QString& path);
// The program's title, a blank and its major and minor version ("Deduvuroz 1.0").
QString titleWithVersion();

} // namespace shared
