/*
 * These tests drive frmReport, the report viewer, against ReportFixture's captured printing.
 * viewer() opens PatientList.rpt for the fixture patient, fills the request fields the release
 * needs and shows the window modeless. cmdPrint then goes through a scripted print dialog. For a
 * PRINTRESULT viewer, a print that is accepted sets isReleased on R77's result and writes one row
 * to tbUserUpdateLog. Other tests cover printer refusals, the queue and number of copies chosen,
 * printing to a named file, the department a release applies to, and failed releases that end
 * their transaction before telling the user. The rest cover view-only access, the viewer's own
 * print button, closing, workbook export and marking ward requests as printed.
 */
#include "ReportFixture.h"

#include <department/DepartmentContext.h>
#include <department/ReportHooks.h>
#include <shared/LoginSession.h>
#include <platform/report/Report.h>
#include <platform/ui/Constants.h>
#include <support/print/PrintQueues.h>
#include <support/program/PrintDialogScript.h>
#include <support/db/InjectedFault.h>
#include <support/hospital/ReadyDatabase.h>
#include <support/ui/Drive.h>

#include <QDir>
#include <QTemporaryDir>

#include <optional>

#include <QFile>
#include <QMap>
#include <QToolButton>

using namespace shared;
using platform::ui::MsgIcon;
using platform::ui::tests::choose;
using platform::ui::tests::click;
using shared::tests::expectPrintDialog;
using shared::tests::PrintAnswer;

namespace {

class frmReportTest : public shared::tests::ReportFixture {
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
        hooks.exportsWomenCentreFees = fixture.exportsWomenCentreFees;
        hooks.logsPrintedWardForm = fixture.logsPrintedWardForm;
        hooks.printer = fixture.printer;
        // R77's X-ray result for the fixture patient starts unreleased. released() and auditRows()
        // read this row.
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, "
                       "HospNum, isReleased) VALUES ('R77', 'XR', ?, '0')",
                       {hospNum});
    }

    // A viewer window as the launcher opens one for a verified result, shown modeless so that
    // the test can press its buttons.
    std::shared_ptr<frmReport> viewer(const QString& typeReport,
                                      const QString& resultTable = "tbXRResult")
    {
        // The template's one parameter is the hospital number.
        const OpenedReport report = openReportFile(reportPath("PatientList.rpt"), "PATIENT_DATA");
        report->setParameters({hospNum});
        auto w = platform::ui::newForm<frmReport>();
        w->TypeReport = typeReport;
        w->setCaption("Result");
        w->viewReport(report.report, false);
        w->RequestNum = "R77";
        w->HospNum = hospNum;
        w->IdNum = "ID9";
        w->REsultTable = resultTable;
        w->UserID = "RAD001";
        w->Form = "XRAY";
        // The window is shown modeless, so Show returns at once and the test can press the buttons
        // itself.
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

    // Counts audit rows for RAD001 in module XRAY whose Action matches exactly. The text is built
    // from hospNum and ID9, the values viewer() sets.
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
    expectPrintDialog(host);
    click(w->cmdPrint);
    // A one-page PDF comes from the fixture's captured printer.
    EXPECT_EQ(platform::report::tests::pdfPageCount(printed()), 1);
    EXPECT_EQ(released(), "1");
    EXPECT_EQ(auditRows(), 1);
    // Each further print of a result already released writes one more audit row.
    expectPrintDialog(host);
    click(w->cmdPrint);
    EXPECT_EQ(auditRows(), 2);
}

TEST_F(frmReportTest, APrintTheprinterRefusesReleasesNothing)
{
    // With refusing set, the fixture's printer cannot start the document. The critical box takes
    // the window's caption as its title.
    refusing = true;
    auto w = viewer("PRINTRESULT");
    expectPrintDialog(host);
    host.expectMsgBox("The printer Microsoft Print to PDF could not start the document")
        .icon(MsgIcon::Critical)
        .title("Result");
    click(w->cmdPrint);
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(auditRows(), 0);
    // A refused print leaves no output file behind.
    EXPECT_FALSE(QFile::exists(printed()));
}

// The printers the print dialog lists, the one it opened on, and the status of each.
struct OfferedPrinters {
    QStringList names;
    QString chosen;
    QMap<QString, QString> status;

