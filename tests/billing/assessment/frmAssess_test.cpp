#include "AssessmentDriving.h"

#include <billing/assessment/frmAssess.h>

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <department/frmSearch.h>
#include <department/PatientClass.h>
#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>
#include <shared/ReportLauncher.h>
#include <support/print/PrintQueues.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <QAccessible>

using namespace billing::assessment;
using namespace billing::assessment::tests;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The cash assessment window of the counter clerk in the CT department of the demo hospital,
// for the out-patient Miguel Castro (visit OP000203B, H000005), without films, readers' fees or
// the stock check, with the cashier's counter at 500.
class frmAssessTest : public shared::tests::RequestWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        setUpRequestWindow("CT");
        // Entering a code makes the line's department current again, which reads its set-up.
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET Film = '0', AllowZeroOnHand = '0', "
                       "ImagingReason = '0', LoginID = '0', WalkIn = '1', AutoPrintForms = '0', "
                       "CashRequestForm = '0' WHERE Department = 'CT'");
        department::LoadRadioSetup(conn(), "CT");
        department::RadioSetup& setup = department::radioSetup();
        setup.SetupFilm = false;
        setup.SetupEnableRadioPF = false;
        setup.AppointmentTimerOn = true;
        setup.SetupImagingReason = false;
        setup.SetupLoginID = false;
        setup.SetupWalkIn = true;
        conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 500");
        // The clerk's open log-in row, which the activity log appends to.
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvuroz_UserLogin (EmployeeID, Remarks) "
                       "VALUES ('CLK001', '')");
    }
    QString activityLog()
    {
        return conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                   "WHERE EmployeeID = 'CLK001' AND LogOutDate IS NULL")
            .text(0);
    }

    qlonglong counter()
    {
        return conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    }
    frmAssess& open()
    {
        frmAssess& w = form<frmAssess>();
        w.Show();
        return w;
    }
    QStringList line(frmAssess& w, int row)
    {
        QStringList cells;
        for (int col : {frmAssess::colDepartment, frmAssess::colCode, frmAssess::colExam,
                        frmAssess::colPrice, frmAssess::colQuantity, frmAssess::colAmount})
            cells << w.grdTable.TextMatrix(row, col);
        return cells;
    }
};

TEST_F(frmAssessTest, AFreshWindowOffersOneLineForOutPatients)
{
    frmAssess& w = open();
    EXPECT_TRUE(w.optReg.Value());
    EXPECT_EQ(w.optReg.Caption(), "OUTPATIENT");
    EXPECT_EQ(w.optConfined.Caption(), "INPATIENT");
    EXPECT_EQ(w.optWalkin.Caption(), "WALK-IN");
    EXPECT_EQ(w.grdTable.Rows(), 2);
    EXPECT_EQ(w.grdTable.Cols(), 29);
    EXPECT_EQ(w.grdTable.TextMatrix(0, frmAssess::colExam), "Particular");
    EXPECT_FALSE(w.fraExams.Enabled());
    EXPECT_FALSE(w.patientTypeCmb.Visible());
    EXPECT_EQ(w.txtDoctorID.Text(), "0"); // a doctor from outside until one is found
    // Nothing typed: the window closes without asking.
    click(w.cmdClose);
    EXPECT_FALSE(w.isLoaded());
}

// At the sites that show the technologist's box: Escape in his list closes the list, not the
// window; Enter on a row takes him.
TEST_F(frmAssessTest, TheTechnologistListTakesEscapeAndEnter)
{
    department::siteRecord().SiteCode = "QW";
    frmAssess& w = open();
    shared::tests::technologistListTakesItsKeys(w);
}

TEST_F(frmAssessTest, TheWalkInOptionFollowsTheSiteAndTheSetUp)
{
    const struct {
        const char* siteValue;
        bool setupWalkIn;
        bool shown;
    } cases[] = {
        {"True", true, false}, {"False", true, true}, {"", true, true}, {"False", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.siteValue) + (c.setupWalkIn ? " on" : " off"));
        department::siteRecord().SiteAllowWalkInEntry = c.siteValue;
        department::radioSetup().SetupWalkIn = c.setupWalkIn;
        frmAssess& w = open();
        EXPECT_EQ(w.optWalkin.Visible(), c.shown);
        w.Unload();
    }
}

