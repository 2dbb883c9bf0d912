#pragma once

#include <QString>

namespace platform {

class Error;

// The one record of errors the program caught on purpose and answered itself (with a message, a
// default value, another try): what the user was shown is not all the support desk needs.

// Where the records go: the program names the workstation's log file at start-up (beside its
// settings); without one they go to Qt's warning log. The file is the user's alone (0600): made
// so, and an older one made so when it is named.
void setErrorLogFile(const QString& path);
QString errorLogFile();

// Appends one line: the time, `text`, and where it was written. Never throws; a log file that
// cannot be written loses the line to Qt's warning log instead.
void writeErrorLog(const QString& text, const char* file, int line);

// The line of an error caught at file:line: its number, description, detail and source.
void logCaughtError(const Error& error, const char* file, int line);

} // namespace platform

// Records the error caught here, with this file and line.
#define RIS_LOG_CAUGHT(error) ::platform::logCaughtError((error), __FILE__, __LINE__)
