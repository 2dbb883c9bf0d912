/*
 * Runs the report viewer's print path on each backend. A one-line report is shown in frmReport and
 * its print button is clicked with the print dialog scripted, then the test checks the PDF text
 * and the database writes that follow an accepted print. A printer hook sends the output to a PDF
 * in a temporary folder.
 */
#include <department/ReportHooks.h>
#include <department/SiteRecord.h>
#include <platform/print/Printer.h>
#include <platform/report/Report.h>
#include <shared/ConnectionDataSource.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>
#include <support/program/ProgramBackendTest.h>
#include <support/report/OutputFiles.h>
#include <support/ui/Drive.h>
#include <support/program/PrintDialogScript.h>

#include <QTemporaryDir>

using namespace shared;

namespace {

class ReportOnBothBackends : public shared::tests::ProgramBackendTest {};

// The viewer's writes after an accepted print: the release with its audit row, and the ward
// request marked printed at site Y2VO.
TEST_P(ReportOnBothBackends, PrintOfAResultAndOfAWardRequestForm)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printed.pdf");
    // The department hooks and the site code are set before the form is made, so the print uses
    // them.
    department::installReportHooks();
    department::siteRecord().SiteCode = QStringLiteral("Y2VO");
    // Each print gets a new PDF printer writing to the temporary file, whose text is read
    // afterwards.
    reportHooks().printer = [&] {
        auto printer =
            std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
        printer->setOutputFileName(pdf);
        return printer;
    };
    const db::Recordset request = conn().query("SELECT HospNum, IDNum FROM "
                                               "PATIENT_DATA..tbOutPatient ORDER BY IDNum LIMIT 1");
    const QString hospNum = request.text(0);
    // An unreleased result R88 for the patient, which the accepted print is expected to release.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                   "isReleased) VALUES ('R88', 'XR', ?, '0')",
                   {hospNum});
    // Two items of the ward request N8, both of which must end with RecordStatus 'P'.
    for (const char* item : {"XR002", "XR001"})
        conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, "
                       "RequestNum, RevenueID) VALUES (?, ?, 'N8', 'XR')",
                       {request.text(1), item});

    ConnectionDataSource source(conn());
    // The report takes @HospNum, reads LastName, and prints "Name " followed by it, which is why
    // the PDF text must start with "Name ".
    std::shared_ptr<platform::report::Report> report(
        platform::report::Report::fromText("parameter @HospNum\n"
                                           "query\n"
                                           "SELECT LastName FROM DEDUVUROZ..tbmaster "
                                           "WHERE HospNum = @HospNum\n"
                                           "end query\n"
                                           "section details height=300\n"
                                           "field at=0,0,4000,300 = 'Name ' & LastName\n",
                                           "result.rpt")
            .release());
    report->setDataSource(&source);
    report->setDatabase("PATIENT_DATA");
    report->setParameters({hospNum});
    auto w = platform::ui::newForm<frmReport>();
    // These fields name the result, its table, the user, the form and the ward request that the
    // writes after the print use, and they are set before Show.
    w->TypeReport = "PRINTRESULT";
    w->setCaption("Result");
    w->viewReport(report, false);
    w->RequestNum = "R88";
    w->HospNum = hospNum;
    w->IdNum = request.text(1);
    w->REsultTable = "tbXRResult";
    w->UserID = "RAD001";
    w->Form = "XRAY";
    w->NurseRequest = "N8";
    w->Show();
    // The dialog script is set up before the click that opens the dialog.
    shared::tests::expectPrintDialog(host);
    platform::ui::tests::click(w->cmdPrint);

    EXPECT_TRUE(platform::report::tests::pdfText(pdf).startsWith("Name "))
        << platform::report::tests::pdfText(pdf).toStdString();
    EXPECT_EQ(conn()
                  .query("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozResults "
                         "WHERE RequestNum = 'R88'")
                  .text(0),
              "1");
    EXPECT_EQ(conn()
                  .query("SELECT Action FROM BUILD_FILE..tbUserUpdateLog WHERE EmployeeID = ?",
                         {"RAD001"})
                  .text(0),
              "RELEASED VERIFIED RESULT{R88}; HOSPNUM:" + hospNum + " ;IDNUM:" + request.text(1));
    // Every item of the request.
    EXPECT_EQ(conn()
                  .query("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile "
                         "WHERE RequestNum = 'N8' AND RecordStatus = 'P'")
                  .integer(0),
              2);
    w->Unload();
}

RIS_DB_INSTANTIATE_BACKENDS(ReportOnBothBackends);

} // namespace
