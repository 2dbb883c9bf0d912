/*
 * Drives the result-entry window end to end against the demo database, the way the worklist and a
 * user would. Each test logs in to the X-ray department and opens a window through the
 * department's result-entry slot. It then clicks, types and presses keys, and checks the window's
 * boxes, captions, button states and the rows it writes. Every message box and modal pick list a
 * step raises is announced on host before that step, with its answer or a callback that works the
 * modal window. Some tests replace the desktop address opener, the film hooks or the image-viewer
 * registry entry, and put back the previous one themselves.
 */
#include <components/ImageViewerComponent.h>
#include <components/Registry.h>
#include <components/UserComponent.h>
#include <department/DepartmentContext.h>
#include <department/frmSearch.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <platform/system/Desktop.h>
#include <requests/status/frmSearchRequest.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <security/UserRights.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>
#include <QAbstractButton>
#include <QScopeGuard>

#include <functional>

using namespace results::entry;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's X-ray requests: 0000001 pending (Dela Cruz), 0000003 drafted (Navarro), 0000004
// verified (Castro), 0000005 verified and released; results read by D001 with resident D002
// and technologist TEC001.
class frmResultEntryTest : public shared::tests::WindowFixture {
protected:
    // Logs the employee in to the XR department, then loads that employee's rights and installs
    // the result-entry windows. Every test calls this before it opens any window, so the window
    // sees the rights of whoever is logged in.
    void logIn(const QString& employee)
    {
        logInToDepartment(employee, "XR");
        security::LoadUserRights();
        installResultEntryWindows();
    }

    // Opens a result window as the worklist does and answers it.
    frmResultEntry& open(const QString& request, const QString& status = {},
                         const QString& revenue = "XR")
    {
        // Counting the loaded windows before and after proves that this one call added exactly one
        // window. The last loaded window is then the one just opened, even when earlier windows
        // are still open.
        const auto before = Forms::loadedOf<frmResultEntry>().size();
        department::resultEntrySlots().showResultEntry({request, revenue, "2", "", status, ""});
        const auto windows = Forms::loadedOf<frmResultEntry>();
        EXPECT_EQ(windows.size(), before + 1);
        return *windows.last();
    }

    // An open log-in row of the user, which the activity log appends to.
    void openLogInRow(const QString& employee)
    {
        // The activity-log helper reads the newest row for the employee, so any test that checks
        // or compares the log inserts this empty-remarks row before the window acts.
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvuroz_UserLogin (EmployeeID, Remarks) "
                       "VALUES (?, '')",
                       {employee});
    }
    // The image archive of department `revenueId`'s set-up record, as the set-up window keeps it.
    void setImageArchive(const QString& revenueId, const QString& provider)
    {
        // Turns the image archive on for the set-up row of one department and names its provider.
        // The viewer tests use "URL", "VANTOR" or another spelling to choose which path the
        // view-images button takes.
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET Pacs = '1', PACSProvider = ? "
                       "WHERE Department = ?",
                       {provider, revenueId});
    }
    // Reads Remarks from the employee's rows newest first by LogSequence; text(0) takes the first
    // column of the first row, which is the row the window last appended to.
    QString activityLog(const QString& employee)
    {
        return conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE EmployeeID = ? "
                   "ORDER BY LogSequence DESC",
                   {employee})
            .text(0);
    }
};

TEST_F(frmResultEntryTest, ANewRequestOpensWithItsPatientExamAndTheUserAsRadiologist)
{
    // The radiologist opens a pending request with status "X". The window fills the patient and
    // exam from the request and puts the logged-in user's own code in the radiologist box.
    logIn(hospital::demo::RadiologistCode);
    frmResultEntry& w = open(hospital::demo::PendingRequest, "X");
    EXPECT_TRUE(w.Opened);
    EXPECT_EQ(w.ResultStatus, "X");
    EXPECT_EQ(w.txtPatientName.Text(), "Dela Cruz, Juan Perez");
    EXPECT_EQ(w.txtHospitalNo.Text(), hospital::demo::DelaCruzHospNum);
    EXPECT_EQ(w.txtIDNum.Text(), hospital::demo::DelaCruzVisit);
    EXPECT_EQ(w.txtTransNum.Text(), hospital::demo::PendingRequest);
    EXPECT_EQ(w.txtProcedure.Text(), "CHEST PA");
    EXPECT_EQ(w.txtRoomNum.Text(), "101");
    EXPECT_EQ(w.txtAgeSex.Text(), "68 / M");
    EXPECT_EQ(w.txtRefPhysician.Text(), "Ramon Tan Mendoza");
    // A new result starts with the exam name as its text, and the box stays unlocked so the reader
    // can type over it.
    EXPECT_EQ(w.txtInterpretation.Text().trimmed(), "CHEST PA");
    EXPECT_EQ(w.txtRadioID.Text(), "D001");
    EXPECT_FALSE(w.txtRadiologist.Text().isEmpty());
    EXPECT_EQ(w.RequestExamID, "XR001");
    EXPECT_EQ(w.Caption(), "Dela Cruz, Juan Perez X-RAY SECTION Result Form");
    EXPECT_EQ(w.cmdView.Caption(), "Show Versions");
    EXPECT_TRUE(w.dtpExamDate.Value().toDateTime().isValid());
    EXPECT_FALSE(w.txtInterpretation.Locked());
}

