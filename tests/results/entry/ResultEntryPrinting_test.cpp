/*
 * Drives the result window's print paths against the demo database and checks what each one leaves
 * behind: the request status, the release flag, the audit rows and the text of a PDF the print
 * wrote. The fixture logs the radiologist into CT and installs the result-entry windows and result
 * printing. It also gives the acting user a second-login component on the test connection, so
 * expectLogIn can script a password verification. Each test opens a pending or verified request
 * through the department's result-entry slot and presses a command. It answers the queued boxes
 * and file dialog through host, then reads the PDF and queries the tables. reportPrintsTo sends
 * the report printer to a file and must run before the print that uses it; TearDown clears that
 * printer, the program folder and the verified-result print hook.
 */
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/ResultEntrySlots.h>
#include <department/RadioSetup.h>
#include <department/ReportHooks.h>
#include <department/SiteRecord.h>
#include <department/frmSearch.h>
#include <hospital/DemoData.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <results/printing/frmPreview.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <support/program/WindowFixture.h>
#include <support/devices/VirtualFingerprintReader.h>
#include <support/report/OutputFiles.h>
#include <results/printing/PrintBuffer.h>
#include <results/printing/ResultDocuments.h>
#include <security/Fingerprints.h>
#include <platform/devices/Fingerprint.h>
#include <support/ui/Drive.h>
#include <support/program/PrintDialogScript.h>

#include <platform/settings/Settings.h>
#include <platform/system/ProgramFolder.h>
#include <platform/print/Printer.h>
#include <security/frmFingerPrintScan.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

using namespace results::entry;
using namespace platform::ui;
using namespace platform::ui::tests;
using platform::devices::tests::processEventsUntil;
using platform::devices::tests::VirtualFingerprintReader;
using results::printing::frmPreview;

