#include "Settings.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/PrivateFiles.h>
#include <platform/runtime/SoftAssert.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace platform::settings {

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

// One file per application. The old store did not tell "RIS" from "ris", so neither do the
// file names; separators would leave the folder, so they become underscores.
QString fileFor(const QString& app)
{
    QString name = app.toLower();
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QDir(storeFolder()).filePath(name + QStringLiteral(".ini"));
}

// QSettings reads both slashes as group separators; a name holding one would land elsewhere.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The spelling under which `name` is stored among `names`, if it is stored at all.
std::optional<QString> storedName(const QStringList& names, const QString& name)
{
    for (const QString& candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return std::nullopt;
}

void flush(QSettings& store, const QString& what)
{
    store.sync();
    if (store.status() != QSettings::NoError) {
        throw Error(errStoreNotWritable,
                    QStringLiteral("The settings could not be saved to %1.").arg(store.fileName()),
                    what);
    }
}

} // namespace

QString storeFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString setStoreFolder(const QString& folder)
{
    QString previous = folderOverride();
    folderOverride() = folder;
    return previous;
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    RIS_ASSERT(!app.isEmpty() && isPlainName(section) && isPlainName(key), return defaultValue);
    QSettings store(fileFor(app), QSettings::IniFormat);
    const auto group = storedName(store.childGroups(), section);
    if (!group)
        return defaultValue;
    store.beginGroup(*group);
    const auto storedKey = storedName(store.childKeys(), key);
    return storedKey ? store.value(*storedKey).toString() : defaultValue;
}

void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    saveSettings(app, section, {{key, value}});
}

void saveSettings(const QString& app, const QString& section, const SettingList& values)
{
    RIS_ASSERT(!app.isEmpty() && isPlainName(section), return );
    for (const auto& [key, value] : values)
        RIS_ASSERT(isPlainName(key), return );
    // Made for the user alone before the first write: the store keeps the permissions of the
    // file it rewrites.
    makePrivateFolder(storeFolder());
    createPrivateFile(fileFor(app));
    keepToOwner(fileFor(app));
    QSettings store(fileFor(app), QSettings::IniFormat);
    store.beginGroup(storedName(store.childGroups(), section).value_or(section));
    // Values the file holds already are not written again: rewriting the file waits for the
    // disk, and most windows close where they were.
    const bool changes = std::any_of(values.cbegin(), values.cend(), [&](const auto& v) {
        const auto stored = storedName(store.childKeys(), v.first);
        return !stored || store.value(*stored).toString() != v.second;
    });
    if (!changes)
        return;
    QStringList keys;
    for (const auto& [key, value] : values) {
        store.setValue(storedName(store.childKeys(), key).value_or(key), value);
        keys << key;
    }
    store.endGroup();
    flush(store, QStringLiteral("SaveSetting %1\\%2\\%3").arg(app, section, keys.join(u',')));
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    RIS_ASSERT(!app.isEmpty() && isPlainName(section) && (key.isEmpty() || isPlainName(key)),
               return );
    keepToOwner(fileFor(app));
    QSettings store(fileFor(app), QSettings::IniFormat);
    const auto group = storedName(store.childGroups(), section);
    if (!group)
        return;
    if (key.isEmpty()) {
        store.remove(*group);
    } else {
        store.beginGroup(*group);
        const auto storedKey = storedName(store.childKeys(), key);
        if (!storedKey)
            return;
        store.remove(*storedKey);
        store.endGroup();
    }
    flush(store, QStringLiteral("DeleteSetting %1\\%2\\%3").arg(app, section, key));
}

SettingList GetAllSettings(const QString& app, const QString& section)
{
    RIS_ASSERT(!app.isEmpty() && isPlainName(section), return {});
    QSettings store(fileFor(app), QSettings::IniFormat);
    const auto group = storedName(store.childGroups(), section);
    if (!group)
        return {};
    store.beginGroup(*group);
    SettingList all;
    for (const QString& key : store.childKeys())
        all.append({key, store.value(key).toString()});
    return all;
}

} // namespace platform::settings
