/*
 * Drives the walk-in registration window and the walk-in master-file window the way a person
 * would: typing, clicking and pressing keys against the demo database. Each test then checks both
 * what the window shows and the rows written to the patient, counter and audit tables. Before
 * calling Show(vbModal), each test queues its steps on the fixture's host with expectModal
 * callbacks and expected message boxes, so each callback runs while its window is modal and must
 * leave it closed. The fixture pins the clock, logs in, chooses the X-ray department and installs
 * an address picker, and TearDown undoes these in reverse order.
 */
#include <components/MasterFilePicker.h>
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentContext.h>
#include <department/LookupWindows.h>
#include <department/RadioSetup.h>
#include <department/frmSearch.h>
#include <hospital/DemoData.h>
#include <patients/clsAssessInfo.h>
#include <patients/frmPatientList.h>
#include <patients/frmWalkIn.h>
#include <patients/frmWalkInUpdate.h>
#include <platform/runtime/DateTime.h>
#include <security/ActingUser.h>
#include <shared/HospitalComponents.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace patients;
using namespace platform::ui;
using namespace platform::ui::tests;
namespace runtime = platform::runtime;

namespace {

// The walk-in windows on the demo database (walk-ins W1 Torres, W2 O`Neil, W3 Santos; the
// counter at W3), logged in as the administrator in the X-ray department, the workstation and
// the server both on 12/12/2026.
class WalkInWindowTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The clock is pinned to 9:30 on 12/12/2026 so every age the windows compute is fixed. The
        // previous clock is kept in m_clock and put back in TearDown.
        m_clock = runtime::setClock([] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
        logInAs(hospital::demo::AdminCode);
        department::departmentContext().CurrentRevenueID = "XR";
        department::departmentContext().CurrentRevenueForm = "XRAY";
        // The code picker lists the addresses.
        auto& picker = shared::hospitalComponents().MasterFilePicker;
        // A fresh picker is made for each test and released in TearDown. It is given its classes,
        // the test connection and the program's lookup host before any window lists addresses
        // through it.
        picker = std::make_unique<components::MasterFilePicker>();
        picker->Initialize_Classes();
        picker->setConnection(conn());
        picker->setHost(&department::programLookupHost());
    }
    void TearDown() override
    {
        // Released before the clock is restored and before the base fixture tears down, the
        // reverse of SetUp.
        shared::hospitalComponents().MasterFilePicker.reset();
        runtime::setClock(m_clock);
        WindowFixture::TearDown();
    }
    QString lastopd()
    {
        // The walk-in counter holds the last number handed out: "W3" on the demo data, "W4" after
        // one registration.
        return conn().query("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum").text(0);
    }
    // Fills the registration window as a person does.
    static void fill(frmWalkIn& w, const QString& birth)
    {
        // Typed in lower case with an apostrophe: the window shows the surname as O'BRIEN, and the
        // saved row holds O`BRIEN with a grave accent, as the save test reads back.
        type(w.txtSname, "o'brien");
        type(w.txtFname, "ana");
        type(w.txtMname, "cruz");
        // The window opens with sex option 0 and civil option 1 chosen. Sex option 1 is saved as
        // "F" and civil option 2 as civil status "2".
        click(w.optSex(1));
        type(w.txtBirth, birth);
        // Return in the birth box fills the age from the date: 03/15/1990 on 12/12/2026 gives 36.
        pressKey(w.txtBirth, vbKeyReturn);
        click(w.optCivil(2));
        type(w.txtHouse, "5 rizal st");
        type(w.txtBarangay, "poblacion");
    }
    // The person chooses the pick list's row that shows `text`.
    static void chooseRow(department::frmSearch& pick, const QString& text)
    {
        // Row 0 is the header, so the scan starts at 1. If several rows show the text, the last
        // one stays selected; if none does, the current row is kept and Select is still clicked.
        for (int r = 1; r < pick.grdDispWindow.Rows(); ++r)
            for (int c = 0; c < pick.grdDispWindow.Cols(); ++c)
                if (pick.grdDispWindow.TextMatrix(r, c) == text)
                    pick.grdDispWindow.setRow(r);
        click(pick.cmdSelect);
    }

private:
    // The clock that was in force before SetUp, restored in TearDown.
    runtime::Clock m_clock;
};

