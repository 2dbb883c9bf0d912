/*
 * Tests the CT result print path from the print buffer to paper or PDF. Each test writes a buffer
 * row for a demo request, then opens the preview or calls PrintResult directly, answers the
 * message boxes and file dialogs scripted on the fixture's host, and checks the printed text, the
 * request's isReleased flag and the audit log. Output goes either to a file picked in the dialog
 * or through shared::reportHooks().printer, which TearDown clears so that a replaced printer does
 * not carry into the next test. Tests that need real print queues skip when the run has none, and
 * only a verified result that actually prints is released.
 */
#include <results/printing/PrintBuffer.h>
#include <results/printing/ResultPrintService.h>
#include <results/printing/frmPreview.h>

#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/print/Printer.h>
#include <shared/ReportLauncher.h>
#include <support/program/WindowFixture.h>
#include <support/print/PrintQueues.h>
#include <support/report/OutputFiles.h>
#include <support/ui/Drive.h>

#include <QApplication>
#include <QFile>
#include <QPrinterInfo>
#include <QKeyEvent>
#include <QTemporaryDir>

using namespace results::printing;
namespace ui = platform::ui;
using namespace platform::ui::tests;

namespace {

// A demo CT request as the result window prints it.
struct DemoRequest {
    // Plain C strings, turned into QStrings with fromLatin1 wherever they are used; a status of
    // "V" is the only one entry() treats as verified.
    const char *request, *hospNum, *idNum, *status, *name;
};
const DemoRequest kVerified{"0000004", "H000005", "OP000203B", "V", "Garcia"};
const DemoRequest kDraft{"0000003", "H000004", "OP000202B", "Y", ""};

class ResultPrintServiceTest : public shared::tests::WindowFixture {
protected:
    // The base setup runs first; then the demo radiologist logs in, and entry() later stores that
    // code as the printing user, and hospital info is loaded before any test prints.
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::RadiologistCode);
        department::LoadHospitalInfo(conn());
    }
    void TearDown() override
    {
        // Cleared before the base teardown so that a printer set by printerWritesTo or a queue
        // loop does not outlive its test.
        shared::reportHooks().printer = {};
        WindowFixture::TearDown();
    }

    // Builds one full buffer entry: patient name, exam and exam date are read from the request's
    // row for revenue 'CT', and every other field is fixed so that printed text can be checked
    // against it.
    PrintBufferEntry entry(const DemoRequest& r, const QString& rtf = kBrain)
    {
        PrintBufferEntry e;
        db::Recordset q =
            conn().query(QStringLiteral("SELECT [Patient Name], Description, TransDate FROM "
                                        "DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = ? AND "
                                        "RevenueID = 'CT'"),
                         {QString::fromLatin1(r.request)});
        e.patientName = q.text(0);
        e.hospNum = QString::fromLatin1(r.hospNum);
        e.requestingDoctor = QStringLiteral("Ramon Tan Mendoza, M.D.");
        e.exam = q.text(1);
        e.civilStatus = QStringLiteral("Single");
        e.age = QStringLiteral("40");
        e.sex = QStringLiteral("MALE");
        e.idNum = QString::fromLatin1(r.idNum);
        e.requestNum = QString::fromLatin1(r.request);
        e.room = QStringLiteral("OPD");
        // Column 2 feeds both examDate and requestDate, so for these demo rows the two always
        // carry the same day.
        e.examDate = q.dateTime(2);
        e.resultRtf = rtf;
        e.radiologist = QStringLiteral("Maria Santos Reyes, M.D., FPCR");
        e.userCode = hospital::demo::RadiologistCode;
        e.reader2 = QStringLiteral("Jose Lim Cruz, M.D.");
        // kVerified ("V") gets verifier "D001"; kDraft ("Y") gets an empty one, which is why the
        // draft's buffer row later reads back with no verifier and no result date.
        e.verifierCode = QLatin1String(r.status) == QLatin1String("V") ? "D001" : "";
        e.revenueId = QStringLiteral("CT");
        e.requestDate = q.dateTime(2).date();
        return e;
    }

    // Field order must match PreviewRequest's declaration; the revenue "CT", the "1" and "Patient"
    // are the same for every test.
    PreviewRequest request(const DemoRequest& r)
    {
        return {QString::fromLatin1(r.request), QString::fromLatin1(r.hospNum),
                QStringLiteral("CT"),           QStringLiteral("1"),
                QString::fromLatin1(r.status),  hospital::demo::RadiologistCode,
                QString::fromLatin1(r.idNum),   QStringLiteral("Patient")};
    }

    // Reads back the release flag: "" before a release and "1" after one, as the assertions
    // expect.
    QString released(const DemoRequest& r)
    {
        return conn()
            .query(QStringLiteral("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozRequests "
                                  "WHERE RequestNum = ? AND RevenueID = 'CT'"),
                   {QString::fromLatin1(r.request)})
            .text(0);
    }

    // Counts audit rows whose Action equals the whole text exactly, including the request and
    // hospital numbers in it.
    int audits(const QString& action)
    {
        return count(QStringLiteral("BUILD_FILE..tbUserUpdateLog"), QStringLiteral("Action = ?"),
                     {action});
    }

    // Later prints answered "No" go to a PDF file standing in for the workstation's printer.
    void printerWritesTo(const QString& path)
    {
        // The path is captured by value because the hook outlives this call, and every print calls
        // the factory again for a fresh printer aimed at the same file.
        shared::reportHooks().printer = [path] {
            auto p =
                std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
            p->setOutputFileName(path);
            return p;
        };
    }

    // ThePrintBufferHoldsOneRowPerUserAndAdmission compares the stored interpretation with this
    // exact string, so any edit here has to keep that comparison in step.
    static inline const QString kBrain = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN OF THE BRAIN, PLAIN:\\par "
        "No intracranial haemorrhage.\\par IMPRESSION: Normal plain CT of the brain.\\par}");

    // Holds the PDFs a test writes; it is removed along with the fixture.
    QTemporaryDir dir;
};

