/*
 * Checks three patient windows in the X-ray department: the patient picker frmPatientList, the
 * search window frmSearchPatient and its list frmPatientListRad. showPicker sets the picker's
 * inputs, registers a script to run while it is modal, then shows it modally and returns it. After
 * it closes, a test reads what it chose and how it ended. The picker's kind of list depends on the
 * patient type and on the currently-registered check box, which is remembered in the workstation's
 * settings. In the X-ray form, an admission whose charges are posted is refused.
 */
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientList.h>
#include <patients/frmPatientListRad.h>
#include <patients/frmSearchPatient.h>
#include <platform/settings/Settings.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace patients;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The patient pickers on the demo database, in the X-ray department. Admissions 2026000101
// (Dela Cruz) and 2026000102 (Ramos) have their X-ray charges posted (not under cash basis)
// unless a test clears the flag. Out-patient visits OP000201B (Lim) to OP000204B
// (O`Brien); walk-ins W1 (Torres), W2 (O`Neil), W3 (Santos).
class PatientPickerTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The revenue and its form are set directly on the context; the posted-charges rule
        // applies under "XRAY", and one test lifts it by switching the form to "DENTAL".
        logInAs(hospital::demo::AdminCode);
        department::departmentContext().CurrentRevenueID = "XR";
        department::departmentContext().CurrentRevenueForm = "XRAY";
    }
    static QStringList column(const FlexGrid& grid, int col)
    {
        QStringList out;
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            out << grid.TextMatrix(row, col);
        return out;
    }
    static void selectRow(FlexGrid& grid, const QString& idNum)
    {
        // The grid gets the focus first, so the keys and clicks that follow go to it.
        focus(grid);
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            if (grid.TextMatrix(row, 0) == idNum || grid.TextMatrix(row, 1) == idNum) {
                grid.setRow(row);
                return;
            }
        }
        // If no row matches, the failure is recorded and the test goes on.
        ADD_FAILURE() << "no row " << idNum.toStdString();
    }
    frmPatientList& showPicker(qint16 listOption, std::function<void(frmPatientList&)> script)
    {
        frmPatientList& p = form<frmPatientList>();
        p.ListOption = listOption;
        p.SearchString = "";
        p.SearchField = 3;
        p.ComboBoxEnable = true;
        // The script has to be registered before Show(vbModal), because Show does not return until
        // the script closes the picker.
        host.expectModal<frmPatientList>(std::move(script));
        p.Show(vbModal);
        return p;
    }
};

