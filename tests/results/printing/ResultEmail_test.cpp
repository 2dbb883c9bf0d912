/*
 * Tests EmailResult against a loopback SMTP server. SetUp logs a radiologist into CT, sets the
 * sender address, and copies the result report template into a temporary folder that becomes the
 * program folder; TearDown clears that folder setting again. Each test points the mail settings at
 * a fresh server with mailServerAt and adds the patient's address when it needs one. It then sends
 * and reads the release mark back through released().
 */
#include <results/printing/ResultEmail.h>

#include <components/VantorComponent.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <hospital/DemoData.h>
#include <platform/settings/Settings.h>
#include <platform/system/ProgramFolder.h>
#include <support/mail/SmtpServer.h>
#include <support/program/WindowFixture.h>
#include <support/report/OutputFiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace results::printing;
using platform::mail::tests::SmtpServer;
namespace ui = platform::ui;

namespace {

// The demo's verified CT result 0000004 of H000005 (ID OP000203B), e-mailed to a loopback mail
// server from a program folder holding the e-mail template.
class ResultEmailTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::RadiologistCode, "CT");
        // The sender address that the delivered message must show in its From header.
        department::featureSwitches().ResultEmailFrom = "results@hospital.test";
        QDir(folder.path()).mkpath("Reports");
        QFile::copy(QStringLiteral(RIS_SOURCE_DIR "/resources/Reports/RadioResultx1"),
                    folder.filePath("Reports/RadioResultx1"));
        // EmailResult finds the report template under the program folder's Reports directory.
        platform::system::setProgramFolder(folder.path());
    }
    void TearDown() override
    {
        // Cleared before the temporary folder is removed along with the fixture.
        platform::system::setProgramFolder({});
        WindowFixture::TearDown();
    }

    void mailServerAt(quint16 port)
    {
        const QString app = components::VantorComponent::mailSettingsApp();
        const QString section = components::VantorComponent::mailSettingsSection();
        // Settings go under the mail component's own app and section. SECURITY NONE keeps the
        // session plain for the loopback server.
        platform::settings::SaveSetting(app, section, "SERVER", "127.0.0.1");
        platform::settings::SaveSetting(app, section, "PORT", QString::number(port));
        platform::settings::SaveSetting(app, section, "SECURITY", "NONE");
    }
    void addAddress(const QString& address)
    {
        conn().execute("INSERT INTO DEDUVUROZ..tbRISPatientEmailAddresses (HospNum, "
                       "EmailAddress, SortOrder) VALUES ('H000005', ?, 1)",
                       {address});
    }
    QString released()
    {
        // COALESCE reads a NULL mark as an empty string.
        return conn()
            .query("SELECT COALESCE(isReleased, '') FROM DEDUVUROZ..tbDeduvurozResults "
                   "WHERE RequestNum = '0000004' AND RevenueID = 'CT'")
            .text(0);
    }
    bool send(bool charge)
    {
        return EmailResult(department::departmentContext().CurrentGtype, "H000005", "0000004",
                           "OP000203B", charge);
    }

    QTemporaryDir folder; // the program's folder
};

TEST_F(ResultEmailTest, TheResultArrivesAsAPdfAndOnlyThenIsMarked)
{
    // Sending with a charge marks the result 1; sending without one marks it 2.
    const struct {
        bool charge;
        const char* mark;
    } cases[] = {{true, "1"}, {false, "2"}};
    addAddress("patient@mail.test");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        // Each case starts unreleased, so the mark seen comes from this send.
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET isReleased = NULL "
                       "WHERE RequestNum = '0000004'");
        // A fresh server per case, so its deliveries hold only this message.
        SmtpServer server({});
        mailServerAt(server.port());
        EXPECT_TRUE(send(c.charge));
        const auto deliveries = server.deliveries();
        ASSERT_EQ(deliveries.size(), 1);
        EXPECT_EQ(deliveries[0].recipients, QStringList{"patient@mail.test"});
        EXPECT_TRUE(deliveries[0].data.contains("From: results@hospital.test"));
        // The PDF is attached under the hospital number, revenue and request number.
        EXPECT_TRUE(deliveries[0].data.contains("H000005_CT0000004.pdf"));
        const QString text =
            platform::report::tests::pdfText(resultPdfPath("H000005", "CT", "0000004"));
        EXPECT_TRUE(text.contains("Castro, Miguel Ong")) << text.toStdString();
        EXPECT_TRUE(text.contains("CT SCAN BRAIN PLAIN"));
        EXPECT_EQ(released(), c.mark);
    }
}

TEST_F(ResultEmailTest, NothingIsMarkedWithoutASentMessage)
{
    // no address: told, and nothing sent
    SmtpServer server({});
    mailServerAt(server.port());
    // Without an address the user is told, no session is opened, and the result stays unmarked.
    host.expectMsgBox("Patient email address not found.").icon(ui::MsgIcon::Information);
    EXPECT_FALSE(send(true));
    EXPECT_EQ(server.sessions(), 0);
    EXPECT_EQ(released(), "");

    // a server that refuses the message
    addAddress("patient@mail.test");
    SmtpServer refusing({SmtpServer::Refuse::Message});
    mailServerAt(refusing.port());
    // The refusal reaches the user in a critical box carrying the server's address, port and
    // reply, and the result is still not marked.
    host.expectMsgBox(QStringLiteral("The mail server 127.0.0.1:%1 refused the message (554 5.6.0 "
                                     "message refused).. (Object Reference VantorClass_DLL)")
                          .arg(refusing.port()))
        .icon(ui::MsgIcon::Critical);
    EXPECT_FALSE(send(true));
    EXPECT_EQ(released(), "");
}

} // namespace