namespace {

// RAD001 (doctor D001) prints the demo's pending CT request 0000001 (H000001, ID 2026000101)
// from the result window. The demo previews a printed result on its stored page pieces; the
// preview's Print asks for a PDF.
class ResultEntryPrintingTest : public shared::tests::WindowFixture {
protected:
    // The base SetUp runs first because it provides conn() and host. The department login follows,
    // then rights, windows and printing are installed. Verify rights are switched off because, as
    // the saving tests show, a verified result otherwise opens without its save commands.
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::RadiologistCode, "CT");
        security::LoadUserRights();
        installResultEntryWindows();
        installResultPrinting();
        // Saves call the worklist refresh. Here it does nothing, since no printing test counts
        // refreshes.
        resultEntryHooks().refreshPatientList = [] {};
        // The second-login box checks passwords over the test connection. The acting user keeps
        // only this component's address, so the component is a fixture member that outlives every
        // window a test opens.
        secondLogin.setConnection(conn());
        security::actingUser().SecondLogin = &secondLogin;
        department::featureSwitches().FeatureVerifyRights = false;
    }
    void TearDown() override
    {
        // Every hook a test may set is cleared before the base teardown. The next test then starts
        // with the default report printer, no program folder and no verified-result print hook.
        shared::reportHooks().printer = {};
        platform::system::setProgramFolder({});
        resultEntryHooks().printVerifiedResult = {};
        WindowFixture::TearDown();
    }

    // The result report prints at once to `pdf`, from the program's own templates.
    void reportPrintsTo(const QString& pdf)
    {
        // The factory builds a new PDF printer on every call, and each one is aimed at the `pdf`
        // path captured by value.
        shared::reportHooks().printer = [pdf] {
            auto p =
                std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
            p->setOutputFileName(pdf);
            return p;
        };
        // Turns on direct result printing in the stored settings. The viewer test stores "0" under
        // the same key after calling this, so there the order of the two calls matters.
        platform::settings::SaveSetting("VANTORDEDUVUROZ", "RESULTENTRY", "DIRECTRESULTPRINTING",
                                        "1");
        // Copies the result template from the source tree into Reports under a fresh temporary
        // folder, then makes that folder the program folder, so the report found there is this
        // copy. QFile::copy does not overwrite an existing file, and each test's folder starts
        // empty.
        QDir(folder.path()).mkpath("Reports");
        QFile::copy(QStringLiteral(RIS_SOURCE_DIR "/resources/Reports/RadioResult.rpt"),
                    folder.filePath("Reports/RadioResult.rpt"));
        platform::system::setProgramFolder(folder.path());
    }

    // Counts version rows of the verified request 0000004. A print that saves nothing leaves this
    // count unchanged.
    int versions() { return count("DEDUVUROZ..tbCTResultHistory", "RequestNum = '0000004'"); }
    // A null EditCount reads as 0, so a result that was never edited compares equal to 0.
    int editCount()
    {
        return conn()
            .query("SELECT COALESCE(EditCount, 0) FROM DEDUVUROZ..tbDeduvurozResults "
                   "WHERE RequestNum = '0000004' AND RevenueID = 'CT'")
            .integer(0);
    }

    // Shows the demo's verified request and returns the newest loaded result-entry window, which
    // is the one just opened.
    frmResultEntry& openVerified()
    {
        department::resultEntrySlots().showResultEntry(
            {hospital::demo::VerifiedRequest, "CT", "1", "", "", ""});
        return *Forms::loadedOf<frmResultEntry>().last();
    }

    // Opens the pending request with findings and a technologist filled in, as a verification
    // needs. The text is kFindings, which the PDF checks look for.
    frmResultEntry& open()
    {
        department::resultEntrySlots().showResultEntry(
            {hospital::demo::PendingRequest, "CT", "1", "", "", ""});
        frmResultEntry& w = *Forms::loadedOf<frmResultEntry>().last();
        w.txtInterpretation.setText(kFindings);
        w.txtRadTechID.setText(hospital::demo::TechnologistCode);
        w.txtRadTech.setText("Ana Dela Garcia");
        return w;
    }

    // Queues the answer to the next second-login box: the radiologist's code, the password, then
    // OK. It must be queued before the click that raises the box.
    void expectLogIn()
    {
        host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& d) {
            type(d.txtEmployeeCode, hospital::demo::RadiologistCode);
            type(d.txtPassword, "radio");
            click(d.cmdOK);
        });
    }

    // Reads one column of request 0000001 in CT, with null read as an empty string, so an
    // unreleased request gives "". The column name goes into the statement text and is not bound,
    // so only literal column names are passed.
    QString request(const char* column)
    {
        return conn()
            .query(QStringLiteral("SELECT COALESCE(%1, '') FROM DEDUVUROZ..tbDeduvurozRequests "
                                  "WHERE RequestNum = '0000001' AND RevenueID = 'CT'")
                       .arg(QLatin1String(column)))
            .text(0);
    }
    // Counts audit rows, for any employee, whose action equals the given text exactly.
    int audits(const QString& action)
    {
        return count("BUILD_FILE..tbUserUpdateLog", "Action = ?", {action});
    }

    static inline const QString kFindings =
        QStringLiteral("No intracranial haemorrhage. Ventricles of normal size.");
    // This is the audit action written when a finished print releases the verified result of
    // 0000001. Tests expect it once after such a print and never after a cancelled print or a
    // draft print.
    static inline const QString kReleased =
        QStringLiteral("RELEASED VERIFIED RESULT{0000001}; HOSPNUM:H000001");

    // Kept as a member because the acting user holds only its address.
    components::SecondLoginComponent secondLogin;
    // Output PDFs go in dir; folder becomes the program folder that reportPrintsTo fills.
    QTemporaryDir dir;
    QTemporaryDir folder; // the program's folder
};