TEST_F(frmResultEntryTest, ADraftOpensWithItsTextAndStaff)
{
    // With FeatureVerifyRights off, the administrator counts as someone who may save, so the
    // draft's text is not locked.
    logIn(hospital::demo::AdminCode);
    // The administrator may save results here: the text takes changes.
    department::featureSwitches().FeatureVerifyRights = false;
    frmResultEntry& w = open(hospital::demo::DraftedRequest, "Y");
    EXPECT_EQ(w.ResultStatus, "Y");
    EXPECT_TRUE(w.txtInterpretation.Text().contains("The lungs are clear"));
    // The text loaded from the stored draft is kept in the same RTF form the box now holds, so an
    // untouched draft compares equal to what was read.
    EXPECT_EQ(w.LoadedResultText, w.txtInterpretation.TextRTF());
    EXPECT_EQ(w.txtPatientName.Text(), "Navarro, Grace Yap");
    EXPECT_EQ(w.txtRadioID.Text(), "D001");
    EXPECT_EQ(w.txtRadiologist.Text(), "Maria Santos Reyes");
    EXPECT_EQ(w.txtRadioID2.Text(), "D002");
    EXPECT_EQ(w.txtRadio2.Text(), "CRUZ, JOSE LIM");
    EXPECT_EQ(w.txtRadTechID.Text(), hospital::demo::TechnologistCode);
    EXPECT_EQ(w.txtRadTech.Text(), "Ana Dela Garcia");
    EXPECT_TRUE(w.cmdDirectPrintVerify.Enabled());
    EXPECT_FALSE(w.txtInterpretation.Locked());
    EXPECT_TRUE(w.VerifierCode.isEmpty());
}

TEST_F(frmResultEntryTest, AVerifiedResultOpensVerifiedWhateverCodeTheListShows)
{
    // Setting isReleased to '2' makes the worklist show the verified request as pending. The loop
    // then checks that the window still takes the status from the stored result.
    logIn(hospital::demo::AdminCode);
    // Released to the patient by e-mail without a request for it: the list shows it pending.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET isReleased = '2' "
                   "WHERE RequestNum = '0000004' AND RevenueID = 'XR'");
    // Each pass passes a different status string from the list. Each pass must still see "V", the
    // verifier's code, a disabled save and print, and a hidden File menu.
    for (const char* shown : {"V", "Re", "ONGOING", "X", ""}) {
        SCOPED_TRACE(shown);
        frmResultEntry& w = open(hospital::demo::VerifiedRequest, shown);
        EXPECT_EQ(w.ResultStatus, "V");
        EXPECT_EQ(w.VerifierCode, "D001");
        EXPECT_TRUE(w.txtInterpretation.Text().contains("The lungs are clear"));
        EXPECT_FALSE(w.cmdSave.Enabled());
        EXPECT_FALSE(w.cmdPrint.Enabled());
        EXPECT_FALSE(w.mnuFile.Visible());
        EXPECT_TRUE(w.cmdDirectPrintVerify.Enabled());
        // Unloading each window keeps every pass on a single fresh window instead of stacking
        // five.
        w.Unload();
    }
}

TEST_F(frmResultEntryTest, EveryRequestOpensAWindowOfItsOwn)
{
    logIn(hospital::demo::AdminCode);
    frmResultEntry& first = open(hospital::demo::PendingRequest);
    frmResultEntry& second = open(hospital::demo::DraftedRequest);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.txtTransNum.Text(), hospital::demo::PendingRequest);
    EXPECT_EQ(second.txtTransNum.Text(), hospital::demo::DraftedRequest);
    // openWindows counts the windows the slot has open: two here, and one less after each unload.
    EXPECT_EQ(department::resultEntrySlots().openWindows, 2);
    int closed = 0;
    // The closed callback is set after both windows are open, so it counts only the two unloads
    // below.
    department::resultEntrySlots().closed = [&] { ++closed; };
    first.Unload();
    EXPECT_EQ(department::resultEntrySlots().openWindows, 1);
    second.Unload();
    EXPECT_EQ(department::resultEntrySlots().openWindows, 0);
    EXPECT_EQ(closed, 2);
}

TEST_F(frmResultEntryTest, ARequestThatIsNotFoundOffersThePickListAndClosingItClosesTheWindow)
{
    logIn(hospital::demo::AdminCode);
    // An unknown request number opens the request pick list modally, with the number already in
    // its search box. Closing the pick list by its close box leaves no result window open.
    host.expectModal<requests::status::frmSearchRequest>(
        [](requests::status::frmSearchRequest& pick) {
            EXPECT_EQ(pick.txtSearch.Text(), "9999999");
            closeBox(pick);
        });
    department::resultEntrySlots().showResultEntry({"9999999", "XR", "2", "", "", ""});
    EXPECT_EQ(department::resultEntrySlots().openWindows, 0);
}

TEST_F(frmResultEntryTest, ARequestWithoutPatientOrExamIsRefusedAndTheWindowCloses)
{
    logIn(hospital::demo::AdminCode);
    // The request row still exists but has no patient and no exam, so the window refuses it with a
    // critical box instead of offering the pick list.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET HospNum = NULL, ItemID = NULL "
                   "WHERE RequestNum = '0000001' AND RevenueID = 'XR'");
    host.expectMsgBox("Request not found! Please notify IRM.").icon(MsgIcon::Critical);
    department::resultEntrySlots().showResultEntry(
        {hospital::demo::PendingRequest, "XR", "2", "", "", ""});
    EXPECT_EQ(department::resultEntrySlots().openWindows, 0);
}

