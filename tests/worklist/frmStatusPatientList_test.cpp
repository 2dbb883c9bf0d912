/*
 * Drives the request worklist window through a radiologist logged in to the XR section of the demo
 * database, covering listing and colours, filters, failing queries, saved settings, opening result
 * entry and its refusals, the external result window, section switching, the print list, the
 * radiologist filter, refresh, the ward poll and e-mail. The fixture swaps the result-entry slot
 * for a recorder, so "a window opened" becomes an entry in `opened`. Its helpers read the grid by
 * column index from row 1, because row 0 is the heading. Each test may change tables or feature
 * switches before or after opening the window. Every message box, dialog or modal a click raises
 * is queued on `host` before that click.
 */
#include <components/Registry.h>
#include <platform/runtime/Error.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/frmSearch.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Label.h>
#include <platform/system/ProgramFolder.h>
#include <platform/report/Report.h>
#include <shared/frmReport.h>
#include <security/UserRights.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <components/VantorComponent.h>
#include <support/mail/SmtpServer.h>
#include <support/print/PrintQueues.h>
#include <support/report/OutputFiles.h>
#include <support/program/WindowFixture.h>

#include <QAbstractButton>
#include <QDir>
#include <QMap>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QTemporaryDir>

#include <optional>
#include <support/ui/Drive.h>
#include <support/program/PrintDialogScript.h>
#include <worklist/frmStatusPatientList.h>

using namespace worklist;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's X-ray requests of 12/12/2026: 0000001 pending, 0000002 pending with the exam
// under way, 0000003 drafted, 0000004 verified, 0000005 released, 0000007 drafted and open at
// RAD001's workstation; 0000006 (cancelled, stored status X) is of 12/11/2026.
class frmStatusPatientListTest : public shared::tests::WindowFixture {
protected:
    // Every ResultEntryProperties handed to the result-entry slot, in the order the window asked
    // for them; its size is how tests tell whether an opening happened.
    QList<department::ResultEntryProperties> opened;

    // Each test starts already logged in and with the recorder in place, because start() runs
    // right after the base setup.
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Kept separate from SetUp so that restart() can repeat the same login after a second base
        // setup.
        start();
    }
    void start()
    {
        // Logs in as the demo radiologist to section XR; the fixture's comment above lists the
        // requests this makes visible.
        logInToDepartment(hospital::demo::RadiologistCode, "XR", true);
        // The print tests press cmdPrintGrid, so the right is granted for every test.
        security::userRights().RightPrintWorklist = true;
        // Replaces the slot that would show a result window, so an opening is only recorded; the
        // lambda captures this, so the slot is valid only while the fixture lives.
        department::resultEntrySlots().showResultEntry =
            [this](const department::ResultEntryProperties& p) { opened << p; };
    }
    // Runs TearDown, the base SetUp and the login again; SettingsAndFiltersSurviveARestart uses it
    // to check what the window kept from before.
    void restart()
    {
        TearDown();
        WindowFixture::SetUp();
        start();
    }
    frmStatusPatientList& open()
    {
        // Show is called before returning, so each test starts from a displayed window.
        frmStatusPatientList& w = form<frmStatusPatientList>();
        w.Show();
        return w;
    }
    // Collects one column's text from every data row, skipping heading row 0; a grid holding only
    // its heading gives an empty list.
    static QStringList column(frmStatusPatientList& w, int col)
    {
        QStringList out;
        for (int row = 1; row < w.grdRequest.Rows(); ++row)
            out << w.grdRequest.TextMatrix(row, col);
        return out;
    }
    // Linear search on the request-number column for the first matching row.
    static int rowOf(frmStatusPatientList& w, const QString& requestNum)
    {
        for (int row = 1; row < w.grdRequest.Rows(); ++row)
            if (w.grdRequest.TextMatrix(row, colRequestNum) == requestNum)
                return row;
        // When the request is missing it records a failure but returns 0, the heading row, so the
        // test keeps running instead of indexing past the grid.
        ADD_FAILURE() << "no row for " << requestNum.toStdString();
        return 0;
    }
    static void select(frmStatusPatientList& w, int row)
    {
        w.grdRequest.setRow(row);
        w.grdRequest.setRowSel(row);
    }
    // Reads the cell's own style from the grid model rather than anything drawn on screen.
    static OleColor backColor(frmStatusPatientList& w, int row, int col)
    {
        const CellStyle* style = w.grdRequest.model().cellStyle(row, col);
        // Gives 0xFFFFFFFF when the cell has no style or no back colour set, a value that matches
        // none of the colours the tests expect.
        return style && style->has(CellStyle::BackColor) ? style->backColor : 0xFFFFFFFF;
    }
    // Reads isResultOngoing for an XR request straight from the table; after an opening it holds
    // the user code of whoever opened it (see the checks on RadiologistCode), and it is empty when
    // nobody has.
    QString ongoingMark(const QString& requestNum)
    {
        return conn()
            .query("SELECT isResultOngoing FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RequestNum = ? AND RevenueID = 'XR'",
                   {requestNum})
            .text(0);
    }
};

