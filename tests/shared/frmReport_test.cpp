#include "ReportFixture.h"

#include <department/DepartmentContext.h>
#include <department/ReportHooks.h>
#include <shared/LoginSession.h>
#include <platform/report/Report.h>
#include <platform/ui/Constants.h>
#include <support/print/PrintQueues.h>
#include <support/ui/Drive.h>

#include <QDir>
#include <QTemporaryDir>

#include <QFile>
#include <QToolButton>

using namespace shared;
using platform::ui::MsgIcon;
using platform::ui::test::click;

namespace {

class frmReportTest : public shared::testing::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        installTemplate("PatientList.rpt");
        // The department layer's own release of a result.
        const ReportHooks fixture = reportHooks();
        department::installReportHooks();
        ReportHooks& hooks = reportHooks();
        hooks.hospitalName = fixture.hospitalName;
        hooks.siteCode = fixture.siteCode;
        hooks.printer = fixture.printer;
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, "
                       "HospNum, isReleased) VALUES ('R77', 'XR', ?, '0')",
                       {hospNum});
    }

    // A viewer window as the launcher opens one for a verified result, shown modeless so that
    // the test can press its buttons.
    std::shared_ptr<frmReport> viewer(const QString& typeReport,
                                      const QString& resultTable = "tbXRResult")
    {
        std::shared_ptr<platform::report::Report> report(
            platform::report::Report::open(platform::system::programFolder(), "PatientList.rpt")
                .release());
        if (!reportState().source)
            reportState().source = std::make_unique<ConnectionDataSource>(conn());
        report->setDataSource(reportState().source.get());
        report->setDatabase("PATIENT_DATA");
        report->setParameters({hospNum});
        auto w = platform::ui::newForm<frmReport>();
        w->TypeReport = typeReport;
        w->setCaption("Result");
        w->viewReport(report, false);
        w->RequestNum = "R77";
        w->HospNum = hospNum;
        w->IdNum = "ID9";
        w->REsultTable = resultTable;
        w->UserID = "RAD001";
        w->Form = "XRAY";
        w->Show();
        return w;
    }

    QString released()
    {
        return conn()
            .query("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozResults WHERE RequestNum = 'R77'")
            .text(0);
    }
    QTemporaryDir outputs;

    int auditRows()
    {
        return count("BUILD_FILE..tbUserUpdateLog",
                     "EmployeeID = 'RAD001' AND Module = 'XRAY' AND Action = ?",
                     {"RELEASED VERIFIED RESULT{R77}; HOSPNUM:" + hospNum + " ;IDNUM:ID9"});
    }
};

TEST_F(frmReportTest, PrintingAResultReleasesItAndWritesOneAuditRowPerPrint)
{
    auto w = viewer("PRINTRESULT");
    click(w->cmdPrint);
    EXPECT_EQ(reporttest::pdfPageCount(printed()), 1);
    EXPECT_EQ(released(), "1");
    EXPECT_EQ(auditRows(), 1);
    click(w->cmdPrint);
    EXPECT_EQ(auditRows(), 2);
}

TEST_F(frmReportTest, APrintTheprinterRefusesReleasesNothing)
{
    refusing = true;
    auto w = viewer("PRINTRESULT");
    host.expectMsgBox("The printer Microsoft Print to PDF could not start the document")
        .icon(MsgIcon::Critical)
        .title("Result");
    click(w->cmdPrint);
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(auditRows(), 0);
    EXPECT_FALSE(QFile::exists(printed()));
}

