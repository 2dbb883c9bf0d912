#include <requests/inpatient/frmInPatient.h>

#include <db/Connection.h>
#include <department/ChargeSlip.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <department/frmSearch.h>
#include <films/frmFilms.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientListOPD.h>
#include <platform/ui/Beep.h>
#include <security/UserRights.h>
#include <shared/HospitalComponents.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <QAccessible>

#include <functional>

using namespace requests::inpatient;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The in-patient window of the counter clerk, in the CT department of the demo hospital, which
// charges by room class and has no mark-ups. The program folder holds the shipped templates and
// every paper prints at once to a PDF file of its own.
class frmInPatientTest : public shared::tests::RequestWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        setUpRequestWindow("CT");
        papers = std::make_unique<shared::tests::PrintedPapers>(
            RIS_SOURCE_DIR,
            QStringList{"ChargeSlip_NewFormat.rpt", "RadioConsultationCharged.rpt"});
        // Every department's papers print at once (a code entered reloads the set-up).
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET AutoPrintForms = '1'");
        department::radioSetup().SetupAutoPrintForms = true;
        security::userRights().RightPrintRequestForm = false;
        slipBefore = counter();
    }
    void TearDown() override
    {
        papers.reset();
        RequestWindowFixture::TearDown();
    }

    qlonglong counter() { return conn().query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0); }
    QString slip(qlonglong n) { return QString("C%1S").arg(n); }

    frmInPatient& open()
    {
        frmInPatient& w = form<frmInPatient>();
        w.Show();
        return w;
    }
    // The person picks the admission from the list of admitted patients.
    void expectPick(const char* admission)
    {
        host.expectModal<patients::frmPatientListOPD>([admission](patients::frmPatientListOPD& l) {
            for (int r = 1; r < l.grdTable.Rows(); ++r)
                if (l.grdTable.TextMatrix(r, 1) == admission)
                    l.grdTable.setRow(r);
            click(l.cmdSelect);
        });
    }
    // The last name typed and looked up, and the admission picked.
    void findPatient(frmInPatient& w, const QString& lastName, const char* admission)
    {
        expectPick(admission);
        type(w.txtSname, lastName);
        pressKey(w.txtSname, vbKeyReturn);
    }
    // Confirms what the current cell's editor holds with Enter, after typing `text` over it.
    void enter(frmInPatient& w, const QString& text)
    {
        if (!text.isNull()) {
            w.txtEntry.setText(QString());
            type(w.txtEntry, text);
        }
        pressKey(w.txtEntry, vbKeyReturn);
    }
    // Department, code, price and quantity of one exam line; the cursor then stands on the film
    // button of an exam that takes films, which counts the line's films in the films window
    // (`films`; by default it is cancelled) and passes on to the next line.
    void examLine(frmInPatient& w, const char* department, const char* code,
                  std::function<void(films::frmFilms&)> films = {})
    {
        enter(w, department);
        enter(w, code);
        ASSERT_EQ(w.grdTable.Col(), int(frmInPatient::colPrice));
        enter(w, QString());
        ASSERT_EQ(w.grdTable.Col(), int(frmInPatient::colQuantity));
        enter(w, QString());
        ASSERT_TRUE(w.cmdFilm.Visible());
        if (!films)
            films = [](films::frmFilms& f) { click(f.cmdClose); };
        host.expectModal<films::frmFilms>(std::move(films));
        click(w.cmdFilm);
    }
    QStringList row(frmInPatient& w, int r)
    {
        QStringList cells;
        for (int col : {frmInPatient::colDepartment, frmInPatient::colCode, frmInPatient::colExam,
                        frmInPatient::colPrice, frmInPatient::colQuantity, frmInPatient::colAmount})
            cells << w.grdTable.TextMatrix(r, col);
        return cells;
    }

    qlonglong slipBefore = 0;
    std::unique_ptr<shared::tests::PrintedPapers> papers;
};

