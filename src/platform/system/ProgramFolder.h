#pragma once

#include <QString>

namespace platform::system {

// The folder the program's files (resources/ with Reports/, dictionaries/, pictures) sit in:
// the executable's folder when resources/ is beside it, else the source tree of a development
// build when resources/ is there, else the executable's folder. No trailing separator.
QString programFolder();

// The rule behind programFolder(), for a given executable folder and source tree.
QString programFolderFor(const QString& executableFolder, const QString& sourceFolder);

// Makes programFolder() answer `folder` (an empty text restores the search). Returns the
// previous override.
QString setProgramFolder(const QString& folder);

// programFolder() followed by a Windows-style suffix such as "\Reports\RadioResult.rpt":
// backslashes become slashes, and each part is matched without regard to case against what is
// on disk, as the old file system did, so "\REPORTS\x.RPT" finds "Reports/x.rpt". Parts that
// do not exist are kept as written; a trailing separator is kept.
QString programFile(const QString& suffix);

} // namespace platform::system
