#include <requests/outpatient/CashRequestHandOver.h>
#include <requests/outpatient/OutPatientOpening.h>
#include <requests/outpatient/frmOutPatient.h>

#include "OutPatientWindowFixture.h"

#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <department/frmSearch.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientListOPD.h>
#include <platform/ui/Beep.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/HospitalComponents.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/AssistiveTool.h>
#include <support/ui/Drive.h>

#include <QLineEdit>

using namespace requests::outpatient;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

using requests::outpatient::tests::frmOutPatientTest;

TEST_F(frmOutPatientTest, TwoXrayExamsAndASupplyAreEnteredByCodeAndPriced)
{
    frmOutPatient& w = open();
    EXPECT_EQ(w.lblRequestCaption.Caption(), "Out-Patient Request Entry");
    twoExamsAndAGauze(w);
    EXPECT_EQ(row(w, 1), QStringList({"XR", "XR001", "CHEST PA", "350.00", "1", "350.00"}));
    EXPECT_EQ(row(w, 2), QStringList({"XR", "XR002", "CHEST PA-LATERAL", "500.00", "1", "500.00"}));
    EXPECT_EQ(row(w, 3),
              QStringList({"CS", "10001", "GAUZE PAD 4X4 STERILE", "8.00", "1", "8.00"}));
    EXPECT_EQ(w.grdTable.TextMatrix(3, frmOutPatient::colLocation), "117");
    // The supply line waits on its price; a quantity of 3 makes its amount.
    EXPECT_EQ(w.grdTable.Col(), int(frmOutPatient::colPrice));
    enter(w, QString());
    enter(w, "3");
    EXPECT_EQ(w.grdTable.TextMatrix(3, frmOutPatient::colAmount), "24.00");
}

// The visit's stored texts show as they are stored, an apostrophe as the grave accent a text typed
// here gets, so that a save stores them unchanged.
TEST_F(frmOutPatientTest, StoredClinicalTextsShowInTheirStoredForm)
{
    conn().execute("INSERT INTO PATIENT_DATA..tboutpatienthistory (idnum, ChiefComplaints) "
                   "VALUES ('OP000203B', 'Fell at O''Neil`s farm')");
    frmOutPatient& w = open();
    w.GetDiagnosis();
    EXPECT_EQ(w.txtDiagnosis.Text(), "Fell at O`Neil`s farm");
}

// The diagnosis (read, never saved) and the remarks (entered at one site only) look read-only.
TEST_F(frmOutPatientTest, TheBoxesNobodyTypesInLookReadOnly)
{
    frmOutPatient& w = open();
    EXPECT_TRUE(w.txtDiagnosis.Locked());
    EXPECT_EQ(w.txtDiagnosis.BackColor(), vbButtonFace);
    EXPECT_FALSE(w.txtPReason.Enabled());
    EXPECT_EQ(w.txtPReason.BackColor(), vbButtonFace);
    EXPECT_EQ(w.txtReason.BackColor(), vbWindowBackground);
}

// At the sites that show the technologist's box: Escape in his list closes the list, not the
// window; Enter on a row takes him.
TEST_F(frmOutPatientTest, TheTechnologistListTakesEscapeAndEnter)
{
    department::siteRecord().SiteCode = "QW";
    frmOutPatient& w = open();
    shared::tests::technologistListTakesItsKeys(w);
}

TEST_F(frmOutPatientTest, KeysAreFilteredByColumn)
{
    frmOutPatient& w = open();
    w.txtEntry.setText(QString());
    type(w.txtEntry, "xr");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colDepartment), "XR");
    pressKey(w.txtEntry, vbKeyReturn);
    enter(w, "xr001");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colCode), "XR001");
    enter(w, QString());
    ASSERT_EQ(w.grdTable.Col(), int(frmOutPatient::colQuantity));
    // Quantities are whole numbers: every other key is refused with a beep.
    int beeps = 0;
    const auto sound = setBeepSound([&beeps] { ++beeps; });
    w.txtEntry.setText(QString());
    type(w.txtEntry, "2a-.5");
    setBeepSound(sound);
    EXPECT_EQ(w.txtEntry.Text(), "25");
    EXPECT_EQ(beeps, 3);
}

