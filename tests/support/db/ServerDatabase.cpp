/*
 * Creates a uniquely named database on the test server by copying a template, hands out its URL
 * and connections to it, and drops it when the object is destroyed, forcing off any sessions still
 * attached. The constructor creates the database through m_admin, which is opened on the server
 * URL itself. That connection must stay open for the object's life because the destructor drops
 * through it. open() and objects() reach the new database through m_url instead.
 */
#include "ServerDatabase.h"
#include "DbTest.h"

#include <platform/runtime/Error.h>

#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

namespace db::tests {

// The 12 hex digits taken from a fresh UUID keep names apart between tests running at once; label
// "collation" gives ris_collation_ followed by those 12 digits.
ServerDatabase::ServerDatabase(const QString& label, const QString& templateName,
                               const QString& options)
    : m_name(QStringLiteral("ris_%1_%2")
                 .arg(label, QUuid::createUuid().toString(QUuid::Id128).left(12)))
{
    const QString server = testServerUrl();
    // m_admin stays open for the object's whole life, since the destructor drops the database
    // through it.
    m_admin.Open(db::ConnectionInfo{server}, {}, db::Connection::OpenMode::ExistingOnly);
    // Copying the template's files takes half the time of writing each of its pages to the
    // write-ahead log (the default from PostgreSQL 15 on) when many tests create databases at once.
    const bool fileCopy =
        m_admin.query(QStringLiteral("SELECT current_setting('server_version_num')::int"))
            .integer(0) >= 150000;
    // %3 brings its own leading space and is empty when server_version_num is below 150000 (14.9
    // reads 140009, 15.0 reads 150000), where STRATEGY is not accepted. With empty options the
    // statement simply ends in a space.
    m_admin.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3 %4")
                              .arg(m_name, templateName,
                                   fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString(),
                                   options));
    QUrl url(server);
    // Only the path changes, so user, host, port and query of the server URL carry over to the new
    // database's URL.
    url.setPath(QLatin1Char('/') + m_name);
    m_url = url.toString();
}

ServerDatabase::~ServerDatabase()
{
    try {
        // FORCE ends sessions still connected, which DROP DATABASE would otherwise refuse; IF
        // EXISTS lets a database that is already gone pass.
        m_admin.executeScript(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const platform::Error& e) {
        // The failure is recorded rather than rethrown, since an exception leaving a destructor
        // would end the program.
        ADD_FAILURE() << "could not drop " << m_name.toStdString() << ": "
                      << e.Description().toStdString();
    }
}

void ServerDatabase::open(db::Connection& conn) const
{
    conn.Open(db::ConnectionInfo{m_url}, {}, db::Connection::OpenMode::ExistingOnly);
}

QStringList ServerDatabase::objects() const
{
    db::Connection conn;
    open(conn);
    // A new connection is opened on each call. ORDER BY 1 sorts on the labelled text, so every
    // extension line comes before every schema line.
    const db::Recordset rs =
        conn.query("SELECT 'schema ' || nspname FROM pg_namespace UNION ALL "
                   "SELECT 'extension ' || extname FROM pg_extension ORDER BY 1");
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.at(r, 0).toString();
    return out;
}

std::unique_ptr<ServerDatabase> ServerDatabase::accentBlind()
{
    // PostgreSQL accepts an encoding or locale that differs from the template's only when copying
    // template0, hence that template here.
    return std::make_unique<ServerDatabase>(
        QStringLiteral("collation"), QStringLiteral("template0"),
        QStringLiteral("ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'und' LOCALE 'C'"));
}

bool ServerDatabase::ordersAccentsWithPlainLetters(db::Connection& conn)
{
    // Yields 1 only when both comparisons hold under the database's default collation; integer(0)
    // reads that single value.
    return conn.query(QString::fromUtf8("SELECT CASE WHEN 'Iba\xc3\xb1' < 'Ibanez' "
                                        "AND 'Ibanez' < 'Iba\xc3\xb1"
                                        "ez' THEN 1 ELSE 0 END"))
               .integer(0) == 1;
}

} // namespace db::tests