TEST_F(ResultPrintServiceTest, AVerifiedResultPrintedFromThePreviewIsReleased)
{
    writePrintBuffer(conn(), entry(kVerified), BufferWriter::PrintDispatcher);
    ASSERT_TRUE(previewResult(request(kVerified), 2));
    frmPreview& w = ui::form<frmPreview>();
    ASSERT_TRUE(w.isLoaded());
    // A one-page result shows a single tab and no way to move, so the slider and Next are
    // disabled.
    EXPECT_EQ(w.pageCount(), 1);
    EXPECT_EQ(w.tabPreview.Count(), 1);
    EXPECT_EQ(w.Label2.Caption(), "Page 1 of 1");
    EXPECT_FALSE(w.Slider1.Enabled());
    EXPECT_FALSE(w.cmdNext.Enabled());
    // Opening the preview alone does not release the result.
    EXPECT_EQ(released(kVerified), "");

    const QString pdf = dir.filePath("result.pdf");
    // Answering Yes routes this one job to the path the scripted file dialog returns.
    host.expectMsgBox("Do you want to Print this to PDF?", ui::vbYes)
        .title("Print to PDF")
        .buttons(ui::vbYesNo);
    host.expectFileDialog(pdf);
    // btnPreview(0) is the button that starts printing; the scripted box and dialog answer it in
    // order.
    click(w.btnPreview(0));

    const QString text = platform::report::tests::pdfText(pdf);
    EXPECT_TRUE(text.contains("CT SCAN BRAIN PLAIN")) << text.toStdString();
    EXPECT_TRUE(text.contains("No intracranial haemorrhage."));
    EXPECT_TRUE(text.contains(entry(kVerified).patientName));
    EXPECT_TRUE(text.contains("Page 1 of 1"));
    EXPECT_TRUE(text.contains("**REPORT ELECTRONICALLY SIGNED OUT**"));
    // A verified result that prints is released, one audit row records it, and the preview closes.
    EXPECT_EQ(released(kVerified), "1");
    EXPECT_EQ(audits("RELEASED VERIFIED RESULT{0000004}; HOSPNUM:H000005"), 1);
    EXPECT_FALSE(w.isLoaded());
}