TEST_F(frmAssessTest, AWalkInTakesTheCashNumbersAndTypedNames)
{
    department::siteRecord().SiteAllowWalkInEntry = "False";
    frmAssess& w = open();
    click(w.optWalkin);
    EXPECT_EQ(w.txtIDNum.Text(), "ASSESS");
    EXPECT_EQ(w.txtHospNum.Text(), "CASH");
    EXPECT_EQ(w.Label6.Caption(), "Walk-in Entry");
    EXPECT_FALSE(w.cmdFind.Visible());
    type(w.txtSname, "dela paz");
    EXPECT_EQ(w.txtSname.Text(), "DELA PAZ");
    EXPECT_EQ(w.txtIDNum.Text(), "ASSESS"); // a walk-in's name keeps the numbers
    pressKey(w.txtSname, vbKeyReturn);
    type(w.txtFname, "ana");
    pressKey(w.txtFname, vbKeyReturn);
    type(w.txtMname, "cruz");
    pressKey(w.txtMname, vbKeyReturn);
    EXPECT_EQ(w.txtMname.Text(), "CRUZ");
    EXPECT_TRUE(w.fraExams.Enabled());
    host.expectMsgBox("Abandon current entry?", vbYes).icon(MsgIcon::Question);
    click(w.cmdClose);
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(frmAssessTest, DecliningToAbandonKeepsTheEntryAndLogsTheExitEachTime)
{
    frmAssess& w = open();
    findCastro(w);
    host.expectMsgBox("Abandon current entry?", vbNo);
    click(w.cmdClose);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.txtSname.Text(), "Castro");
    const QString remarks = activityLog();
    EXPECT_EQ(remarks.count("Exit Assessment Entry; "), 2);
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

TEST_F(frmAssessTest, ExamsTypedByCodeArePricedAndTotalled)
{
    frmAssess& w = open();
    findCastro(w);
    EXPECT_EQ(w.txtFname.Text(), "Miguel");
    EXPECT_TRUE(w.fraExams.Enabled());
    examLine(w, "CT001");
    examLine(w, "CT002");
    EXPECT_EQ(line(w, 1),
              QStringList({"CT", "CT001", "CT SCAN BRAIN PLAIN", "3500.00", "1", "3500.00"}));
    EXPECT_EQ(line(w, 2),
              QStringList({"CT", "CT002", "CT SCAN WHOLE ABDOMEN", "6500.00", "1", "6500.00"}));
    EXPECT_EQ(w.txtGross.Text(), "10000.00");
    // The department's STAT mark-up is a tenth of the price.
    click(w.chkStat);
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmAssess::colAmount), "3850.00");
    EXPECT_EQ(w.txtGross.Text(), "11000.00");

    // The same exam again on another line is refused and its code emptied.
    enter(w, "CT");
    host.expectMsgBox("Exam already selected.").title("Raraderizi Vozevuv Uderav");
    enter(w, "CT001");
    EXPECT_EQ(w.grdTable.TextMatrix(3, frmAssess::colCode), "");
    EXPECT_EQ(w.txtGross.Text(), "11000.00");
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

// With films counted in the grid, the exam line's film button stands over a column without a
// heading: a reader hears it as the film button, not as the frame of the items.
TEST_F(frmAssessTest, TheFilmButtonIsReadAsTheFilmButton)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET Film = '1', FilmStockCard = '0' "
                   "WHERE Department = 'CT'");
    department::radioSetup().SetupFilm = true;
    department::radioSetup().SetupFilmStockCard = false;
    frmAssess& w = open();
    findCastro(w);
    enter(w, "CT");
    enter(w, "CT001");
    w.grdTable.setCol(frmAssess::colFilm); // the person moves to the line's film cell
    ASSERT_TRUE(w.cmdFilm.Visible());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.cmdFilm.widget());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), "Film");
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

