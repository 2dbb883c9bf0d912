/*
 * Drives the two doctor master windows against the demo doctors: one tags a doctor as radiologist
 * or resident with a log-in ID, the other changes a radiologist's title and extension name and
 * writes an audit row. A shared fixture logs in as the administrator and reads tbCoDoctor columns
 * straight from the database, so each window's effect is checked as stored, not as shown. The
 * cases cover look-up by code or by name, saving, and the refusals that write nothing: no doctor,
 * a doctor deleted after the look-up, a cancelled second log-in and a failing audit procedure.
 */
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/frmSearch.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Host.h>
#include <security/ActingUser.h>
#include <security/frmChangeTitle.h>
#include <security/frmRadiologist.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Demo doctors: Reyes D001 (radiologist, log-in RAD001), Cruz D002 (resident, RES001),
// Mendoza D003 and Aquino D004 (neither), Villanueva D005 (radiologist, no log-in).
class DoctorMasterTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
    }
    // The column name is spliced into the SQL and the code is bound as a parameter; text(0) reads
    // the first row, empty when no row matches.
    QString doctor(const char* code, const char* column)
    {
        return conn()
            .query(QStringLiteral("SELECT %1 FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?")
                       .arg(QLatin1String(column)),
                   {QString::fromLatin1(code)})
            .text(0);
    }
    // The tags as stored: radiologist, resident and log-in ID.
    QString tags(const char* code)
    {
        // With the radiologist box unticked, resident ticked and log-in TEC001 this gives
        // "NY|TEC001"; an empty log-in leaves the trailing pipe, as in "YY|".
        return doctor(code, "Radiologist") + doctor(code, "Resident") + "|" +
               doctor(code, "UserID");
    }
};

class frmRadiologistTest : public DoctorMasterTest {
protected:
    frmRadiologist& lookUp(const QString& typed)
    {
        frmRadiologist& w = form<frmRadiologist>();
        w.Show();
        // The box is emptied first because typing adds to what is there; Return then runs the
        // look-up.
        w.txtDoctorID.setText({});
        type(w.txtDoctorID, typed);
        pressKey(w.txtDoctorID, vbKeyReturn);
        return w;
    }
    static QString ticks(frmRadiologist& w)
    {
        // Two digits of the box values, radiologist first: "10" for a radiologist who is no
        // resident.
        return QString::number(w.chkRadiologist(0).Value()) +
               QString::number(w.chkRadiologist(1).Value());
    }
};

TEST_F(frmRadiologistTest, ACodeShowsTheDoctorWithTheLogInAndTags)
{
    // A lower-case code is found and shown in upper case, as in "d002" becoming D002.
    const struct {
        const char* typed;
        const char* code;
        const char* name;
        const char* login;
        const char* ticks;
    } cases[] = {
        {"D001", "D001", "Reyes, Maria Santos", "RAD001", "10"},
        {"d002", "D002", "Cruz, Jose Lim", "RES001", "01"},
        // No log-in of his own: the box stays empty rather than taking the user's.
        {"D005", "D005", "Villanueva, Carlos Uy", "", "10"},
        {"D003", "D003", "Mendoza, Ramon Tan", "", "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        frmRadiologist& w = lookUp(c.typed);
        EXPECT_EQ(w.txtDoctorID.Text(), c.code);
        EXPECT_EQ(w.txtDoctorName.Text(), c.name);
        EXPECT_EQ(w.txtEmployeeCode.Text(), c.login);
        EXPECT_EQ(ticks(w), c.ticks);
    }
    // No look-up in the table raised a message box.
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(frmRadiologistTest, ANameOpensThePickList)
{
    // The pick list is expected before the typing that opens it; with one match, Select takes that
    // doctor.
    host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
        EXPECT_EQ(pick.lblSTitle.Caption(), "Doctors");
        EXPECT_EQ(pick.lblTotal.Caption(), "1");
        click(pick.cmdSelect);
    });
    frmRadiologist& w = lookUp("cruz");
    EXPECT_EQ(w.txtDoctorID.Text(), "D002");
    EXPECT_EQ(w.txtEmployeeCode.Text(), "RES001");
}

