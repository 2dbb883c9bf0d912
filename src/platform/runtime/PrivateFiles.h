#pragma once

#include <QString>

// Files that only the workstation's user may read: the settings (which may hold the mail
// account's password), the log of caught errors, the embedded database files the program opens,
// the PDF and Excel files it writes and the texts it saves.
namespace platform {

// Makes the folder and its missing parents, each new one open to the user alone (0700);
// folders already there stay as they are. False when the folder is not there afterwards.
bool makePrivateFolder(const QString& path);

// Makes an empty file at `path`, readable and writable by the user alone (0600), when nothing
// is there; what is there stays as it is. False when no file is there afterwards.
bool createPrivateFile(const QString& path);

// Takes the group's and the others' access away from the file at `path`, when there is one and
// the user owns it.
void keepToOwner(const QString& path);

// Makes the file at `path` the user's alone before it is written: an empty one made so when
// nothing is there (createPrivateFile), one he owns made so (keepToOwner).
void makePrivateFile(const QString& path);

} // namespace platform