// Print & Verify accepts the login, closes the window and sets the request to V. The request is
// released only when the preview's print finishes: the first preview button asks about PDF and the
// file dialog returns pdf. The file then holds the patient, the exam and the findings, and one
// release row and one save/print audit row are written.
TEST_F(ResultEntryPrintingTest, VerifyAndPrintPreviewsThenPrintsAndReleasesTheResult)
{
    frmResultEntry& w = open();
    // Patient and exam are read before the click closes the window. The asserts stop the later
    // contains checks from passing on empty strings, which every text contains.
    const QString patient = w.txtSname.Text().trimmed();
    const QString exam = w.txtTest.Text().trimmed();
    ASSERT_FALSE(patient.isEmpty());
    ASSERT_FALSE(exam.isEmpty());
    expectLogIn();
    click(w.cmdPrintVerify);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(request("Status"), "V");
    EXPECT_EQ(request("isReleased"), ""); // shown, not yet printed

    frmPreview& preview = form<frmPreview>();
    ASSERT_TRUE(preview.isLoaded());
    EXPECT_GE(preview.pageCount(), 1);
    const QString pdf = dir.filePath("0000001.pdf");
    // The question and the file dialog are queued before the click that raises them, in the order
    // they appear.
    host.expectMsgBox("Do you want to Print this to PDF?", vbYes);
    host.expectFileDialog(pdf);
    click(preview.btnPreview(0));

    const QString text = platform::report::tests::pdfText(pdf);
    EXPECT_TRUE(text.contains(patient, Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_TRUE(text.contains(exam, Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_TRUE(text.contains("No intracranial haemorrhage.")) << text.toStdString();
    // The release follows the finished print and turns the empty flag into "1".
    EXPECT_EQ(request("isReleased"), "1");
    EXPECT_EQ(audits(kReleased), 1);
    EXPECT_EQ(audits("SAVE/PRINT EDITED RESULT{ACCNO:0000001}; HOSPNUM:H000001 "
                     ";IDNUM:2026000101"),
              1);
}

// A file dialog answered with no file leaves the preview loaded, so it can print again. The
// request stays unreleased and no release audit is written.
TEST_F(ResultEntryPrintingTest, ACancelledPrintReleasesNothing)
{
    frmResultEntry& w = open();
    expectLogIn();
    click(w.cmdPrintVerify);
    EXPECT_EQ(request("Status"), "V");
    frmPreview& preview = form<frmPreview>();
    ASSERT_TRUE(preview.isLoaded());
    host.expectMsgBox("Do you want to Print this to PDF?", vbYes);
    host.expectFileDialog(std::nullopt);
    click(preview.btnPreview(0));
    EXPECT_TRUE(preview.isLoaded()); // still there to print again
    EXPECT_EQ(request("isReleased"), "");
    EXPECT_EQ(audits(kReleased), 0);
}

// Draft & Print saves without a login, so the status becomes Y, not V. The PDF still holds the
// findings, but nothing is released and only the unverified-print audit row is written.
TEST_F(ResultEntryPrintingTest, DraftAndPrintSavesTheDraftAndItsPrintReleasesNothing)
{
    frmResultEntry& w = open();
    click(w.cmdPrint);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(request("Status"), "Y");
    frmPreview& preview = form<frmPreview>();
    ASSERT_TRUE(preview.isLoaded());
    const QString pdf = dir.filePath("draft.pdf");
    host.expectMsgBox("Do you want to Print this to PDF?", vbYes);
    host.expectFileDialog(pdf);
    click(preview.btnPreview(0));
    EXPECT_TRUE(platform::report::tests::pdfText(pdf).contains("No intracranial haemorrhage."));
    EXPECT_EQ(request("isReleased"), "");
    EXPECT_EQ(audits(kReleased), 0);
    EXPECT_EQ(audits("PRINTED UNVERIFIED RESULT{0000001}; HOSPNUM:H000001"), 1);
}

// FeatureResultPrintMode chooses what Draft & Print does after saving. Mode 4 hands the customised
// report to the component's reportOpener; mode 5 opens nothing. Neither mode shows the preview,
// and both leave the user's buffer row.
TEST_F(ResultEntryPrintingTest, ThePrintModeChoosesTheRoad)
{
    auto& utility = shared::hospitalComponents().VantorComponent;
    // A fresh component with a known EXEPath, so the opened path can be compared in full. It is
    // reset at the end so later tests never see it.
    utility = std::make_unique<components::VantorComponent>();
    utility->EXEPath = "/opt/ris";
    QStringList opened;
    // Records the path, the database and the third and fourth report parameters; at() needs at
    // least four parameters to be passed.
    utility->reportOpener = [&](const QString& path, const QString&, const QString& database,
                                const QVariantList& parameters) {
        opened << path << database << parameters.at(2).toString() << parameters.at(3).toString();
    };
    const struct {
        int mode;
        bool customised;
    } cases[] = {{4, true}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        opened.clear();
        department::featureSwitches().FeatureResultPrintMode = c.mode;
        frmResultEntry& w = open();
        // Each pass saves its own text, with the mode number appended.
        w.txtInterpretation.setText(kFindings + QString::number(c.mode));
        click(w.cmdPrint);
        EXPECT_FALSE(w.isLoaded());
        EXPECT_FALSE(form<frmPreview>().isLoaded());
        // the user's buffer row holds the result either way
        EXPECT_EQ(count("DEDUVUROZ..tbRadioResult", "CTNum = '0000001' AND UserID = ?",
                        {QString(hospital::demo::RadiologistCode)}),
                  1);
        // Mode 4 worked through: EXEPath /opt/ris gives
        // /opt/ris/Reports/customised/RadioResult.rpt. The database name follows, then the
        // radiologist's code and the patient's visit as parameters 2 and 3.
        if (c.customised)
            EXPECT_EQ(opened, QStringList({"/opt/ris/Reports/customised/RadioResult.rpt",
                                           "DEDUVUROZ", hospital::demo::RadiologistCode,
                                           hospital::demo::DelaCruzVisit}));
        else
            EXPECT_TRUE(opened.isEmpty());
    }
    utility.reset();
}

// A saved version printed from its panel prints that version's own text, here the RTF in the
// inserted history row. It leaves the version count, the edit count and the release flag
// unchanged.
TEST_F(ResultEntryPrintingTest, ASavedVersionPrintsItsOwnTextWithoutSavingAnything)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbCTResultHistory (RequestNum, Version, VerifyDate, "
                   "VerifybyID, Interpretation, RadCode) VALUES ('0000004', 1, ?, 'RAD001', "
                   "'{\\rtf1 Old text of the first reading.}', 'D001')",
                   {QDateTime(QDate(2026, 12, 1), QTime(14, 5))});
    // Read before anything runs, so the check after the print compares with the count as it stood.
    const int edits = editCount();
    const QString pdf = dir.filePath("version.pdf");
    reportPrintsTo(pdf);
    frmResultEntry& w = openVerified();
    click(w.cmdView);
    // Row 1 is the first version. Row 0 is the grid's header, which the saving tests show answers
    // "No data selected.".
    w.grdVersions.setRow(1);
    w.grdVersions_DblClick();
    ASSERT_TRUE(w.pctResultVersion.Visible());
    click(w.cmdPrintVersion);
    const QString text = platform::report::tests::pdfText(pdf);
    EXPECT_TRUE(text.contains("Old text of the first reading.")) << text.toStdString();
    EXPECT_EQ(versions(), 1);
    EXPECT_EQ(editCount(), edits);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests",
                    "RequestNum = '0000004' AND RevenueID = 'CT' AND isReleased = '1'"),
              0);
}

// With direct printing off, every print goes through the report viewer, and the viewer's
// TypeReport tells which print it is. A version prints with an empty type and releases nothing.
// The verified result prints as PRINTRESULT and is released.
TEST_F(ResultEntryPrintingTest, ASavedVersionPrintedFromTheViewerReleasesNothing)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbCTResultHistory (RequestNum, Version, VerifyDate, "
                   "VerifybyID, Interpretation, RadCode) VALUES ('0000004', 1, ?, 'RAD001', "
                   "'{\\rtf1 Old text of the first reading.}', 'D001')",
                   {QDateTime(QDate(2026, 12, 1), QTime(14, 5))});
    // The department's own release of a printed result, as the program installs it.
    department::installReportHooks();
    const QString pdf = dir.filePath("version.pdf");
    reportPrintsTo(pdf);
    // Must come after reportPrintsTo, which stores "1" under the same key.
    platform::settings::SaveSetting("VANTORDEDUVUROZ", "RESULTENTRY", "DIRECTRESULTPRINTING", "0");
    const auto released = [&] {
        return count("DEDUVUROZ..tbDeduvurozResults",
                     "RequestNum = '0000004' AND RevenueID = 'CT' AND isReleased = '1'");
    };
    // Queues the viewer's script: the type must match and Print must be enabled. The print dialog
    // is expected, then Print and Close are pressed.
    const auto printFromTheViewer = [&](const QString& mode) {
        host.expectModal<shared::frmReport>([this, mode](shared::frmReport& viewer) {
            EXPECT_EQ(viewer.TypeReport, mode);
            EXPECT_TRUE(viewer.cmdPrint.Enabled());
            shared::tests::expectPrintDialog(host);
            click(viewer.cmdPrint);
            click(viewer.cmdClose);
        });
    };
    frmResultEntry& w = openVerified();
    click(w.cmdView);
    w.grdVersions.setRow(1);
    w.grdVersions_DblClick();
    // Queued before the click that raises the viewer.
    printFromTheViewer("");
    click(w.cmdPrintVersion);
    EXPECT_TRUE(platform::report::tests::pdfText(pdf).contains("Old text of the first reading."));
    // released() reads the results table, where the first test read the requests table.
    EXPECT_EQ(released(), 0);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'RELEASED VERIFIED RESULT%'"), 0);

    // The verified result itself, printed from the viewer, is released.
    click(w.cmdCloseVersion);
    // Both the version panel and the versions list are closed first, because the window's buttons
    // stay disabled until the list closes.
    w.imgClosePrevious_Click();
    // With mode 0, cmdPrint1 sends the verified result to the viewer with type PRINTRESULT.
    department::featureSwitches().FeatureResultPrintMode = 0;
    printFromTheViewer("PRINTRESULT");
    w.cmdPrint1_Click();
    EXPECT_EQ(released(), 1);
}