    // The text shown on open is read first, because selecting each entry afterwards changes it.
    // Each entry is then selected in turn so lblStatus reports that printer's status.
    void look(platform::report::PrintDialog& d)
    {
        chosen = d.cboPrinter.Text();
        for (int i = 0; i < d.cboPrinter.ListCount(); ++i)
            names.append(d.cboPrinter.List(i));
        for (int i = 0; i < d.cboPrinter.ListCount(); ++i) {
            choose(d.cboPrinter, i);
            status[d.cboPrinter.Text()] = d.lblStatus.Caption();
        }
    }
};

TEST_F(frmReportTest, ThePrintDialogListsTheWorkstationsQueuesWithTheSystemsDefaultChosen)
{
    // The system queues come from test support. Without a print server the test cannot run.
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    reportHooks().printer = nullptr; // the workstation's own printer
    auto w = viewer("PRINTRESULT");
    const int before = platform::print::tests::jobsSent();
    OfferedPrinters offered;
    QString copies, to;
    // Answering std::nullopt cancels the dialog after the callback has read its fields.
    expectPrintDialog(host, std::nullopt, [&](platform::report::PrintDialog& d) {
        copies = d.txtCopies.Text();
        to = d.txtTo.Text();
        offered.look(d);
    });
    click(w->cmdPrint);
    for (const QString& queue :
         {platform::print::tests::pdfQueue(), platform::print::tests::otherQueue(),
          platform::print::tests::stoppedQueue(), platform::print::tests::refusingQueue()})
        EXPECT_TRUE(offered.names.contains(queue)) << queue.toStdString();
    // After the system queues, the dialog lists these two fixed entries last.
    EXPECT_EQ(offered.names.mid(offered.names.size() - 2),
              QStringList({"Microsoft Print to PDF", "PDFCreator"}));
    EXPECT_EQ(offered.chosen, platform::print::tests::pdfQueue());
    EXPECT_EQ(offered.status[platform::print::tests::pdfQueue()], "Ready");
    EXPECT_EQ(offered.status[platform::print::tests::stoppedQueue()],
              "The printer " + platform::print::tests::stoppedQueue() + " is stopped.");
    EXPECT_EQ(copies, "1");
    EXPECT_EQ(to, "1"); // the report's one page
    // Cancelled: nothing printed, nothing marked.
    EXPECT_EQ(platform::print::tests::jobsSent(), before);
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(auditRows(), 0);
}