TEST_F(frmStatusPatientListTest, AFreshWorkstationListsTodaysRequestsWithTheirStatusAndColours)
{
    // Both switches are set before open() because the first listing already depends on them: with
    // the ongoing exam shown, the exam-under-way request lists as "Ex" instead of pending.
    department::featureSwitches().FeatureOngoingResult = false;
    department::featureSwitches().FeatureOngoingExam = true;
    frmStatusPatientList& w = open();
    EXPECT_EQ(w.Caption().startsWith("Patients Requests Monitoring "), true);
    EXPECT_EQ(w.chkAllExams.Value(), vbChecked);
    // The single-status options stay disabled while the all-exams box is ticked.
    EXPECT_FALSE(w.optPending.Enabled());
    EXPECT_EQ(w.txtStatus.Text(), "All Status");
    EXPECT_TRUE(w.Timer1.Enabled());
    EXPECT_EQ(w.grdRequest.ColWidth(colStatusText), 2000);
    EXPECT_EQ(w.grdRequest.ColWidth(10), 0); // RoomID hidden until the settings show it

    // One entry per listed request, pairing the status code and text in the grid with the status
    // cell's back colour.
    const struct {
        const char* requestNum;
        const char* code;
        const char* text;
        OleColor color;
    } expected[] = {
        {hospital::demo::PendingRequest, "X", "Pending", 0xFFC0C0},
        {hospital::demo::ExamUnderWayRequest, "Ex", "Ongoing Exam", 0x80FFFF},
        {hospital::demo::DraftedRequest, "Y", "Draft", 0xFF80FF},
        {hospital::demo::VerifiedRequest, "V", "Verified", 0x80FF80},
        {hospital::demo::ReleasedRequest, "Re", "Released", 0xFFFF00},
        {hospital::demo::OpenDraftRequest, "Y", "Draft", 0xFF80FF},
    };
    // Six data rows for the day; the cancelled request belongs to the previous day and is absent.
    EXPECT_EQ(w.grdRequest.Rows() - 1, 6);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.requestNum);
        const int row = rowOf(w, e.requestNum);
        EXPECT_EQ(w.grdRequest.TextMatrix(row, colStatusCode), e.code);
        EXPECT_EQ(w.grdRequest.TextMatrix(row, colStatusText), e.text);
        // Compared against the style stored in the model, so a cell with no style fails through
        // backColor's fallback value.
        EXPECT_EQ(backColor(w, row, colStatusText), e.color);
        EXPECT_EQ(w.grdRequest.TextMatrix(row, colSection), "XR");
    }
}

TEST_F(frmStatusPatientListTest, StatusAndDateFiltersNarrowTheList)
{
    department::featureSwitches().FeatureOngoingResult = false;
    department::featureSwitches().FeatureOngoingExam = false;
    frmStatusPatientList& w = open();
    // Unticking all exams is what enables the status options.
    click(w.chkAllExams);
    EXPECT_TRUE(w.optDrafts.Enabled());
    // Drafts and verified are both ticked; the search then lists the two drafts and the verified
    // request.
    click(w.optDrafts);
    click(w.optVerified);
    EXPECT_EQ(w.txtStatus.Text(), "Verified");
    click(w.cmdSearchPatients);
    QStringList numbers = column(w, colRequestNum);
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({hospital::demo::DraftedRequest, hospital::demo::VerifiedRequest,
                                    hospital::demo::OpenDraftRequest}));

    // Yesterday holds only the cancelled request, which no status box of these selects.
    click(w.cmdYesterday);
    // Rows() of 1 means only the heading row is left.
    EXPECT_EQ(w.grdRequest.Rows(), 1);
    // Ticking all exams again lets the cancelled request through, and the search for the previous
    // day is repeated.
    click(w.chkAllExams);
    click(w.cmdYesterday);
    EXPECT_EQ(column(w, colRequestNum), QStringList({hospital::demo::CancelledRequest}));
    EXPECT_EQ(column(w, colStatusText), QStringList({"Cancelled"}));

    // No status ticked: pending requests.
    click(w.chkAllExams);
    // Unticks both boxes ticked earlier, so none is ticked; the next search then turns optPending
    // on by itself, as the check after CmdToday shows.
    click(w.optDrafts);
    click(w.optVerified);
    click(w.CmdToday);
    EXPECT_EQ(w.optPending.Value(), vbChecked);
    numbers = column(w, colRequestNum);
    numbers.sort();
    EXPECT_EQ(numbers,
              QStringList({hospital::demo::PendingRequest, hospital::demo::ExamUnderWayRequest}));
}