TEST_F(frmAssessTest, OnlyANewDepartmentEmptiesALine)
{
    frmAssess& w = open();
    findCastro(w);
    examLine(w, "CT001");
    w.grdTable_LeaveCell();
    w.grdTable.setRow(1);
    w.grdTable.setCol(frmAssess::colDepartment);
    w.grdTable_EnterCell();
    ASSERT_TRUE(w.txtEntry.Visible());
    for (int key : {vbKeyLeft, vbKeyRight, vbKeyShift, vbKeyHome})
        pressKey(w.txtEntry, key);
    EXPECT_EQ(line(w, 1),
              QStringList({"CT", "CT001", "CT SCAN BRAIN PLAIN", "3500.00", "1", "3500.00"}));
    w.txtEntry.setText("X");
    EXPECT_EQ(line(w, 1), QStringList({"X", "", "", "", "", ""}));
    EXPECT_EQ(w.txtGross.Text(), "0.00");
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

TEST_F(frmAssessTest, ASaveWithoutItemsIsRefusedBeforeANumberIsDrawn)
{
    frmAssess& w = open();
    findCastro(w);
    host.expectMsgBox("There are no entries to be saved.").icon(MsgIcon::Exclamation);
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(counter(), 500);
    EXPECT_FALSE(w.EntrySaved);

    w.txtDoctorID.setText("D999");
    host.expectMsgBox("Please enter patient's requesting doctor")
        .title("Raraderizi Vozevuv Uderav");
    click(w.cmdPrint);
    EXPECT_EQ(counter(), 500);

    // Without a doctor's name the keyboard goes to the code box, whose Enter looks him up.
    w.txtDoctorID.setText("0");
    w.txtDoctor.setText("");
    host.expectMsgBox("Pls verify the doctor name.").title("Message");
    click(w.cmdPrint);
    EXPECT_EQ(w.ActiveControl(), &w.txtDoctorID);
    EXPECT_EQ(counter(), 500);
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

TEST_F(frmAssessTest, SaveWritesTheLinesUnderOneNumberAndCloses)
{
    frmAssess& w = open();
    findCastro(w);
    examLine(w, "CT001");
    examLine(w, "CT002");
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(w.EntrySaved);
    EXPECT_EQ(counter(), 501);
    EXPECT_EQ(count("BILLING..tbCashAssessment",
                    "refnum = 'CT500' AND IDNum = 'OP000203B' AND UserID = 'CLK001'"),
              2);
}

// The second line's code is typed again and the exam list opens; while it is open the window
// is closed under it (a log-off, or a press over the accessibility bus, can do so). When the list
// is closed, the entry of that line stops: it neither loads the window afresh with an empty grid
// nor moves its cursor to a line that grid no longer has.
TEST_F(frmAssessTest, ALineLookedUpWhileTheWindowClosesLeavesTheClosedWindowAlone)
{
    const struct {
        const char* closing;
        std::function<void(frmAssess&)> close;
        int linesSaved;
    } cases[] = {
        {"saved", [](frmAssess& w) { clickByCode(w.cmdSave); }, 2},
        {"abandoned",
         [this](frmAssess& w) {
             host.expectMsgBox("Abandon current entry?", vbYes);
             clickByCode(w.cmdClose);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closing);
        const qlonglong number = counter();
        const int lines = count("BILLING..tbCashAssessment");
        frmAssess& w = open();
        findCastro(w);
        examLine(w, "CT001");
        examLine(w, "CT002");
        pressKey(w.txtEntry, vbKeyUp);
        enter(w, QString());
        ASSERT_EQ(w.grdTable.Row(), 2);
        ASSERT_EQ(w.grdTable.Col(), int(frmAssess::colCode));
        host.expectModal<department::frmSearch>([&](department::frmSearch& list) {
            EXPECT_EQ(list.lblSTitle.Caption(), "CT Exams");
            c.close(w);
            ASSERT_FALSE(w.isLoaded());
            click(list.cmdCancel);
        });
        enter(w, "CT");
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(counter(), number + (c.linesSaved > 0 ? 1 : 0));
        EXPECT_EQ(count("BILLING..tbCashAssessment"), lines + c.linesSaved);
        host.verify();
    }
}

TEST_F(frmAssessTest, SaveAndPrintSendsTheChargeSlipToThePrinter)
{
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    shared::tests::PrintedPapers papers(
        RIS_SOURCE_DIR, {"ChargeSlip_NewFormat.rpt", "RadioConsultationChargedCash.rpt"});
    shared::reportHooks().printer = nullptr; // the workstation's default queue
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET AutoPrintForms = '1' "
                   "WHERE Department = 'CT'");
    department::radioSetup().SetupAutoPrintForms = true;
    const int before = platform::print::tests::jobsSent();
    frmAssess& w = open();
    findCastro(w);
    examLine(w, "CT001");
    examLine(w, "CT002");
    click(w.cmdPrint);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(platform::print::tests::jobsSent(), before + 1);
    const QString text = platform::print::tests::lastJobText();
    for (const char* expected : {"CHARGE SLIP", "CT500", "Castro", "CT SCAN BRAIN PLAIN",
                                 "CT SCAN WHOLE ABDOMEN", "10,000.00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST_F(frmAssessTest, TheChargeSlipNamesTheRequestingDoctor)
{
    shared::tests::PrintedPapers papers(RIS_SOURCE_DIR, {"ChargeSlip_NewFormat.rpt"});
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET AutoPrintForms = '1' "
                   "WHERE Department = 'CT'");
    department::radioSetup().SetupAutoPrintForms = true;
    frmAssess& w = open();
    findCastro(w);
    examLine(w, "CT001");
    click(w.cmdPrint);
    ASSERT_FALSE(w.isLoaded());
    ASSERT_EQ(papers.count(), 1);
    const QString text = papers.text(1);
    EXPECT_TRUE(text.contains("Requesting doctor: D003")) << text.toStdString();
}

// Under unified sections an X-ray line entered makes the X-ray department current; a save that
// fails leaves the department as the clerk had it at the click.
TEST_F(frmAssessTest, AFailedSaveLeavesTheDepartmentAsTheClerkHadIt)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1', Film = '0'");
    department::radioSetup().SetupUnifiedSections = true;
    frmAssess& w = open();
    findCastro(w);
    enter(w, "XR");
    enter(w, "XR001");
    for (int i = 0; i < 5 && w.grdTable.Row() == 1; ++i)
        enter(w, QString());
    ASSERT_EQ(w.grdTable.Row(), 2);
    examLine(w, "CT001");
    ASSERT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    // The cashier takes no line.
    conn().registerProcedure("DEDUVUROZ", "spRadio_AssessmentEntry", 30,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(platform::errnum::DbStatement,
                                                       "cashier's table full");
                             });
    host.expectMsgBox("cashier's table full. Nothing was saved.");

    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    EXPECT_EQ(counter(), 500);
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

TEST_F(frmAssessTest, ARefusedQuotationRevokesNothing)
{
    department::siteRecord().SiteCode = "QIRO";
    frmAssess& w = open();
    ASSERT_TRUE(w.cmdRequestQuotation.Visible());
    findCastro(w);
    host.expectMsgBox("There are no entries to be saved.");
    click(w.cmdRequestQuotation);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(counter(), 500);
    const QString remarks = activityLog();
    EXPECT_FALSE(remarks.contains("Request Quote; "));
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

TEST_F(frmAssessTest, AnEmergencyCheckThatFailsIsToldAndPricesNothing)
{
    frmAssess& w = open();
    findCastro(w);
    // The emergency check reads the out-patient visits, which can no longer be read.
    conn().execute("DROP TABLE PATIENT_DATA..tbOutPatient");
    QString failure;
    try {
        department::IsERPatient(conn(), "OP000203B");
    } catch (const platform::Error& e) {
        failure = e.Description();
    }
    ASSERT_FALSE(failure.isEmpty());
    enter(w, "CT");
    host.expectMsgBox(failure).icon(MsgIcon::Critical);
    enter(w, "CT001");
    EXPECT_EQ(w.grdTable.Row(), 1);
    EXPECT_EQ(w.grdTable.Col(), int(frmAssess::colCode));
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmAssess::colPrice), "");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmAssess::colRegular), "");
    EXPECT_EQ(w.txtGross.Text(), "0.00");
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

TEST_F(frmAssessTest, TheMarkUpBoxesFollowTheSettingsOfEachOpening)
{
    frmAssess& w = open();
    EXPECT_TRUE(w.chkStat.Enabled());
    EXPECT_FALSE(w.chkERPatient.Enabled()); // the CT section has no ER mark-up
    w.Unload();
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET ERPatientMarkUp = 0.1, "
                   "ERPatientOperator = '*' WHERE Department = 'CT'");
    frmAssess& again = open();
    EXPECT_TRUE(again.chkERPatient.Enabled());
    again.Unload();
}

