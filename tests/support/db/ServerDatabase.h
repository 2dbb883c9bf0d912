#pragma once

#include <db/Connection.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace db::tests {

// A database of the test's own on the server of RIS_PG_URL, made from template0 (nothing in it, not
// even an extension, so anything a test's code creates there shows) or from another template
// database (a copy of what it holds), and dropped, with whatever is still connected to it, when
// it goes. `options` go to CREATE DATABASE as written (a collation of the test's choosing:
// "LOCALE_PROVIDER icu ICU_LOCALE 'und' LOCALE 'C'"). Without RIS_PG_URL the test stops as
// testServerUrl() says.
class ServerDatabase {
public:
    explicit ServerDatabase(const QString& label,
                            const QString& templateName = QStringLiteral("template0"),
                            const QString& options = {});
    ~ServerDatabase();
    // One whose collation orders an accented letter with its plain one, "Ibanez" between "Ibañ"
    // and "Ibañez" (ICU's root collation), so that the texts of one beginning need not lie
    // together in an index of them.
    static std::unique_ptr<ServerDatabase> accentBlind();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const QString& name() const { return m_name; }
    const QString& url() const { return m_url; }
    // A connection to the server's own test database, for questions about the server.
    db::Connection& admin() { return m_admin; }

    // Opens a connection to this database without changing anything in it.
    void open(db::Connection& conn) const;
    // What the database holds that a program might add: its schemas and extensions, sorted.
    QStringList objects() const;
    // Whether `conn`'s database orders "Ibanez" between "Ibañ" and "Ibañez".
    static bool ordersAccentsWithPlainLetters(db::Connection& conn);

private:
    QString m_name;
    QString m_url;
    db::Connection m_admin;
};

} // namespace db::tests