TEST_F(frmResultEntryTest, ARequestPickedInThePickListIsOpenedWhole)
{
    logIn(hospital::demo::AdminCode);
    host.expectModal<requests::status::frmSearchRequest>(
        [](requests::status::frmSearchRequest& pick) {
            // The pick list is searched in its first mode for "NAV". The two rows expected are the
            // heading and one match, and row 1, the match, is selected.
            choose(pick.cmbSearch, 0);
            pick.txtSearch.setText("NAV");
            pressKey(pick.txtSearch, vbKeyReturn);
            ASSERT_EQ(pick.grdTable.Rows(), 2);
            pick.grdTable.setRow(1);
            pick.grdTable_Click();
            click(pick.cmdSelect);
        });
    frmResultEntry& w = open("9999999");
    // The number, the patient and the exam are all the picked request's.
    EXPECT_EQ(w.txtTransNo.Text(), hospital::demo::DraftedRequest);
    EXPECT_EQ(w.txtHospNo.Text(), hospital::demo::NavarroHospNum);
    EXPECT_EQ(w.txtTest.Text(), "CHEST PA");
    EXPECT_EQ(w.propRequestnum, hospital::demo::DraftedRequest);
    w.Unload();
}

TEST_F(frmResultEntryTest, AFailedReadIsReportedAndTheWindowCloses)
{
    logIn(hospital::demo::AdminCode);
    // Dropping the history table makes the window's loading read fail. The same stored procedure
    // is called here first, so the expected box carries the exact error text the window will show,
    // followed by the window's object reference.
    conn().execute("DROP TABLE PATIENT_DATA..tbPatientHistory");
    QString reason;
    try {
        conn().call("DEDUVUROZ", "Rad_print_Diagnosis", {hospital::demo::DraftedRequest, "XR"});
    } catch (const platform::Error& e) {
        reason = e.Description();
    }
    ASSERT_FALSE(reason.isEmpty());
    host.expectMsgBox(reason + " ObjectRef(LoadingMainForm)");
    department::resultEntrySlots().showResultEntry(
        {hospital::demo::DraftedRequest, "XR", "2", "", "", ""});
    EXPECT_EQ(department::resultEntrySlots().openWindows, 0);
}

TEST_F(frmResultEntryTest, TheWindowReadsTheRequestsDepartmentNotTheCurrentOne)
{
    logIn(hospital::demo::AdminCode);
    // The current department is switched to ultrasound before the open. The window must still take
    // its revenue, form, gtype and caption from the X-ray request.
    department::SelectRevenue("US");
    // The program has its film windows.
    resultEntryHooks().showFilmInventory = [](const ResultEntryHooks::FilmRequest&) {};
    resultEntryHooks().showFilmsReleased = [](const ResultEntryHooks::FilmRequest&) {};
    // The scope guard empties both film hooks when the test returns, whatever its checks found.
    const auto noFilmWindows = qScopeGuard([] {
        resultEntryHooks().showFilmInventory = {};
        resultEntryHooks().showFilmsReleased = {};
    });
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    EXPECT_EQ(w.Department.revenueId, "XR");
    EXPECT_EQ(w.Department.form, "XRAY");
    EXPECT_EQ(w.Department.gtype, "2");
    EXPECT_TRUE(w.Caption().endsWith("X-RAY SECTION Result Form"));
    EXPECT_EQ(w.txtRadTech.Text(), "Ana Dela Garcia");
    // Films Used stays enabled: the request is no ultrasound request.
    EXPECT_TRUE(w.cmdFilms.Enabled());
}

TEST_F(frmResultEntryTest, DictationAndTheImageArchiveFollowTheRequestsDepartmentsSetUp)
{
    logIn(hospital::demo::AdminCode);
    // The administrator may save results here, so the text takes dictation.
    department::featureSwitches().FeatureVerifyRights = false;
    openLogInRow(hospital::demo::AdminCode);
    // Opens the drafted request as a CT result and returns the newest window. The dictation and
    // view-images buttons are then judged by CT's set-up row.
    const auto openCT = [this] {
        department::resultEntrySlots().showResultEntry(
            {hospital::demo::DraftedRequest, "CT", "1", "", "", ""});
        return Forms::loadedOf<frmResultEntry>().last();
    };
    // The current department (X-ray) dictates and views images; the result's own (CT) not.
    department::radioSetup().SetupDictation = true;
    department::radioSetup().SetupPacs = true;
    department::radioSetup().SetupPACSProvider = "URL";
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET Dictation = '0', Pacs = '0' "
                   "WHERE Department = 'CT'");
    frmResultEntry* ct = openCT();
    EXPECT_FALSE(ct->cmdDictate.Enabled());
    EXPECT_FALSE(ct->cmdViewImages.Enabled());
    ct->Unload();

    // The other way about: the result's own department's switches and image archive count.
    department::radioSetup().SetupDictation = false;
    department::radioSetup().SetupPacs = false;
    department::radioSetup().SetupPACSProvider = "VANTOR";
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET Dictation = '1' WHERE Department = 'CT'");
    setImageArchive("CT", "URL");
    QList<QUrl> opened;
    // The replacement opener records each address and reports success. The previous opener is kept
    // so it can be put back after the click.
    const auto previous =
        platform::system::setAddressOpener([&](const QUrl& url) { return opened << url, true; });
    ct = openCT();
    EXPECT_TRUE(ct->cmdDictate.Enabled());
    ASSERT_TRUE(ct->cmdViewImages.Enabled());
    click(ct->cmdViewImages);
    platform::system::setAddressOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    // 0000003 is the drafted request's number; the viewer address carries it as the accession.
    EXPECT_TRUE(opened.first().toString().contains("accession=0000003"));
}