// A cell's editor opens with the cell's text selected, so that what is typed replaces it; a price
// or quantity the line cannot hold is refused with a message and the cell emptied.
TEST_F(frmOutPatientTest, WhatIsTypedInACellReplacesItsTextOrIsRefused)
{
    frmOutPatient& w = open();
    enter(w, "XR");
    enter(w, "XR001");
    ASSERT_EQ(w.grdTable.Col(), int(frmOutPatient::colPrice));
    EXPECT_EQ(w.txtEntry.Text(), "350.00");
    type(w.txtEntry, "99999999999999999");
    host.expectMsgBox("The price must be an amount of at most 9,999,999,999.99.")
        .title("Examinations");
    pressKey(w.txtEntry, vbKeyReturn);
    EXPECT_EQ(w.grdTable.Col(), int(frmOutPatient::colPrice));
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colPrice), "");
    type(w.txtEntry, "350");
    pressKey(w.txtEntry, vbKeyReturn);
    ASSERT_EQ(w.grdTable.Col(), int(frmOutPatient::colQuantity));
    EXPECT_EQ(w.txtEntry.Text(), "1");
    type(w.txtEntry, "3");
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colQuantity), "3");
    w.txtEntry.setText("1.5"); // pasted: no key of it was filtered
    host.expectMsgBox("The quantity must be a whole number of at most nine digits.")
        .title("Examinations");
    pressKey(w.txtEntry, vbKeyReturn);
    EXPECT_EQ(w.grdTable.Col(), int(frmOutPatient::colQuantity));
    w.txtEntry.setText("999999999");
    host.expectMsgBox("The amount (price times quantity) cannot exceed 9,999,999,999.99.")
        .title("Examinations");
    pressKey(w.txtEntry, vbKeyReturn);
    type(w.txtEntry, "3");
    pressKey(w.txtEntry, vbKeyReturn);
    EXPECT_EQ(row(w, 1), QStringList({"XR", "XR001", "CHEST PA", "350", "3", "1050.00"}));
}

TEST_F(frmOutPatientTest, ACodeOnAnotherLineIsRefusedAndItsLineEmptied)
{
    frmOutPatient& w = open();
    examLine(w, "XR001");
    enter(w, "CS");
    const QString location = w.grdTable.TextMatrix(2, frmOutPatient::colLocation);
    const QString inventory = w.grdTable.TextMatrix(2, frmOutPatient::colInventoryCode);
    EXPECT_FALSE(location.isEmpty());
    w.grdTable.setTextMatrix(2, frmOutPatient::colDepartment, "XR");
    host.expectMsgBox("Exam already selected.").title("Deduvuroz");
    enter(w, "XR001");
    EXPECT_EQ(row(w, 2), QStringList({"XR", "", "", "", "", ""}));
    // The refused line keeps its department's stock location and inventory code.
    EXPECT_EQ(w.grdTable.TextMatrix(2, frmOutPatient::colLocation), location);
    EXPECT_EQ(w.grdTable.TextMatrix(2, frmOutPatient::colInventoryCode), inventory);
    // The first line; its reader's and professional fees name no doctor, so nothing charges them.
    EXPECT_EQ(w.txtTotal.Text(), "350.00");
}

// Only a charge that stands warns that the exam was charged before: a cancelled line is none.
TEST_F(frmOutPatientTest, OnlyAChargeStandingWarnsThatTheExamWasChargedBefore)
{
    const char* insert = "INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                         "ItemID, RefNum, IdNum, HospNum, Quantity, Amount, TransDate, swfin) "
                         "VALUES (?, 'XR', ?, ?, 'OP000203B', 'H000005', 1, ?, ?, ?)";
    conn().execute(insert, {"0000931", "XR001", "C931X", 350,
                            QDateTime(QDate(2026, 12, 5), QTime(14, 15)), "C"});
    conn().execute(insert, {"0000932", "XR002", "C932X", 500,
                            QDateTime(QDate(2026, 12, 8), QTime(8, 0)), "X"});
    frmOutPatient& w = open();
    examLine(w, "XR001");
    enter(w, "XR");
    host.expectMsgBox("Patient was already charged with (XR002) CHEST PA-LATERAL at 12/08/2026 "
                      "8:00:00 AM")
        .title("WARNING!")
        .icon(MsgIcon::Information);
    enter(w, "XR002");
    EXPECT_EQ(w.grdTable.TextMatrix(2, frmOutPatient::colCode), "XR002");
}