TEST_F(frmInPatientTest, TheAdmittedPatientIsFoundByLastName)
{
    frmInPatient& w = open();
    EXPECT_EQ(w.Label6.Caption(), "In-Patient Request Entry");
    findPatient(w, "bau", "2026000104");
    EXPECT_EQ(w.txtSname.Text(), "Bautista");
    EXPECT_EQ(w.txtFname.Text(), "Andres");
    EXPECT_EQ(w.txtHospNo.Text(), "H000101");
    EXPECT_EQ(w.txtAdmNo.Text(), "2026000104");
    EXPECT_EQ(w.txtRoomNo.Text(), "201");
    EXPECT_EQ(w.txtTown.Text(), "Demo City, Demo Province");
    EXPECT_EQ(w.txtGender.Text(), "Male");
    EXPECT_EQ(w.txtCivil.Text(), "Married");
    // The attending doctor requests when no doctor was entered.
    EXPECT_EQ(w.txtDoctorID.Text(), "D003");
    EXPECT_EQ(w.txtDoctor.Text(), "Mendoza, Ramon Tan");
    EXPECT_EQ(w.txtAccountName.Text(), "H000101 ");
    EXPECT_FALSE(w.lblExecPackage.Visible());

    // Once a patient is loaded, Enter looks nothing up again.
    pressKey(w.txtSname, vbKeyReturn);
    EXPECT_EQ(w.txtAdmNo.Text(), "2026000104");
}

TEST_F(frmInPatientTest, TheCellEditorIsReadAsTheColumnItStandsInCellAfterCell)
{
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    const auto name = [&w] {
        EXPECT_EQ(w.ActiveControl(), &w.txtEntry);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.txtEntry.widget());
        return face ? face->text(QAccessible::Name) : QString();
    };
    ASSERT_EQ(w.grdTable.Col(), int(frmInPatient::colDepartment));
    EXPECT_EQ(name(), "Department");
    enter(w, "CT");
    ASSERT_EQ(w.grdTable.Col(), int(frmInPatient::colCode));
    EXPECT_EQ(name(), "Code");
    enter(w, "CT001");
    enter(w, QString());
    ASSERT_EQ(w.grdTable.Col(), int(frmInPatient::colQuantity));
    EXPECT_EQ(name(), "Quantity");
}

TEST_F(frmInPatientTest, WithAPatientLoadedTabFromTheNameReachesTheReasonAndHistoryBoxes)
{
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    // Found by Enter: the exams are entered next.
    EXPECT_EQ(w.ActiveControl(), &w.txtEntry);

    // Back in the name box, Tab goes on through the window to the boxes the clerk types, and
    // from the last of them to the exam grid.
    ASSERT_TRUE(focus(w.txtSname));
    QList<Control*> reached;
    for (int step = 0; step < 40 && w.ActiveControl() != &w.txtPReason; ++step) {
        pressKey(w, vbKeyTab);
        reached << w.ActiveControl();
    }
    for (Control* box : std::initializer_list<Control*>{&w.txtReason, &w.txtBriefKo, &w.txtPReason})
        EXPECT_TRUE(reached.contains(box)) << box->Name().toStdString();
    EXPECT_FALSE(reached.contains(&w.txtEntry));
    pressKey(w, vbKeyTab);
    EXPECT_EQ(w.ActiveControl(), &w.grdTable);
}

TEST_F(frmInPatientTest, NoPatientFoundOrAClosedAccount)
{
    frmInPatient& w = open();
    host.expectModal<patients::frmPatientListOPD>(
        [](patients::frmPatientListOPD& l) { click(l.cmdClose); });
    host.expectMsgBox("Enter a Valid Patient!");
    type(w.txtSname, "NOBODY");
    pressKey(w.txtSname, vbKeyReturn);
    EXPECT_TRUE(w.isLoaded());
    host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
    click(w.cmdClose);

    conn().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = '2026000101'",
                   {conn().serverNow()});
    frmInPatient& again = open();
    expectPick("2026000101");
    host.expectMsgBox("Cannot post charges. The patient's account has been already closed. "
                      "Please contact billing for further instructions.");
    type(again.txtSname, "DELA");
    pressKey(again.txtSname, vbKeyReturn);
    EXPECT_FALSE(again.isLoaded());
}

