#pragma once

#include <QString>

namespace platform {

// The files of the embedded databases this program has open: each database file with the
// journal, WAL and shared-memory files SQLite keeps beside it ("-journal", "-wal", "-shm").
//
// Only SQLite may open them. The locks SQLite holds on a file belong to the process, and the
// system drops all of them when the process closes any descriptor of that file, whoever opened
// it: a file dialog that reads a listed file to learn its type, or a copy or export written over
// it, would leave the program writing a database that other programs no longer see as in use.
// The database layer adds a file when it opens it and removes it when it closes it; the dialogs
// and every writer of a file the user names ask isDatabaseFile first.

// Counts one more open of the database file `path`.
void addDatabaseFile(const QString& path);
// Counts one open less; the file is forgotten when none is left.
void removeDatabaseFile(const QString& path);

// Whether `path` is an open database file or one of the files beside it, by the file it names
// (another name of the same file, through a link or a relative path, counts), found without
// opening anything.
bool isDatabaseFile(const QString& path);

// Takes the group's and the others' access away from the database file at `path` and the files
// beside it, each that is there and that the user owns (keepToOwner); SQLite gives the files it
// makes beside a database the database file's permissions.
void keepDatabaseFilesToOwner(const QString& path);

} // namespace platform
