/*
 * Sends a result by e-mail through VantorComponent to a local test SMTP server backed by an
 * in-memory database, then checks what reached the server and whether the statement set to run
 * after sending has run. The fixture writes a result row and a PDF, points the settings store at a
 * temporary folder and prepares the component. setMailServer stores the server settings that the
 * component reads. Each test calls email, then reads the server's deliveries and the row's
 * isReleased value, which stays Null unless the statement ran. A send that fails must leave both
 * untouched.
 */
#include <components/UserComponent.h>
#include <components/VantorComponent.h>
#include <hospital/Schema.h>
#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>
#include <support/mail/ParsedMail.h>
#include <support/mail/SmtpServer.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using components::UserComponent;
using components::VantorComponent;
using platform::mail::tests::SmtpServer;

namespace {

// A result row of request 456 (revenue XR, hospital no 000123) not yet released, a settings
// store of the test's own and the component as the e-mail of a result prepares it.
class VantorMailTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // setStoreFolder returns the folder it replaces, and TearDown puts that folder back, so
        // the settings written by setMailServer stay in the temporary folder and never reach the
        // next test.
        m_previousStore = platform::settings::setStoreFolder(m_dir.path());
        db::Connection& conn = m_user.SQLConnection();
        conn.Open(db::ConnectionInfo::memory());
        hospital::createSchema(conn);
        // isReleased is left out, so it reads as Null until the statement after sending runs; that
        // statement names the table through radiology.., and the first test expects it to reach
        // this same row.
        conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum) "
                     "VALUES ('456', 'XR', '000123')");

        // The name joins hospital number, revenue and request number; the first test expects the
        // attachment to arrive under this same file name with exactly these bytes.
        QFile pdf(m_dir.filePath("000123_XR456.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(kPdf);
        pdf.close();

        m_mail.VANTORUser = &m_user;
        m_mail.Remarks = "|REQ,ID,HN,DE,UID|456|A-1|000123|XR";
        m_mail.QueryAfterEmailSent = "update radiology..tbDeduvurozResults set isReleased = ?1 "
                                     "where requestnum = ?2 and hospnum = ?3";
        // Values for ?1, ?2 and ?3 in order: the released flag 1, request 456 and hospital number
        // 000123, matching the row inserted above.
        m_mail.QueryAfterEmailSentParameters = {"1", "456", "000123"};
        m_mail.AddAttachement(pdf.fileName());
    }
    void TearDown() override { platform::settings::setStoreFolder(m_previousStore); }

    void setMailServer(const QString& server, quint16 port, const QString& user = {},
                       const QString& password = {})
    {
        // All five keys go into the component's own settings app and section, so the tests set
        // exactly what the component reads; every server the tests start is given SECURITY NONE.
        const QString app = VantorComponent::mailSettingsApp();
        const QString section = VantorComponent::mailSettingsSection();
        platform::settings::SaveSetting(app, section, "SERVER", server);
        platform::settings::SaveSetting(app, section, "PORT", QString::number(port));
        platform::settings::SaveSetting(app, section, "SECURITY", "NONE");
        platform::settings::SaveSetting(app, section, "USER", user);
        platform::settings::SaveSetting(app, section, "PASSWORD", password);
    }

    QVariant released()
    {
        // Null here means the statement after sending never touched request 456.
        return m_user.SQLConnection()
            .query("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozResults WHERE RequestNum = '456'")
            .value(0);
    }

    void email(const QString& recipients)
    {
        m_mail.EMAIL("results@hospital.test", recipients,
                     "Email Result of DELA CRUZ, JUAN - [CHEST] ",
                     "Patient Name: DELA CRUZ, JUAN\r\n\r\nVerification Date: 12/12/2026");
    }

    // The bytes contain a zero byte, so kPdf is built with an explicit length; sizeof counts the
    // closing terminator, hence the minus one, and the attachment check then compares every byte
    // past the zero.
    static constexpr char kPdfBytes[] = "%PDF-1.4\n\x00\x01\xff binary";
    static inline const QByteArray kPdf = QByteArray(kPdfBytes, sizeof kPdfBytes - 1);

    QTemporaryDir m_dir;
    QString m_previousStore;
    UserComponent m_user;
    VantorComponent m_mail;
};

TEST_F(VantorMailTest, SendsThroughTheWorkstationsServerAndThenRunsTheStatement)
{
    SmtpServer::Options options;
    options.user = "results";
    options.password = "mail password";
    SmtpServer smtp(options);
    setMailServer("127.0.0.1", smtp.port(), "results", "mail password");

    // Two addresses separated by semicolons, with one trailing; the test expects exactly two
    // recipients, so the empty piece after the last semicolon adds none.
    email("juan@home.test;juan.work@office.test;");

    const auto deliveries = smtp.deliveries();
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_EQ(deliveries.first().mailFrom, "results@hospital.test");
    EXPECT_EQ(deliveries.first().recipients,
              QStringList({"juan@home.test", "juan.work@office.test"}));
    EXPECT_EQ(deliveries.first().authUser, "results");
    const auto mail = platform::mail::tests::parseMail(deliveries.first().data);
    EXPECT_EQ(mail.subject, "Email Result of DELA CRUZ, JUAN - [CHEST] ");
    EXPECT_EQ(mail.body, "Patient Name: DELA CRUZ, JUAN\r\n\r\nVerification Date: 12/12/2026");
    ASSERT_EQ(mail.attachments.size(), 1);
    EXPECT_EQ(mail.attachments.first().fileName, "000123_XR456.pdf");
    EXPECT_EQ(mail.attachments.first().bytes, kPdf);
    EXPECT_EQ(released().toString(), "1");
}