TEST_F(frmInPatientTest, TwoCTExamsArePostedAsChargesUnderOneSlipAndTheSlipPrints)
{
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    examLine(w, "CT", "CT001");
    examLine(w, "CT", "CT002");
    // Andres Bautista's private room is of class B.
    EXPECT_EQ(row(w, 1),
              QStringList({"CT", "CT001", "CT SCAN BRAIN PLAIN", "4200.00", "1", "4200.00"}));
    EXPECT_EQ(row(w, 2),
              QStringList({"CT", "CT002", "CT SCAN WHOLE ABDOMEN", "7800.00", "1", "7800.00"}));
    // The department charges no reader's or professional fee per exam: the total neither.
    EXPECT_EQ(w.txtTotal.Text(), "12000.00");
    click(w.cmdPrint);
    EXPECT_FALSE(w.isLoaded());

    const QString number = slip(slipBefore);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests",
                    "RefNum = ? AND RevenueID = 'CT' AND IdNum = '2026000104' AND Status = 'X'",
                    {number}),
              2);
    EXPECT_EQ(count("BILLING..tbBillDailyBill", "RefNum = ? AND IDNum = '2026000104'", {number}),
              2);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'CLK001' AND Action = 'SAVE/PRINT IPD REQUEST; "
                    "HOSPNUM:H000101; IDNUM:2026000104'"),
              1);
    EXPECT_EQ(counter(), slipBefore + 1);
    // Only the charge slip: the clerk has no right to print request forms.
    ASSERT_EQ(papers->count(), 1);
    const QString paper = papers->text(1);
    EXPECT_TRUE(paper.contains("CHARGE SLIP")) << paper.toStdString();
    EXPECT_TRUE(paper.contains(number));
    EXPECT_TRUE(paper.contains("CT SCAN BRAIN PLAIN"));
    EXPECT_TRUE(paper.contains("7,800.00") || paper.contains("7800.00"));
}

// The quantity's editor opens on "1" selected: a "3" typed replaces it; a quantity that is no
// whole number is refused with a message.
TEST_F(frmInPatientTest, WhatIsTypedInACellReplacesItsTextAndAPartQuantityIsRefused)
{
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    enter(w, "CT");
    enter(w, "CT001");
    enter(w, QString()); // price
    ASSERT_EQ(w.grdTable.Col(), int(frmInPatient::colQuantity));
    EXPECT_EQ(w.txtEntry.Text(), "1");
    type(w.txtEntry, "3");
    EXPECT_EQ(w.txtEntry.Text(), "3");
    w.txtEntry.setText("1.5"); // pasted: no key of it was filtered
    host.expectMsgBox("The quantity must be a whole number of at most nine digits.")
        .title("Examinations");
    pressKey(w.txtEntry, vbKeyReturn);
    EXPECT_EQ(w.grdTable.Col(), int(frmInPatient::colQuantity));
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colQuantity), "");
    type(w.txtEntry, "3");
    pressKey(w.txtEntry, vbKeyReturn);
    EXPECT_EQ(row(w, 1),
              QStringList({"CT", "CT001", "CT SCAN BRAIN PLAIN", "4200.00", "3", "12600.00"}));
}

// Without outside doctors the code "0" cannot be typed, but a code with a 0 in it can.
TEST_F(frmInPatientTest, TheDoctorBoxTakesACodeWithAZeroButNotTheCodeZero)
{
    department::radioSetup().SetupOutsideDoctors = false;
    department::radioSetup().SetupSchedPerExam = false;
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    int beeps = 0;
    const auto sound = setBeepSound([&beeps] { ++beeps; });
    w.txtDoctorID.setText("");
    type(w.txtDoctorID, "0");
    EXPECT_EQ(w.txtDoctorID.Text(), "");
    EXPECT_EQ(beeps, 1);
    type(w.txtDoctorID, "D001");
    setBeepSound(sound);
    EXPECT_EQ(w.txtDoctorID.Text(), "D001");
    pressKey(w.txtDoctorID, vbKeyReturn);
    EXPECT_TRUE(w.txtDoctor.Text().startsWith("Reyes")) << w.txtDoctor.Text().toStdString();
}

TEST_F(frmInPatientTest, ACodeOnAnotherLineIsRefusedAndItsLineEmptied)
{
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    examLine(w, "CT", "CT001");
    enter(w, "CT");
    host.expectMsgBox("Exam already selected.").title("Deduvuroz");
    enter(w, "CT001");
    EXPECT_EQ(row(w, 2), QStringList({"CT", "", "", "", "", ""}));
    EXPECT_EQ(w.txtTotal.Text(), "4200.00");
}