TEST_F(frmResultEntryTest, TheTechnologistListTakesARowAndHides)
{
    logIn(hospital::demo::AdminCode);
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    // The technologist button shows the shared doctors panel, captioned for technologists, with a
    // 1000-wide code column and a 3000-wide name column.
    click(w.cmdRadCode);
    EXPECT_TRUE(w.pctDoctors.Visible());
    EXPECT_EQ(w.lblDoctors.Caption(), "Technologists");
    EXPECT_EQ(w.grdDoctors.ColWidth(1), 1000);
    EXPECT_EQ(w.grdDoctors.ColWidth(2), 3000);
    ASSERT_GE(w.grdDoctors.Rows(), 2);
    int tech = 0;
    // Finds the demo technologist's row by the code in column 1. Row 0 is the heading, so a found
    // row is at least 1.
    for (int row = 1; row < w.grdDoctors.Rows(); ++row) {
        if (w.grdDoctors.TextMatrix(row, 1) == hospital::demo::TechnologistCode)
            tech = row;
    }
    ASSERT_GT(tech, 0);
    // Enter on the heading row takes nothing.
    w.grdDoctors.setRow(0);
    pressKey(w.grdDoctors, vbKeyReturn);
    EXPECT_FALSE(w.pctDoctors.Visible());
    EXPECT_TRUE(w.txtRadTechID.Text().isEmpty());

    click(w.cmdRadCode);
    w.grdDoctors.setRow(tech);
    pressKey(w.grdDoctors, vbKeyReturn);
    EXPECT_FALSE(w.pctDoctors.Visible());
    EXPECT_EQ(w.txtRadTechID.Text(), hospital::demo::TechnologistCode);
    // A name taken from the list is shown as "surname, given", unlike the name the window loads
    // from a stored result.
    EXPECT_EQ(w.txtRadTech.Text(), "Garcia, Ana");

    // Any other key hides the list and changes nothing.
    click(w.cmdRadCode);
    // Down is not Enter, so the list closes and the code picked above stays.
    pressKey(w.grdDoctors, vbKeyDown);
    EXPECT_FALSE(w.pctDoctors.Visible());
    EXPECT_EQ(w.txtRadTechID.Text(), hospital::demo::TechnologistCode);
}

TEST_F(frmResultEntryTest, TheTypedTechnologistNameSearchesTheListWithoutPastingItIntoSql)
{
    logIn(hospital::demo::AdminCode);
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    focus(w.txtRadTech);
    // The typed apostrophe appears in the box as a backtick. The search takes the typed text as a
    // bound value, so the lookup finds nobody and the window shows its usual refusal box, not a
    // statement error.
    type(w.txtRadTech, "O'Ga");
    EXPECT_EQ(w.txtRadTech.Text(), "O`Ga");
    // Searched as a bound value, it finds nobody: refused, not a statement error.
    host.expectMsgBox("Item does not exists.").icon(MsgIcon::Exclamation);
    pressKey(w.txtRadTech, vbKeyReturn);
    EXPECT_EQ(w.txtRadTech.Text(), "");
    EXPECT_EQ(w.txtRadTechID.Text(), "");
}

QStringList listed(department::frmSearch& pick)
{
    // Collects column 1 of the search window's grid from row 1 on. Row 0 is the heading, so an
    // empty list gives an empty QStringList.
    QStringList names;
    for (int row = 1; row < pick.grdDispWindow.Rows(); ++row)
        names << pick.grdDispWindow.TextMatrix(row, 1);
    return names;
}

TEST_F(frmResultEntryTest, EscapeKeepsThePickedTechnologistAndClosesAShownListOnly)
{
    logIn(hospital::demo::RadiologistCode);
    frmResultEntry& w = open(hospital::demo::PendingRequest, "X");
    w.Show();
    // A changed text: Escape in a box asks before it closes the window.
    ASSERT_FALSE(w.txtInterpretation.Locked());
    // Typing into the result text makes the result differ from what was loaded. Escape in a box
    // therefore asks before it closes the window.
    type(w.txtInterpretation, " seen");
    focus(w.txtRadTech);
    type(w.txtRadTech, "GARCIA");
    pressKey(w.txtRadTech, vbKeyReturn);
    ASSERT_EQ(w.txtRadTech.Text(), "Garcia, Ana");
    // Answering No keeps the window open. Tab afterwards checks that the technologist picked by
    // Enter kept both its name and its code.
    host.expectMsgBox("The result has changes that are not saved. Close without saving?", vbNo);
    pressKey(w.txtRadTech, vbKeyEscape);
    ASSERT_TRUE(w.isLoaded());
    pressKey(w, vbKeyTab);
    EXPECT_EQ(w.txtRadTech.Text(), "Garcia, Ana");
    EXPECT_EQ(w.txtRadTechID.Text(), hospital::demo::TechnologistCode);

    // The list shown under the box: Escape in the box or in the list closes the list, and only
    // the list; the keyboard is in the box.
    for (Control* at : std::initializer_list<Control*>{&w.txtRadTech, &w.grdDoctors}) {
        SCOPED_TRACE(at == &w.grdDoctors ? "in the list" : "in the box");
        focus(w.txtRadTech);
        // An empty technologist box followed by Enter shows the full technologist list under the
        // box, as the last part of the technologist-box test also shows.
        w.txtRadTech.setText("");
        pressKey(w.txtRadTech, vbKeyReturn);
        ASSERT_TRUE(w.pctDoctors.Visible());
        pressKey(*at, vbKeyEscape);
        ASSERT_TRUE(w.isLoaded());
        EXPECT_FALSE(w.pctDoctors.Visible());
        EXPECT_EQ(w.ActiveControl(), &w.txtRadTech);
    }
    // Answering Yes lets the close box unload the window, even though the changes are not saved.
    host.expectMsgBox("The result has changes that are not saved. Close without saving?", vbYes);
    closeBox(w);
}

