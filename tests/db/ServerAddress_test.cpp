#include <db/ServerAddress.h>

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// The password the server's client library itself reads in `text`, or nullopt when it reads
// none or refuses the text.
std::optional<QString> libraryPassword(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    char* message = nullptr;
    PQconninfoOption* options = PQconninfoParse(bytes.constData(), &message);
    PQfreemem(message);
    std::optional<QString> password;
    for (const PQconninfoOption* o = options; o && o->keyword; ++o) {
        if (qstrcmp(o->keyword, "password") == 0 && o->val)
            password = QString::fromUtf8(o->val);
    }
    PQconninfoFree(options);
    return password;
}

// The options the client library reads in `text` that it keeps secret (shows as "*"), with their
// values: the password, the passphrase of the client's key.
QStringList librarySecrets(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    char* message = nullptr;
    PQconninfoOption* options = PQconninfoParse(bytes.constData(), &message);
    PQfreemem(message);
    QStringList secrets;
    for (const PQconninfoOption* o = options; o && o->keyword; ++o) {
        if (o->val && o->dispchar && std::strchr(o->dispchar, '*'))
            secrets << QString::fromUtf8(o->keyword) + "=" + QString::fromUtf8(o->val);
    }
    PQconninfoFree(options);
    return secrets;
}

// Every spelling of a password the client library takes is taken out of the place; so is one
// written with characters the library would take for the place's own (an unencoded '/' or
// '@'). Where the library reads the typed text as the person meant it, it reads the same
// password.
TEST(ServerAddressTest, ThePasswordIsTakenOutOfEverySpelling)
{
    const struct {
        const char* typed;
        const char* address;
        const char* password;
        bool libraryReadsIt; // the library finds this password in the typed text
    } cases[] = {
        // URIs: the user information, percent-encoded or not.
        {"postgresql://ris:s3cret@db1:5432/ris", "postgresql://ris@db1:5432/ris", "s3cret", true},
        {"postgresql://uq:pw?q7@host/hospital", "postgresql://uq@host/hospital", "pw?q7", true},
        {"postgresql://u:p:q#&=, w@h/d", "postgresql://u@h/d", "p:q#&=, w", true},
        {" POSTGRES://ris:p%40ss%2Fw%3A@db1/ris ", "postgres://ris@db1/ris", "p@ss/w:", false},
        {"postgresql://u%40x:p%3A@h/d", "postgresql://u%40x@h/d", "p:", true},
        {"postgresql://:s3cret@db1/ris", "postgresql://@db1/ris", "s3cret", true},
        {"postgresql://u:p@[::1]:5432,db2:5433/ris", "postgresql://u@[::1]:5432,db2:5433/ris", "p",
         true},
        {"postgresql://u:p@h/d?application_name=a@b", "postgresql://u@h/d?application_name=a@b",
         "p", true},
        // Characters the library takes for the place's: the password ends at the '@' before
        // the place that can be read.
        {"postgresql://uq:pw/x@host/hospital", "postgresql://uq@host/hospital", "pw/x", false},
        {"postgresql://ris:p@ss@db1/ris", "postgresql://ris@db1/ris", "p@ss", false},
        {"postgresql://u:a/b@c@h:5432/d", "postgresql://u@h:5432/d", "a/b@c", false},
        // URI parameters, the last one winning.
        {"postgresql://ris@db1/ris?sslmode=require&password=x%26y",
         "postgresql://ris@db1/ris?sslmode=require", "x&y", true},
        {"postgresql://ris:first@db1/ris?pass%77ord=second", "postgresql://ris@db1/ris", "second",
         true},
        {"postgresql:///ris?host=/run/postgresql&password=s",
         "postgresql:///ris?host=/run/postgresql", "s", true},
        // Keyword and value pairs, quoted and escaped.
        {"host=db1 dbname=ris password=s3cret", "host=db1 dbname=ris", "s3cret", true},
        {"host=db1 password='a b\\'c\\\\d' user=ris", "host=db1 user=ris", "a b'c\\d", true},
        {"  password = p\\ q   host='db1' ", "host='db1'", "p q", true},
        {"host=db1 password=one password=two", "host=db1", "two", true},
        {"host=/run/postgresql port=5433 password=", "host=/run/postgresql port=5433", "", false},
        // Every other secret the library takes (the passphrase of the client's key) is taken out
        // as the password is; it is not the server's password.
        {"host=db1 sslpassword=k3y dbname=ris", "host=db1 dbname=ris", "", false},
        {"host=db1 password=pw sslpassword='a b' sslmode=require", "host=db1 sslmode=require", "pw",
         true},
        {"postgresql://ris@db1/ris?sslpassword=k3y&sslmode=require",
         "postgresql://ris@db1/ris?sslmode=require", "", false},
        {"postgresql://ris:pw@db1/ris?ssl%70assword=k3y", "postgresql://ris@db1/ris", "pw", true},
        // Nothing to take out.
        {"postgresql://db1:5432/ri@s", "postgresql://db1:5432/ri@s", "", false},
        {"postgresql://ris@db1/ris", "postgresql://ris@db1/ris", "", false},
        {"host=db1 dbname=ris", "host=db1 dbname=ris", "", false},
        {"/home/clerk/ris:db@x.db", "/home/clerk/ris:db@x.db", "", false},
        {" dbserver:5433 ", "dbserver:5433", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<db::ServerAddress> split = db::splitServerAddress(c.typed);
        ASSERT_TRUE(split.has_value());
        EXPECT_EQ(split->address, c.address);
        EXPECT_EQ(split->password, c.password);
        EXPECT_EQ(librarySecrets(split->address), QStringList());
        EXPECT_FALSE(split->address.contains("k3y"));
        if (c.libraryReadsIt) {
            EXPECT_EQ(libraryPassword(QString::fromUtf8(c.typed).trimmed()), c.password);
        }
    }
}

// A connection string that cannot be read may hold the password anywhere in it: it is refused
// whole.
TEST(ServerAddressTest, AConnectionStringThatCannotBeReadIsRefused)
{
    const char* cases[] = {
        "postgresql://db1:pw/ris",                  // a port that is no number, no '@'
        "postgresql://ris:s3cret@db1/ris?sslmod=x", // a parameter the library does not know
        "postgresql://ris:s3cret@[::1/ris",         // an unclosed address
        "host=db1 password='s3cret",                // an unclosed quote
        "host=db1 pasword=s3cret",                  // a keyword the library does not know
        "host=db1 PASSWORD=s3cret",                 // keywords are written in lower case
        "host=db1 s3cret",                          // a word without "="
    };
    for (const char* typed : cases) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(db::splitServerAddress(typed).has_value());
    }
}

TEST(ServerAddressTest, ConnectionStringsAreToldFromFilesAndHosts)
{
    const struct {
        const char* text;
        bool connectionString;
    } cases[] = {
        {"postgresql://db1/ris", true}, {"Postgres://db1", true},    {"host=db1", true},
        {" dbname = ris", true},        {"/home/a=b/ris.db", false}, {"ris.db", false},
        {"dbserver:5433", false},       {"postgresql:db1", false},   {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(db::isConnectionString(c.text), c.connectionString);
    }
    EXPECT_EQ(db::connectionOption("postgresql://ris@db1:5432/ris", "host"), "db1");
    EXPECT_EQ(db::connectionOption("host=db1 user='r s'", "user"), "r s");
    EXPECT_EQ(db::connectionOption("dbserver", "host"), "");
}

} // namespace