// Answering No sends the draft through the printer hook to a PDF, which lets the draft's printed
// text be read back.
TEST_F(ResultPrintServiceTest, ADraftPrintsWithItsNoticeAndReleasesNothing)
{
    writePrintBuffer(conn(), entry(kDraft), BufferWriter::PrintDispatcher);
    ASSERT_TRUE(previewResult(request(kDraft), 3));
    const QString pdf = dir.filePath("draft.pdf");
    printerWritesTo(pdf);
    host.expectMsgBox("Do you want to Print this to PDF?", ui::vbNo);
    click(ui::form<frmPreview>().btnPreview(0));

    const QString text = platform::report::tests::pdfText(pdf);
    EXPECT_TRUE(text.contains("*Unofficial Result: This is a Draft Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("C.T. SCAN SECTION"));
    EXPECT_TRUE(text.contains("RESIDENT/FELLOW"));
    // A draft carries the unofficial notice in place of the signed-out line.
    EXPECT_FALSE(text.contains("SIGNED OUT"));
    EXPECT_EQ(released(kDraft), "");
    // A draft print is audited as printed unverified, but it is not released and gets no release
    // audit.
    EXPECT_EQ(audits("PRINTED UNVERIFIED RESULT{0000003}; HOSPNUM:H000004"), 1);
    EXPECT_EQ(audits("RELEASED VERIFIED RESULT{0000003}; HOSPNUM:H000004"), 0);
}

// Returning no file from the dialog cancels the print.
TEST_F(ResultPrintServiceTest, ACancelledPrintReleasesNothing)
{
    writePrintBuffer(conn(), entry(kVerified), BufferWriter::PrintDispatcher);
    ASSERT_TRUE(previewResult(request(kVerified), 3));
    host.expectMsgBox("Do you want to Print this to PDF?", ui::vbYes);
    host.expectFileDialog(std::nullopt);
    click(ui::form<frmPreview>().btnPreview(0));
    EXPECT_EQ(released(kVerified), "");
    // No row for module 'Result Print' is logged at all, and the preview stays open so the user
    // can print again.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Module = 'Result Print'"), 0);
    EXPECT_TRUE(ui::form<frmPreview>().isLoaded());
}

// The PDF answer applies to one job: Yes writes the dialog's file and leaves the hook's printer
// untouched.
TEST_F(ResultPrintServiceTest, APdfIsOneJobsChoice)
{
    writePrintBuffer(conn(), entry(kVerified), BufferWriter::PrintDispatcher);
    const QString pdf = dir.filePath("asked.pdf");
    const QString printed = dir.filePath("printer.pdf");
    printerWritesTo(printed);
    host.expectMsgBox("Do you want to Print this to PDF?", ui::vbYes);
    host.expectFileDialog(pdf);
    ASSERT_EQ(PrintResult(request(kVerified).keys()), PrintOutcome::Printed);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(printed));
    // the next print answered "No" goes to the workstation's printer again
    host.expectMsgBox("Do you want to Print this to PDF?", ui::vbNo);
    // A second print answered No goes back to the hook's printer file.
    ASSERT_EQ(PrintResult(request(kVerified).keys()), PrintOutcome::Printed);
    EXPECT_TRUE(QFile::exists(printed));
}

TEST_F(ResultPrintServiceTest, AVerifiedResultPrintedToTheQueueArrivesAndIsReleased)
{
    // Needs the test print server's queues and skips when there are none.
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    const PrintBufferEntry printed = entry(kVerified);
    writePrintBuffer(conn(), printed, BufferWriter::PrintDispatcher);
    ASSERT_TRUE(previewResult(request(kVerified), 2));
    // Counting jobs before and after proves that exactly one job reached the queue.
    const int before = platform::print::tests::jobsSent();
    host.expectMsgBox("Do you want to Print this to PDF?", ui::vbNo);
    click(ui::form<frmPreview>().btnPreview(0));
    ASSERT_EQ(platform::print::tests::jobsSent(), before + 1);
    const QString text = platform::print::tests::lastJobText();
    // Only the part of the patient name before the first comma is looked for, and the match
    // ignores case, because the queue's text is compared loosely.
    for (const QString& shown : {printed.patientName.section(QLatin1Char(','), 0, 0), printed.exam,
                                 QStringLiteral("No intracranial haemorrhage"),
                                 QStringLiteral("Normal plain CT of the brain")})
        EXPECT_TRUE(text.contains(shown, Qt::CaseInsensitive)) << shown.toStdString() << "\n"
                                                               << text.toStdString();
    EXPECT_EQ(released(kVerified), "1");
    // releasedAuditText builds the same Action text that the first test spells out in full.
    EXPECT_EQ(audits(releasedAuditText("0000004", "H000005")), 1);
}

// Each queue is tried in turn: one stopped and one refusing jobs.
TEST_F(ResultPrintServiceTest, AQueueThatCannotPrintReleasesNothing)
{
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    writePrintBuffer(conn(), entry(kVerified), BufferWriter::PrintDispatcher);
    for (const QString& queue :
         {platform::print::tests::stoppedQueue(), platform::print::tests::refusingQueue()}) {
        SCOPED_TRACE(queue.toStdString());
        // The queue is captured by value so that each iteration's hook prints to its own queue.
        shared::reportHooks().printer = [queue] {
            return std::make_unique<platform::print::Printer>(queue);
        };
        // Each iteration opens the preview again; the previous failure left it loaded.
        ASSERT_TRUE(previewResult(request(kVerified), 2));
        host.expectMsgBox("Do you want to Print this to PDF?", ui::vbNo);
        host.expectMsgBox("Make sure that you have a printer installed.  If a printer is "
                          "installed, go into your printer properties look under the Setup "
                          "tab, and make sure the ICM checkbox is checked and try printing "
                          "again.")
            .title("Printer Error");
        const int before = platform::print::tests::jobsSent();
        click(ui::form<frmPreview>().btnPreview(0));
        // A failed print sends no job, releases nothing, logs nothing and leaves the preview open.
        EXPECT_EQ(platform::print::tests::jobsSent(), before);
        EXPECT_EQ(released(kVerified), "");
        EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Module = 'Result Print'"), 0);
        EXPECT_TRUE(ui::form<frmPreview>().isLoaded());
    }
}

TEST_F(ResultPrintServiceTest, WithoutAPrinterTheUserIsToldAndNothingIsReleased)
{
    // Held for the whole test so that no printer queue is available when the print runs.
    platform::print::tests::NoQueues none;
    writePrintBuffer(conn(), entry(kVerified), BufferWriter::PrintDispatcher);
    ASSERT_TRUE(previewResult(request(kVerified), 2));
    host.expectMsgBox("Do you want to Print this to PDF?", ui::vbNo);
    host.expectMsgBox("Make sure that you have a printer installed.  If a printer is installed, "
                      "go into your printer properties look under the Setup tab, and make sure "
                      "the ICM checkbox is checked and try printing again.")
        .title("Printer Error");
    // With no printer the user gets the printer error box, and nothing is released or logged.
    click(ui::form<frmPreview>().btnPreview(0));
    EXPECT_EQ(released(kVerified), "");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Module = 'Result Print'"), 0);
    EXPECT_TRUE(ui::form<frmPreview>().isLoaded());
}

// Both the preview and the direct print must refuse, with the same message, when a required row is
// missing.
TEST_F(ResultPrintServiceTest, NothingPrintsWithoutALayoutOrAPrintRecord)
{
    writePrintBuffer(conn(), entry(kVerified), BufferWriter::PrintDispatcher);
    const struct {
        const char* name;
        const char* statement;
        const char* message;
    } cases[] = {
        {"no layout record", "DELETE FROM DEDUVUROZ..tbRadioPrintAlignment",
         "There is no page layout for printing the results of the department CT. Please contact "
         "IT department."},
        {"no print record", "DELETE FROM DEDUVUROZ..tbRadioResult",
         "There is nothing to print for request 0000004: its print record was not found. Please "
         "print it again from its result window."},
    };
    // The deletions add up: the second case still has no layout rows, yet it expects the
    // print-record message, so a missing print record is reported ahead of a missing layout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QString::fromLatin1(c.statement));
        // The preview shows the message with a critical icon and never loads its form.
        host.expectMsgBox(c.message).icon(ui::MsgIcon::Critical);
        EXPECT_FALSE(previewResult(request(kVerified), 3));
        EXPECT_FALSE(ui::form<frmPreview>().isLoaded());
        host.expectMsgBox(c.message);
        // The direct print reports the same message and returns Failed instead of printing.
        EXPECT_EQ(PrintResult(request(kVerified).keys()), PrintOutcome::Failed);
    }
    EXPECT_EQ(released(kVerified), "");
}