TEST_F(frmReportTest, OnTheWorkstationsQueuesOnlyAnAcceptedPrintReleasesTheResult)
{
    if (printtest::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    const struct {
        QString queue;
        QString refusal;
    } cases[] = {
        {printtest::stoppedQueue(), "The printer " + printtest::stoppedQueue() + " is stopped."},
        {printtest::refusingQueue(), "The printer " + printtest::refusingQueue() +
                                         " did not accept the document: it takes no jobs now."},
        {printtest::pdfQueue(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue.toStdString());
        const QString queue = c.queue;
        reportHooks().printer = [queue] {
            return std::make_unique<platform::print::Printer>(queue);
        };
        auto w = viewer("PRINTRESULT");
        if (!c.refusal.isEmpty())
            host.expectMsgBox(c.refusal).icon(MsgIcon::Critical).title("Result");
        const int before = printtest::jobsSent();
        click(w->cmdPrint);
        const bool printed = c.refusal.isEmpty();
        EXPECT_EQ(printtest::jobsSent(), before + (printed ? 1 : 0));
        EXPECT_EQ(released(), printed ? "1" : "0");
        EXPECT_EQ(auditRows(), printed ? 1 : 0);
        w->Unload();
    }
    EXPECT_TRUE(printtest::lastJobText().contains(lastName, Qt::CaseInsensitive));
}

TEST_F(frmReportTest, WithoutAQueueThePrintGoesToAFileTheUserNames)
{
    printtest::NoQueues none;
    reportHooks().printer = nullptr; // the workstation's own printer
    auto w = viewer("PRINTRESULT");
    // Given up: nothing printed, nothing released.
    host.expectFileDialog(std::nullopt);
    click(w->cmdPrint);
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(auditRows(), 0);
    const QString file = QDir(outputs.path()).filePath("printed result.pdf");
    host.expectFileDialog(file);
    click(w->cmdPrint);
    ASSERT_EQ(host.fileDialogs().size(), 2);
    EXPECT_EQ(host.fileDialogs().last().dialogTitle, "Save Print Output As");
    EXPECT_EQ(host.fileDialogs().last().fileName, "PatientList.pdf");
    EXPECT_TRUE(reporttest::pdfText(file).contains(lastName, Qt::CaseInsensitive));
    EXPECT_EQ(released(), "1");
    EXPECT_EQ(auditRows(), 1);
}

TEST_F(frmReportTest, AReleaseThatFailsWritesNoAuditRow)
{
    auto w = viewer("PRINTRESULT", "tbNoSuchResult");
    host.expectMsgBox("unable to update as isReleased.").icon(MsgIcon::Information);
    click(w->cmdPrint);
    EXPECT_EQ(reporttest::pdfPageCount(printed()), 1); // the paper came out
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog"), 0);
}

TEST_F(frmReportTest, TheViewerReleasesTheResultOfTheRequestItPrinted)
{
    // The same request number in CT; the current department is another one.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                   "isReleased) VALUES ('R77', 'CT', ?, '0')",
                   {hospNum});
    department::departmentContext().CurrentResultTable = "tbXRResult";
    department::departmentContext().CurrentRevenueForm = "XRAY";
    OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    host.expectModal<frmReport>([&](frmReport& w) {
        EXPECT_EQ(w.REsultTable, "tbCTResult");
        EXPECT_EQ(w.Form, "CTSCAN");
        click(w.cmdPrint);
        click(w.cmdClose);
    });
    ShowReport(false, "Result", false, 1, "PRINTRESULT", "", "R77", hospNum, "ID9", "CT");
    const auto releasedIn = [&](const char* section) {
        return conn()
            .query("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozResults "
                   "WHERE RequestNum = 'R77' AND RevenueID = ?",
                   {section})
            .text(0);
    };
    EXPECT_EQ(releasedIn("CT"), "1");
    EXPECT_EQ(releasedIn("XR"), "0");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Module = 'CTSCAN' AND Action = ?",
                    {"RELEASED VERIFIED RESULT{R77}; HOSPNUM:" + hospNum + " ;IDNUM:ID9"}),
              1);
}

TEST_F(frmReportTest, AReleaseThatMarksNoResultIsAFailureWithoutAnAuditRow)
{
    // The request has no result in the department the viewer was given.
    auto w = viewer("PRINTRESULT", "tbCTResult");
    w->RevenueID = "CT";
    host.expectMsgBox("unable to update as isReleased.\nNo result of request R77 of patient " +
                      hospNum + " was found.")
        .icon(MsgIcon::Information);
    click(w->cmdPrint);
    EXPECT_EQ(reporttest::pdfPageCount(printed()), 1); // the paper came out
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog"), 0);
}

TEST_F(frmReportTest, OtherReportsOnlyPrintAndViewOnlyResultsCannot)
{
    auto plain = viewer("");
    EXPECT_TRUE(plain->cmdPrint.Enabled());
    click(plain->cmdPrint);
    EXPECT_EQ(reporttest::pdfPageCount(printed()), 1);
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog"), 0);

    auto viewOnly = viewer("VIEWRESULTONLY");
    EXPECT_FALSE(viewOnly->cmdPrint.Enabled());
    EXPECT_EQ(viewOnly->cmdPrint.ToolTipText(),
              "Please notify IT department for result printing access.");
}

TEST_F(frmReportTest, TheViewersOwnPrintPrintsAndClosesWithoutARelease)
{
    auto w = viewer("PRINTRESULT");
    w->crvReport.view().printButton()->click();
    EXPECT_EQ(reporttest::pdfPageCount(printed()), 1);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(auditRows(), 0);
}

