/*
 * Checks frmRequestFormPackage, which lists package requests from the nurse log book and lets the
 * clerk print their form or recognise them. SetUp seeds one log-book line for slip C1X with no
 * print date. waiting() counts the C1X lines still without a print date, so it shows whether
 * recognising actually marked the slip. printTo swaps the report printer factory for one that
 * prints to a named queue. That lets a stopped queue and a working one be told apart by the jobs
 * sent. Mode chooses between the clinical and prepaid captions.
 */
#include "WardWindowFixture.h"

#include <platform/print/Printer.h>
#include <shared/frmReport.h>
#include <support/print/PrintQueues.h>
#include <support/ui/ScriptedHost.h>
#include <ward/frmRequestFormPackage.h>

using namespace ward;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The X-ray clerk recognises the package request of Dela Cruz's chest X-ray (charge slip C1X).
class frmRequestFormPackageTest : public ::ward::tests::WardWindowFixture {
protected:
    void SetUp() override
    {
        WardWindowFixture::SetUp();
        conn().execute("INSERT INTO STATION..tbNurseLogBook (HospNum, IDNum, ItemID, "
                       "Description, ReferenceNum, PackageID, Revenueid, RequestDate) VALUES "
                       "('H000001', '2026000101', 'XR001', 'CHEST PA', 'C1X', 'PKG01', 'XR', "
                       "'2026-01-02 08:00:00')");
    }
    frmRequestFormPackage& open(const char* mode = "CLINICAL_MODULE")
    {
        frmRequestFormPackage& w = form<frmRequestFormPackage>();
        // Mode is set before Show, and the caption shown depends on it.
        w.Mode = QString::fromLatin1(mode);
        w.Show();
        return w;
    }
    void printTo(const QString& queue)
    {
        // The lambda captures the queue name by value, so every printer the report asks for goes
        // to that queue.
        shared::reportHooks().printer = [queue] {
            return std::make_unique<platform::print::Printer>(queue);
        };
    }
    int waiting()
    {
        return conn()
            .query("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE ReferenceNum = 'C1X' "
                   "AND RequestPrintDate IS NULL")
            .integer(0);
    }
};

TEST_F(frmRequestFormPackageTest, RecognizedMarksTheSlipOnlyOnceItsFormIsPrinted)
{
    // Without a PDF queue nothing can be printed or read back, so the test is skipped.
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    frmRequestFormPackage& w = open();
    EXPECT_EQ(w.Caption(), " Package Pending Requests");
    // Two rows: the heading and the seeded line. The slip number is in column 8 and the
    // package-prefixed description in column 7.
    ASSERT_EQ(w.grdRequest.Rows(), 2);
    EXPECT_EQ(w.grdRequest.TextMatrix(1, 8), "C1X");
    EXPECT_EQ(w.grdRequest.TextMatrix(1, 7), "(EXECUTIVE CHECK-UP) -CHEST PA");
    EXPECT_TRUE(w.cmdAccept.Enabled());

    // A stopped queue prints nothing, and nothing is marked.
    printTo(platform::print::tests::stoppedQueue());
    // A stopped queue raises the critical message, sends no job, leaves the line waiting, and logs
    // no recognition.
    host.expectMsgBox("The printer " + platform::print::tests::stoppedQueue() + " is stopped.")
        .icon(MsgIcon::Critical);
    int before = platform::print::tests::jobsSent();
    click(w.cmdAccept);
    EXPECT_EQ(platform::print::tests::jobsSent(), before);
    EXPECT_EQ(waiting(), 1);
    EXPECT_FALSE(activityLog().contains("Click Reognized"));

    printTo(platform::print::tests::pdfQueue());
    before = platform::print::tests::jobsSent();
    // A working queue takes exactly one job whose text carries the patient's surname. The line
    // then gets its print date and the recognition is logged.
    click(w.cmdAccept);
    EXPECT_EQ(platform::print::tests::jobsSent(), before + 1);
    EXPECT_TRUE(platform::print::tests::lastJobText().contains("Dela Cruz", Qt::CaseInsensitive))
        << platform::print::tests::lastJobText().toStdString();
    EXPECT_EQ(waiting(), 0);
    EXPECT_TRUE(activityLog().contains("Open Pending Request Form; Click Reognized the Prepaid "
                                       "Request; "))
        << activityLog().toStdString();
}

TEST_F(frmRequestFormPackageTest, PrintRequestFormShowsTheFormAndMarksNothing)
{
    frmRequestFormPackage& w = open();
    // cmdPrint only previews the form, so the line still waits afterwards.
    host.expectModal<shared::frmReport>([](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Deduvuroz Request Form");
        click(viewer.cmdClose);
    });
    click(w.cmdPrint);
    EXPECT_EQ(waiting(), 1);
    click(w.cmdClose);
    // The log must end with two exit entries after the close.
    EXPECT_TRUE(activityLog().endsWith("Exit Pending Request Form; Exit Pending Request Form; "))
        << activityLog().toStdString();
}

TEST_F(frmRequestFormPackageTest, ADepartmentWithNothingWaitingOffersNoAction)
{
    // Once the line has a print date nothing waits. In both modes the grid then shows one blank
    // row and both commands are disabled.
    conn().execute("UPDATE STATION..tbNurseLogBook SET RequestPrintDate = '2026-01-02 09:00:00' "
                   "WHERE ReferenceNum = 'C1X'");
    for (const char* mode : {"CLINICAL_MODULE", "PREPAID_MODULE"}) {
        SCOPED_TRACE(mode);
        frmRequestFormPackage& w = open(mode);
        EXPECT_EQ(w.grdRequest.Rows(), 2);
        EXPECT_EQ(w.grdRequest.TextMatrix(1, 1), "");
        EXPECT_FALSE(w.cmdAccept.Enabled());
        EXPECT_FALSE(w.cmdPrint.Enabled());
        EXPECT_EQ(w.Caption(), QString(mode) == "PREPAID_MODULE"
                                   ? " Industrial/Package Pending Requests"
                                   : " Package Pending Requests");
        w.Unload();
    }
}

} // namespace