TEST_F(VantorMailTest, WithoutAStatementOnlyTheMessageGoesOut)
{
    SmtpServer smtp({});
    setMailServer("127.0.0.1", smtp.port());
    // With no statement, a missing user component is no error: the message still goes out and
    // isReleased stays Null.
    m_mail.QueryAfterEmailSent.clear();
    m_mail.VANTORUser = nullptr;

    email("juan@home.test;");

    EXPECT_EQ(smtp.deliveries().size(), 1);
    EXPECT_TRUE(released().isNull());
}

TEST_F(VantorMailTest, MessageNotSentRunsNothingAfterIt)
{
    // Each case names a trace, the options the test server starts with, a step that sets or
    // withholds the server settings, the recipients, and the error number and description text
    // that EMAIL must throw.
    const struct {
        const char* trace;
        SmtpServer::Options server;
        std::function<void(VantorMailTest&, const SmtpServer&)> setUp;
        const char* recipients;
        long number;
        const char* text;
    } kCases[] = {
        {"server refuses a recipient",
         {.refuse = SmtpServer::Refuse::Recipients},
         [](VantorMailTest& t, const SmtpServer& s) { t.setMailServer("127.0.0.1", s.port()); },
         "juan@home.test;refused@home.test;",
         platform::errnum::MailNotSent,
         "refused the message"},
        {"server refuses the message",
         {.refuse = SmtpServer::Refuse::Message},
         [](VantorMailTest& t, const SmtpServer& s) { t.setMailServer("127.0.0.1", s.port()); },
         "juan@home.test;",
         platform::errnum::MailNotSent,
         "refused the message"},
        {"server refuses the log-in",
         {.user = "results", .password = "mail password"},
         [](VantorMailTest& t, const SmtpServer& s) {
             // The server expects mail password, so this log-in is refused.
             t.setMailServer("127.0.0.1", s.port(), "results", "wrong password");
         },
         "juan@home.test;",
         platform::errnum::MailLoginFailed,
         "refused the log-in of results"},
        {"server is down",
         {},
         [](VantorMailTest& t, const SmtpServer&) {
             // closedPort gives a port on which the case expects no server to answer, so the
             // connection cannot be made.
             t.setMailServer("127.0.0.1", SmtpServer::closedPort());
         },
         "juan@home.test;",
         platform::errnum::MailNotSent,
         "could not be reached"},
        {"no server set",
         {},
         [](VantorMailTest&, const SmtpServer&) {},
         "juan@home.test;",
         platform::errnum::MailNotSent,
         "No mail server is set"},
        {"patient without addresses",
         {},
         [](VantorMailTest& t, const SmtpServer& s) { t.setMailServer("127.0.0.1", s.port()); },
         "",
         platform::errnum::MailNotSent,
         "The message has no recipient."},
        {"no user component for the statement",
         {},
         [](VantorMailTest& t, const SmtpServer& s) {
             t.setMailServer("127.0.0.1", s.port());
             // Unlike the test without a statement, the statement is still set here, so the
             // missing user component is an error even though the server would accept the message,
             // and nothing may be delivered.
             t.m_mail.VANTORUser = nullptr;
         },
         "juan@home.test;",
         platform::errnum::ObjectNotSet,
         "no open connection"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.trace);
        // Settings and the user component are reset each round because earlier cases change them;
        // without the delete, the no-server case would find the previous case's server.
        platform::settings::DeleteSetting(VantorComponent::mailSettingsApp(),
                                          VantorComponent::mailSettingsSection());
        m_mail.VANTORUser = &m_user;
        SmtpServer smtp(c.server);
        c.setUp(*this, smtp);
        try {
            email(QString::fromLatin1(c.recipients));
            ADD_FAILURE() << "EMAIL reported no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_TRUE(e.Description().contains(QString::fromLatin1(c.text)))
                << e.Description().toStdString();
        }
        // In every case nothing was delivered and the statement did not run.
        EXPECT_TRUE(smtp.deliveries().isEmpty());
        EXPECT_TRUE(released().isNull());
    }
}

TEST_F(VantorMailTest, FailingStatementAfterSendingSaysTheMessageWentOut)
{
    SmtpServer smtp({});
    setMailServer("127.0.0.1", smtp.port());
    // The statement names a table the schema lacks, so it fails only after the message has been
    // delivered.
    m_mail.QueryAfterEmailSent = "update radiology..tbNoSuchResults set isReleased = ?1";
    m_mail.QueryAfterEmailSentParameters = {"1"};
    try {
        email("juan@home.test;");
        ADD_FAILURE() << "EMAIL reported no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), platform::errnum::DbStatement);
        EXPECT_TRUE(
            e.Description().startsWith("The message was sent, but the statement after it failed: "))
            << e.Description().toStdString();
    }
    // The message stays delivered even though EMAIL threw.
    EXPECT_EQ(smtp.deliveries().size(), 1);
}

} // namespace