TEST_F(ResultPrintServiceTest, ALongResultFlowsOverItsPagesWithTheirNumbers)
{
    QString body = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    // 400 lines are enough to fill at least five pages.
    const int lines = 400;
    for (int i = 1; i <= lines; ++i)
        body += QStringLiteral("Finding number %1 of the study.\\par ").arg(i);
    body += QLatin1Char('}');
    writePrintBuffer(conn(), entry(kVerified, body), BufferWriter::PrintDispatcher);
    const QString pdf = dir.filePath("long.pdf");
    host.expectMsgBox("Do you want to Print this to PDF?", ui::vbYes);
    host.expectFileDialog(pdf);
    ASSERT_EQ(PrintResult(request(kVerified).keys()), PrintOutcome::Printed);

    const int pages = platform::report::tests::pdfPageCount(pdf);
    EXPECT_GE(pages, 5);
    // pdfText separates pages with form feeds, so pageTexts[n - 1] holds page n.
    const QStringList pageTexts = platform::report::tests::pdfText(pdf).split(QLatin1Char('\f'));
    for (int n = 1; n <= pages; ++n) {
        SCOPED_TRACE(n);
        const QString& t = pageTexts[n - 1];
        // Every page carries its own "Page n of N" and the section header; the end marker and the
        // resident line appear on the last page only.
        EXPECT_TRUE(t.contains(QStringLiteral("Page %1 of %2").arg(n).arg(pages)));
        EXPECT_TRUE(t.contains("C.T. SCAN SECTION"));
        EXPECT_TRUE(t.contains("HOSP.No."));
        EXPECT_EQ(t.contains("-END OF REPORT-"), n == pages);
        EXPECT_EQ(t.contains("RESIDENT/FELLOW"), n == pages);
    }
    const QString all = pageTexts.join(QString());
    // Each numbered finding appears exactly once across all pages, so no line is lost or repeated
    // at a page break.
    for (int i = 1; i <= lines; ++i)
        ASSERT_EQ(all.count(QStringLiteral("Finding number %1 of").arg(i)), 1)
            << i << all.toStdString();
}

