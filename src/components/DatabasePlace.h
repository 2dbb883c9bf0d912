#pragma once

#include <db/Connection.h>

#include <QString>

namespace components {

// Where the hospital database is, as the log-in dialog takes it: a file path (the embedded
// database), a connection string of the server (a "postgresql://user@host:port/database" URL or
// "host=... dbname=..." pairs, db::isConnectionString), or a server's host name with an optional
// ":port". A text that is not a connection string is a file when it contains a path separator or
// ends in ".db" or ".sqlite", and a host otherwise.
//
// A connection string may carry the server password ("postgresql://user:secret@host/db", a
// "password" parameter, "password='secret'"): it is taken out of the place at once
// (db::splitServerAddress). text() never holds it, so what is shown, remembered or logged of a
// place never does. A text that cannot be read (a connection string the server's client refuses
// or whose password cannot be told apart, a host name with blanks or "=") may hold a password
// anywhere: none of it is kept, and the place is not readable().
class DatabasePlace {
public:
    explicit DatabasePlace(const QString& text);

    // The place as typed, without a password; "" when it cannot be read.
    const QString& text() const { return m_text; }
    bool readable() const { return m_readable; }
    // The server password the typed URL carried ("" when none).
    const QString& password() const { return m_password; }
    bool isServer() const;
    db::ConnectionInfo connectionInfo() const;
    // The server's host for a server place, the file's path otherwise.
    QString serverName() const;
    // The database user a server place names ("" when it leaves it to the defaults).
    QString userName() const;

    // The embedded database of this workstation's user: ris.db in the user's data folder.
    static QString defaultText();
    // The place the last successful log-in used, or the default. A place stored with its
    // password (by an earlier version) is stored again without it.
    static QString rememberedText();
    // Stores the place without a password.
    static void remember(const QString& text);

private:
    QString m_text;
    QString m_password;
    bool m_readable = true;
};

// What a place that cannot be read is told.
QString placeUnreadableMessage();

// Opens the connection on the place and makes sure it is a hospital database; the server is
// given `serverPassword`, or the password the place carried when that is empty. The hospital's
// stand-in procedures are registered with the connection beforehand (UserConnection does it
// once, as they survive Close and Open). Throws platform::Error with a message for the person at
// the workstation when the place cannot be read (placeUnreadableMessage, which does not quote
// it), the file is missing, the database cannot be opened or is locked, or it is not a hospital
// database; the connection is then closed. A database that is not a hospital database is left as
// it was.
void openHospitalPlace(db::Connection& connection, const DatabasePlace& place,
                       const QString& serverPassword = {});
// The check openHospitalPlace makes after opening: throws platform::Error, closing the
// connection, when the database on it is locked or is not a hospital database.
void checkHospitalDatabase(db::Connection& connection, const DatabasePlace& place);

} // namespace components