TEST_F(frmAssessTest, TheEmailDetailsKeepOnlyValidAddresses)
{
    department::featureSwitches().FeatureEmail = true;
    frmAssess& w = open();
    ASSERT_TRUE(w.cmdEmailDetails.Visible());
    EXPECT_FALSE(w.fraEmail.Visible());
    click(w.cmdEmailDetails);
    EXPECT_TRUE(w.fraEmail.Visible());
    w.txtEmailAdd(0).setText("miguel@example.com");
    w.txtEmailAdd(1).setText("miguel castro@example.com");
    w.txtEmailAdd(2).setText("castro@@example.com");
    host.expectMsgBox("Invalid Email Address");
    host.expectMsgBox("Invalid Email Address");
    click(w.cmdOkEmailAdds);
    EXPECT_FALSE(w.fraEmail.Visible());
    EXPECT_EQ(w.txtEmailAdd(0).Text(), "miguel@example.com");
    EXPECT_EQ(w.txtEmailAdd(1).Text(), "");
    EXPECT_EQ(w.txtEmailAdd(2).Text(), "");

    click(w.cmdEmailDetails);
    w.txtEmailAdd(1).setText("other@example.com");
    click(w.cmdCancelOK);
    EXPECT_FALSE(w.fraEmail.Visible());
    EXPECT_EQ(w.txtEmailAdd(0).Text(), "miguel@example.com");
    EXPECT_EQ(w.txtEmailAdd(1).Text(), "");
    w.Unload();
}