TEST_F(frmStatusPatientListTest, AQueryThatFailsIsReportedAndTheWindowStaysUsable)
{
    frmStatusPatientList& w = open();
    const int rows = w.grdRequest.Rows();
    // Dropping a table the worklist query reads makes every later query fail.
    conn().execute("DROP TABLE PATIENT_DATA..tbOutPatient");
    QString description;
    try {
        // Calls the query directly to capture the exact description the window will append to its
        // own message.
        loadWorklist(conn(), w.currentFilter(), QDate(2026, 12, 12));
    } catch (const platform::Error& e) {
        description = e.Description();
    }
    ASSERT_FALSE(description.isEmpty());
    // The expected text is the fixed prefix followed by that description, with the window's title;
    // it must be queued before the click that raises it.
    host.expectMsgBox("Query for result." + description).title("Raraderizi Vozevuv Uderav");
    click(w.cmdSearchPatients);
    // A failed search keeps the earlier rows, re-enables the frame, shows the grid again and
    // clears the in-progress flag.
    EXPECT_EQ(w.grdRequest.Rows(), rows); // the list as it was
    EXPECT_TRUE(w.Frame2.Enabled());
    EXPECT_TRUE(w.grdRequest.Visible());
    EXPECT_FALSE(w.blnQryOngoing);
}