// Draft & Print writes the save audit row and the Print and Verify activity text. It writes
// neither of the Save as Draft texts that the plain Draft button writes.
TEST_F(ResultEntryPrintingTest, DraftAndPrintRecordsItsOwnAuditRowAndActivity)
{
    // A login row with empty remarks gives the activity text a row to be written into.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvuroz_UserLogin (EmployeeID, Remarks) "
                   "VALUES (?, '')",
                   {QString(hospital::demo::RadiologistCode)});
    frmResultEntry& w = open();
    click(w.cmdPrint);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(request("Status"), "Y");
    EXPECT_EQ(audits("SAVE EDITED RESULT; HOSPNUM:H000001 ;IDNUM:2026000101"), 1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'Click Save as Draft%'"), 0);
    const QString activity =
        conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE EmployeeID = ?",
                   {QString(hospital::demo::RadiologistCode)})
            .text(0);
    EXPECT_TRUE(activity.contains("Click Print and Verify Exam Result of H000001 and Trans#: "
                                  "0000001; "))
        << activity.toStdString();
    EXPECT_FALSE(activity.contains("Click Save as Draft")) << activity.toStdString();
}

// At this site code, Draft & Print needs both names. With no radiologist, a question comes and
// then a pick list, cancelled here. With a radiologist but no technologist, an information box
// comes and the technologists' list opens in pctDoctors. The status stays X throughout.
TEST_F(ResultEntryPrintingTest, AtLombixDraftAndPrintWantsTheRadiologistAndTheTechnologist)
{
    department::siteRecord().SiteCode = "LOMBIX";
    frmResultEntry& w = open();
    // No radiologist: the question, then his pick list; nothing is saved.
    w.txtRadioID.setText("");
    w.txtRadio.setText("");
    w.txtRadiologist.setText("");
    host.expectMsgBox("Please fill up the entry for the RADIOLOGIST. ").icon(MsgIcon::Question);
    host.expectModal<department::frmSearch>(
        [](department::frmSearch& pick) { click(pick.cmdCancel); });
    click(w.cmdPrint);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(request("Status"), "X");

    // A radiologist but no technologist: the technologists' list opens under his box.
    w.txtRadioID.setText("D001");
    w.txtRadiologist.setText("Maria Santos Reyes");
    w.txtRadTech.setText("");
    w.txtRadTechID.setText("");
    host.expectMsgBox("Please fill up the entry for the Radiologic Technologist.")
        .icon(MsgIcon::Information);
    click(w.cmdPrint);
    EXPECT_TRUE(w.pctDoctors.Visible());
    EXPECT_EQ(w.lblDoctors.Caption(), "Technologists");
    EXPECT_EQ(request("Status"), "X");
}