TEST_F(WalkInWindowTest, EnterInTheBirthDateGivesTheAgeInCompletedYears)
{
    const struct {
        const char* birth;
        const char* age; // "" when the age box stays as it was
    } cases[] = {
        {"12/13/1985", "40"}, // the birthday is tomorrow
        {"12/12/1985", "41"}, // today
        {"12/11/1985", "41"}, {"01/01/2026", "0"},
        {"12/31/2025", "0"},  {"13/01/2000", ""}, // no date: the age box is left alone
    };
    // Each case opens a fresh window. 12/13/1985 gives 40 because the 41st birthday, 12/13/2026,
    // is a day away, while 12/12/1985 gives 41. 13/01/2000 has no month 13, so the age box keeps
    // the empty text it opened with.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth);
        // Queued before Show; clicking Close in the callback unloads the window so Show returns to
        // the loop.
        host.expectModal<frmWalkIn>([&](frmWalkIn& w) {
            type(w.txtBirth, c.birth);
            pressKey(w.txtBirth, vbKeyReturn);
            EXPECT_EQ(w.txtAge.Text(), c.age);
            click(w.cmdClose);
        });
        form<frmWalkIn>().Show(vbModal);
    }
}

TEST_F(WalkInWindowTest, SaveRegistersTheNextNumberAndCloses)
{
    // The same form instance is read after Show returns, to check NewEntry, the number and that
    // saving unloaded it.
    frmWalkIn& w = form<frmWalkIn>();
    host.expectModal<frmWalkIn>([&](frmWalkIn& w) {
        EXPECT_TRUE(w.optSex(0).Value());
        EXPECT_TRUE(w.optCivil(1).Value());
        fill(w, "03/15/1990");
        EXPECT_EQ(w.txtSname.Text(), "O'BRIEN");
        EXPECT_EQ(w.txtAge.Text(), "36");
        // "..." lists the addresses; the one chosen shows as town and province.
        host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
            EXPECT_EQ(pick.lblSTitle.Caption(), "Addresses");
            chooseRow(pick, "Hill Town, Upland Province");
        });
        click(w.cmdAddress);
        // The chosen address shows as "Town, Province" in one box. The save splits it into the
        // Town and Province columns and stores zip code 2000 with it.
        EXPECT_EQ(w.txtTown.Text(), "Hill Town, Upland Province");
        click(w.cmdSave);
    });
    w.Show(vbModal);
    EXPECT_TRUE(w.NewEntry);
    EXPECT_FALSE(w.isLoaded());
    // The counter stood at W3, so the next number is W4, and the counter now holds it.
    EXPECT_EQ(w.WalkInNumber, "W4");
    EXPECT_EQ(lastopd(), "W4");
    db::Recordset row = conn().query("SELECT LastName, FirstName, Sex, CivilStatusId, Age, "
                                     "HouseStreet, ZipCode, Town, Province "
                                     "FROM PATIENT_DATA..tbCashPatient WHERE Hospnum = 'W4'");
    ASSERT_FALSE(row.Eof());
    EXPECT_EQ(row.text(u"LastName"), "O`BRIEN");
    EXPECT_EQ(row.text(u"Sex"), "F");
    EXPECT_EQ(row.text(u"CivilStatusId"), "2");
    EXPECT_EQ(row.text(u"Age"), "36");
    EXPECT_EQ(row.text(u"HouseStreet"), "5 RIZAL ST");
    EXPECT_EQ(row.text(u"ZipCode"), "2000");
    EXPECT_EQ(row.text(u"Town"), "Hill Town");
    EXPECT_EQ(row.text(u"Province"), "Upland Province");
    // Exactly one audit row carries the new number in its action text.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = ?",
                    {"SAVE WALK-IN MASTERFILE; WALKINNUM:W4"}),
              1);
}