TEST_F(frmResultEntryTest, ThePickButtonsOfferTheDoctorsOfTheEntrysKind)
{
    logIn(hospital::demo::AdminCode);
    // Each case names the revenue and request to open, the action that brings up the doctor pick
    // list, and the names the list must offer. The last fields say where the picked code and name
    // land and what they must read. Row 1, the first listed name, is always taken.
    const struct {
        const char* name;
        const char* revenue;
        const char* request;
        std::function<void(frmResultEntry&)> press;
        QStringList offered; // the pick list's names; the first is taken
        std::function<std::pair<QString, QString>(frmResultEntry&)> entry;
        const char* code;
        const char* shown;
    } cases[] = {
        {"radiologist",
         "XR",
         hospital::demo::PendingRequest,
         [](frmResultEntry& w) { click(w.cmdRadiologist); },
         {"Aquino, Celia Go", "Cruz, Jose Lim", "Mendoza, Ramon Tan", "Reyes, Maria Santos",
          "Villanueva, Carlos Uy"},
         [](frmResultEntry& w) {
             // In X-ray the radiologist's name goes to txtRadio. In the nuclear medicine case
             // below it goes to txtRadiologist.
             return std::pair{w.txtRadioID.Text(), w.txtRadio.Text()};
         },
         "D004",
         "Celia Aquino"},
        {"nuclear medicine physician",
         "NU",
         hospital::demo::PendingRequest,
         [](frmResultEntry& w) { click(w.cmdRadiologist); },
         {"Reyes, Maria Santos", "Villanueva, Carlos Uy"},
         [](frmResultEntry& w) {
             // The nuclear medicine list offers only two doctors. Picking the first gives the code
             // D001 and the name in "given surname" form.
             return std::pair{w.txtRadioID.Text(), w.txtRadiologist.Text()};
         },
         "D001",
         "Maria Reyes"},
        {"nuclear medicine technologist by Enter in the second reader",
         "NU",
         hospital::demo::PendingRequest,
         [](frmResultEntry& w) {
             focus(w.txtRadio2);
             type(w.txtRadio2, "typed");
             // In nuclear medicine, Enter in the second reader's name box opens a list of
             // technologists instead of doctors.
             pressKey(w.txtRadio2, vbKeyReturn);
         },
         {"Garcia, Ana Dela"},
         [](frmResultEntry& w) {
             return std::pair{w.txtRadioID2.Text(), w.txtRadio2.Text()};
         },
         hospital::demo::TechnologistCode,
         "Ana Garcia"},
        {"referring physician",
         "XR",
         hospital::demo::DraftedRequest,
         [](frmResultEntry& w) { click(w.cmdPhysician); },
         {"Aquino, Celia Go", "Cruz, Jose Lim", "Mendoza, Ramon Tan", "Reyes, Maria Santos",
          "Villanueva, Carlos Uy"},
         [](frmResultEntry& w) {
             // The referring physician has no code box, so the pair's code half is an empty string
             // and the expected code is "".
             return std::pair{QString(), w.txtRefPhysician.Text()};
         },
         "",
         "Celia Aquino"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmResultEntry& w = open(c.request, "", c.revenue);
        // The modal callback runs when the press below opens the search window. It checks the
        // offered names, then selects row 1 and confirms.
        host.expectModal<department::frmSearch>([&](department::frmSearch& pick) {
            EXPECT_EQ(listed(pick), c.offered);
            pick.grdDispWindow.setRow(1);
            click(pick.cmdSelect);
        });
        c.press(w);
        const auto [code, shown] = c.entry(w);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(shown, c.shown);
        w.Unload();
    }
}

TEST_F(frmResultEntryTest, AFailedReaderLookUpSaysWhatFailed)
{
    logIn(hospital::demo::AdminCode);
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    w.Show();
    // Dropping the co-doctor table makes every reader lookup fail.
    conn().execute("DROP TABLE BUILD_FILE..tbCoDoctor");
    // The look-up's first reading, in the mode the reader's search uses, fails so.
    const auto failure = [this](const char* mode, const QString& typed) {
        try {
            conn().call("DEDUVUROZ", "spRadio_SearchRadiologists", {mode, typed});
        } catch (const platform::Error& e) {
            return QString::number(e.Number()) + " - " + e.Description();
        }
        ADD_FAILURE() << "the look-up did not fail";
        return QString();
    };
    const struct {
        const char* name;
        const char* mode;
        const char* typed;
        std::function<void()> press;
    } kCases[] = {
        {"the third reader's Enter", "1", "D005",
         [&] {
             focus(w.txtRadioID3);
             type(w.txtRadioID3, "D005");
             pressKey(w.txtRadioID3, vbKeyReturn);
         }},
        {"the third reader's button", "1", "", [&] { click(w.cmdRadio3); }},
        {"the second reader's button", "4", "", [&] { click(w.cmdRadio2); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        host.expectMsgBox(failure(c.mode, c.typed));
        c.press();
        // Checking after each press makes every expected box belong to its own press.
        host.verify();
    }
}

TEST_F(frmResultEntryTest, ACoReadersTypedCodeIsLookedUpAndEnterMovesOn)
{
    logIn(hospital::demo::AdminCode);
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    w.Show();
    focus(w.txtRadioID3);
    type(w.txtRadioID3, "D005");
    // A known code fills the third reader's name in "given surname" form, and Enter moves the
    // focus on to the fourth reader's code.
    pressKey(w.txtRadioID3, vbKeyReturn);
    EXPECT_EQ(w.txtRadioID3.Text(), "D005");
    EXPECT_EQ(w.txtRadio3.Text(), "Carlos Villanueva");
    EXPECT_EQ(w.ActiveControl(), &w.txtRadioID4);

    // A code nobody has: the entry is left empty and the focus stays.
    focus(w.txtRadioID3);
    w.txtRadioID3.setText("");
    // The box is emptied first so the unknown code replaces the earlier one instead of being
    // appended to it.
    type(w.txtRadioID3, "D999");
    host.expectMsgBox("Item does not exists.");
    pressKey(w.txtRadioID3, vbKeyReturn);
    EXPECT_TRUE(w.txtRadioID3.Text().isEmpty());
    EXPECT_TRUE(w.txtRadio3.Text().isEmpty());
    EXPECT_EQ(w.ActiveControl(), &w.txtRadioID3);

    // The fourth reader's Enter ends in the result text, found or not.
    focus(w.txtRadioID4);
    type(w.txtRadioID4, "D999");
    host.expectMsgBox("Item does not exists.");
    // For the fourth reader, an unknown code still ends with the focus in the result text, the
    // next place to type.
    pressKey(w.txtRadioID4, vbKeyReturn);
    EXPECT_EQ(w.ActiveControl(), &w.txtInterpretation);
}

TEST_F(frmResultEntryTest, TheTechnologistBoxLooksUpWhatIsTypedAndRefusesAnUnknownName)
{
    logIn(hospital::demo::AdminCode);
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    w.Show();
    const struct {
        const char* typed;
        bool byEnter;
        // A null code marks a refused case, which must show the "Item does not exists." box and
        // leave both boxes empty.
        const char* code; // what the box holds afterwards; null: refused
        const char* name;
    } cases[] = {
        {"garc", true, hospital::demo::TechnologistCode, "Garcia, Ana"},
        {"ana", false, hospital::demo::TechnologistCode, "Garcia, Ana"},
        {"Nobody Here", true, nullptr, ""},
        {"Nobody Here", false, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.byEnter ? " Enter" : " leaving the box"));
        focus(w.txtRadTech);
        w.txtRadTech.setText("");
        // A placeholder code stands for an earlier pick. Typing in the name box must clear it
        // before any lookup runs.
        w.txtRadTechID.setText("PICKED");
        type(w.txtRadTech, c.typed);
        EXPECT_EQ(w.txtRadTechID.Text(), "") << "typing over a pick forgets it";
        if (!c.code)
            host.expectMsgBox("Item does not exists.").icon(MsgIcon::Exclamation);
        // Enter and leaving the box for the result text both run the same lookup. A partial "garc"
        // or "ana" resolves to the one matching technologist.
        if (c.byEnter)
            pressKey(w.txtRadTech, vbKeyReturn);
        else
            focus(w.txtInterpretation);
        host.verify();
        EXPECT_EQ(w.txtRadTechID.Text(), c.code ? c.code : "");
        EXPECT_EQ(w.txtRadTech.Text(), c.name);
    }

    // A text that several technologists begin with offers them in the list.
    focus(w.txtRadTech);
    w.txtRadTech.setText("");
    pressKey(w.txtRadTech, vbKeyReturn);
    EXPECT_TRUE(w.pctDoctors.Visible());
    EXPECT_EQ(w.lblDoctors.Caption(), "Technologists");
    // More than two rows means the heading plus at least two technologists matched the empty text.
    EXPECT_GT(w.grdDoctors.Rows(), 2);
    EXPECT_EQ(w.txtRadTechID.Text(), "");
}

// "Draft" pressed from outside (an assistive tool) while "Item does not exists." waits: the
// handler that showed the box is not entered again from the same window, nothing is saved, and
// the typed draft stays in the window.
TEST_F(frmResultEntryTest, APressWhileTheUnknownNameBoxWaitsDoesNothing)
{
    logIn(hospital::demo::RadiologistCode);
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    w.Show();
    const QString stored = w.txtInterpretation.Text();
    type(w.txtInterpretation, " Typed, not saved.");
    const QString typed = w.txtInterpretation.Text();
    type(w.txtRadTech, "Nobody Here");
    host.expectMsgBox("Item does not exists.");
    // While the refusal box waits, the Save and Print buttons are clicked directly through their
    // Qt widgets. The window must not re-enter its handlers: nothing is saved, the typed text
    // stays, and no runtime error is recorded.
    host.whileOpen([&w] {
        for (CommandButton* button : {&w.cmdSave, &w.cmdPrint})
            static_cast<QAbstractButton*>(button->widget())->click();
    });
    pressKey(w.txtRadTech, vbKeyReturn);
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(w.txtInterpretation.Text(), typed);
    EXPECT_EQ(w.txtRadTech.Text(), "");
    EXPECT_TRUE(host.runTimeErrors().isEmpty());
    // This shows that the draft text really changed, so the earlier check proves the typed text
    // survived and was not replaced by the stored one.
    EXPECT_NE(stored, typed);
}

TEST_F(frmResultEntryTest, ACardiologyRequestPicksItsReadersAmongCardiologistsAndVascularDoctors)
{
    logIn(hospital::demo::AdminCode);
    // Adds a cardiology revenue, C1 with form CARDIO, and a request for it. The window should then
    // use the cardiology wording and doctor lists.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues (RevenueID, Form, Gtype, "
                   "SectionName, Active) VALUES ('C1', 'CARDIO', 9, 'CARDIOLOGY', '1')");
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
                   "Description, HospNum, IdNum, Status) "
                   "VALUES ('0000077', 'C1', 'C1001', '2D ECHO', 'H000001', '2026000101', 'X')");
    frmResultEntry& w = open("0000077", "", "C1");
    EXPECT_EQ(w.Label15.Caption().trimmed(), "Cardiologist:");
    host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
        EXPECT_EQ(listed(pick), QStringList({"Reyes, Maria Santos", "Villanueva, Carlos Uy"}));
        // Row 2 is the second listed name, the one whose code is D005.
        pick.grdDispWindow.setRow(2);
        click(pick.cmdSelect);
    });
    click(w.cmdRadio3);
    EXPECT_EQ(w.txtRadioID3.Text(), "D005");
    focus(w.txtRadioID4);
    type(w.txtRadioID4, "D005");
    pressKey(w.txtRadioID4, vbKeyReturn);
    EXPECT_EQ(w.txtRadio4.Text(), "Carlos Villanueva");
    click(w.cmdRadCode);
    // For this revenue the doctors panel behind the technologist button is captioned "Anesthesia".
    EXPECT_EQ(w.lblDoctors.Caption(), "Anesthesia");
}

