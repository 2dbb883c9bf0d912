#include "DatabasePlace.h"

#include <db/Errors.h>
#include <hospital/Schema.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace components {

namespace {

constexpr char kSettingsApp[] = "VANTORDEDUVUROZ";
constexpr char kSettingsSection[] = "USERLOGIN";
constexpr char kSettingsKey[] = "DATABASEPLACE";

bool isUrl(const QString& text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString percentDecoded(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

struct PlaceAndPassword {
    QString place;
    QString password;
};

// Takes the password out of a URL, where the server's client library reads it: after the user
// name ("user:secret@host", the user part ending at the last "@" before the database's "/")
// and in a "password" parameter, which wins. The rest of the text stays as typed.
PlaceAndPassword takePassword(const QString& text)
{
    if (!isUrl(text))
        return {text, {}};
    QString place = text;
    QString password;
    const qsizetype authority = place.indexOf(QLatin1String("://")) + 3;
    qsizetype hostEnd = authority;
    while (hostEnd < place.size() && place[hostEnd] != QLatin1Char('/') &&
           place[hostEnd] != QLatin1Char('?'))
        ++hostEnd;
    const qsizetype at = place.lastIndexOf(QLatin1Char('@'), hostEnd - 1);
    const qsizetype colon = place.indexOf(QLatin1Char(':'), authority);
    if (at >= authority && colon >= 0 && colon < at) {
        password = percentDecoded(place.mid(colon + 1, at - colon - 1));
        place.remove(colon, at - colon);
    }
    const qsizetype query = place.indexOf(QLatin1Char('?'), authority);
    if (query >= 0) {
        QStringList kept;
        for (const QString& parameter : place.mid(query + 1).split(QLatin1Char('&'))) {
            const qsizetype equals = parameter.indexOf(QLatin1Char('='));
            if (percentDecoded(equals < 0 ? parameter : parameter.left(equals)) ==
                QLatin1String("password")) {
                password = equals < 0 ? QString() : percentDecoded(parameter.mid(equals + 1));
                continue;
            }
            kept << parameter;
        }
        place = place.left(query);
        if (!kept.isEmpty())
            place += QLatin1Char('?') + kept.join(QLatin1Char('&'));
    }
    return {place, password};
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
    PlaceAndPassword split = takePassword(text.trimmed());
    m_text = std::move(split.place);
    m_password = std::move(split.password);
}

bool DatabasePlace::isServer() const
{
    if (m_text.isEmpty())
        return false;
    if (isUrl(m_text))
        return true;
    const bool file = m_text.contains(QLatin1Char('/')) || m_text.contains(QLatin1Char('\\')) ||
                      m_text.endsWith(QLatin1String(".db"), Qt::CaseInsensitive) ||
                      m_text.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive) ||
                      m_text == QLatin1String(":memory:");
    return !file;
}

db::ConnectionInfo DatabasePlace::connectionInfo() const
{
    if (!isServer() || isUrl(m_text))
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
    if (isUrl(m_text))
        return QUrl(m_text).host();
    return connectionInfo().host;
}

QString DatabasePlace::userName() const
{
    return isServer() && isUrl(m_text) ? QUrl(m_text).userName() : QString();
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

void openHospitalPlace(db::Connection& connection, const DatabasePlace& place,
                       const QString& serverPassword)
{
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