TEST_F(frmRadiologistTest, UpdateStoresBothTagsAndTheLogIn)
{
    // Both tags are set in the table so the look-up loads "11".
    conn().execute("UPDATE BUILD_FILE..tbCoDoctor SET Radiologist = 'Y', Resident = 'Y' "
                   "WHERE DoctorID = 'D003'");
    frmRadiologist& w = lookUp("D003");
    EXPECT_EQ(ticks(w), "11");
    host.expectMsgBox("Data successfully saved.").title("Deduvuroz").icon(MsgIcon::Information);
    // Saving with both boxes ticked and no log-in stores "YY|".
    click(w.cmdTagRad);
    EXPECT_EQ(tags("D003"), "YY|");

    // The box was ticked, so this click clears the radiologist tag.
    click(w.chkRadiologist(0));
    type(w.txtEmployeeCode, "TEC001");
    host.expectMsgBox("Data successfully saved.");
    click(w.cmdTagRad);
    EXPECT_EQ(tags("D003"), "NY|TEC001");
    EXPECT_EQ(w.txtDoctorID.Text(), "D003"); // the window stays with its contents
}

TEST_F(frmRadiologistTest, NothingIsWrittenWithoutADoctor)
{
    frmRadiologist& w = form<frmRadiologist>();
    w.Show();
    // With no look-up done, the save stops at this message.
    host.expectMsgBox("No doctor is selected. \r\nInput Doctor's Code in text area and press "
                      "Enter to search.");
    click(w.cmdTagRad);

    // A code that is no doctor is found by nobody and saved for nobody.
    frmRadiologist& typed = lookUp("D999");
    EXPECT_EQ(typed.txtDoctorName.Text(), "");
    click(typed.chkRadiologist(0));
    host.expectMsgBox("Doctor not found.").icon(MsgIcon::Exclamation);
    click(typed.cmdTagRad);
    EXPECT_EQ(count("BUILD_FILE..tbCoDoctor", "DoctorID = 'D999'"), 0);

    // A doctor removed by another workstation after the look-up.
    frmRadiologist& gone = lookUp("D004");
    // The row is deleted after the look-up, and the save does not create it again.
    conn().execute("DELETE FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = 'D004'");
    host.expectMsgBox("Doctor not found.");
    click(gone.cmdTagRad);
    EXPECT_EQ(count("BUILD_FILE..tbCoDoctor", "DoctorID = 'D004'"), 0);
}

TEST_F(frmRadiologistTest, TypedApostrophesAreStoredAsTyped)
{
    frmRadiologist& w = lookUp("D004");
    type(w.txtEmployeeCode, "O'N");
    host.expectMsgBox("Data successfully saved.");
    click(w.cmdTagRad);
    // This window keeps the apostrophe, unlike the title window, which stores a backtick.
    EXPECT_EQ(tags("D004"), "NN|O'N");
}

TEST_F(frmRadiologistTest, ARefusedActingUserWritesNothing)
{
    // With log-in ID on, the save asks for a second log-in; Escape cancels it.
    department::radioSetup().SetupLoginID = true;
    components::SecondLoginComponent second;
    actingUser().SecondLogin = &second;
    frmRadiologist& w = lookUp("D005");
    click(w.chkRadiologist(1));
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& login) { pressKey(login, vbKeyEscape); });
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.cmdTagRad);
    // The resident tick from the click above is not saved; the row keeps its tags from before.
    EXPECT_EQ(tags("D005"), "YN|");
    // The component is local to this test, so the pointer is cleared before it is destroyed.
    actingUser().SecondLogin = nullptr;
}

class frmChangeTitleTest : public DoctorMasterTest {
protected:
    frmChangeTitle& find(const QString& typed)
    {
        frmChangeTitle& w = form<frmChangeTitle>();
        w.Show();
        w.txtDoctorID.setText(typed);
        // The button, not Return, runs the look-up here.
        click(w.cmdDoctor);
        return w;
    }
    int audits() { return count("BUILD_FILE..tbUserUpdateLog"); }
};

TEST_F(frmChangeTitleTest, ARadiologistShowsTheTitleAndOthersDisableSave)
{
    frmChangeTitle& w = form<frmChangeTitle>();
    w.Show();
    // Save stays disabled until a radiologist is found.
    EXPECT_FALSE(w.cmbSave.Enabled());
    find("D001");
    EXPECT_EQ(w.txtDoctor.Text(), "Reyes, Maria Santos");
    EXPECT_EQ(w.txtTitle.Text(), "Radiologist");
    EXPECT_EQ(w.Text1.Text(), "M.D., FPCR");
    EXPECT_TRUE(w.cmbSave.Enabled());

    find("D003"); // no radiologist: the boxes keep the last one
    EXPECT_FALSE(w.cmbSave.Enabled());
    EXPECT_EQ(w.txtDoctorID.Text(), "D003");
    EXPECT_EQ(w.txtTitle.Text(), "Radiologist");
}