TEST_F(WalkInWindowTest, ABirthDateThatIsNoDateIsRefusedAndTheCounterKept)
{
    // The four birth texts: empty, February 30 (no such day), 12/13/2026 (tomorrow on the pinned
    // clock) and a time. Each must raise the message and leave the window loaded.
    for (const char* birth : {"", "02/30/1990", "12/13/2026", "10:30"}) {
        SCOPED_TRACE(birth);
        host.expectModal<frmWalkIn>([&](frmWalkIn& w) {
            type(w.txtSname, "reyes");
            type(w.txtBirth, birth);
            host.expectMsgBox("Pls enter a valid date to proceed..")
                .title("Message")
                .icon(MsgIcon::Information);
            click(w.cmdSave);
            EXPECT_TRUE(w.isLoaded());
            click(w.cmdClose);
        });
        form<frmWalkIn>().Show(vbModal);
        // NewEntry stays false after a refused save and a Close.
        EXPECT_FALSE(form<frmWalkIn>().NewEntry);
    }
    // No refused attempt drew a number: the counter is still W3 and the demo's three walk-ins are
    // the only rows.
    EXPECT_EQ(lastopd(), "W3");
    EXPECT_EQ(count("PATIENT_DATA..tbCashPatient"), 3);
}

TEST_F(WalkInWindowTest, FromThePickerTheNumberGoesBackAndToTheAssessmentWindow)
{
    // This setup switch is turned on, and the list's cmdAddWalkIn is then checked to be enabled.
    department::radioSetup().SetupWalkIn = true;
    frmPatientList& picker = form<frmPatientList>();
    QString received;
    auto addWalkIn = [&](const QString& message) {
        // List option 1 is set before each Show of the list.
        picker.ListOption = 1;
        host.expectModal<frmPatientList>([&](frmPatientList& p) {
            EXPECT_TRUE(p.cmdAddWalkIn.Enabled());
            click(p.cmdAddWalkIn);
        });
        // Queued after the list's step, so it handles the window that cmdAddWalkIn opens, which
        // must come with FromAssessment set.
        host.expectModal<frmWalkIn>([&](frmWalkIn& w) {
            EXPECT_TRUE(w.FromAssessment);
            fill(w, "03/15/1990");
            if (!message.isEmpty())
                host.expectMsgBox(message);
            click(w.cmdSave);
        });
        picker.Show(vbModal);
    };

    // No assessment window yet: the walk-in stays registered and the person is told.
    addWalkIn(assessmentWindowMissingText("W4"));
    EXPECT_EQ(picker.HospNumber, "W4");
    EXPECT_EQ(picker.Idnumber, "W4");
    EXPECT_TRUE(picker.isCancel);
    EXPECT_EQ(count("PATIENT_DATA..tbCashPatient", "Hospnum = 'W4'"), 1);

    // Once a receiver is installed, the next registration, W5, is handed to it.
    assessmentWindow().receiveWalkIn = [&](const QString& number) { received = number; };
    addWalkIn({});
    EXPECT_EQ(received, "W5");
    EXPECT_EQ(picker.Idnumber, "W5");

    // Another opener that does not ask for the hand-over gets none.
    received.clear();
    // Opened directly rather than from the list, the window has FromAssessment false. W6 is saved,
    // but the receiver is not called and the list's Idnumber stays W5.
    frmWalkIn& w = form<frmWalkIn>();
    EXPECT_FALSE(w.FromAssessment);
    host.expectModal<frmWalkIn>([&](frmWalkIn& w) {
        fill(w, "03/15/1990");
        click(w.cmdSave);
    });
    w.Show(vbModal);
    EXPECT_EQ(w.WalkInNumber, "W6");
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(picker.Idnumber, "W5");
}