TEST_F(ResultPrintServiceTest, ThePrintBufferHoldsOneRowPerUserAndAdmission)
{
    PrintBufferEntry e = entry(kVerified);
    // Two writes by the same user for the same admission leave one row; the second user's write
    // adds the second, giving 2.
    writePrintBuffer(conn(), e, BufferWriter::PrintDispatcher);
    writePrintBuffer(conn(), e, BufferWriter::DirectPrintVerify);
    PrintBufferEntry other = e;
    other.userCode = hospital::demo::ResidentCode;
    writePrintBuffer(conn(), other, BufferWriter::VerifySequence);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioResult", "AdmNum = ?", {e.idNum}), 2);

    // readPrintBuffer finds the row by request number, hospital number and user, and returns
    // nothing when there is none.
    const std::optional<PrintBufferRow> row =
        readPrintBuffer(conn(), e.requestNum, e.hospNum, e.userCode);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->radiologist, "Maria Santos Reyes|RADIOLOGIST");
    // Both fields hold the same "name|RADIOLOGIST" text for this entry.
    EXPECT_EQ(row->verifier, "Maria Santos Reyes|RADIOLOGIST");
    EXPECT_FALSE(row->resultDate.isEmpty());
    EXPECT_EQ(row->patientType, "OUT-PATIENT");
    EXPECT_EQ(row->interpretation, kBrain);

    // a draft has no finalising date and no verifier
    writePrintBuffer(conn(), entry(kDraft), BufferWriter::PrintDispatcher);
    const auto draft = readPrintBuffer(conn(), "0000003", "H000004", e.userCode);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->resultDate, "");
    EXPECT_EQ(draft->verifier, "");
}