TEST_F(frmStatusPatientListTest, SettingsAndFiltersSurviveARestart)
{
    {
        frmStatusPatientList& w = open();
        click(w.cmdSettings);
        EXPECT_TRUE(w.fraMonitoringSettings.Visible());
        // Unticking RefNum is what sets column 15 to width 0 after OK.
        click(w.chkRefNum);
        // RoomID shows ticked though hidden on a fresh workstation; x shows it.
        EXPECT_EQ(w.chkRoomID.Value(), vbChecked);
        // After the restart this choice reads back as mnuTop100 ticked and strSelectAll "B".
        click(w.mnuTop100);
        click(w.optOrderBy(0));
        click(w.chkEmail);
        // The colour dialog is scripted to return green before the label click opens it; strcolor
        // then holds that value as a decimal string.
        host.expectColorDialog(0x00FF00);
        click(w.lblEmailColor);
        click(w.mnuHospNum);
        click(w.cmdOKSettings);
        EXPECT_FALSE(w.fraMonitoringSettings.Visible());
        EXPECT_EQ(w.grdRequest.ColWidth(15), 0);    // RefNum
        EXPECT_EQ(w.grdRequest.ColWidth(10), 1000); // RoomID
        EXPECT_TRUE(w.txtHospNum.Visible());
        // Setting the value alone is not enough; Validate runs as leaving the control would, with
        // cancel passed by reference.
        w.dtSearchStartDate.setValue(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
        bool cancel = false;
        w.dtSearchStartDate.Validate(cancel);
        click(w.cmdCancel);
    }
    // Everything checked from here comes from a new window after the fixture logged in again.
    restart();
    frmStatusPatientList& w = open();
    EXPECT_EQ(w.chkRefNum.Value(), vbUnchecked);
    EXPECT_EQ(w.grdRequest.ColWidth(15), 0);
    EXPECT_EQ(w.grdRequest.ColWidth(10), 1000);
    EXPECT_EQ(w.strSelectAll, "B");
    EXPECT_TRUE(w.mnuTop100.Value());
    EXPECT_TRUE(w.optOrderBy(0).Value());
    EXPECT_TRUE(w.regEnableEmailColorCoding);
    EXPECT_EQ(w.strcolor, QString::number(0x00FF00));
    EXPECT_TRUE(w.txtHospNum.Visible());
    EXPECT_EQ(w.dtSearchStartDate.Value().toDateTime().date(), QDate(2026, 12, 1));
    // The end date comes back as the current day, not a stored value.
    EXPECT_EQ(w.dtSearchEndDate.Value().toDateTime().date(), QDate(2026, 12, 12));
    // The range from the remembered start date, by patient name (the default order) ascending.
    EXPECT_TRUE(column(w, colRequestNum).contains(hospital::demo::CancelledRequest));
    QStringList names = column(w, colPatientName);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(names, sorted);
    // Names that differ at both ends keep the sort check from passing on a list of one repeated
    // name.
    EXPECT_NE(names.first(), names.last());
}

TEST_F(frmStatusPatientListTest, SelectingARequestOpensResultEntryWithTheStoredStatusAndMarksIt)
{
    frmStatusPatientList& w = open();
    // The fixture's login leaves the ongoing-result feature on; the mark checked below depends on
    // it.
    ASSERT_TRUE(department::featureSwitches().FeatureOngoingResult);
    select(w, rowOf(w, hospital::demo::ReleasedRequest)); // listed as its stored status V; released
    click(w.cmdSelectPatient);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].propRequestnum, hospital::demo::ReleasedRequest);
    EXPECT_EQ(opened[0].propRevenueID, "XR");
    EXPECT_EQ(opened[0].propGType, department::departmentContext().CurrentGtype);
    EXPECT_EQ(opened[0].PropHospNum, hospital::demo::OBrienHospNum);
    // The properties carry the stored status, not the "Re" shown in the grid.
    EXPECT_EQ(opened[0].PropRequestStatus, "V");
    EXPECT_EQ(opened[0].PropProcedureDate, "12/12/2026");
    // Opening marks the request with the user's own code.
    EXPECT_EQ(ongoingMark(hospital::demo::ReleasedRequest), hospital::demo::RadiologistCode);

    // Opened again by the same user: asked first; No leaves everything as it was.
    host.expectMsgBox("Warning!\r\n\r\nYou have a current entry ongoing.\r\nOverwrite?", vbNo);
    // F6 acts on the row still selected; the request already carries this user's mark, so the
    // window asks first, and No opens nothing.
    pressKey(w, vbKeyF6);
    EXPECT_EQ(opened.size(), 1);
    host.expectMsgBox("Warning!\r\n\r\nYou have a current entry ongoing.\r\nOverwrite?", vbYes);
    pressKey(w, vbKeyF6);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(frmStatusPatientListTest, EnterOnARowOpensItAsADoubleClickDoesAndEachAccessKeyIsOnce)
{
    frmStatusPatientList& w = open();
    select(w, rowOf(w, hospital::demo::PendingRequest));
    // Enter on the grid takes the same path as a double click, including setting the mark.
    pressKey(w.grdRequest, vbKeyReturn);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].propRequestnum, hospital::demo::PendingRequest);
    EXPECT_EQ(ongoingMark(hospital::demo::PendingRequest), hospital::demo::RadiologistCode);
    // Enter on the heading row opens nothing.
    select(w, 0);
    pressKey(w.grdRequest, vbKeyReturn);
    EXPECT_EQ(opened.size(), 1);

    // No access key is claimed by two controls, buttons or labels that hand the focus on:
    // "All &Exam Status" keeps the E, the list's command takes the S. The D stays with both
    // "All &Date" and "Resi&dent:", and the C with both "&Close [esc]" and "&Co-Radiologist:":
    // each pair is the captions' own.
    QMap<QString, QStringList> claimed;
    // Groups captions by the portable text of their key, such as "Alt+S"; controls with no key
    // claim nothing.
    const auto claim = [&claimed](const QKeySequence& key, const QString& text) {
        if (!key.isEmpty())
            claimed[key.toString()] << text;
    };
    // Buttons report their access key through Qt's shortcut.
    for (const QAbstractButton* b : w.window()->findChildren<QAbstractButton*>())
        claim(b->shortcut(), b->text());
    // A label shows its caption without the ampersand; its access key is in the caption.
    for (const platform::ui::Control* c : w.allControls()) {
        // Only labels whose Qt label has a buddy pass the focus on, so only those count; the key
        // comes from the caption's ampersand.
        const auto* label = dynamic_cast<const platform::ui::Label*>(c);
        const auto* shown = label ? qobject_cast<const QLabel*>(label->widget()) : nullptr;
        if (shown && shown->buddy())
            claim(QKeySequence::mnemonic(label->Caption()), label->Caption());
    }
    for (auto it = claimed.cbegin(); it != claimed.cend(); ++it) {
        // The two pairs that share a key by their captions are left out of the one-claimant check.
        if (it.key() != "Alt+D" && it.key() != "Alt+C") {
            EXPECT_EQ(it.value().size(), 1)
                << it.key().toStdString() << ": " << it.value().join(", ").toStdString();
        }
    }
    // After the renaming, Alt+S belongs to "&Select" alone, and the next two lines pin the E and P
    // keys the same way.
    EXPECT_EQ(claimed.value("Alt+S"), QStringList{"&Select"});
    EXPECT_EQ(claimed.value("Alt+E"), QStringList{"All &Exam Status"});
    EXPECT_EQ(claimed.value("Alt+P"), QStringList{"&Patient Name:"});
}

