#pragma once

#include <QString>

#include <optional>

namespace db {

// Whether `text` is a connection string of the database server, in either spelling its client
// library takes: a URI ("postgresql://" or "postgres://", the scheme in any case) or keyword and
// value pairs ("host=db1 dbname=ris password='a b'"), known by a keyword and "=" at its start.
bool isConnectionString(const QString& text);

// A place of the database with the server password taken out of it: `address` may be shown,
// stored and logged; `password` goes to the server only.
struct ServerAddress {
    QString address;
    QString password;
};

// Takes the server password out of `text`, wherever the client library reads one: from a URI's
// user information ("user:secret@host", percent-encoded or not, any character in it) and from
// its "password" parameters; from a keyword form's password pairs, quoted and escaped as the
// library writes them. The last password given wins, as in the library. The rest of the text
// stays as written (a URI's scheme in lower case). Text that is not a connection string (a file,
// a host name) comes back trimmed, without a password.
//
// Returns nullopt for a connection string that cannot be read: one the library refuses, or one
// whose password cannot be told apart from the rest. Such a text may hold the password: whoever
// refuses it must not show, store or log it.
std::optional<ServerAddress> splitServerAddress(const QString& text);

// What a connection string without a password gives for `keyword` ("host", "user"), as the
// library reads it; "" when it gives nothing or cannot be read.
QString connectionOption(const QString& address, const char* keyword);

} // namespace db