TEST_F(frmReportTest, ClosingLogsTheExitAndSwitchesExcelExportOff)
{
    const qint64 sequence =
        conn()
            .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "ADMIN", "LogIn:", "", ""})
            .integer(0);
    loginSession().CurrentEmployeeCode = "ADMIN";
    loginSession().LogSequence = sequence;
    reportState().ReportExcelExport = true;
    auto w = viewer("");
    EXPECT_TRUE(w->cmdExport.Visible());
    click(w->cmdClose);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_FALSE(reportState().ReportExcelExport);
    EXPECT_EQ(conn()
                  .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                         "WHERE LogSequence = ?",
                         {sequence})
                  .text(0),
              "LogIn:Exit Verification of Result; ");
}

TEST_F(frmReportTest, ExportToExcelWritesTheChosenWorkbook)
{
    auto w = viewer("");
    w->cmdExport.setVisible(true); // as the launcher does for the listed reports
    const QString file = printed().replace(".pdf", ".xlsx");
    host.expectFileDialog(file);
    click(w->cmdExport);
    ASSERT_EQ(host.fileDialogs().size(), 1);
    EXPECT_TRUE(host.fileDialogs()[0].save);
    EXPECT_EQ(host.fileDialogs()[0].filter, "Microsoft Excel Workbook (*.xlsx)|*.xlsx");
    EXPECT_EQ(host.fileDialogs()[0].defaultExt, "xlsx");
    // The workbook is the file chosen.
    EXPECT_TRUE(reporttest::xlsxRows(file).contains("Patient " + hospNum))
        << reporttest::xlsxRows(file).toStdString();

    // A name typed with the older extension is written as a workbook, and the person is told.
    const QString old = printed().replace(".pdf", "-old.xls");
    host.expectFileDialog(old);
    host.expectMsgBox("The workbook was saved as " + old + "x.");
    click(w->cmdExport);
    EXPECT_TRUE(QFile::exists(old + "x"));

    host.expectFileDialog(std::nullopt); // cancelled: nothing written, nothing said
    QFile::remove(file);
    click(w->cmdExport);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(frmReportTest, AWardRequestIsMarkedPrintedByItsOwnViewerOnceItPrinted)
{
    site = "Y2VO";
    const QString visit = conn().query("SELECT MIN(IDNum) FROM PATIENT_DATA..tbOutPatient").text(0);
    for (const char* item : {"XR001", "XR002", "XR003"})
        conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, "
                       "RequestNum, RevenueID, RecordStatus) VALUES (?, ?, 'N9', 'XR', '')",
                       {visit, item});
    // One item of the request was processed meanwhile: it keeps its state.
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' "
                   "WHERE RequestNum = 'N9' AND ItemID = 'XR003'");
    const auto printedRows = [&] {
        return count("STATION..tbNurseCommunicationFile",
                     "RequestNum = 'N9' AND RecordStatus = 'P'");
    };
    const auto logRows = [&] { return count("DEDUVUROZ..tbRadioRequestLog", "RequestNum = 'N9'"); };

    // Closed without printing: the number goes with its window.
    reportState().NurseRequestToPrint = "N9";
    auto unprinted = viewer("");
    EXPECT_EQ(unprinted->nurseRequest(), "N9");
    EXPECT_EQ(reportState().NurseRequestToPrint, "");
    click(unprinted->cmdClose);
    auto other = viewer("");
    click(other->cmdPrint);
    EXPECT_EQ(printedRows(), 0);

    // A refused print leaves it pending in its window; the accepted one marks every item that
    // still waits, once.
    reportState().NurseRequestToPrint = "N9";
    auto w = viewer("");
    refusing = true;
    host.expectMsgBox("The printer Microsoft Print to PDF could not start the document");
    click(w->cmdPrint);
    EXPECT_EQ(printedRows(), 0);
    refusing = false;
    click(w->cmdPrint);
    EXPECT_EQ(printedRows(), 2);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile", "ItemID = 'XR003' AND RecordStatus = 'X'"),
              1);
    EXPECT_EQ(logRows(), 1);
    click(w->cmdPrint);
    EXPECT_EQ(logRows(), 1);

    // At other sites the print marks the request the same way, without the request log.
    site = "DEMO";
    reportState().NurseRequestToPrint = "N9";
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = '' "
                   "WHERE RecordStatus = 'P'");
    auto elsewhere = viewer("");
    click(elsewhere->cmdPrint);
    EXPECT_EQ(printedRows(), 2);
    EXPECT_EQ(logRows(), 1);
}

} // namespace