// With fingerprint verification on, closing the scan box ends in the exclamation box. No PDF is
// written and the window stays open.
TEST_F(ResultEntryPrintingTest, DirectPrintWithoutAnAcceptedFingerPrintsNothing)
{
    const QString pdf = dir.filePath("direct.pdf");
    reportPrintsTo(pdf);
    frmResultEntry& w = openVerified();
    // Set on the window's own copy of the set-up, which it keeps from opening, so the switch takes
    // effect for this window.
    w.Setup.SetupVerifyByFingerPrint = true;
    // The verified request opens with its verifier's code filled in.
    ASSERT_FALSE(w.VerifierCode.isEmpty());
    host.expectModal<security::frmFingerPrintScan>(
        [](security::frmFingerPrintScan& scan) { click(scan.cmdClose); });
    host.expectMsgBox("Fingerprint is not accepted. Unable to continue verifying the result.")
        .icon(MsgIcon::Exclamation);
    click(w.cmdDirectPrintVerify);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(w.isLoaded());
}

// For a pending, a drafted and a verified request, the date the window shows must reach the
// printed header in the form the server writes it.
TEST_F(ResultEntryPrintingTest, TheDateRequestedPrintsForANewADraftedAndAVerifiedResult)
{
    const char* const requests[] = {hospital::demo::PendingRequest, hospital::demo::DraftedRequest,
                                    hospital::demo::VerifiedRequest};
    for (const char* number : requests) {
        SCOPED_TRACE(number);
        department::resultEntrySlots().showResultEntry({number, "CT", "1", "", "", ""});
        frmResultEntry& w = *Forms::loadedOf<frmResultEntry>().last();
        ASSERT_TRUE(w.Opened);
        // The window holds the request's date, or the stored result's date with its time.
        const QString shown = w.txtTransDate.Text().left(10);
        ASSERT_TRUE(QDate::fromString(shown, "MM/dd/yyyy").isValid()) << shown.toStdString();
        // The window's buffer entry is written the way the print dispatcher writes it. It is then
        // pieced into a document whose Header3 block holds the date line.
        const results::printing::PrintBufferEntry entry = w.printBufferEntry();
        results::printing::writePrintBuffer(conn(), entry,
                                            results::printing::BufferWriter::PrintDispatcher);
        const results::printing::ResultDocument doc = results::printing::pieceDocument(
            conn(), {entry.requestNum, entry.hospNum, entry.userCode, "CT"}, {}, "DEMO", false);
        const QString block = doc[results::printing::Header3];
        // The buffer gives the date as the server writes one: "Dec 12 2026 12:00AM".
        const QDate date = QDate::fromString(shown, "MM/dd/yyyy");
        // QLocale::c() gives English short month names whatever the system locale is. The
        // literal's doubled backslashes leave the pattern \\b0, which matches the RTF text \b0
        // itself. The " +" allows the extra space the server puts before a one-digit day: day 5 of
        // month 3 must read "Mar", one or more spaces, "5", a space and the year.
        const QRegularExpression printed(
            QStringLiteral("DATE REQUESTED \\\\b0\\\\tab       : %1 +%2 %3 ")
                .arg(QLocale::c().monthName(date.month(), QLocale::ShortFormat))
                .arg(date.day())
                .arg(date.year()));
        EXPECT_TRUE(block.contains(printed)) << block.toStdString();
        // Each window is closed before the next pass opens another.
        w.Unload();
    }
}