// Kevin Lim (OP000201B, H000003) has an e-mail address and a film file number of the CT
// section; Miguel Castro has neither. Whatever way the next patient comes, nothing of Lim's stays
// to be saved under him.
TEST_F(frmAssessTest, ANewPatientStartsWithNothingOfTheLastOne)
{
    department::featureSwitches().FeatureEmail = true;
    department::featureSwitches().FeatureFileNumber = true;
    department::siteRecord().SiteAllowWalkInEntry = "False";
    conn().execute("INSERT INTO DEDUVUROZ..tbRISPatientEmailAddresses (HospNum, EmailAddress, "
                   "SortOrder) VALUES ('H000003', 'kevin.lim@example.com', 0)");
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (RevenueID, FileNum, HospNum, "
                   "LastName, FirstName, MiddleName, ControlNum) VALUES ('CT', 'CT-7', "
                   "'H000003', 'Lim', 'Kevin', 'Sy', 7)");
    const struct {
        const char* way;
        std::function<void(frmAssess&)> next;
    } ways[] = {
        {"a look-up of another patient",
         [&](frmAssess& w) {
             w.txtSname.setText(QString());
             findCastro(w);
         }},
        {"choosing in-patients", [](frmAssess& w) { click(w.optConfined); }},
        {"choosing walk-in", [](frmAssess& w) { click(w.optWalkin); }},
    };
    for (const auto& c : ways) {
        SCOPED_TRACE(c.way);
        frmAssess& w = open();
        type(w.txtSname, "OP000201B");
        pressKey(w.txtSname, vbKeyReturn);
        ASSERT_EQ(w.txtHospNum.Text(), "H000003");
        ASSERT_EQ(w.txtEmailAdd(0).Text(), "kevin.lim@example.com");
        ASSERT_EQ(w.txtFileNumber.Text(), "CT-7");
        click(w.cmdEmailDetails);
        w.txtEmailAdd(1).setText("kevin.sy@example.com");
        w.txtCPNum.setText("09171234567");

        c.next(w);
        EXPECT_NE(w.txtHospNum.Text(), "H000003");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.txtEmailAdd(i).Text(), "") << i;
        EXPECT_EQ(w.txtCPNum.Text(), "");
        EXPECT_FALSE(w.fraEmail.Visible());
        EXPECT_NE(w.txtFileNumber.Text(), "CT-7");
        if (!w.txtSname.Text().isEmpty())
            host.expectMsgBox("Abandon current entry?", vbYes);
        w.Unload();
        host.verify();
    }
}

