/*
 * Runs result-printing tests once for each database backend through RIS_DB_INSTANTIATE_BACKENDS.
 * The first test writes a print buffer entry, reads it back, reads the layout records of both
 * modes and builds the template document. The second prints the buffered result through CUPS
 * queues that stop, refuse and accept jobs. It checks that only the accepted print sets isReleased
 * and writes the audit row.
 */
#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <results/printing/PrintAlignment.h>
#include <results/printing/PrintBuffer.h>
#include <results/printing/ResultDocuments.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <platform/print/Printer.h>
#include <results/printing/ResultPrintService.h>
#include <shared/ReportLauncher.h>
#include <support/print/PrintQueues.h>
#include <support/program/ProgramBackendTest.h>

using namespace results::printing;

namespace {

// The print buffer, the layout records and the stored page pieces, on each backend.
class ResultPrintingOnBothBackends : public shared::tests::ProgramBackendTest {};

TEST_P(ResultPrintingOnBothBackends, AResultIsBufferedAndLaidOut)
{
    PrintBufferEntry e;
    e.patientName = QStringLiteral("Castro, Miguel Ong");
    e.hospNum = QStringLiteral("H000005");
    e.exam = QStringLiteral("CT SCAN BRAIN PLAIN");
    e.idNum = QStringLiteral("OP000203B");
    e.requestNum = QStringLiteral("0000004");
    e.examDate = QDateTime(QDate(2026, 12, 12), QTime(8, 15));
    e.requestDate = QDate(2026, 12, 12);
    e.resultRtf = QStringLiteral("{\\rtf1 The patient's brain.\\par}");
    e.userCode = hospital::demo::AdminCode;
    e.verifierCode = QStringLiteral("D001");
    e.revenueId = QStringLiteral("CT");
    // Writing the same entry twice must not stop the read-back from finding it by request,
    // hospital number and user.
    writePrintBuffer(conn(), e, BufferWriter::PrintDispatcher);
    writePrintBuffer(conn(), e, BufferWriter::PrintDispatcher);

    const auto row = readPrintBuffer(conn(), e.requestNum, e.hospNum, e.userCode);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->interpretation, e.resultRtf);
    // The exam date reads back as month, day and year, with the time dropped.
    EXPECT_EQ(row->exDate, "Dec 12 2026");
    // The verifier D001 comes back as name and title joined by a bar.
    EXPECT_EQ(row->radiologist, "Maria Santos Reyes|RADIOLOGIST");
    EXPECT_FALSE(row->resultDate.isEmpty());

    // Both preview and print mode need a readable CT layout record; the demo's record has HTop
    // 1000.
    for (const QString& mode : {kPreviewMode, kPrintMode}) {
        const auto layout = readAlignment(conn(), mode, "CT", e.requestNum);
        ASSERT_TRUE(layout);
        EXPECT_TRUE(layout->unreadable.isEmpty());
        EXPECT_EQ(layout->HTop, 1000);
    }

    const ResultDocument doc =
        templateDocument(conn(), {e.requestNum, e.hospNum, e.userCode, "CT"}, true, "DEMO");
    // The document puts the patient's name in Header2, the radiologist with ", M.D." in Footer2,
    // and the result's RTF unchanged in Body.
    EXPECT_TRUE(doc[Header2].contains("Castro, Miguel Ong"));
    EXPECT_TRUE(doc[Footer2].contains("Maria Santos Reyes, M.D."));
    EXPECT_EQ(doc[Body], e.resultRtf);
}

TEST_P(ResultPrintingOnBothBackends, OnlyAPrintTheQueueAcceptedReleasesTheVerifiedResult)
{
    // The accepting queue prints to PDF, so without it the test is skipped.
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    logInAs(hospital::demo::RadiologistCode);
    department::LoadHospitalInfo(conn());
    department::LoadFeatureSettings();
    PrintBufferEntry e;
    e.patientName = QStringLiteral("Castro, Miguel Ong");
    e.hospNum = QStringLiteral("H000005");
    e.exam = QStringLiteral("CT SCAN BRAIN PLAIN");
    e.idNum = QStringLiteral("OP000203B");
    e.requestNum = QStringLiteral("0000004");
    e.examDate = QDateTime(QDate(2026, 12, 12), QTime(8, 15));
    e.requestDate = QDate(2026, 12, 12);
    e.resultRtf = QStringLiteral("{\\rtf1 Queued on both backends.\\par}");
    e.userCode = hospital::demo::RadiologistCode;
    e.verifierCode = QStringLiteral("D001");
    e.revenueId = QStringLiteral("CT");
    writePrintBuffer(conn(), e, BufferWriter::PrintDispatcher);
    const PreviewRequest request{e.requestNum, e.hospNum,  "CT",    "1",
                                 "V",          e.userCode, e.idNum, "Castro"};
    // Reads isReleased and the count of matching audit rows as one string. An unreleased request
    // with no audit row reads "/0", since COALESCE turns NULL into an empty string. A released
    // request with one audit row reads "1/1".
    const auto releasedAndAudited = [&] {
        return conn()
                   .query("SELECT COALESCE(isReleased, '') FROM DEDUVUROZ..tbDeduvurozRequests "
                          "WHERE RequestNum = ? AND RevenueID = 'CT'",
                          {e.requestNum})
                   .text(0) +
               QStringLiteral("/") +
               QString::number(conn()
                                   .query("SELECT COUNT(*) FROM BUILD_FILE..tbUserUpdateLog "
                                          "WHERE Action = ?",
                                          {releasedAuditText(e.requestNum, e.hospNum)})
                                   .integer(0));
    };
    // The accepting PDF queue comes last so both failures are checked while the request is still
    // unreleased. Once it has printed, a later "/0" check could not hold.
    for (const QString& queue :
         {platform::print::tests::stoppedQueue(), platform::print::tests::refusingQueue(),
          platform::print::tests::pdfQueue()}) {
        SCOPED_TRACE(queue.toStdString());
        // Each print goes to the queue of the current pass.
        shared::reportHooks().printer = [queue] {
            return std::make_unique<platform::print::Printer>(queue);
        };
        const bool prints = queue == platform::print::tests::pdfQueue();
        // The PDF question is answered No so the result goes to the printer. A failing queue then
        // also raises the printer error box.
        host.expectMsgBox("Do you want to Print this to PDF?", platform::ui::vbNo);
        if (!prints)
            host.expectMsgBox(
                    "Make sure that you have a printer installed.  If a printer is installed, go "
                    "into your printer properties look under the Setup tab, and make sure the ICM "
                    "checkbox is checked and try printing again.")
                .title("Printer Error");
        EXPECT_EQ(printAndRelease(request, 3),
                  prints ? PrintOutcome::Printed : PrintOutcome::Failed);
        EXPECT_EQ(releasedAndAudited(), prints ? "1/1" : "/0");
    }
    // Cleared so later tests do not keep printing to the last queue.
    shared::reportHooks().printer = {};
    // The job that reached the PDF queue holds the result's text.
    EXPECT_TRUE(platform::print::tests::lastJobText().contains("Queued on both backends"));
}

RIS_DB_INSTANTIATE_BACKENDS(ResultPrintingOnBothBackends);

} // namespace