TEST_F(frmStatusPatientListTest, AnOpeningThatFailsLeavesNoHourglassBehind)
{
    frmStatusPatientList& w = open();
    const int row = rowOf(w, hospital::demo::ReleasedRequest);
    // The hospital number is read while the tables still exist, because the direct call below
    // needs it.
    const QString hospNum = w.grdRequest.TextMatrix(row, colHospNum);
    // Without this table, reading the request's state fails.
    conn().execute("DROP TABLE DEDUVUROZ..tbDeduvurozRequests");
    QString told;
    try {
        // Calling the read directly and passing its error through db::saveFailureText yields the
        // exact words the window must show.
        readRequestState(conn(), "XR", hospital::demo::ReleasedRequest, hospNum);
    } catch (const platform::Error& e) {
        told = db::saveFailureText(e);
    }
    ASSERT_FALSE(told.isEmpty());
    select(w, row);
    // Told as a save's failure is, never as a run-time error.
    host.expectMsgBox(told).icon(MsgIcon::Critical);
    doubleClick(w.grdRequest);
    EXPECT_TRUE(opened.isEmpty());
    // The mouse pointer is back to default after the failed opening.
    EXPECT_EQ(w.MousePointer(), vbDefault);
}

TEST_F(frmStatusPatientListTest, RequestsThatCannotBeOpenedAreRefusedWithTheirMessage)
{
    frmStatusPatientList& w = open();
    // Marks the pending request as open at workstation RES001, so this user must be refused rather
    // than asked to overwrite.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = 'RES001' "
                   "WHERE RequestNum = '0000001' AND RevenueID = 'XR'");
    // Moves the cancelled request into the current day so the search lists it.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET TransDate = ? "
                   "WHERE RequestNum = '0000006' AND RevenueID = 'XR'",
                   {QDateTime(QDate(2026, 12, 12), QTime(7, 0))});
    click(w.cmdSearchPatients);

    select(w, 0);
    // With the heading row selected, Select reports that no data is selected.
    host.expectMsgBox("No data selected.");
    click(w.cmdSelectPatient);

    // Another workstation's mark is neither replaced nor ignored.
    select(w, rowOf(w, hospital::demo::PendingRequest));
    host.expectMsgBox("Warning!\r\n\r\nThe result of this request is open at another "
                      "workstation (RES001).");
    click(w.cmdSelectPatient);
    // The other workstation's mark is still in place after the refusal.
    EXPECT_EQ(ongoingMark(hospital::demo::PendingRequest), "RES001");

    // The list shows what the opening finds, with the ongoing-result feature too: cancelled,
    // and refused as cancelled.
    select(w, rowOf(w, hospital::demo::CancelledRequest));
    // With the ongoing-result feature on, the row lists with code "R" and text "Cancelled", while
    // the fixture's comment gives its stored status as X.
    EXPECT_EQ(w.grdRequest.TextMatrix(rowOf(w, hospital::demo::CancelledRequest), colStatusCode),
              "R");
    EXPECT_EQ(w.grdRequest.TextMatrix(rowOf(w, hospital::demo::CancelledRequest), colStatusText),
              "Cancelled");
    host.expectMsgBox("This Request is Cancelled.");
    click(w.cmdSelectPatient);
    // A refused opening leaves no mark.
    EXPECT_EQ(ongoingMark(hospital::demo::CancelledRequest), "");

    // An exam under way, where the ongoing exams are shown.
    department::featureSwitches().FeatureOngoingExam = true;
    click(w.cmdSearchPatients);
    select(w, rowOf(w, hospital::demo::ExamUnderWayRequest));
    EXPECT_EQ(w.grdRequest.TextMatrix(rowOf(w, hospital::demo::ExamUnderWayRequest), colStatusText),
              "Ongoing Exam");
    host.expectMsgBox("This Request is Ongoing.");
    click(w.cmdSelectPatient);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(frmStatusPatientListTest, AnExamWithAResultCodeOpensTheExternalWindowOrSaysItIsMissing)
{
    // Gives exam XR001 the form type EXT; selecting the drafted request then goes to the external
    // window instead of the result-entry slot.
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET FORMTYPE = 'EXT' "
                   "WHERE RevenueID = 'XR' AND ItemID = 'XR001'");
    frmStatusPatientList& w = open();
    select(w, rowOf(w, hospital::demo::DraftedRequest));
    // No external component is installed yet, so the window reports it as unavailable and records
    // nothing.
    host.expectMsgBox("External result entry is not available on this workstation.");
    click(w.cmdSelectPatient);
    EXPECT_TRUE(opened.isEmpty());

    struct Recording : components::ExternalResultWindow {
        int shown = 0;
        void ShowResultEntry() override { ++shown; }
    };
    auto external = std::make_unique<Recording>();
    Recording& component = *external;
    // Ownership passes to the hospital components; the reference `component` stays usable while
    // they hold it.
    shared::hospitalComponents().ExternalResultWindow = std::move(external);
    // Checked below as the component's DefaultRadioId.
    department::userDoctor().DefaultRadiologistID = "D001";
    // The same row is still selected, so this click reaches the installed component.
    click(w.cmdSelectPatient);
    EXPECT_EQ(component.shown, 1);
    EXPECT_EQ(component.RequestNum, hospital::demo::DraftedRequest);
    EXPECT_EQ(component.RevenueID, "XR");
    EXPECT_EQ(component.Gtype, department::departmentContext().CurrentGtype);
    EXPECT_EQ(component.DefaultRadioId, "D001");
    // The component gets the program's user component as its data connection, compared by address.
    EXPECT_EQ(component.DataConnection, &shared::prog().UserComponent());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(frmStatusPatientListTest, ARowOfAnotherSectionMakesThatSectionCurrent)
{
    // Unified sections make the per-section boxes in chkRevenues available.
    department::radioSetup().SetupUnifiedSections = true;
    frmStatusPatientList& w = open();
    int ct = 0;
    // Indices run from 1 to UBound; the CT box is found by its Tag rather than its position.
    for (int i = 1; i <= w.chkRevenues.UBound(); ++i)
        if (w.chkRevenues(i).Tag() == "CT")
            ct = i;
    ASSERT_GT(ct, 0);
    click(w.chkRevenues(ct));
    click(w.cmdSearchPatients);
    select(w,
           rowOf(w, hospital::demo::PendingRequest) ? rowOf(w, hospital::demo::PendingRequest) : 1);
    // Any CT row overrides the first selection, so the last CT row in the grid ends up selected.
    for (int row = 1; row < w.grdRequest.Rows(); ++row)
        if (w.grdRequest.TextMatrix(row, colSection) == "CT")
            select(w, row);
    click(w.cmdSelectPatient);
    // Opening a row of another section switches the current section to it before the slot is
    // called.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].propRevenueID, "CT");
    EXPECT_EQ(opened[0].propGType, department::departmentContext().CurrentGtype);
}