// Only a charge that stands warns that the exam was charged before: a cancelled line is none.
// A code typed on the second line opens a pick list; while it is open the window is closed
// under it (a log-off, or a press over the accessibility bus, can do so). When the list is
// closed with a choice, the line's entry stops: it neither loads the window afresh nor writes
// into a line that the new window does not have.
TEST_F(frmInPatientTest, ALineLookedUpWhileTheWindowClosesLeavesTheClosedWindowAlone)
{
    const struct {
        const char* line;
        const char* department;
        const char* typed;
    } lines[] = {{"an exam", "CT", "CT"}, {"a supply", "CS", "GAUZE"}};
    for (const auto& c : lines) {
        SCOPED_TRACE(c.line);
        frmInPatient& w = open();
        findPatient(w, "BAUTISTA", "2026000104");
        examLine(w, "CT", "CT001");
        enter(w, c.department);
        ASSERT_EQ(w.grdTable.Col(), int(frmInPatient::colCode));
        host.expectModal<department::frmSearch>([&](department::frmSearch& list) {
            host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
            clickByCode(w.cmdClose);
            ASSERT_FALSE(w.isLoaded());
            click(list.cmdSelect);
        });
        enter(w, c.typed);
        EXPECT_FALSE(w.isLoaded());
        host.verify();
    }
}

TEST_F(frmInPatientTest, OnlyAChargeStandingWarnsThatTheExamWasChargedBefore)
{
    const char* insert = "INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                         "ItemID, RefNum, IdNum, HospNum, Quantity, Amount, TransDate, swfin) "
                         "VALUES (?, 'CT', ?, ?, '2026000104', 'H000104', 1, ?, ?, ?)";
    conn().execute(insert, {"0000931", "CT001", "C931S", 3500,
                            QDateTime(QDate(2026, 12, 5), QTime(14, 15)), "C"});
    conn().execute(insert, {"0000932", "CT002", "C932S", 6500,
                            QDateTime(QDate(2026, 12, 8), QTime(8, 0)), "X"});
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    examLine(w, "CT", "CT001");
    enter(w, "CT");
    host.expectMsgBox("Patient was already charged with (CT002) CT SCAN WHOLE ABDOMEN at "
                      "12/08/2026 8:00:00 AM")
        .title("WARNING!")
        .icon(MsgIcon::Information);
    enter(w, "CT002");
    EXPECT_EQ(w.grdTable.TextMatrix(2, frmInPatient::colCode), "CT002");
}

TEST_F(frmInPatientTest, TheFilmButtonCountsTheLinesFilmsIntoTheLine)
{
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    examLine(w, "CT", "CT001", [](films::frmFilms& f) {
        EXPECT_EQ(f.grdTable.TextMatrix(1, 1), "14 X 17 CT");
        type(f.txtEntry, "2");
        click(f.cmdSave);
    });
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colFirstFilm), "2");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colFirstFilm + 6), "0");
    EXPECT_EQ(w.grdTable.Row(), 2);
}

TEST_F(frmInPatientTest, TheMarkUpBoxesRepriceEveryLineAndANewLineTakesThemAtOnce)
{
    // The X-ray section charges a STAT mark-up of a quarter of the price.
    department::SelectRevenue("XR");
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    examLine(w, "XR", "XR001");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colAmount), "420.00");
    click(w.chkStat);
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colAmount), "525.00");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colRoutine), "* .25");
    click(w.grdTable); // back to the next line's department
    examLine(w, "XR", "XR002");
    EXPECT_EQ(w.grdTable.TextMatrix(2, frmInPatient::colAmount), "750.00");
    click(w.chkStat);
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colAmount), "420.00");
    EXPECT_EQ(w.grdTable.TextMatrix(2, frmInPatient::colAmount), "600.00");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colRoutine), "Routine");
}

TEST_F(frmInPatientTest, AFailedSaveKeepsTheWindowAndItsEntriesAndWritesNothing)
{
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    examLine(w, "CT", "CT001");
    enter(w, "CS");
    enter(w, "10001");
    // The supply line waits on its price, then on its quantity.
    EXPECT_EQ(w.grdTable.Col(), int(frmInPatient::colPrice));
    enter(w, QString());
    EXPECT_EQ(row(w, 2), QStringList({"CS", "10001", "GAUZE PAD 4X4 STERILE", "8.80", "1", ""}));
    enter(w, "2");
    EXPECT_EQ(w.grdTable.TextMatrix(2, frmInPatient::colAmount), "17.60");
    // The gauze made X-ray current; with CT current again both lines post under it, and the
    // stock card goes away: the supply line cannot be taken out of stock.
    department::SelectRevenue("CT");
    shared::hospitalComponents().StockCardComponent.reset();
    host.expectMsgBox("The stock card is not available: the supplies cannot be taken out of "
                      "stock. Nothing was saved.");
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(row(w, 1),
              QStringList({"CT", "CT001", "CT SCAN BRAIN PLAIN", "4200.00", "1", "4200.00"}));
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip(slipBefore)}), 0);
    EXPECT_EQ(count("BILLING..tbBillDailyBill"), 0);
    EXPECT_EQ(counter(), slipBefore);
    EXPECT_EQ(department::chargeSlipNumbers().CTSlipNum, "");
}