TEST_F(WalkInWindowTest, WithTheSecondLogInOnlyAConfirmedEmployeeSavesAndIsAudited)
{
    components::SecondLoginComponent second;
    // The second-login component is attached for this test only and detached at the end so later
    // tests save without it.
    security::actingUser().SecondLogin = &second;
    department::radioSetup().SetupLoginID = true;
    auto save = [&](const char* code, const char* password) {
        host.expectModal<frmWalkIn>([&](frmWalkIn& w) {
            fill(w, "03/15/1990");
            // With SetupLoginID on, Save opens the second-login window first. Escape cancels it,
            // which brings "Access denied!" and leaves the registration window open.
            host.expectModal<components::frmSecondLogin>([&](components::frmSecondLogin& l) {
                if (!code) {
                    pressKey(l, vbKeyEscape);
                    return;
                }
                type(l.txtEmployeeCode, code);
                pressKey(l, vbKeyTab);
                type(l.txtPassword, password);
                pressKey(l, vbKeyReturn);
            });
            if (!code)
                host.expectMsgBox("Access denied!");
            click(w.cmdSave);
            // A confirmed save unloads the window itself, so Close is clicked only after the
            // cancelled attempt.
            if (w.isLoaded())
                click(w.cmdClose);
        });
        form<frmWalkIn>().Show(vbModal);
    };
    // The cancelled attempt drew no number and saved no row.
    save(nullptr, nullptr);
    EXPECT_EQ(lastopd(), "W3");
    EXPECT_EQ(count("PATIENT_DATA..tbCashPatient"), 3);

    // The confirmed save takes W4, and its audit row is under the employee who confirmed rather
    // than the logged-in administrator.
    save("RAD001", "radio");
    EXPECT_EQ(lastopd(), "W4");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = 'RAD001' AND Action = ?",
                    {"SAVE WALK-IN MASTERFILE; WALKINNUM:W4"}),
              1);
    security::actingUser().SecondLogin = nullptr;
}

// The walk-in master file.
class WalkInUpdateTest : public WalkInWindowTest {
protected:
    // Returns the texts of column col for every row below the header row 0.
    static QStringList column(frmWalkInUpdate& w, int col)
    {
        QStringList out;
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            out << w.grdTable.TextMatrix(row, col);
        return out;
    }
};