TEST_F(frmReportTest, AJobGoesToTheQueueChosenInThePrintDialogAndOnlyAnAcceptedOneReleases)
{
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    reportHooks().printer = nullptr; // the workstation's own printer
    // The two refused queues come first. The accepted queue must be the last job sent, because
    // lastJobQueue is checked after the loop.
    const struct {
        QString queue;
        QString refusal;
    } cases[] = {
        {platform::print::tests::stoppedQueue(),
         "The printer " + platform::print::tests::stoppedQueue() + " is stopped."},
        {platform::print::tests::refusingQueue(),
         "The printer " + platform::print::tests::refusingQueue() +
             " did not accept the document: it takes no jobs now."},
        {platform::print::tests::otherQueue(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue.toStdString());
        auto w = viewer("PRINTRESULT");
        expectPrintDialog(host, PrintAnswer{c.queue});
        // A stopped or refusing queue brings a critical box titled with the caption, and nothing
        // is sent.
        if (!c.refusal.isEmpty())
            host.expectMsgBox(c.refusal).icon(MsgIcon::Critical).title("Result");
        const int before = platform::print::tests::jobsSent();
        click(w->cmdPrint);
        const bool printed = c.refusal.isEmpty();
        EXPECT_EQ(platform::print::tests::jobsSent(), before + (printed ? 1 : 0));
        EXPECT_EQ(released(), printed ? "1" : "0");
        EXPECT_EQ(auditRows(), printed ? 1 : 0);
        // Each viewer is unloaded so the next case opens a fresh window.
        w->Unload();
    }
    // The queue chosen, not the default one, wrote the PDF.
    EXPECT_EQ(platform::print::tests::lastJobQueue(), platform::print::tests::otherQueue());
    EXPECT_TRUE(platform::print::tests::lastJobText().contains(lastName, Qt::CaseInsensitive));
}

TEST_F(frmReportTest, ThePrintDialogsCopiesArePrinted)
{
    auto w = viewer("");
    QString chosen;
    // An empty printer name keeps the dialog's default, and 2 is the number of copies. Two copies
    // of a one-page report give two pages, each holding the last name once.
    expectPrintDialog(host, PrintAnswer{{}, 2},
                      [&](platform::report::PrintDialog& d) { chosen = d.cboPrinter.Text(); });
    click(w->cmdPrint);
    EXPECT_EQ(chosen, "Microsoft Print to PDF"); // the print-job printer
    EXPECT_EQ(platform::report::tests::pdfPageCount(printed()), 2);
    EXPECT_EQ(printedText().count(lastName, Qt::CaseInsensitive), 2) << printedText().toStdString();
}

TEST_F(frmReportTest, WithoutAQueueThePrintGoesToAFileTheUserNames)
{
    // NoQueues hides the system queues while it is in scope. The dialog then lists only the two
    // fixed entries, which send the output to a file.
    platform::print::tests::NoQueues none;
    reportHooks().printer = nullptr; // the workstation's own printer
    auto w = viewer("PRINTRESULT");
    // given up: nothing printed, nothing released.
    OfferedPrinters offered;
    // The defaults are accepted, but the file dialog is answered with nullopt, so the print is
    // given up.
    expectPrintDialog(host, PrintAnswer{},
                      [&](platform::report::PrintDialog& d) { offered.look(d); });
    host.expectFileDialog(std::nullopt);
    click(w->cmdPrint);
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(auditRows(), 0);
    EXPECT_EQ(offered.names, QStringList({"Microsoft Print to PDF", "PDFCreator"}));
    EXPECT_EQ(offered.chosen, "Microsoft Print to PDF");
    const QString file = QDir(outputs.path()).filePath("printed result.pdf");
    expectPrintDialog(host);
    // A file name is given this time. The dialog is titled for the output and proposes the
    // template's base name with .pdf.
    host.expectFileDialog(file);
    click(w->cmdPrint);
    ASSERT_EQ(host.fileDialogs().size(), 2);
    EXPECT_EQ(host.fileDialogs().last().dialogTitle, "Save Print Output As");
    EXPECT_EQ(host.fileDialogs().last().fileName, "PatientList.pdf");
    EXPECT_TRUE(platform::report::tests::pdfText(file).contains(lastName, Qt::CaseInsensitive));
    EXPECT_EQ(released(), "1");
    EXPECT_EQ(auditRows(), 1);
}

TEST_F(frmReportTest, TheViewerReleasesTheResultOfTheRequestItPrinted)
{
    // The same request number in CT; the current department is another one.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                   "isReleased) VALUES ('R77', 'CT', ?, '0')",
                   {hospNum});
    // The context points at X-ray. The viewer must still take the CT table and form from the
    // revenue ID passed to ShowReport.
    department::departmentContext().CurrentResultTable = "tbXRResult";
    department::departmentContext().CurrentRevenueForm = "XRAY";
    const OpenedReport result =
        OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    // The callback runs while the modal viewer is up. It prints, then closes the viewer, which
    // lets ShowReport return.
    host.expectModal<frmReport>([&](frmReport& w) {
        EXPECT_EQ(w.REsultTable, "tbCTResult");
        EXPECT_EQ(w.Form, "CTSCAN");
        expectPrintDialog(host);
        click(w.cmdPrint);
        click(w.cmdClose);
    });
    ShowReport(result, {.caption = "Result",
                        .typeReport = "PRINTRESULT",
                        .requestNum = "R77",
                        .hospNum = hospNum,
                        .idNum = "ID9",
                        .revenueId = "CT"});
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

// A release that fails writes nothing, the audit row included, and is told only once its
// transaction has ended: while the box waits, another workstation saves on the same database.
TEST_F(frmReportTest, AFailedReleaseWritesNothingAndIsToldOnceItsTransactionHasEnded)
{
    QTemporaryDir files;
    // The fixture's database is copied into a SQLite file that two connections share.
    const db::ConnectionInfo shared = db::ConnectionInfo::file(files.filePath("ris.sqlite"));
    conn().saveCopy(shared.where);
    conn().Open(shared);
    db::Connection other;
    hospital::tests::prepareConnection(other);
    // A short command timeout makes the other workstation's insert fail soon, instead of hanging,
    // if a lock is still held while the box waits.
    other.setCommandTimeout(1);
    other.Open(shared);

    // The last SQLite engine fault in the support list is the refusal used for the audit insert.
    const db::tests::EngineFault refusal = db::tests::engineFaults(db::BackendKind::Sqlite).back();
    const QString failure = "unable to update as isReleased.\n";
    const struct {
        const char* name;
        const char* resultTable;
        const char* revenueId;
        bool auditRefused;
        QString text;
    } cases[] = {
        {"the database refuses the release", "tbNoSuchResult", "", false,
         failure + "The database refused the operation."},
        {"no result of the request in its department", "tbCTResult", "CT", false,
         failure + "No result of request R77 of patient " + hospNum + " was found."},
        {"the audit row refused", "tbXRResult", "", true,
         failure + "The database refused the operation."},
    };
    int saves = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<db::tests::InjectedFault> auditFault;
        if (c.auditRefused)
            auditFault.emplace(conn(), "BUILD_FILE..tbUserUpdateLog", "INSERT", refusal);
        // The previous output is removed, so the page count below reflects only this pass's print.
        QFile::remove(printed());
        auto w = viewer("PRINTRESULT", c.resultTable);
        w->RevenueID = c.revenueId;
        expectPrintDialog(host);
        bool saved = false;
        // Gives W1, then W2 after one save, so no two inserts collide.
        const QString otherRequest = QStringLiteral("W%1").arg(saves + 1);
        // While the information box waits, the other connection inserts a result. That insert can
        // only succeed if the failed release's transaction has already ended.
        host.expectMsgBox(c.text)
            .icon(MsgIcon::Information)
            .title("Raraderizi Vozevuv Uderav")
            .whileShown([&] {
                try {
                    other.execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, "
                                  "RevenueID, HospNum) VALUES (?, 'XR', ?)",
                                  {otherRequest, hospNum});
                    saved = true;
                } catch (const platform::Error& e) {
                    ADD_FAILURE() << "the other workstation could not save: "
                                  << e.Description().toStdString();
                }
            });
        click(w->cmdPrint);
        EXPECT_TRUE(saved);
        saves += saved ? 1 : 0;
        // The paper came out before the release failed, so printing and releasing are separate
        // steps.
        EXPECT_EQ(platform::report::tests::pdfPageCount(printed()), 1); // the paper came out
        EXPECT_EQ(released(), "0");
        EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog"), 0);
        w->Unload();
    }
    // Every insert made while a box waited is still there afterwards.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozResults", "RequestNum LIKE 'W%'"), saves);
    other.Close();
}