TEST_F(frmStatusPatientListTest, PrintListShowsTheFilteredRequestsAndLeavesNoRowsBehind)
{
    platform::system::setProgramFolder(RIS_RESOURCES_DIR);
    department::featureSwitches().FeatureOngoingResult = false;
    frmStatusPatientList& w = open();
    click(w.chkAllExams);
    click(w.optDrafts);
    // The title asked for is answered here, and the window keeps it in txtReportTitle.
    host.expectInputBox("Report Title ", QString("Drafts of the day"));
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Patients Monitoring Print List");
        EXPECT_TRUE(viewer.cmdExport.Visible());
        // While the viewer is open, the two draft rows sit in the staging table.
        EXPECT_EQ(count("DEDUVUROZ..tbRadio_PatientsMonitring"), 2);
        EXPECT_EQ(viewer.report()->pageCount(), 1);
        click(viewer.cmdClose);
    });
    click(w.cmdPrintGrid);
    EXPECT_EQ(w.txtReportTitle, "Drafts of the day");
    // After the viewer closes, the staging table is empty again.
    EXPECT_EQ(count("DEDUVUROZ..tbRadio_PatientsMonitring"), 0);
}

TEST_F(frmStatusPatientListTest, APrintoutOfMoreRequestsThanItHoldsAsksFirst)
{
    platform::system::setProgramFolder(RIS_RESOURCES_DIR);
    department::featureSwitches().FeatureOngoingResult = false;
    // Adds 55 pending requests dated two days back, more than the printout holds.
    for (int i = 0; i < 55; ++i)
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                       "HospNum, LastName, FirstName, Status, TransDate) "
                       "VALUES (?, 'XR', 'H-MORE', 'More', 'Rows', 'X', ?)",
                       {QString("MORE-%1").arg(i), conn().serverNow().addDays(-2)});
    frmStatusPatientList& w = open();
    click(w.chkAllExams);
    // All dates, so the requests from two days back are listed too.
    click(w.chkAllDates);
    w.strSelectAll = "B"; // the first 50
    const QString question = "Only the first 50 requests are printed; narrow the filters to "
                             "print the others.\r\n\r\nPrint the first 50?";
    // No cancels the print before anything is written to the staging table.
    host.expectMsgBox(question, vbNo).icon(MsgIcon::Question);
    click(w.cmdPrintGrid);
    EXPECT_EQ(count("DEDUVUROZ..tbRadio_PatientsMonitring"), 0);

    // Yes prints the first 50, so exactly 50 rows are staged while the viewer is open.
    host.expectMsgBox(question, vbYes);
    host.expectInputBox("Report Title ", QString("All of them"));
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(count("DEDUVUROZ..tbRadio_PatientsMonitring"), 50);
        click(viewer.cmdClose);
    });
    click(w.cmdPrintGrid);
    EXPECT_EQ(count("DEDUVUROZ..tbRadio_PatientsMonitring"), 0);
}

