/*
 * Tests frmChangeRequestDoc, which replaces the requesting doctor on a CT request found by its
 * slip number. A slip typed into Text1 and searched with cmdSearch fills the patient, doctor and
 * date boxes, and enables cmbSave only when the slip is found. Any edit to Text1 disables saving
 * until another search. Saving writes the doctor together with an audit row through
 * spBuild_LogUserUpdate. doctorOf reads the stored doctor straight from the table, so checks see
 * the database rather than the form.
 */
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <requests/status/RequestDoctorChange.h>
#include <requests/status/frmChangeRequestDoc.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace requests::status;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The doctor change over the demo's CT slip C1S (Dela Cruz, requested by D003).
class frmChangeRequestDocTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "CT");
    }
    frmChangeRequestDoc& open()
    {
        frmChangeRequestDoc& w = ui::form<frmChangeRequestDoc>();
        w.Show();
        return w;
    }
    // Opens the window and searches a slip, C1S unless another is given.
    frmChangeRequestDoc& found(const QString& number = "C1S")
    {
        frmChangeRequestDoc& w = open();
        type(w.Text1, number);
        click(w.cmdSearch);
        return w;
    }
    QString doctorOf(const QString& slip)
    {
        // COALESCE keeps a NULL name from making the whole concatenation NULL, so a code-only
        // doctor reads as "code/". A code of 0 with a name reads "0/O`NEIL, PAUL".
        return conn()
            .query("SELECT RequestDoctorCode || '/' || COALESCE(RequestDoctorName, '') FROM "
                   "DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'CT' AND RefNum = ?",
                   {slip})
            .text(0);
    }
};

TEST_F(frmChangeRequestDocTest, OpensEmptyAndASearchShowsTheCharge)
{
    frmChangeRequestDoc& w = open();
    EXPECT_EQ(w.txtDoctorID.Text(), "0");
    EXPECT_FALSE(w.cmbSave.Enabled());
    // An unknown slip leaves saving disabled.
    type(w.Text1, "C99S");
    click(w.cmdSearch);
    EXPECT_FALSE(w.cmbSave.Enabled());
    // Text1 is emptied first so only C1S is searched.
    w.Text1.setText(QString());
    type(w.Text1, "C1S");
    click(w.cmdSearch);
    EXPECT_TRUE(w.cmbSave.Enabled());
    EXPECT_TRUE(w.Text2.Text().toUpper().startsWith("DELA CRUZ")) << w.Text2.Text().toStdString();
    EXPECT_FALSE(w.Text4.Text().isEmpty());
    EXPECT_EQ(w.Text3.Text(), "12/12/2026");
}

TEST_F(frmChangeRequestDocTest, ADoctorWithoutCodeIsSavedByNameWithItsAuditRow)
{
    frmChangeRequestDoc& w = found();
    const QString before = w.Text4.Text();
    // The code stays at its default "0", so the doctor is saved by name.
    type(w.txtDoctor, "O'NEIL, PAUL");
    host.expectMsgBox("Done.").title("Raraderizi Vozevuv Uderav");
    click(w.cmbSave);
    // Stored with a backtick in place of the apostrophe. The audit Action names the slip, the old
    // doctor text and the new name.
    EXPECT_EQ(doctorOf("C1S"), "0/O`NEIL, PAUL");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = ?",
                    {"Change Requesting Doctor C1S From " + before + " To O`NEIL, PAUL"}),
              1);
    // Read back, the name shows its apostrophe.
    frmChangeRequestDoc& again = found();
    EXPECT_EQ(again.Text4.Text(), "O'NEIL, PAUL");
}

TEST_F(frmChangeRequestDocTest, AFailedAuditRowChangesNothing)
{
    // Replaces the three-parameter audit procedure with one that always throws.
    conn().registerProcedure("BUILD_FILE", "spBuild_LogUserUpdate", 3,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(platform::errnum::DbStatement,
                                                       "audit table full");
                             });
    const QString doctor = doctorOf("C1S");
    frmChangeRequestDoc& w = found();
    w.txtDoctorID.setText("D001");
    host.expectMsgBox("audit table full. Nothing was saved.");
    // The doctor change must be undone with the failed audit row: the window stays open and the
    // stored doctor is unchanged.
    click(w.cmbSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(doctorOf("C1S"), doctor);
}

TEST_F(frmChangeRequestDocTest, AnEditedNumberNeedsItsOwnSearch)
{
    frmChangeRequestDoc& w = found();
    // Any edit to Text1 disables saving, even one that restores the searched text.
    type(w.Text1, "X");
    EXPECT_FALSE(w.cmbSave.Enabled());
    w.Text1.setText("C1S");
    EXPECT_FALSE(w.cmbSave.Enabled());
    click(w.cmdSearch);
    EXPECT_TRUE(w.cmbSave.Enabled());
    // A code of no doctor changes nothing.
    const QString doctor = doctorOf("C1S");
    // A code with no doctor on file is refused with a message, and nothing is written.
    w.txtDoctorID.setText("ABC");
    host.expectMsgBox("Doctor ABC is not on file. Nothing was saved.");
    click(w.cmbSave);
    EXPECT_EQ(doctorOf("C1S"), doctor);
}

} // namespace