TEST_F(frmReportTest, OtherReportsOnlyPrintAndViewOnlyResultsCannot)
{
    // A viewer with no report type prints without releasing anything or writing an audit row.
    auto plain = viewer("");
    EXPECT_TRUE(plain->cmdPrint.Enabled());
    expectPrintDialog(host);
    click(plain->cmdPrint);
    EXPECT_EQ(platform::report::tests::pdfPageCount(printed()), 1);
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog"), 0);

    auto viewOnly = viewer("VIEWRESULTONLY");
    // VIEWRESULTONLY disables cmdPrint and explains why in its tooltip.
    EXPECT_FALSE(viewOnly->cmdPrint.Enabled());
    EXPECT_EQ(viewOnly->cmdPrint.ToolTipText(),
              "Please notify IT department for result printing access.");
}

TEST_F(frmReportTest, TheViewersOwnPrintPrintsAndClosesWithoutARelease)
{
    auto w = viewer("PRINTRESULT");
    expectPrintDialog(host);
    // The view's own print button prints and then unloads the viewer, with no release and no audit
    // row.
    w->crvReport.view().printButton()->click();
    EXPECT_EQ(platform::report::tests::pdfPageCount(printed()), 1);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(released(), "0");
    EXPECT_EQ(auditRows(), 0);
}