// An exam without a price is refused and its line keeps nothing a save could post.
TEST_F(frmOutPatientTest, AZeroPricedExamIsRefusedAndItsLineEmptied)
{
    QString rates;
    for (char letter = 'A'; letter <= 'O'; ++letter)
        rates += QString(rates.isEmpty() ? "" : ", ") + "Rate" + letter + " = 0";
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET " + rates +
                   ", isFreeItem = '0' WHERE ItemID = 'XR001'");
    frmOutPatient& w = open();
    enter(w, "XR");
    host.expectMsgBox("Cannot process Zero Amount. Contact IT department for details.");
    enter(w, "XR001");
    EXPECT_EQ(row(w, 1), QStringList({"XR", "", "", "", "", ""}));
    EXPECT_EQ(w.txtTotal.Text(), "0.00");
}

TEST_F(frmOutPatientTest, UnknownDepartmentAndSupplyCodesLeaveTheCursorInTheirCell)
{
    frmOutPatient& w = open();
    host.expectMsgBox("Item does not exists.");
    enter(w, "ZZ");
    EXPECT_EQ(w.grdTable.Col(), int(frmOutPatient::colDepartment));
    enter(w, "CS");
    host.expectMsgBox("Supply not found on file.");
    enter(w, "99999");
    EXPECT_EQ(w.grdTable.Col(), int(frmOutPatient::colCode));
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colExam), "CENTRAL SUPPLY");
}

// A code typed on the second line opens a pick list; while it is open the window is closed
// under it (a log-off, or a press over the accessibility bus, can do so). When the list is
// closed with a choice, the line's entry stops: it neither loads the window afresh nor writes
// into a line that the new window does not have.
TEST_F(frmOutPatientTest, ALineLookedUpWhileTheWindowClosesLeavesTheClosedWindowAlone)
{
    const struct {
        const char* line;
        const char* department;
        const char* typed;
    } lines[] = {{"an exam", "XR", "XR"}, {"a supply", "CS", "GAUZE"}};
    for (const auto& c : lines) {
        SCOPED_TRACE(c.line);
        frmOutPatient& w = open();
        examLine(w, "XR001");
        enter(w, c.department);
        ASSERT_EQ(w.grdTable.Col(), int(frmOutPatient::colCode));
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

TEST_F(frmOutPatientTest, TheSaveChecksInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void(frmOutPatient&)> prepare;
        const char* text;
        const char* title;
        // Where the keyboard is left to mend it: the box whose Enter looks the doctor up.
        TextBox frmOutPatient::*mendIn = nullptr;
    };
    const Case cases[] = {
        {"the reason, asked for by the set-up",
         [](frmOutPatient&) { department::radioSetup().SetupImagingReason = true; },
         "No chief complaint or purpose of request is indicated. Interpretations can be entered "
         "only after this information is provided in the request.",
         "Deduvuroz"},
        {"a doctor code nobody has",
         [](frmOutPatient& w) {
             w.txtReason.setText("Cough");
             w.txtDoctorID.setText("D999");
         },
         "Pls verify the doctor code.", "Deduvuroz", &frmOutPatient::txtDoctorID},
        {"the outside doctor's code without a name",
         [](frmOutPatient& w) { w.txtDoctorID.setText("0"); }, "Pls verify the doctor name.",
         "Message", &frmOutPatient::txtDoctorID},
        {"no coded line", [this](frmOutPatient& w) { setDoctor(w); },
         "There are no entries to be saved.", "Deduvuroz"},
    };
    frmOutPatient& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(w);
        host.expectMsgBox(c.text).title(c.title);
        click(w.cmdSave);
        EXPECT_TRUE(w.isLoaded());
        if (c.mendIn) {
            EXPECT_EQ(w.ActiveControl(), &(w.*c.mendIn));
        }
    }
    EXPECT_EQ(counter(), slipBefore);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip(slipBefore)}), 0);
}

