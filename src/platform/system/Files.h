#pragma once

#include <platform/runtime/Error.h>

#include <QString>

namespace platform::system {

// Error number raised when a file or folder cannot be made or removed (the old
// "Path/File access error").
constexpr long errPathFileAccess = platform::errnum::PathFileAccess;

// True when `path` names a file (not a folder); hidden files count.
bool FileExists(const QString& path);

// True when `path` names a folder; hidden folders count.
bool folderExists(const QString& path);

// Creates the folder and any missing parents; an existing folder is fine. Throws
// platform::Error(errPathFileAccess) when it cannot be created.
void makeFolder(const QString& path);

// Removes the file when it is there. Throws platform::Error(errPathFileAccess) when a file that
// is there cannot be removed, or when `path` is a folder.
void deleteFile(const QString& path);

// The user's folder for temporary files (TMPDIR, else /tmp), without a trailing separator.
QString temporaryFolder();

} // namespace platform::system