TEST_F(frmReportTest, ClosingLogsTheExitAndSwitchesExcelExportOff)
{
    installTemplate("IncomeReport_Newer.rpt");
    // A login row is opened for ADMIN and made the session's own, so closing the viewer has a row
    // to append its exit remark to.
    const qint64 sequence =
        conn()
            .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "ADMIN", "LogIn:", "", ""})
            .integer(0);
    loginSession().CurrentEmployeeCode = "ADMIN";
    loginSession().LogSequence = sequence;
    // A listed template opened switches the export on for the viewers that load from then on.
    ASSERT_TRUE(
        OpenReportWithParameters(reportPath("IncomeReport_Newer.rpt"), "PATIENT_DATA", {hospNum}));
    auto w = viewer("");
    EXPECT_TRUE(w->cmdExport.Visible());
    click(w->cmdClose);
    EXPECT_FALSE(w->isLoaded());
    // The exit remark is appended directly after "LogIn:", including its trailing space.
    EXPECT_EQ(conn()
                  .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                         "WHERE LogSequence = ?",
                         {sequence})
                  .text(0),
              "LogIn:Exit Verification of Result; ");
    auto next = viewer("");
    EXPECT_FALSE(next->cmdExport.Visible());
    next->Unload();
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
    EXPECT_TRUE(platform::report::tests::xlsxRows(file).contains("Patient " + hospNum))
        << platform::report::tests::xlsxRows(file).toStdString();

    // A name typed with the older extension is written as a workbook, and the person is told.
    const QString old = printed().replace(".pdf", "-old.xls");
    host.expectFileDialog(old);
    // A name ending in .xls is saved with an x appended, making .xlsx, and a box names the file
    // actually written.
    host.expectMsgBox("The workbook was saved as " + old + "x.");
    click(w->cmdExport);
    EXPECT_TRUE(QFile::exists(old + "x"));

    host.expectFileDialog(std::nullopt); // cancelled: nothing written, nothing said
    // The earlier workbook is removed first, so the existence check concerns only this cancelled
    // export.
    QFile::remove(file);
    click(w->cmdExport);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(frmReportTest, AWardRequestIsMarkedPrintedByItsOwnViewerOnceItPrinted)
{
    // This site flag makes a marked ward request also write one row to tbRadioRequestLog.
    wardFormLog = true;
    const QString visit = conn().query("SELECT MIN(IDNum) FROM PATIENT_DATA..tbOutPatient").text(0);
    // Three pending items of request N9 are created on the first out-patient visit. XR003 is set
    // to 'X' just below.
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
    auto unprinted = viewer("");
    // NurseRequest belongs to this window. Closing the window drops it, and a print from another
    // viewer without one marks nothing.
    unprinted->NurseRequest = "N9";
    click(unprinted->cmdClose);
    auto other = viewer("");
    expectPrintDialog(host);
    click(other->cmdPrint);
    EXPECT_EQ(printedRows(), 0);

    // A refused print leaves it pending in its window; the accepted one marks every item that
    // still waits, once.
    auto w = viewer("");
    w->NurseRequest = "N9";
    refusing = true;
    expectPrintDialog(host);
    host.expectMsgBox("The printer Microsoft Print to PDF could not start the document");
    // The refused print marks nothing and keeps N9 pending in w.
    click(w->cmdPrint);
    EXPECT_EQ(printedRows(), 0);
    refusing = false;
    expectPrintDialog(host);
    click(w->cmdPrint);
    // Only XR001 and XR002 were still waiting, so they become 'P' and XR003 keeps 'X'.
    EXPECT_EQ(printedRows(), 2);
    EXPECT_EQ(w->NurseRequest, ""); // marked: a second print marks nothing more
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile", "ItemID = 'XR003' AND RecordStatus = 'X'"),
              1);
    EXPECT_EQ(logRows(), 1);
    expectPrintDialog(host);
    // NurseRequest was emptied by the first mark, so this print adds no second log row.
    click(w->cmdPrint);
    EXPECT_EQ(logRows(), 1);

    // At other sites the print marks the request the same way, without the request log.
    wardFormLog = false;
    // The items are set back to pending so the print at another site has something to mark.
    // logRows stays at the 1 written earlier.
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = '' "
                   "WHERE RecordStatus = 'P'");
    auto elsewhere = viewer("");
    elsewhere->NurseRequest = "N9";
    expectPrintDialog(host);
    click(elsewhere->cmdPrint);
    EXPECT_EQ(printedRows(), 2);
    EXPECT_EQ(logRows(), 1);
}

} // namespace