TEST_F(frmAssessTest, NewProposesTheCashFileNumberOrAsksAgain)
{
    department::featureSwitches().FeatureFileNumber = true;
    department::radioSetup().SetupCashFileNum = "C";
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET FileNumber = '99', FileNoPrefix = '' "
                   "WHERE Department = 'CT'");
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioFileNumbers WHERE HospNum = 'H000005'");
    frmAssess& w = open();
    // Castro has no file number of the section: the look-up proposes one.
    findCastro(w);
    EXPECT_EQ(w.txtFileNumber.Text(), "C100");
    EXPECT_TRUE(w.CmdNewFileNo.Enabled());
    EXPECT_TRUE(w.cmdSaveFileNum.Enabled());

    // A section without a counter proposes nothing: the clerk is asked for as long as he wants.
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'");
    const char* question = "Do you want to generate a new File Number?";
    host.expectMsgBox(question, vbYes)
        .title("Confirmation")
        .icon(MsgIcon::Question)
        .defaultButton(2);
    host.expectMsgBox(question, vbNo);
    host.expectMsgBox("User cancelled the transaction!").icon(MsgIcon::None);
    click(w.CmdNewFileNo);
    EXPECT_EQ(w.txtFileNumber.Text(), "");
    EXPECT_TRUE(w.CmdNewFileNo.Enabled());
    EXPECT_TRUE(w.cmdSaveFileNum.Enabled());
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

TEST_F(frmAssessTest, AnEmailChargeWithoutAnAddressOpensTheDetailsAndUsesNoNumber)
{
    department::featureSwitches().FeatureEmail = true;
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET isEmailCharge = '1' "
                   "WHERE RevenueID = 'CT' AND ItemID = 'CT001'");
    frmAssess& w = open();
    findCastro(w);
    examLine(w, "CT001");
    host.expectMsgBox("Atleast 1 email address is required.").icon(MsgIcon::Information);
    click(w.cmdSave);
    EXPECT_TRUE(w.fraEmail.Visible());
    EXPECT_EQ(counter(), 500);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum LIKE 'CT%'"), 0);

    w.txtEmailAdd(0).setText("miguel@example.com");
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = 'CT500' AND EmailCharge = '1'"), 1);
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses",
                    "HospNum = 'H000005' AND EmailAddress = 'miguel@example.com'"),
              1);
}

TEST_F(frmAssessTest, AMissingReasonIsToldOnLeavingTheBoxesOnce)
{
    department::radioSetup().SetupImagingReason = true;
    const QString text = "No chief complaint or purpose of request is indicated. Interpretations "
                         "can be entered only after this information is provided in the request.";
    frmAssess& w = open();
    focus(w.txtReason);
    host.expectMsgBox(text).title("MESSAGE").icon(MsgIcon::Information);
    focus(w.txtSurgical);
    EXPECT_EQ(w.ActiveControl(), &w.txtReason);

    // A walk-in is asked only when the brief history is left; a blank is a reason.
    department::siteRecord().SiteAllowWalkInEntry = "False";
    w.Unload();
    frmAssess& walkIn = open();
    click(walkIn.optWalkin);
    focus(walkIn.txtReason);
    focus(walkIn.txtSurgical);
    host.expectMsgBox(text);
    focus(walkIn.txtRemarks);
    EXPECT_EQ(walkIn.ActiveControl(), &walkIn.txtReason);
    walkIn.txtReason.setText(" ");
    focus(walkIn.txtSurgical);
    focus(walkIn.txtRemarks);
    EXPECT_EQ(walkIn.ActiveControl(), &walkIn.txtRemarks);
    walkIn.Unload();
}

TEST_F(frmAssessTest, TypedApostrophesBecomeGraveAccents)
{
    frmAssess& w = open();
    type(w.txtSname, "o'brien");
    EXPECT_EQ(w.txtSname.Text(), "O`BRIEN");
    type(w.txtRemarks, "patient's film");
    EXPECT_EQ(w.txtRemarks.Text(), "patient`s film");
    host.expectMsgBox("Abandon current entry?", vbYes);
    w.Unload();
}

} // namespace