// Direct Print/Verify of a verified result prints the stored text, not the text typed over it. It
// saves nothing: no version and no edit.
TEST_F(ResultEntryPrintingTest, DirectPrintOfAVerifiedResultPrintsTheStoredTextNotTheScreen)
{
    // Switched on in the department set-up before the window opens, so the window's copy starts
    // with it.
    department::radioSetup().SetupVerifyByFingerPrint = true;
    VirtualFingerprintReader reader;
    {
        auto device = platform::devices::openFingerprintReader();
        ASSERT_TRUE(device);
        std::optional<QByteArray> bytes;
        device->startEnrolment(
            {{}, {}, [&](const QByteArray& b, const QString&) { bytes = b; }, {}});
        // Each enrolment stage takes one scan of the same virtual finger.
        for (int i = 0; i < device->enrolmentStages(); ++i)
            ASSERT_TRUE(reader.scan("index"));
        // The finished template arrives through the callback while events are processed. The
        // assert stops the test if it never comes.
        ASSERT_TRUE(processEventsUntil([&] { return bytes.has_value(); }));
        // Stored as the radiologist's fingerprint, for the user the window verifies as.
        security::saveFingerprint(conn(), hospital::demo::RadiologistCode, "RI", *bytes);
    }
    const QString pdf = dir.filePath("direct.pdf");
    reportPrintsTo(pdf);
    frmResultEntry& w = openVerified();
    ASSERT_FALSE(w.txtInterpretation.Locked()); // within the edit limit
    ASSERT_TRUE(w.txtInterpretation.Text().contains("No intracranial haemorrhage, mass"));
    w.txtInterpretation.setText("TYPED BUT NEVER SAVED");
    // Scanning the enrolled finger inside the box makes the box close itself. The wait checks this
    // before the click returns.
    host.expectModal<security::frmFingerPrintScan>([&](security::frmFingerPrintScan& scan) {
        ASSERT_TRUE(reader.scan("index"));
        ASSERT_TRUE(processEventsUntil([&] { return !scan.isLoaded(); }));
    });
    click(w.cmdDirectPrintVerify);
    const QString text = platform::report::tests::pdfText(pdf);
    EXPECT_FALSE(text.contains("TYPED BUT NEVER SAVED")) << text.toStdString();
    EXPECT_TRUE(text.contains("No intracranial haemorrhage, mass or midline shift"))
        << text.toStdString();
    // Nothing was saved: no version row, and EditCount is still 0.
    EXPECT_EQ(versions(), 0);
    EXPECT_EQ(editCount(), 0);
}

} // namespace