TEST_F(frmResultEntryTest, TheFileNumberIsSavedWithTheSectionsCounter)
{
    logIn(hospital::demo::AdminCode);
    // With the file-number feature on, the window shows the file-number frame for the patient of
    // the pending request.
    department::featureSwitches().FeatureFileNumber = true;
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    ASSERT_TRUE(w.fraFilenum.Visible());
    // COALESCE turns a missing counter into "", which toInt reads as 0. The first proposed number
    // is then "1".
    const auto counter = [&] {
        return conn()
            .query("SELECT COALESCE(FileNumber, '') FROM DEDUVUROZ..tbRadioSetup "
                   "WHERE Department = 'XR'")
            .text(0);
    };
    const QString before = counter();
    w.txtFileNo.setText("");
    // An empty box is refused with a plain box, and the counter does not move.
    host.expectMsgBox("No file number found!").icon(MsgIcon::None);
    click(w.cmdOk);
    EXPECT_EQ(counter(), before);

    // The surrounding spaces are trimmed. Exactly one XF-0420 row is stored for the patient, and
    // the counter stays where it was.
    w.txtFileNo.setText(" XF-0420 ");
    host.expectMsgBox("File Number Saved!").icon(MsgIcon::None);
    click(w.cmdOk);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFileNumbers",
                    "RevenueID = 'XR' AND HospNum = 'H000001' AND FileNum = 'XF-0420'"),
              1);
    // A typed number is the patient's own: the counter gives only the numbers it proposes.
    EXPECT_EQ(counter(), before);

    // "*New" proposes the next number; only its save takes it from the counter.
    click(w.CmdNewFileNo);
    // For example, a counter of 41 makes New propose "42". The counter is still 41 until OK saves,
    // and only then becomes 42.
    const QString proposed = QString::number(before.toInt() + 1);
    EXPECT_EQ(w.txtFileNo.Text(), proposed);
    EXPECT_EQ(counter(), before);
    host.expectMsgBox("File Number Saved!").icon(MsgIcon::None);
    click(w.cmdOk);
    EXPECT_EQ(counter().toInt(), before.toInt() + 1);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFileNumbers",
                    "RevenueID = 'XR' AND HospNum = 'H000001' AND FileNum = ?", {proposed}),
              1);
}