// The window opens searching by last name with Save disabled. The search "s" lists only W3, and
// the grid hides column 0 by giving it width 0.
TEST_F(WalkInUpdateTest, SearchEditAndSaveACorrection)
{
    host.expectModal<frmWalkInUpdate>([&](frmWalkInUpdate& w) {
        EXPECT_EQ(w.cmbSearchBy.Text(), "Last Name");
        EXPECT_FALSE(w.cmdSave.Enabled());
        type(w.txtSearch, "s");
        pressKey(w.txtSearch, vbKeyReturn);
        EXPECT_EQ(column(w, 1), QStringList({"W3"}));
        EXPECT_EQ(w.grdTable.TextMatrix(0, 1), "Hospital #");
        EXPECT_EQ(w.grdTable.ColWidth(0), 0);
        EXPECT_EQ(w.grdTable.ColWidth(2), 2250);

        // Search option 1 with "w" lists all three walk-ins, in the grid's order W2, W3, W1, so
        // row 2 is Santos.
        choose(w.cmbSearchBy, 1);
        w.txtSearch.setText("");
        type(w.txtSearch, "w");
        pressKey(w.txtSearch, vbKeyReturn);
        EXPECT_EQ(column(w, 1), QStringList({"W2", "W3", "W1"}));
        focus(w.grdTable);
        w.grdTable.setRow(2);
        // Edit moves to tab 1 and loads the selected walk-in into the fields, enabling Save.
        click(w.cmdEdit);
        EXPECT_EQ(w.ssWalkIn.Tab(), 1);
        EXPECT_EQ(w.txtHospNum.Text(), "W3");
        EXPECT_EQ(w.txtLastName.Text(), "Santos");
        EXPECT_EQ(w.cmbSex.Text(), "MALE");
        EXPECT_EQ(w.cmbCivil.Text(), "CHILD");
        EXPECT_EQ(w.txtAddress3.Text(), "Demo City, Demo Province");
        EXPECT_EQ(w.dtpBirthDate.Value().toDateTime().date(), QDate(2019, 6, 15));
        EXPECT_TRUE(w.cmdSave.Enabled());

        w.txtLastName.setText("");
        type(w.txtLastName, "o'santos");
        choose(w.cmbSex, 1);
        choose(w.cmbCivil, 1);
        // A typed address code is that address at once.
        w.txtZipCode.setText("");
        type(w.txtZipCode, "2001");
        pressKey(w.txtZipCode, vbKeyReturn);
        EXPECT_EQ(w.txtAddress3.Text(), "River Town, Upland Province");
        EXPECT_TRUE(focus(w.dtpBirthDate));
        // A birth date of 12/13/2019 gives 6 on 12/12/2026, because the seventh birthday is a day
        // away. Leaving the date box announces the new age and fills the age box.
        w.dtpBirthDate.setValue(QDateTime(QDate(2019, 12, 13), QTime(0, 0)));
        host.expectMsgBox("The patient's age will be updated to 6.").buttons(vbOKOnly);
        focus(w.txtAge);
        EXPECT_EQ(w.txtAge.Text(), "6");
        host.expectMsgBox("Patient's information has been updated.").icon(MsgIcon::Information);
        // After saving, the window returns to tab 0, clears the form and the date, and refreshes
        // the list with the stored upper-case O`SANTOS.
        click(w.cmdSave);
        EXPECT_EQ(w.ssWalkIn.Tab(), 0);
        EXPECT_TRUE(w.txtHospNum.Text().isEmpty());
        EXPECT_TRUE(w.dtpBirthDate.isNull());
        EXPECT_EQ(column(w, 2), QStringList({"O`Neil", "O`SANTOS", "Torres"}));
        click(w.cmdClose);
    });
    form<frmWalkInUpdate>().Show(vbModal);
    db::Recordset row = conn().query("SELECT LastName, Sex, CivilStatusId, BirthDate, Age, "
                                     "ZipCode, Town FROM PATIENT_DATA..tbCashPatient "
                                     "WHERE Hospnum = 'W3'");
    // Sex choice 1 is stored as "F" and civil choice 1 as "1", and the new zip code's town
    // replaces the old one.
    EXPECT_EQ(row.text(u"ZipCode"), "2001");
    EXPECT_EQ(row.text(u"Town"), "River Town");
    EXPECT_EQ(row.text(u"LastName"), "O`SANTOS");
    EXPECT_EQ(row.text(u"Sex"), "F");
    EXPECT_EQ(row.text(u"CivilStatusId"), "1");
    EXPECT_EQ(row.dateTime(u"BirthDate").date(), QDate(2019, 12, 13));
    EXPECT_EQ(row.text(u"Age"), "6");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = ?",
                    {"SAVE EDITED WALK-IN DATA; WALKINNUM:W3"}),
              1);
}

TEST_F(WalkInUpdateTest, BadEntriesAreRefusedWithAMessageAndNothingIsSaved)
{
    const struct {
        const char* name;
        std::function<void(frmWalkInUpdate&)> change;
        const char* message;
    } cases[] = {
        {"no last name", [](frmWalkInUpdate& w) { w.txtLastName.setText(""); },
         "Please enter the patient's last name."},
        {"an age longer than registration takes",
         [](frmWalkInUpdate& w) { w.txtAge.setText("41 Y"); },
         "Please enter the age in at most three characters (as 36 or 6M)."},
        {"a birth date to come",
         [](frmWalkInUpdate& w) {
             w.dtpBirthDate.setValue(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
         },
         "Pls enter a valid date to proceed.."},
        {"no birth date", [](frmWalkInUpdate& w) { w.dtpBirthDate.setValue(QVariant()); },
         "Pls enter a valid date to proceed.."},
        {"a birth date before 1900",
         [](frmWalkInUpdate& w) {
             w.dtpBirthDate.setValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
         },
         "Pls enter a valid date to proceed.."},
    };
    // Each case reloads Torres (W1) and makes one bad change. The save must show that case's
    // message and keep W1 in the form.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.expectModal<frmWalkInUpdate>([&](frmWalkInUpdate& w) {
            type(w.txtSearch, "torres");
            pressKey(w.txtSearch, vbKeyReturn);
            click(w.cmdEdit);
            ASSERT_EQ(w.txtHospNum.Text(), "W1");
            c.change(w);
            host.expectMsgBox(c.message);
            click(w.cmdSave);
            EXPECT_EQ(w.txtHospNum.Text(), "W1");
            click(w.cmdClose);
        });
        form<frmWalkInUpdate>().Show(vbModal);
    }
    // No refused save wrote an edit audit row or changed Torres, who stays at age 41.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'SAVE EDITED%'"), 0);
    EXPECT_EQ(count("PATIENT_DATA..tbCashPatient", "LastName = 'Torres' AND Age = '41'"), 1);
}

