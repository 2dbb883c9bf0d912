#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace app {

// The name of the update batch written beside the program.
inline const QString kUpdateBatchName = QStringLiteral("tmpRISUpdate.Bat");

// The self-update hand-off run as the program ends: when the site record says an update is
// available (isRISUpdateAvail "1"), writes the database's batch lines to tmpRISUpdate.Bat in
// the program folder (a line ending in "{date}" becomes the line with "_" and the server's date
// and the copy switches, then "F") and starts it detached. A failure is told to the user in one
// message; the caller ends the program either way.
void RunProgramUpdate(db::Connection& conn);

// The file's lines from the stored line codes, for server date `today` (exposed for tests).
QStringList updateBatchLines(const QStringList& lineCodes, const QDate& today);

} // namespace app