TEST_F(frmStatusPatientListTest, ThePrintoutGoesToTheDefaultQueueOrWithoutOneToAFileNamed)
{
    platform::system::setProgramFolder(RIS_RESOURCES_DIR);
    department::featureSwitches().FeatureOngoingResult = false;
    QTemporaryDir dir;
    const QString file = dir.filePath("worklist.pdf");
    // One pass through the default print queue, and one with no queue, where printing goes to a
    // PDF file instead.
    for (const bool queue : {true, false}) {
        SCOPED_TRACE(queue ? "the default queue" : "no queue at all");
        if (queue && platform::print::tests::pdfQueue().isEmpty())
            continue; // the test run has no CUPS server
        // Engaged only for the pass without a queue; it is destroyed at the end of that iteration.
        std::optional<platform::print::tests::NoQueues> none;
        if (!queue)
            none.emplace();
        frmStatusPatientList& w = open();
        click(w.chkAllExams);
        click(w.optDrafts);
        host.expectInputBox("Report Title ", QString("Drafts of the day"));
        // The job count is read before printing, so each pass checks only its own job.
        const int before = platform::print::tests::jobsSent();
        host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
            shared::tests::expectPrintDialog(host);
            if (!queue)
                host.expectFileDialog(file);
            click(viewer.cmdPrint);
            click(viewer.cmdClose);
        });
        click(w.cmdPrintGrid);
        // One more job only in the queue pass; the file pass sends none and is checked through the
        // PDF's text.
        EXPECT_EQ(platform::print::tests::jobsSent(), before + (queue ? 1 : 0));
        const QString text =
            queue ? platform::print::tests::lastJobText() : platform::report::tests::pdfText(file);
        EXPECT_TRUE(text.contains("Drafts of the day")) << text.toStdString();
        EXPECT_TRUE(text.contains("Total requests: 2")) << text.toStdString();
        // Unloading the window lets the next pass start from a fresh one.
        w.Unload();
    }
}

TEST_F(frmStatusPatientListTest, TheRadiologistFilterTakesATypedCodeOrAPickAndNarrowsTheList)
{
    department::featureSwitches().FeatureOngoingResult = false;
    frmStatusPatientList& w = open();
    type(w.txtSearchRadID, "D001");
    // Enter looks the typed code up and fills in the doctor's name.
    pressKey(w.txtSearchRadID, vbKeyReturn);
    EXPECT_EQ(w.txtSearchRadID.Text(), "D001");
    EXPECT_EQ(w.txtSearchRadiologistName.Text(), "Dr. Maria Reyes");
    click(w.cmdSearchPatients);
    QStringList numbers = column(w, colRequestNum);
    numbers.sort();
    // The requests with a result by D001.
    EXPECT_EQ(numbers,
              QStringList({hospital::demo::DraftedRequest, hospital::demo::VerifiedRequest,
                           hospital::demo::ReleasedRequest, hospital::demo::OpenDraftRequest}));

    // A code that matches nobody is told and empties both boxes.
    focus(w.txtSearchRadID);
    // A code that matches nobody is reported, and both boxes are cleared.
    type(w.txtSearchRadID, "ZZZ");
    host.expectMsgBox("Item does not exists.");
    pressKey(w.txtSearchRadID, vbKeyReturn);
    EXPECT_EQ(w.txtSearchRadID.Text(), "");
    EXPECT_EQ(w.txtSearchRadiologistName.Text(), "");

    // "..." looks up with an empty code: the pick list; cancelling it leaves both empty.
    host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
        EXPECT_EQ(pick.lblSTitle.Caption(), "Doctors");
        click(pick.cmdCancel);
    });
    // The second set of radiologist boxes opens the Doctors pick list; cancelling it fills neither
    // box.
    click(w.cmdSearchDoctor3);
    EXPECT_EQ(w.txtSearchRadID2.Text(), "");
    EXPECT_EQ(w.txtSearchRadiologistName2.Text(), "");
}

TEST_F(frmStatusPatientListTest, ResultEntrysRefreshSearchesOnlyWithAutomaticSearchOn)
{
    frmStatusPatientList& w = open();
    const int rows = w.grdRequest.Rows();
    // Moves the cancelled request into the current day so a search adds exactly one row.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET TransDate = ? "
                   "WHERE RequestNum = '0000006' AND RevenueID = 'XR'",
                   {QDateTime(QDate(2026, 12, 12), QTime(7, 0))});
    click(w.cmdSettings);
    // With automatic search off, RefreshPatientList leaves the grid as it was; turned on again, it
    // searches and finds the extra row.
    click(w.chkPatientListAutoSearch); // off
    click(w.cmdOKSettings);
    RefreshPatientList();
    EXPECT_EQ(w.grdRequest.Rows(), rows);
    click(w.cmdSettings);
    click(w.chkPatientListAutoSearch); // on again
    click(w.cmdOKSettings);
    RefreshPatientList();
    EXPECT_EQ(w.grdRequest.Rows(), rows + 1);
}