TEST_F(frmOutPatientTest, SaveAndPrintPostsTheRequestUnderOneSlipAndCloses)
{
    frmOutPatient& w = open();
    setDoctor(w);
    twoExamsAndAGauze(w);
    host.expectMsgBox("ChargeSlip_NewFormat.rpt not exists. Please contact IT Department.")
        .title("Raraderizi Vozevuv Uderav");
    click(w.cmdPrint);
    EXPECT_FALSE(w.isLoaded());
    const QString number = slip(slipBefore);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests",
                    "RefNum = ? AND RevenueID = 'XR' AND Status = 'X'", {number}),
              2);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests",
                    "RefNum = ? AND RevenueID = 'CS' AND ItemID = '10001'", {number}),
              1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'CLK001' AND Action = 'SAVE/PRINT OPD REQUEST; "
                    "HOSPNUM:H000005; IDNUM:OP000203B'"),
              1);
    EXPECT_EQ(department::chargeSlipNumbers().XraySlipNum, number);
    EXPECT_EQ(counter(), slipBefore + 1);
}

// The Total is what the slip charges, and the brief history typed goes with the request lines.
TEST_F(frmOutPatientTest, TheTotalIsWhatTheSlipChargesAndTheBriefHistoryIsKept)
{
    frmOutPatient& w = open();
    setDoctor(w);
    type(w.txtBriefHistory, "Fell at the patient's home");
    examLine(w, "XR001");
    EXPECT_EQ(w.txtTotal.Text(), "350.00");
    click(w.cmdSave);
    ASSERT_FALSE(w.isLoaded());
    const QString number = slip(slipBefore);
    EXPECT_DOUBLE_EQ(conn()
                         .query("SELECT SUM(Amount) FROM BILLING..tbBillOPDailyOut "
                                "WHERE RefNum = ?",
                                {number})
                         .number(0),
                     350);
    EXPECT_EQ(conn()
                  .query("SELECT SurgicalReason FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RefNum = ? AND ItemID = 'XR001'",
                         {number})
                  .text(0),
              "Fell at the patient`s home");
}

// The window closes with its save: a screen reader is told the charge slip the save drew, as
// the slip prints it, in the window the person is back in.
TEST_F(frmOutPatientTest, AScreenReaderIsToldTheSavedRequestsChargeSlip)
{
    QWidget backIn; // the window the person returns to, which takes the focus back
    QLineEdit box(&backIn);
    backIn.show();
    frmOutPatient& w = open();
    setDoctor(w);
    examLine(w, "XR001");
    EXPECT_EQ(notificationsShown(&backIn), QStringList());
    click(w.cmdSave);
    ASSERT_FALSE(w.isLoaded());
    focusBackIn(box);
    EXPECT_EQ(notificationsShown(&backIn),
              QStringList{QStringLiteral("Request saved. Charge slip %1.").arg(slip(slipBefore))});
}

// A person Tabs from the patient's boxes to "Save", every stop a box or button they see and use,
// and pastes the reason from another program: it is stored on one line.
TEST_F(frmOutPatientTest, TabWalksShownControlsToSaveAndAPastedReasonIsStoredOnOneLine)
{
    frmOutPatient& w = open();
    setDoctor(w);
    ASSERT_TRUE(focus(w.txtSname));
    QList<Control*> walked;
    for (int step = 0; step < 80 && w.ActiveControl() != &w.cmdSave; ++step) {
        Control* before = w.ActiveControl();
        pressKey(w, vbKeyTab);
        Control* now = w.ActiveControl();
        ASSERT_NE(now, nullptr);
        ASSERT_NE(now, before) << "Tab stays after step " << step;
        walked << now;
        EXPECT_TRUE(now->isReachable()) << "step " << step;
        EXPECT_TRUE(now->widget()->isVisible()) << "step " << step;
    }
    EXPECT_EQ(w.ActiveControl(), &w.cmdSave);
    EXPECT_TRUE(walked.contains(&w.txtDoctorID));
    EXPECT_TRUE(walked.contains(&w.txtReason));
    EXPECT_FALSE(walked.contains(&w.txtCSlip)) << "a box of no size shows no focus";

    w.txtReason.setText("");
    paste(w.txtReason, "Cough\tfever");
    EXPECT_EQ(w.txtReason.Text(), "Cough fever");
    examLine(w, "XR001");
    click(w.cmdSave);
    ASSERT_FALSE(w.isLoaded());
    EXPECT_EQ(conn()
                  .query("SELECT ImagingReason FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RefNum = ? AND ItemID = 'XR001'",
                         {slip(slipBefore)})
                  .text(0),
              "Cough fever");
}