TEST_F(frmResultEntryTest, TheImageViewerAddressOpensWithTheDesktopsHandler)
{
    logIn(hospital::demo::AdminCode);
    openLogInRow(hospital::demo::AdminCode);
    // With the "URL" provider, the view-images button builds a viewer address and hands it to the
    // desktop opener instead of a component.
    setImageArchive("XR", "URL");
    QList<QUrl> opened;
    const auto previous =
        platform::system::setAddressOpener([&](const QUrl& url) { return opened << url, true; });
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    ASSERT_TRUE(w.cmdViewImages.Enabled());
    click(w.cmdViewImages);
    platform::system::setAddressOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    const QString address = opened.first().toString();
    // The address asks for the OEM load action and carries the request as the accession and its
    // study UID. The activity log records the patient and the request.
    EXPECT_TRUE(address.contains("action=OEM_LOAD"));
    EXPECT_TRUE(address.contains("accession=0000003"));
    EXPECT_TRUE(address.contains("studyuid=1.2.826.0.1.3680043.2.2.0000003"));
    EXPECT_TRUE(activityLog(hospital::demo::AdminCode)
                    .endsWith("Opened PACS Viewer of Patient: H000004 and Request: 0000003. "));
}

// Records the calls the window makes of the image viewer.
class RecordingViewer : public components::ImageViewerComponent {
public:
    // The calls are static because the registry builds the viewer through a factory. The test
    // reads them back without ever holding that instance.
    static QStringList calls;
    void SetVantorUser(components::UserComponent& user) override
    {
        calls << "SetVantorUser " + user.employeecode;
    }
    void setViewertype(const QString& type) override { calls << "viewertype " + type; }
    void ShowViewer() override { calls << "ShowViewer"; }
    void GetPACS(const QString& requestNum) override { calls << "GetPACS " + requestNum; }
};
QStringList RecordingViewer::calls;

