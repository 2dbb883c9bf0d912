#pragma once

#include <platform/runtime/Error.h>

#include <QList>
#include <QPair>
#include <QString>

// The per-workstation settings store that the program's windows read and write as the old
// registry functions did: (application, section, key) -> text. Each application is one INI file
// in the store folder. Applications, sections and keys compare without regard to case; a key
// keeps the spelling it was first saved with. The files, and the folders the store makes, are
// the user's alone (0600, 0700): a file written is made so.
namespace platform::settings {

using SettingList = QList<QPair<QString, QString>>;

// Error number raised when the store cannot be written (the old "Path/File access error").
constexpr long errStoreNotWritable = platform::errnum::PathFileAccess;

// The folder holding the stores: by default the user's configuration folder for this program.
QString storeFolder();
// Points every later call at `folder` (created on the first save); an empty text restores the
// default. Returns the folder used until now, so a test can put it back.
QString setStoreFolder(const QString& folder);

// The stored text, or `defaultValue` when the key is absent. A stored empty text is returned as
// it is. The default is not written back.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = {});

// Stores `value` and flushes it to the file. Throws platform::Error(errStoreNotWritable) when
// the file cannot be written.
void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);

// Stores each key's value of `values` in the section, as SaveSetting does, and flushes the file
// once for all of them: a window's position and size are one write, not one each.
void saveSettings(const QString& app, const QString& section, const SettingList& values);

// Removes one key, or the whole section when `key` is empty. Removing what is absent does
// nothing. Throws platform::Error(errStoreNotWritable) when the file cannot be written.
void DeleteSetting(const QString& app, const QString& section, const QString& key = {});

// Every key of the section with its text, in key order; empty when the section is absent.
SettingList GetAllSettings(const QString& app, const QString& section);

} // namespace platform::settings