// At the sites that show the technologist's box: Escape in his list closes the list, not the
// window; Enter on a row takes him.
TEST_F(frmInPatientTest, TheTechnologistListTakesEscapeAndEnter)
{
    department::siteRecord().SiteCode = "QW";
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    shared::tests::technologistListTakesItsKeys(w);
}

TEST_F(frmInPatientTest, TheSaveChecksInTheirOrder)
{
    frmInPatient& w = open();
    findPatient(w, "DELA", "2026000101");
    department::radioSetup().SetupImagingReason = true;
    host.expectMsgBox("No chief complaint or purpose of request is indicated. Interpretations "
                      "can be entered only after this information is provided in the request.")
        .title("MESSAGE");
    click(w.cmdSave);
    EXPECT_FALSE(w.grdTable.Enabled());
    department::radioSetup().SetupImagingReason = false;

    w.txtDoctorID.setText("0");
    w.txtDoctor.setText("");
    host.expectMsgBox("Pls verify the doctor name.").title("Message");
    click(w.cmdSave);
    // The keyboard is in the code box, whose Enter looks the doctor up.
    EXPECT_EQ(w.ActiveControl(), &w.txtDoctorID);
    w.txtDoctor.setText("Dr. Outside");
    host.expectMsgBox("There are no entries to be saved.");
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(counter(), slipBefore);
}

// At site ZEL "Save&Print" asks a user with a six-character code for no second log-in and records
// the save as the logged-in user's.
TEST_F(frmInPatientTest, AtSiteZelASixCharacterUserPrintsWithoutTheSecondLogIn)
{
    department::siteRecord().SiteCode = "ZEL";
    department::radioSetup().SetupLoginID = true;
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    examLine(w, "CT", "CT001");
    click(w.cmdPrint);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'CLK001' AND Action = 'SAVE/PRINT IPD REQUEST; "
                    "HOSPNUM:H000101; IDNUM:2026000104'"),
              1);
}

TEST_F(frmInPatientTest, ExitAsksOnceAPatientIsLoaded)
{
    frmInPatient& w = open();
    click(w.cmdClose);
    EXPECT_FALSE(w.isLoaded());
    frmInPatient& again = open();
    findPatient(again, "DELA", "2026000101");
    host.expectMsgBox("Data is not saved. Abandon current entry?", vbNo);
    click(again.cmdClose);
    EXPECT_TRUE(again.isLoaded());
    host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
    click(again.cmdClose);
    EXPECT_FALSE(again.isLoaded());
}

TEST_F(frmInPatientTest, AtSiteQiroADepartmentThatClearedTheAdmissionTakesNoMoreLines)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioDischargeClearance (IdNum, RevenueID, "
                   "ClearDate, ClearedBy) VALUES ('2026000104', 'CT', ?, 'CLK001')",
                   {QDateTime(QDate(2026, 12, 1), QTime(9, 0))});
    department::siteRecord().SiteCode = "QIRO";
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    host.expectMsgBox("CT is already cleared!");
    enter(w, "CT");
    EXPECT_EQ(w.grdTable.Col(), int(frmInPatient::colDepartment));
    EXPECT_TRUE(w.txtEntry.Visible());
    EXPECT_FALSE(w.cmdSave.Enabled());
    EXPECT_FALSE(w.cmdPrint.Enabled());
    // Central supply has not cleared the patient: the line goes on, and saving is offered again.
    enter(w, "CS");
    EXPECT_EQ(w.grdTable.Col(), int(frmInPatient::colCode));
    EXPECT_TRUE(w.cmdSave.Enabled());
    EXPECT_TRUE(w.cmdPrint.Enabled());

    // Elsewhere the clearance is not tested.
    host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
    click(w.cmdClose);
    department::siteRecord().SiteCode = "DEMO";
    frmInPatient& again = open();
    findPatient(again, "BAUTISTA", "2026000104");
    enter(again, "CT");
    EXPECT_EQ(again.grdTable.Col(), int(frmInPatient::colCode));
    EXPECT_TRUE(again.cmdSave.Enabled());
}