TEST_F(frmOutPatientTest, AFailedSaveKeepsTheWindowAndItsEntriesAndWritesNothing)
{
    frmOutPatient& w = open();
    setDoctor(w);
    twoExamsAndAGauze(w);
    // The stock card goes away: the supply line cannot be taken out of stock.
    shared::hospitalComponents().StockCardComponent.reset();
    host.expectMsgBox("The stock card is not available: the supplies cannot be taken out of "
                      "stock. Nothing was saved.");

    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(row(w, 3),
              QStringList({"CS", "10001", "GAUZE PAD 4X4 STERILE", "8.00", "1", "8.00"}));
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip(slipBefore)}), 0);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'SAVE OPD REQUEST%'"), 0);
    EXPECT_EQ(counter(), slipBefore);
    EXPECT_EQ(department::chargeSlipNumbers().XraySlipNum, "");
}

TEST_F(frmOutPatientTest, TheSaveIsActedByItsOwnConfirmationOnly)
{
    // An earlier action's confirmation does not act for a save that asks for none.
    security::actingUser().VerifiedEmployeeCode = hospital::demo::RadiologistCode;
    frmOutPatient& w = open();
    setDoctor(w);
    examLine(w, "XR001");
    click(w.cmdSave);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ? AND EnteredBy = 'CLK001'",
                    {slip(slipBefore)}),
              1);

    // The department's set-up asks for the second log-in (entering a code reloads the set-up).
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET LoginID = '1' WHERE Department = 'XR'");
    department::radioSetup().SetupLoginID = true;
    frmOutPatient& again = open();
    setDoctor(again);
    examLine(again, "XR002");
    host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& l) {
        type(l.txtEmployeeCode, "TEC001");
        pressKey(l, vbKeyTab);
        type(l.txtPassword, "tech");
        pressKey(l, vbKeyReturn);
    });
    click(again.cmdSave);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ? AND EnteredBy = 'TEC001'",
                    {slip(slipBefore + 1)}),
              1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = 'TEC001'"), 1);
}

TEST_F(frmOutPatientTest, TheMainWindowCommandOpensThePickedOutPatientOrRefusesAClosedBill)
{
    const auto pick = [this](const char* idNum) {
        host.expectModal<patients::frmPatientListOPD>([idNum](patients::frmPatientListOPD& l) {
            for (int r = 1; r < l.grdTable.Rows(); ++r)
                if (l.grdTable.TextMatrix(r, 1) == idNum)
                    l.grdTable.setRow(r);
            click(l.cmdSelect);
        });
    };
    // A ward request handed over earlier, whose window never showed, is not this opening's.
    frmOutPatient& left = form<frmOutPatient>();
    left.NursingRequest = true;
    left.IdNum = "OP000202B";
    left.ItemID = "XR001";
    left.txtHospNo.setText("H000004");
    pick("OP000201B");
    host.expectModal<frmOutPatient>([this](frmOutPatient& w) {
        EXPECT_FALSE(w.NursingRequest);
        EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colCode), "");
        // The visit's chief complaint is read when the window loads, before the opener fills
        // the visit number: it shows only once the save reads it again.
        EXPECT_EQ(w.txtDiagnosis.Text(), "");
        EXPECT_EQ(w.txtSname.Text(), "Lim");
        EXPECT_EQ(w.txtHospNo.Text(), "H000003");
        EXPECT_EQ(w.txtAgeSex.Text().section('/', 1), "Male");
        EXPECT_EQ(w.txtFileNumber.Text(), "XR-0002");
        host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
        click(w.cmdClose);
    });
    requests::outpatient::OpenOutPatientRequest(nullptr);

    conn().execute("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = ? WHERE IDNum = ?",
                   {conn().serverNow(), "OP000201B"});
    pick("OP000201B");
    host.expectMsgBox("Cannot post charges because the patient's account has already been "
                      "closed. \nPlease contact BILLING DEPARTMENT for further instructions.")
        .title("Closed Bill");
    requests::outpatient::OpenOutPatientRequest(nullptr);
}

} // namespace