TEST_F(frmResultEntryTest, TheImageViewerComponentIsToldTheRequestInOrder)
{
    logIn(hospital::demo::AdminCode);
    setImageArchive("XR", "VANTOR");
    RecordingViewer::calls.clear();
    // Registers a factory for the viewer class. The window's view-images click then creates a
    // RecordingViewer, and take removes the entry once the click is done.
    components::Registry::add(components::ImageViewerComponent::classId(), "viewer",
                              [] { return std::make_unique<RecordingViewer>(); });
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    click(w.cmdViewImages);
    components::Registry::take(components::ImageViewerComponent::classId());
    // The expected order is: the user is set first, then the viewer type, then the viewer is
    // shown, and only after that is the request handed over.
    EXPECT_EQ(RecordingViewer::calls, QStringList({"SetVantorUser ADMIN", "viewertype Radiologist",
                                                   "ShowViewer", "GetPACS 0000003"}));
}

TEST_F(frmResultEntryTest, AWorkstationWithoutTheImageViewerIsToldSoAndNothingIsLogged)
{
    logIn(hospital::demo::AdminCode);
    openLogInRow(hospital::demo::AdminCode);
    setImageArchive("XR", "VANTOR");
    QString reason;
    try {
        // With no viewer registered, creating one throws. Its description is caught so the
        // expected box can quote it.
        components::Registry::create<components::ImageViewerComponent>();
    } catch (const platform::Error& e) {
        reason = e.Description();
    }
    ASSERT_FALSE(reason.isEmpty());
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    const QString before = activityLog(hospital::demo::AdminCode);
    host.expectMsgBox("[VANTOR] Image Viewer is not installed (" + reason + ")")
        .icon(MsgIcon::None);
    click(w.cmdViewImages);
    // The click only shows the not-installed box, so the newest log entry is unchanged.
    EXPECT_EQ(activityLog(hospital::demo::AdminCode), before);
}

TEST_F(frmResultEntryTest, AnotherProviderOpensNothingAndOnlyLogs)
{
    logIn(hospital::demo::AdminCode);
    openLogInRow(hospital::demo::AdminCode);
    // The lower-case "url" is not the "URL" spelling, so the click opens no address. It still logs
    // the request.
    setImageArchive("XR", "url");
    int opened = 0;
    const auto previous =
        platform::system::setAddressOpener([&](const QUrl&) { return ++opened, true; });
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    click(w.cmdViewImages);
    platform::system::setAddressOpener(previous);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(activityLog(hospital::demo::AdminCode).endsWith("Request: 0000003. "));
}

TEST_F(frmResultEntryTest, TheProcedureDateNoteCopiesTheDateIntoTheExamDate)
{
    logIn(hospital::demo::AdminCode);
    department::featureSwitches().FeatureProcedureDate = true;
    // The fourth and sixth fields carry the patient's hospital number and a procedure date. With
    // the feature on, the date shows a note image beside the exam date.
    department::resultEntrySlots().showResultEntry({hospital::demo::PendingRequest, "XR", "2",
                                                    hospital::demo::DelaCruzHospNum, "X",
                                                    "12/01/2026"});
    frmResultEntry& w = *Forms::loadedOf<frmResultEntry>().last();
    EXPECT_TRUE(w.imgNoteFromPacs.Visible());
    click(w.imgNoteFromPacs);
    // The date string is read month first, and clicking the note copies it into the exam date
    // while the note stays visible.
    EXPECT_EQ(w.dtpExamDate.Value().toDateTime().date(), QDate(2026, 12, 1));
    EXPECT_TRUE(w.imgNoteFromPacs.Visible());
}

TEST_F(frmResultEntryTest, HotKeysAndTheLongDiagnosisPanel)
{
    logIn(hospital::demo::AdminCode);
    frmResultEntry& w = open(hospital::demo::PendingRequest);
    // F11 with a patient loaded shows nothing. With the surname and first name cleared, it reports
    // that no patient is selected.
    pressKey(w, vbKeyF11); // a patient is loaded: nothing
    w.txtSname.setText("");
    w.txtFname.setText("");
    host.expectMsgBox("Unable to proceed, No patient selected")
        .title("ERROR")
        .icon(MsgIcon::Information);
    pressKey(w, vbKeyF11);

    // The panel is hidden before each pass. Moving the mouse over the diagnosis shows the
    // long-diagnosis panel only when the text is longer than 107 characters: 107 stays hidden and
    // 108 shows.
    for (const int length : {107, 108}) {
        SCOPED_TRACE(length);
        w.pctDiagnosis.setVisible(false);
        w.txtAdmDiagnosis.setText(QString(length, 'x'));
        w.txtAdmDiagnosis.MouseMove(0, 0, 10, 10);
        EXPECT_EQ(w.pctDiagnosis.Visible(), length > 107);
    }
}

} // namespace