// Under unified sections the clerk's CT window takes an X-ray exam too, whose entry makes the
// X-ray department current.
class frmInPatientSectionsTest : public frmInPatientTest {
protected:
    void SetUp() override
    {
        frmInPatientTest::SetUp();
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
        department::radioSetup().SetupUnifiedSections = true;
    }
    QString refOf(const char* code)
    {
        return conn()
            .query("SELECT RefNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE IDNum = '2026000104' "
                   "AND ItemID = ?",
                   {code})
            .text(0);
    }
    static QString current() { return department::departmentContext().CurrentRevenueID; }
};

TEST_F(frmInPatientSectionsTest, EachDepartmentsExamsGoUnderASlipOfItsOwnAndEachSlipPrints)
{
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    examLine(w, "CT", "CT001");
    examLine(w, "XR", "XR001");
    ASSERT_EQ(current(), "XR");
    click(w.cmdPrint);
    ASSERT_FALSE(w.isLoaded());
    const QString ct = refOf("CT001");
    const QString xr = refOf("XR001");
    EXPECT_EQ(ct, slip(slipBefore));
    EXPECT_TRUE(xr.endsWith('X')) << xr.toStdString();
    EXPECT_EQ(count("BILLING..tbBillDailyBill", "RefNum = ? AND RevenueID = 'XR'", {xr}), 1);
    EXPECT_EQ(counter(), slipBefore + 1);
    // The department stays as the clerk had it at the click.
    EXPECT_EQ(current(), "XR");
    ASSERT_EQ(papers->count(), 2);
    for (int n : {1, 2}) {
        const QString paper = papers->text(n);
        const bool ctSlip = paper.contains(ct);
        EXPECT_NE(ctSlip, paper.contains(xr)) << paper.toStdString();
        EXPECT_EQ(ctSlip, paper.contains("CT SCAN BRAIN PLAIN")) << paper.toStdString();
    }
}

TEST_F(frmInPatientSectionsTest, AFailedSaveLeavesTheDepartmentAsTheClerkHadIt)
{
    frmInPatient& w = open();
    findPatient(w, "BAUTISTA", "2026000104");
    examLine(w, "XR", "XR001");
    // The gauze of the central supply, which the X-ray department keeps.
    enter(w, "CS");
    enter(w, "10001");
    enter(w, QString());
    enter(w, "2");
    examLine(w, "CT", "CT001");
    ASSERT_EQ(current(), "CT");
    // The stock card goes away: the gauze cannot leave the stock.
    shared::hospitalComponents().StockCardComponent.reset();
    host.expectMsgBox("The stock card is not available: the supplies cannot be taken out of "
                      "stock. Nothing was saved.");
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(current(), "CT");
    EXPECT_EQ(counter(), slipBefore);
}

// The ward request list hands the demo ward request over: a portable chest PA-lateral for Juan
// Dela Cruz (2026000101), ward request XR000101 of the X-ray section.
class WardRequestHandOverTest : public frmInPatientTest {
protected:
    frmInPatient& handOver()
    {
        department::SelectRevenue("XR");
        shared::mainState().HandoverRevenueID = "XR";
        frmInPatient& w = form<frmInPatient>();
        w.NursingRequest = true;
        w.IdNum = "2026000101";
        w.ItemID = "XR002";
        w.cmdSendPayment.setVisible(true);
        w.RequestingNurse = "NUR001";
        w.txtHospNo.setText("H000001"); // the first write loads the window
        w.txtAdmNo.setText("2026000101");
        w.txtSname.setText("Dela Cruz");
        w.txtFname.setText("Juan");
        w.txtMname.setText("Perez");
        w.txtRoomNo.setText("101");
        w.lblItemID.setCaption("XR002");
        w.ValidateStat();
        w.ComputeTotal();
        w.GetDiagnosis();
        w.NursingRemarks = "Portable";
        w.RoomClassID = "A";
        QString item = "XR002";
        const bool priced = w.ValidateExams(item);
        w.cmdSave.setEnabled(priced);
        w.cmdPrint.setEnabled(priced);
        return w;
    }
};