TEST_F(frmChangeTitleTest, SaveStoresTheTitleWithAnAuditRowAndEmptiesTheWindow)
{
    // This becomes the Module column of the audit row.
    department::departmentContext().CurrentRevenueForm = "XRAY";
    // A confirmation of an earlier action of the session is not this change's: the window asks
    // for none, so the change is the logged-in user's.
    department::radioSetup().SetupLoginID = true;
    actingUser().VerifiedEmployeeCode = hospital::demo::RadiologistCode;
    // The title is stored with a backtick and shown with an apostrophe; on save the typed
    // apostrophe is stored as a backtick, as the checks below show.
    conn().execute("UPDATE BUILD_FILE..tbCoDoctor SET Title = 'M.D., D`Souza' "
                   "WHERE DoctorID = 'D005'");
    frmChangeTitle& w = find("D005");
    EXPECT_EQ(w.Text1.Text(), "M.D., D'Souza");
    w.txtTitle.setText("Chief's Radiologist");
    const int before = audits();
    host.expectMsgBox("Done.").title("Deduvuroz");
    click(w.cmbSave);
    EXPECT_EQ(doctor("D005", "Position"), "Chief`s Radiologist");
    EXPECT_EQ(doctor("D005", "Title"), "M.D., D`Souza");
    ASSERT_EQ(audits(), before + 1);
    // Newest first, so the first row is the one this save wrote.
    db::Recordset audit = conn().query("SELECT EmployeeID, Module, Action FROM "
                                       "BUILD_FILE..tbUserUpdateLog ORDER BY LogDate DESC");
    EXPECT_EQ(audit.text(0), hospital::demo::AdminCode);
    EXPECT_EQ(audit.text(1), "XRAY");
    // The Action text names the doctor and both old and new values, even when the extension name
    // is unchanged.
    EXPECT_EQ(audit.text(2), "Change Doctor`s Title Villanueva, Carlos Uy From Radiologist To "
                             "Chief`s Radiologist And Doctors Extension Name From M.D., D`Souza "
                             "to M.D., D`Souza ");
    // After a save every box is emptied, while Save stays enabled.
    for (TextBox* box : {&w.txtDoctorID, &w.txtDoctor, &w.txtTitle, &w.Text1})
        EXPECT_EQ(box->Text(), "");
    EXPECT_TRUE(w.cmbSave.Enabled());
}

// A code typed over the looked-up one after the look-up changes nobody else's title.
TEST_F(frmChangeTitleTest, SaveChangesOnlyTheRadiologistLookedUp)
{
    frmChangeTitle& w = find("D005");
    // The code typed over the looked-up one is ignored; the save writes D005 only.
    w.txtDoctorID.setText("D001");
    w.txtTitle.setText("Consultant");
    host.expectMsgBox("Done.");
    click(w.cmbSave);
    EXPECT_EQ(doctor("D005", "Position"), "Consultant");
    EXPECT_EQ(doctor("D001", "Position"), "Radiologist");
}

TEST_F(frmChangeTitleTest, ASaveThatFindsNoRadiologistOrFailsWritesNothing)
{
    frmChangeTitle& w = find("D005");
    // The tag is cleared after the look-up, so the save finds no radiologist: nothing is written,
    // no audit row is added, and the typed title stays in the window.
    conn().execute("UPDATE BUILD_FILE..tbCoDoctor SET Radiologist = 'N' WHERE DoctorID = 'D005'");
    w.txtTitle.setText("Consultant");
    const int before = audits();
    host.expectMsgBox("Doctor not found.").icon(MsgIcon::Exclamation);
    click(w.cmbSave);
    EXPECT_EQ(doctor("D005", "Position"), "Radiologist");
    EXPECT_EQ(audits(), before);
    EXPECT_EQ(w.txtTitle.Text(), "Consultant");

    // The audit row cannot be written: the title is not changed either.
    find("D001");
    w.txtTitle.setText("Consultant");
    // The audit procedure is replaced by one that throws; the error text is shown with " Nothing
    // was saved." added, and the title change does not stand without its audit row.
    conn().registerProcedure("BUILD_FILE", "spBuild_LogUserUpdate", 3,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(5, "The audit trail is not available.");
                             });
    host.expectMsgBox("The audit trail is not available. Nothing was saved.")
        .icon(MsgIcon::Exclamation);
    click(w.cmbSave);
    EXPECT_EQ(doctor("D001", "Position"), "Radiologist");
    EXPECT_EQ(w.txtTitle.Text(), "Consultant");
}

} // namespace