TEST_F(PatientPickerTest, ThePatientTypeAndTheCheckBoxGiveTheFourListKinds)
{
    const struct {
        // Each case sets a patient type and the check box, then gives the expected title and
        // admission numbers.
        int type; // 0 confined, 1 out-patients
        int current;
        const char* title;
        QStringList numbers; // column 0
    } cases[] = {
        {0,
         1,
         "InPatient List  - (Currently Registered/Admitted) ",
         {"2026000101", "2026000104", "2026000105", "2026000106"}},
        {0,
         0,
         "InPatient List ",
         {"2026000101", "2026000102", "2026000104", "2026000105", "2026000106"}},
        {1,
         1,
         "OutPatient List - (Currently Registered/Admitted) ",
         {"OP000201B", "OP000202B", "OP000204B", "CASH", "CASH", "CASH"}},
        {1,
         0,
         "OutPatient List",
         {"OP000201B", "OP000203B", "OP000202B", "OP000204B", "OP000205B", "OP000190B", "OP000150B",
          "CASH", "CASH", "CASH"}},
    };
    // Setting the discharge date equal to the admission date takes 2026000102 and OP000203B out of
    // the currently-registered lists, which is why they are missing from the first and third
    // cases.
    onDatabase([](db::Connection& c) {
        c.execute(
            "UPDATE PATIENT_DATA..tbPatient SET DcrDate = AdmDate WHERE IDNum = '2026000102'");
        c.execute("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = AdmDate "
                  "WHERE IDNum = 'OP000203B'");
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        frmPatientList& p = showPicker(4, [&](frmPatientList& p) {
            choose(p.cmbPatientCode, c.type);
            p.chkCurrentt.setValue(c.current);
            EXPECT_EQ(p.Label6.Caption(), c.title);
            click(p.cmdSearch);
            QStringList numbers = column(p.flexMSHList, 0);
            QStringList expected = c.numbers;
            // Both lists are sorted, so only the set of numbers is compared, not their order.
            numbers.sort();
            expected.sort();
            EXPECT_EQ(numbers, expected);
            // Column 9 is hidden by a width of 0.
            EXPECT_EQ(p.flexMSHList.ColWidth(9), 0);
            click(p.cmdCancel);
        });
        // The picker, opened as 4, ends as 3 for current confined patients, 6 for all confined, 4
        // for current out-patients and 5 for all out-patients.
        EXPECT_EQ(p.ListOption, c.type == 0 ? (c.current ? 3 : 6) : (c.current ? 4 : 5));
        EXPECT_TRUE(p.isCancel);
        EXPECT_FALSE(p.SearchNow);
        // The check box is remembered for the workstation.
        EXPECT_EQ(
            platform::settings::GetSetting("VANTORDEDUVUROZ", "CURRENTREGSETTINGS", "ISENABLED"),
            c.current ? "1" : "0");
    }
}

TEST_F(PatientPickerTest, OpenedForAWalkInTheFirstSearchListsOutPatients)
{
    // The walk-in setup enables Add Walk-In, and the saved "0" makes the check box open unticked.
    department::radioSetup().SetupWalkIn = true;
    platform::settings::SaveSetting("VANTORDEDUVUROZ", "CURRENTREGSETTINGS", "ISENABLED", "0");
    frmPatientList& p = showPicker(1, [&](frmPatientList& p) {
        EXPECT_EQ(p.cmbPatientCode.Text(), "OPD/Regular Patients");
        EXPECT_TRUE(p.cmdAddWalkIn.Enabled());
        EXPECT_EQ(p.chkCurrentt.Value(), 0);
        type(p.txtSearch, "o'");
        // The apostrophe is kept, and the letter is put in capitals.
        EXPECT_EQ(p.txtSearch.Text(), "O'");
        pressKey(p.txtSearch, vbKeyReturn);
        EXPECT_EQ(column(p.flexMSHList, 1), QStringList({"H000006", "H000006", "H000006", "W2"}));
        selectRow(p.flexMSHList, "W2");
        click(p.cmdOK);
    });
    // A walk-in comes back as list 5, with the same code as both hospital number and ID.
    EXPECT_EQ(p.ListOption, 5);
    EXPECT_EQ(p.SearchOption1, "5");
    EXPECT_EQ(p.HospNumber, "W2");
    EXPECT_EQ(p.Idnumber, "W2");
    EXPECT_TRUE(p.SearchNow);
    EXPECT_FALSE(p.isCancel);
}

TEST_F(PatientPickerTest, AnAdmissionWhoseChargesArePostedIsRefused)
{
    // Clearing the flag for 2026000102 puts it under cash basis, while 2026000101 keeps its posted
    // charges.
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXRay = 0 WHERE IDNum = '2026000102'");
    frmPatientList& p = showPicker(3, [&](frmPatientList& p) {
        p.chkCurrentt.setValue(0);
        click(p.cmdSearch);
        selectRow(p.flexMSHList, "2026000101");
        host.expectMsgBox("Patient is not Under Cash Basis. Use Post Charges Option.")
            .title("Message Alert")
            .icon(MsgIcon::Information);
        // Enter on a refused row shows the alert and keeps the picker open with nothing chosen.
        pressKey(p.flexMSHList, vbKeyReturn);
        EXPECT_TRUE(p.isLoaded());
        EXPECT_FALSE(p.SearchNow);
        selectRow(p.flexMSHList, "2026000102");
        doubleClick(p.flexMSHList);
    });
    // The accepted admission returns its hospital number, and list 6 is the one for all confined
    // patients.
    EXPECT_EQ(p.Idnumber, "2026000102");
    EXPECT_EQ(p.HospNumber, "H000002");
    EXPECT_EQ(p.SearchOption1, "6");

    // In a department without the rule every admission is taken.
    department::departmentContext().CurrentRevenueForm = "DENTAL";
    showPicker(6, [&](frmPatientList& p) {
        click(p.cmdSearch);
        selectRow(p.flexMSHList, "2026000101");
        click(p.cmdOK);
    });
    EXPECT_EQ(p.Idnumber, "2026000101");
}

TEST_F(PatientPickerTest, EachShowingStartsWithNoPatientChosen)
{
    frmPatientList& p = showPicker(4, [&](frmPatientList& p) {
        // The search for "lim" lists OP000201B first, and OK takes it.
        type(p.txtSearch, "lim");
        click(p.cmdSearch);
        click(p.cmdOK);
    });
    EXPECT_EQ(p.Idnumber, "OP000201B");
    EXPECT_TRUE(p.SearchNow);

    // Closed without a choice: the caller finds no patient, not the one of the earlier use.
    showPicker(4, [&](frmPatientList& p) {
        // The picker opens again searching by last name.
        EXPECT_EQ(p.optLastName.Value(), true);
        closeBox(p);
    });
    EXPECT_TRUE(p.isCancel);
    EXPECT_FALSE(p.SearchNow);
    EXPECT_TRUE(p.Idnumber.isEmpty());
    EXPECT_TRUE(p.HospNumber.isEmpty());
}

TEST_F(PatientPickerTest, UpOnTheFirstRowGoesBackToTheSearchBoxAtTheSecondPressFromBelow)
{
    showPicker(4, [&](frmPatientList& p) {
        click(p.cmdSearch);
        pressKey(p.txtSearch, vbKeyDown);
        EXPECT_EQ(p.ActiveControl(), &p.flexMSHList);
        // The down arrow arrived from the search box, so one up arrow on the first row returns to
        // the box.
        pressKey(p.flexMSHList, vbKeyUp); // arrived from the box: the first press goes back
        EXPECT_EQ(p.ActiveControl(), &p.txtSearch);
        pressKey(p.txtSearch, vbKeyDown);
        pressKey(p.flexMSHList, vbKeyDown);
        pressKey(p.flexMSHList, vbKeyUp); // onto the first row from below
        EXPECT_EQ(p.ActiveControl(), &p.flexMSHList);
        // Arriving on the first row from below, the first up arrow stays in the grid and the
        // second goes back to the box.
        pressKey(p.flexMSHList, vbKeyUp);
        EXPECT_EQ(p.ActiveControl(), &p.flexMSHList);
        pressKey(p.flexMSHList, vbKeyUp);
        EXPECT_EQ(p.ActiveControl(), &p.txtSearch);
        click(p.cmdCancel);
    });
}

// The patient search window and its list.
class PatientSearchTest : public PatientPickerTest {};

TEST_F(PatientSearchTest, ANumberOfOnePatientFillsTheWindowAtOnce)
{
    host.expectModal<frmSearchPatient>([&](frmSearchPatient& w) {
        EXPECT_EQ(w.cmbPatientCode.Text(), "Inpatient");
        // An ID number that matches one patient fills the name and hospital number at Enter,
        // without opening the list.
        type(w.txtIDNum, "2026000102");
        pressKey(w.txtIDNum, vbKeyReturn);
        EXPECT_EQ(w.txtPatientName.Text(), "Ramos, Elena Torres");
        EXPECT_EQ(w.txtHospNum.Text(), "H000002");
        focus(w.cmbPatientCode);
        // Typing "o" picks the entry starting with it, Outpatient.
        type(w.cmbPatientCode, "o");
        EXPECT_EQ(w.cmbPatientCode.Text(), "Outpatient");
        w.txtIDNum.setText("");
        type(w.txtIDNum, "w3");
        click(w.cmdFind);
        EXPECT_EQ(w.txtPatientName.Text(), "Santos, Mario Reyes");
        // Find looks the code up and writes it back in capitals.
        EXPECT_EQ(w.txtIDNum.Text(), "W3");
        click(w.cmdClose);
    });
    form<frmSearchPatient>().Show(vbModal);
}

TEST_F(PatientSearchTest, OtherwiseTheListOpensAndItsChoiceIsLookedUp)
{
    host.expectModal<frmSearchPatient>([&](frmSearchPatient& w) {
        // Index 1 of the patient type is Outpatient.
        choose(w.cmbPatientCode, 1);
        host.expectModal<frmPatientListRad>([&](frmPatientListRad& list) {
            EXPECT_EQ(list.Caption(), "Out Patient");
            // The list opens with automatic search on, its Search button disabled and the typed
            // "OP" in its box, and shows every out-patient visit starting with it.
            EXPECT_EQ(list.chkAuto.Value(), 1);
            EXPECT_FALSE(list.cmdSearch.Enabled());
            EXPECT_EQ(list.txtSearch.Text(), "OP");
            EXPECT_EQ(column(list.flexMSHList, 0),
                      QStringList({"OP000203B", "OP000201B", "OP000202B", "OP000150B", "OP000190B",
                                   "OP000204B", "OP000205B"}));
            EXPECT_EQ(list.flexMSHList.TextMatrix(0, 0), "Admission No.");
            // The text of the box is selected on entry, so typing replaces "OP", and the search on
            // each key narrows the list to Navarro.
            type(list.txtSearch, "op000202"); // the box's text is selected on entry
            EXPECT_EQ(column(list.flexMSHList, 2), QStringList({"Navarro"}));
            focus(list.flexMSHList);
            pressKey(list.flexMSHList, vbKeyReturn);
        });
        type(w.txtIDNum, "op");
        // Enter on "op" matches more than one patient, which opens the list; the row chosen there
        // fills the window.
        pressKey(w.txtIDNum, vbKeyReturn);
        EXPECT_EQ(w.txtIDNum.Text(), "OP000202B");
        EXPECT_EQ(w.txtHospNum.Text(), "H000004");
        EXPECT_EQ(w.txtPatientName.Text(), "Navarro, Grace Yap");

        // A cancelled list leaves the window as it was, whatever was chosen before.
        w.txtIDNum.setText("ZZZ");
        host.expectModal<frmPatientListRad>([&](frmPatientListRad& list) {
            EXPECT_EQ(list.txtSearch.Text(), "ZZZ");
            // "ZZZ" lists no rows.
            EXPECT_EQ(list.flexMSHList.Rows(), list.flexMSHList.FixedRows());
            click(list.cmdCancel);
        });
        click(w.cmdFind);
        // Cancelling the list changes nothing: the typed code and Navarro's hospital number stay.
        EXPECT_EQ(w.txtIDNum.Text(), "ZZZ");
        EXPECT_EQ(w.txtHospNum.Text(), "H000004");
        click(w.cmdClose);
    });
    form<frmSearchPatient>().Show(vbModal);
    // After the cancel, the list reports that it was cancelled and holds no ID.
    EXPECT_TRUE(form<frmPatientListRad>().isCancel);
    EXPECT_TRUE(form<frmPatientListRad>().Idnumber.isEmpty());
}

} // namespace