TEST_F(WardRequestHandOverTest, TheWardRequestIsLoadedPricedAndSentToTheCashier)
{
    frmInPatient& w = handOver();
    EXPECT_EQ(row(w, 1), QStringList({"XR", "XR002", "CHEST PA-LATERAL", "500.00", "1", "750.00"}));
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colWardRequest), "XR000101");
    EXPECT_EQ(w.chkPortable.Value(), vbChecked);
    EXPECT_EQ(w.txtDoctorID.Text(), "D003");
    EXPECT_EQ(w.txtReason.Text(), "Follow-up chest film");
    EXPECT_EQ(w.txtDiagnosis.Text(), "Pneumonia");
    EXPECT_TRUE(w.cmdSave.Enabled());
    security::userRights().RightPrintRequestForm = true;
    const qlonglong assessment =
        conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    host.expectModal<frmInPatient>([this](frmInPatient& shown) {
        host.expectMsgBox("Payment will be made first in the cashier before the patient will "
                          "undergo this exam or procedure. Do you want to proceed?",
                          vbYes)
            .title("Send Payment");
        click(shown.cmdSendPayment);
    });
    w.Show(vbModal);
    EXPECT_FALSE(w.isLoaded());
    const QString number = QString("XR%1").arg(assessment);
    EXPECT_EQ(count("BILLING..tbCashAssessment",
                    "refnum = ? AND ItemID = 'XR002' AND IDNum = '2026000101'", {number}),
              1);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "ItemID = 'XR002' AND RequestNum = ? AND RecordStatus = 'X'", {number}),
              1);
    EXPECT_EQ(counter(), slipBefore); // no charge slip drawn
    ASSERT_EQ(papers->count(), 2);
    // The request form and the slip list what went to the cashier under the assessment number,
    // with the doctor who requested it, as the papers of a plain save do.
    const QString form = papers->text(1);
    EXPECT_TRUE(form.contains("RADIOLOGY REQUEST FORM")) << form.toStdString();
    EXPECT_TRUE(form.contains("CHEST PA-LATERAL"));
    EXPECT_TRUE(form.contains("Requesting doctor: D003")) << form.toStdString();
    const QString slip = papers->text(2);
    EXPECT_TRUE(slip.contains(number)) << slip.toStdString();
    EXPECT_TRUE(slip.contains("Dela Cruz, Juan Perez"));
    EXPECT_TRUE(slip.contains("CHEST PA-LATERAL"));
    EXPECT_TRUE(slip.contains("750.00"));
    EXPECT_TRUE(slip.contains("Requesting doctor: D003")) << slip.toStdString();
    // The next opening is a plain one: no ward request of this patient stays behind.
    frmInPatient& next = open();
    EXPECT_FALSE(next.NursingRequest);
    EXPECT_EQ(next.chkStat.Value(), vbUnchecked);
}

// The admission's stored texts show as they are stored, an apostrophe as the grave accent a text
// typed here gets, so that a save stores them unchanged.
TEST_F(WardRequestHandOverTest, StoredClinicalTextsShowInTheirStoredForm)
{
    frmInPatient& w = handOver();
    conn().execute("UPDATE PATIENT_DATA..tbPatientHistory SET AdmDiagnosis = 'O''Neil`s sign', "
                   "BriefHistory = 'Fell at the patient''s home' WHERE idnum = '2026000101'");
    w.GetDiagnosis();
    EXPECT_EQ(w.txtDiagnosis.Text(), "O`Neil`s sign");
    EXPECT_EQ(w.txtBriefKo.Text(), "Fell at the patient`s home");
}

TEST_F(WardRequestHandOverTest, ADoubleClickRefusesTheWardRequestLine)
{
    frmInPatient& w = handOver();
    w.Show();
    host.expectMsgBox("Do you want to cancel request?", vbNo).title("Warning");
    doubleClick(w.grdTable);
    EXPECT_TRUE(w.isLoaded());
    host.expectMsgBox("Do you want to cancel request?", vbYes).title("Warning");
    doubleClick(w.grdTable);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "RequestNum = 'XR000101' AND RecordStatus = 'R'"),
              1);
}

} // namespace