// Registration takes any age of up to three characters; the master file saves a walk-in so
// registered without a word about its age.
TEST_F(WalkInUpdateTest, AnAgeRegistrationTookIsSavedAsItIs)
{
    host.expectModal<frmWalkIn>([&](frmWalkIn& w) {
        fill(w, "06/01/2026");
        w.txtAge.setText("");
        // Registration takes "6m" and stores it upper-cased as "6M", three characters at most.
        type(w.txtAge, "6m");
        click(w.cmdSave);
    });
    form<frmWalkIn>().Show(vbModal);
    ASSERT_EQ(form<frmWalkIn>().WalkInNumber, "W4");
    EXPECT_EQ(count("PATIENT_DATA..tbCashPatient", "Hospnum = 'W4' AND Age = '6M'"), 1);

    // Loaded in the master file, "6M" saves with only the "updated" message and keeps its value.
    host.expectModal<frmWalkInUpdate>([&](frmWalkInUpdate& w) {
        choose(w.cmbSearchBy, 1);
        type(w.txtSearch, "w4");
        pressKey(w.txtSearch, vbKeyReturn);
        click(w.cmdEdit);
        ASSERT_EQ(w.txtHospNum.Text(), "W4");
        EXPECT_EQ(w.txtAge.Text(), "6M");
        host.expectMsgBox("Patient's information has been updated.");
        click(w.cmdSave);
        click(w.cmdClose);
    });
    form<frmWalkInUpdate>().Show(vbModal);
    EXPECT_EQ(count("PATIENT_DATA..tbCashPatient", "Hospnum = 'W4' AND Age = '6M'"), 1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = ?",
                    {"SAVE EDITED WALK-IN DATA; WALKINNUM:W4"}),
              1);
}

// Registration applies the same last-name and three-character age checks as the master file,
// titled "Message". Neither refusal uses a number.
TEST_F(WalkInWindowTest, RegistrationRefusesWhatTheMasterFileRefuses)
{
    const struct {
        const char* name;
        std::function<void(frmWalkIn&)> change;
        const char* message;
    } cases[] = {
        {"no last name", [](frmWalkIn& w) { w.txtSname.setText(""); },
         "Please enter the patient's last name."},
        {"an age of four characters", [](frmWalkIn& w) { w.txtAge.setText("41 Y"); },
         "Please enter the age in at most three characters (as 36 or 6M)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.expectModal<frmWalkIn>([&](frmWalkIn& w) {
            fill(w, "03/15/1990");
            c.change(w);
            host.expectMsgBox(c.message).title("Message");
            click(w.cmdSave);
            EXPECT_TRUE(w.isLoaded());
            click(w.cmdClose);
        });
        form<frmWalkIn>().Show(vbModal);
    }
    EXPECT_EQ(lastopd(), "W3");
    EXPECT_EQ(count("PATIENT_DATA..tbCashPatient"), 3);
}

TEST_F(WalkInUpdateTest, ASearchWithoutResultDisablesEdit)
{
    host.expectModal<frmWalkInUpdate>([&](frmWalkInUpdate& w) {
        type(w.txtSearch, "nobody");
        pressKey(w.txtSearch, vbKeyReturn);
        // With nothing found, Edit is disabled, and a double-click on the empty grid leaves the
        // window on tab 0.
        EXPECT_FALSE(w.cmdEdit.Enabled());
        doubleClick(w.grdTable);
        EXPECT_EQ(w.ssWalkIn.Tab(), 0);
        click(w.cmdClose);
    });
    form<frmWalkInUpdate>().Show(vbModal);
}

} // namespace