// Each writer builds its own argument list: 30, 30, 28, 29 and 26 values.
TEST_F(ResultPrintServiceTest, EachWriterSendsItsOwnValues)
{
    const PrintBufferEntry e = entry(kVerified);
    const struct {
        BufferWriter writer;
        int count;
        const char* value28;
    } cases[] = {
        {BufferWriter::PrintDispatcher, 30, "0|0|0|0|0|0|0+ "},
        {BufferWriter::PrintVersion, 30, "0|0|0|0|0|0|0+ "},
        {BufferWriter::DirectPrintVerify, 28, "0|0|0|0|0|0|0"},
        {BufferWriter::VerifySequence, 29, "0|0|0|0|0|0|0"},
        {BufferWriter::Email, 26, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const QVariantList v = printBufferArguments(e, c.writer);
        ASSERT_EQ(v.size(), c.count);
        // Index 17 (the user code) and index 19 ("Remarks") hold the same values for every writer.
        EXPECT_EQ(v[17].toString(), e.userCode);
        EXPECT_EQ(v[19].toString(), "Remarks");
        // Index 27 differs by writer, with a "+ " suffix for the dispatcher and version writers;
        // the Email list is too short to have one.
        if (c.value28) {
            EXPECT_EQ(v[27].toString(), c.value28);
        }
        writePrintBuffer(conn(), e, c.writer);
        // Writing again with the same user replaces the row, so the count stays 1 after each
        // writer.
        EXPECT_EQ(count("DEDUVUROZ..tbRadioResult", "CTNum = ?", {e.requestNum}), 1);
    }
    PrintBufferEntry quoted = e;
    quoted.address = QStringLiteral("St. Luke's Road");
    // An apostrophe in the address is sent as a backtick.
    EXPECT_EQ(printBufferArguments(quoted, BufferWriter::PrintDispatcher)[13], "St. Luke`s Road");
}

TEST_F(ResultPrintServiceTest, AVersionPrintsItsOwnText)
{
    // The history row gives version 1 its own interpretation.
    conn().execute(QStringLiteral("INSERT INTO DEDUVUROZ..tbCTResultHistory (RequestNum, Version, "
                                  "Interpretation) VALUES ('0000004', 1, 'OLD TEXT')"));
    PrintBufferEntry e = entry(kVerified);
    e.version = QStringLiteral("1");
    // The version writer takes the text for e.version from the history table, not from resultRtf.
    writePrintBuffer(conn(), e, BufferWriter::PrintVersion);
    EXPECT_EQ(readPrintBuffer(conn(), e.requestNum, e.hospNum, e.userCode)->interpretation,
              "OLD TEXT");
}

TEST_F(ResultPrintServiceTest, ThePreviewTurnsPagesAndZooms)
{
    QString body = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    // 90 short lines fill at least two preview pages.
    for (int i = 1; i <= 90; ++i)
        body += QStringLiteral("Finding %1\\par ").arg(i);
    writePrintBuffer(conn(), entry(kVerified, body + "}"), BufferWriter::PrintDispatcher);
    ASSERT_TRUE(previewResult(request(kVerified), 3));
    frmPreview& w = ui::form<frmPreview>();
    const int pages = w.pageCount();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(w.tabPreview.Count(), pages);
    // There is one tab per page, captioned "Page n".
    EXPECT_EQ(w.tabPreview.Caption(pages), QStringLiteral("Page %1").arg(pages));
    EXPECT_EQ(w.Label2.Caption(), QStringLiteral("Page 1 of %1").arg(pages));
    // On the first page Start is disabled and End is enabled.
    EXPECT_FALSE(w.cmdStart.Enabled());
    EXPECT_TRUE(w.cmdEnd.Enabled());
    // End selects the last tab and disables Next.
    click(w.cmdEnd);
    EXPECT_EQ(w.tabPreview.SelectedItem(), pages);
    EXPECT_EQ(w.Label2.Caption(), QStringLiteral("Page %1 of %1").arg(pages));
    EXPECT_FALSE(w.cmdNext.Enabled());
    EXPECT_TRUE(w.cmdPrevious.Enabled());

    // AddPage with 1 or with 0 leaves the page count unchanged.
    w.AddPage(1);
    w.AddPage(0);
    EXPECT_EQ(w.pageCount(), pages);

    EXPECT_EQ(w.cboPercent.Text(), "100%");
    const int width = w.picChild.Width();
    // Twelve clicks on the zoom-in button stop at 200%, the picture's width doubles and the
    // vertical scrollbar appears.
    for (int i = 0; i < 12; ++i)
        click(w.btnPreview(1));
    EXPECT_EQ(w.ZoomPercent, 200);
    EXPECT_EQ(w.cboPercent.Text(), "200%");
    EXPECT_EQ(w.picChild.Width(), width * 2);
    EXPECT_TRUE(w.vscPreview.Visible());
    // the numeric keypad's minus
    for (int i = 0; i < 20; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, "-");
        QApplication::sendEvent(w.window(), &press);
    }
    EXPECT_EQ(w.ZoomPercent, 30);
    EXPECT_FALSE(w.hscPreview.Visible());
    EXPECT_FALSE(w.imgCorner.Visible());

    // a second preview while this one is open replaces its pages
    writePrintBuffer(conn(), entry(kDraft), BufferWriter::PrintDispatcher);
    // A second preview while the form is open replaces its pages and its Request.
    ASSERT_TRUE(previewResult(request(kDraft), 3));
    EXPECT_EQ(w.pageCount(), 1);
    EXPECT_EQ(w.tabPreview.Count(), 1);
    EXPECT_EQ(w.Request.requestNum, "0000003");

    // Escape unloads the form.
    pressKey(w, ui::vbKeyEscape);
    EXPECT_FALSE(w.isLoaded());
    // a new preview starts afresh
    writePrintBuffer(conn(), entry(kVerified), BufferWriter::PrintDispatcher);
    ASSERT_TRUE(previewResult(request(kVerified), 3));
    // The next preview starts again at 100% with only its own page.
    EXPECT_EQ(w.ZoomPercent, 100);
    EXPECT_EQ(w.pageCount(), 1);
    EXPECT_EQ(w.tabPreview.Count(), 1);
}

} // namespace