TEST_F(frmStatusPatientListTest, ThePollShowsTheNoticeOnlyWhilePendingWardRequestsWait)
{
    frmStatusPatientList& w = open();
    // Empties both ward tables so the poll finds nothing waiting.
    conn().execute("DELETE FROM STATION..tbNurseCommunicationFile");
    conn().execute("DELETE FROM STATION..tbNurseLogBook");
    tick(w.Timer1);
    EXPECT_FALSE(w.cmdResultEntryPR.Visible());
    // The notice keeps its colour and Timer2 stays off while nothing is pending.
    EXPECT_EQ(w.cmdResultEntryPR.BackColor(), 0xFF8080u);
    EXPECT_FALSE(w.Timer2.Enabled());
}

TEST_F(frmStatusPatientListTest, EmailSendsOnlyVerifiedResultsAndMarksThemBySentCharge)
{
    QTemporaryDir folder; // the program's folder, with the e-mail template
    QDir(folder.path()).mkpath("Reports");
    QFile::copy(QStringLiteral(RIS_RESOURCES_DIR "/Reports/RadioResultx1"),
                folder.filePath("Reports/RadioResultx1"));
    platform::system::setProgramFolder(folder.path());
    // Gives hospital number H000006 an e-mail address, which the released request's results are
    // sent to.
    conn().execute("INSERT INTO DEDUVUROZ..tbRISPatientEmailAddresses (HospNum, EmailAddress, "
                   "SortOrder) VALUES ('H000006', 'patient@mail.test', 1)");
    department::featureSwitches().FeatureEmail = true;
    department::featureSwitches().ResultEmailFrom = "results@hospital.test";
    security::userRights().RightSendEmail = true;
    // A local SMTP server; the three settings point the mail component at it, with no security.
    platform::mail::tests::SmtpServer server({});
    const QString app = components::VantorComponent::mailSettingsApp();
    const QString section = components::VantorComponent::mailSettingsSection();
    platform::settings::SaveSetting(app, section, "SERVER", "127.0.0.1");
    platform::settings::SaveSetting(app, section, "PORT", QString::number(server.port()));
    platform::settings::SaveSetting(app, section, "SECURITY", "NONE");

    // Each case forces the grid's status, released and e-mail-request cells, then checks the
    // message shown, the delivery count and the isReleased mark afterwards.
    const struct {
        const char *status, *released, *emailRequest;
        bool chargeRequired;
        const char* message; // empty: none
        const char* mark;    // the released flag afterwards; null: nothing sent
    } cases[] = {
        {"Y", "", "1", false, "Unable to send. Request is not yet been verified.", nullptr},
        {"V", "", "0", false, "", nullptr},
        {"V", "", "0", true, "This request has no E-mail charge.", "2"},
        {"Re", "1", "1", false, "Result already been sent", "1"},
    };
    frmStatusPatientList& w = open();
    const int row = rowOf(w, hospital::demo::ReleasedRequest);
    int sent = 0;
    // As a trace of the third case: the charge is required and the message appears, one more mail
    // is delivered, and isReleased becomes "2".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Resetting isReleased to 'x' before each case means any other value afterwards comes from
        // that case's own sending.
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET isReleased = 'x' "
                       "WHERE RequestNum = '0000005' AND RevenueID = 'XR'");
        department::featureSwitches().FeatureEmailChargeRequired = c.chargeRequired;
        w.grdRequest.setTextMatrix(row, colStatusCode, c.status);
        w.grdRequest.setTextMatrix(row, colReleased, c.released);
        w.grdRequest.setTextMatrix(row, colEmail, c.emailRequest);
        select(w, row);
        if (*c.message)
            host.expectMsgBox(c.message).title("Raraderizi Vozevuv Uderav");
        click(w.cmdESend);
        // `sent` adds up across the cases, because the server's deliveries are never cleared.
        if (c.mark)
            ++sent;
        EXPECT_EQ(server.deliveries().size(), sent);
        EXPECT_EQ(conn()
                      .query("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozResults "
                             "WHERE RequestNum = '0000005' AND RevenueID = 'XR'")
                      .text(0),
                  c.mark ? c.mark : "x");
    }
    // Clears the program folder before the temporary folder is deleted at the end of the scope.
    platform::system::setProgramFolder({});
}

} // namespace
