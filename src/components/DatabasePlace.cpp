#include "DatabasePlace.h"

#include <db/Errors.h>
#include <db/ServerAddress.h>
#include <hospital/Schema.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QRegularExpression>

namespace components {

namespace {

constexpr char kSettingsApp[] = "VANTORDEDUVUROZ";
constexpr char kSettingsSection[] = "USERLOGIN";
constexpr char kSettingsKey[] = "DATABASEPLACE";

// A host name or address, with an optional ":port".
bool isHost(const QString& text)
{
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9._-]+(:[0-9]+)?$"));
    return host.match(text).hasMatch();
}

bool isFile(const QString& text)
{
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')) ||
           text.endsWith(QLatin1String(".db"), Qt::CaseInsensitive) ||
           text.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive) ||
           text == QLatin1String(":memory:");
}

// Errors of the database layer said again for the person at the workstation.
platform::Error placeError(const platform::Error& e, const DatabasePlace& place)
{
    if (e.Number() == db::errnum::Timeout)
        return platform::Error(e.Number(),
                               QStringLiteral("The hospital database %1 is locked by another "
                                              "program. Please try again later.")
                                   .arg(place.text()),
                               e.Source());
    return platform::Error(e.Number(),
                           QStringLiteral("Cannot open the hospital database %1.\n%2")
                               .arg(place.text(), e.Description()),
                           e.Source());
}

} // namespace

DatabasePlace::DatabasePlace(const QString& text)
{
    std::optional<db::ServerAddress> split = db::splitServerAddress(text);
    // Text that is neither a connection string, a file nor a host may be a password typed
    // somewhere else: none of it is kept.
    if (split && !db::isConnectionString(split->address) && !split->address.isEmpty() &&
        !isFile(split->address) && !isHost(split->address))
        split.reset();
    m_readable = split.has_value();
    if (split) {
        m_text = std::move(split->address);
        m_password = std::move(split->password);
    }
}

bool DatabasePlace::isServer() const
{
    return !m_text.isEmpty() && (db::isConnectionString(m_text) || !isFile(m_text));
}

db::ConnectionInfo DatabasePlace::connectionInfo() const
{
    if (!isServer() || db::isConnectionString(m_text))
        return db::ConnectionInfo::file(m_text);
    db::ConnectionInfo info;
    const int colon = m_text.lastIndexOf(QLatin1Char(':'));
    bool numeric = false;
    const int port = colon > 0 ? m_text.mid(colon + 1).toInt(&numeric) : 0;
    info.host = numeric ? m_text.left(colon) : m_text;
    info.port = numeric ? port : 0;
    return info;
}

QString DatabasePlace::serverName() const
{
    if (!isServer())
        return m_text;
    if (db::isConnectionString(m_text))
        return db::connectionOption(m_text, "host");
    return connectionInfo().host;
}

QString DatabasePlace::userName() const
{
    return db::connectionOption(m_text, "user");
}

QString DatabasePlace::defaultText()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("ris.db"));
}

QString DatabasePlace::rememberedText()
{
    const QString stored = platform::settings::GetSetting(
        QLatin1String(kSettingsApp), QLatin1String(kSettingsSection), QLatin1String(kSettingsKey));
    const DatabasePlace remembered(stored);
    if (remembered.text() != stored.trimmed()) {
        try {
            remember(remembered.text());
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
        }
    }
    return remembered.text().isEmpty() ? defaultText() : remembered.text();
}

void DatabasePlace::remember(const QString& text)
{
    platform::settings::SaveSetting(QLatin1String(kSettingsApp), QLatin1String(kSettingsSection),
                                    QLatin1String(kSettingsKey), DatabasePlace(text).text());
}

QString placeUnreadableMessage()
{
    return QStringLiteral("The place of the hospital database cannot be read. It is not shown, "
                          "as it may hold the server password: please type it again.");
}

void openHospitalPlace(db::Connection& connection, const DatabasePlace& place,
                       const QString& serverPassword)
{
    if (!place.readable())
        throw platform::Error(db::errnum::Connection, placeUnreadableMessage());
    if (place.text().isEmpty())
        throw platform::Error(db::errnum::Connection,
                              QStringLiteral("Please enter where the hospital database is."));
    // Opening a missing file would create an empty database in its place.
    if (!place.isServer() && place.text() != QLatin1String(":memory:") &&
        !QFileInfo(place.text()).isFile())
        throw platform::Error(
            db::errnum::Connection,
            QStringLiteral("The hospital database %1 does not exist.").arg(place.text()),
            place.text());
    // A server database is only read until it shows it is a hospital database: a wrong name
    // typed in the dialog must not leave schemas or extensions in another program's database.
    try {
        connection.Open(place.connectionInfo(),
                        serverPassword.isEmpty() ? place.password() : serverPassword,
                        db::Connection::OpenMode::ExistingOnly);
    } catch (const platform::Error& e) {
        connection.Close();
        throw placeError(e, place);
    }
    checkHospitalDatabase(connection, place);
    try {
        connection.createDatabases();
    } catch (const platform::Error& e) {
        connection.Close();
        throw placeError(e, place);
    }
}

void checkHospitalDatabase(db::Connection& connection, const DatabasePlace& place)
{
    // A failure to ask (a lock, a lost connection) is reported as what it is, not as "not a
    // hospital database".
    bool hospitalDatabase = false;
    try {
        hospitalDatabase = hospital::schemaVersion(connection) > 0;
    } catch (const platform::Error& e) {
        connection.Close();
        throw placeError(e, place);
    }
    if (!hospitalDatabase) {
        connection.Close();
        throw platform::Error(db::errnum::Connection,
                              QStringLiteral("%1 is not a hospital database.").arg(place.text()),
                              place.text());
    }
}

} // namespace components