namespace {

// Paid cash requests handed over to the window: the demo receipt OR1001 paid a skull X-ray.
class CashRequestHandOverTest : public frmOutPatientTest {
protected:
    void SetUp() override
    {
        frmOutPatientTest::SetUp();
        conn().execute("INSERT INTO BILLING..tbCashAssessment (refnum, HospNum, IDNum, ItemID, "
                       "RevenueID, Quantity, Amount, RecordStatus, ORNumber) VALUES ('A1', "
                       "'H000005', 'OP000203B', 'XR003', 'XR', 1, 450, '1', 'OR1001')");
    }
    static requests::outpatient::WalkInCashRow walkIn(const char* civil, const char* sex)
    {
        return {"W1",        "CASH",      "Torres",     "Luis", "Cabrera", "3 Rizal Avenue",
                "Poblacion", "Demo City", "1985-04-04", "41",   civil,     sex};
    }
};

TEST_F(CashRequestHandOverTest, AWalkInWhoseReceiptListsNoExamIsNotHandedOver)
{
    EXPECT_FALSE(requests::outpatient::LoadWalkInCashRequest(walkIn("2", "M"), "OR9999"));
    frmOutPatient& w = form<frmOutPatient>();
    EXPECT_FALSE(w.CashRequest);
    EXPECT_EQ(w.txtBirth.Text(), "04/04/1985");
    EXPECT_EQ(w.txtTown.Text(), "Demo City");
}

TEST_F(CashRequestHandOverTest, CivilStatusAndSexCodesAsTheWindowShowsThem)
{
    const struct {
        const char *civil, *sex, *civilText, *gender;
    } cases[] = {{"0", "M", "Child", "Male"},
                 {"3", "m", "Widow/er", "Male"},
                 {"X", "F", "Single", "Female"},
                 {"", "", "", "Female"},
                 {"9", "f", "", "Female"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.civil);
        ASSERT_TRUE(requests::outpatient::LoadWalkInCashRequest(walkIn(c.civil, c.sex), "OR1001"));
        frmOutPatient& w = form<frmOutPatient>();
        EXPECT_EQ(w.txtCivil.Text(), c.civilText);
        EXPECT_EQ(w.txtGender.Text(), c.gender);
        w.Unload();
    }
}

TEST_F(CashRequestHandOverTest, APaidRequestIsSavedUnderItsReceiptAndHandedBack)
{
    QString text = "OP000203B";
    ASSERT_TRUE(shared::hospitalComponents().LookupComponent->PatientListing(
        text, components::LookupComponent::OutpatientType, false));
    requests::outpatient::LoadOutPatientCashRequest(
        shared::hospitalComponents().LookupComponent->Outpatient(), " OR1001 ");
    frmOutPatient& w = form<frmOutPatient>();
    EXPECT_TRUE(w.CashRequest);
    EXPECT_EQ(w.txtORNo.Text(), "OR1001");
    EXPECT_EQ(row(w, 1), QStringList({"XR", "XR003", "SKULL APL", "450.00", "1", "450.00"}));
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colClassification), "A");
    w.Show();
    EXPECT_FALSE(w.cmdPrint.Enabled());
    setDoctor(w);
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = 'OR1001' AND ItemID = 'XR003'"), 1);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "ORNumber = 'OR1001' AND Posted = '1'"), 1);
    EXPECT_EQ(counter(), slipBefore); // no charge slip drawn
}

TEST_F(CashRequestHandOverTest, AnAdmittedPatientsHandOverIsACashRequestEvenWithoutExams)
{
    QString text = "2026000101";
    ASSERT_TRUE(shared::hospitalComponents().LookupComponent->PatientListing(
        text, components::LookupComponent::InpatientType, false));
    requests::outpatient::LoadInPatientCashRequest(
        shared::hospitalComponents().LookupComponent->Inpatient(), "OR9999");
    frmOutPatient& w = form<frmOutPatient>();
    EXPECT_EQ(w.lblRequestCaption.Caption(), "In-Patient Cash Request Entry");
    EXPECT_EQ(w.txtRoomNo.Text(), "101");
    EXPECT_EQ(w.txtDoctorID.Text(), "D003");
    EXPECT_EQ(w.grdTable.Rows(), 1);
    EXPECT_TRUE(w.CashRequest);
    EXPECT_FALSE(w.NursingRequest);
}

} // namespace
