/*
 * Tests lookUpCode, which resolves a typed code through a CodeLookup made of a record query, a
 * caption and a pick-list query. It also tests the window pattern that acts on the lookup's
 * answer. frmDoctorEntry runs the lookup when Enter is pressed in its code box. It then fills the
 * box and the name label, shows a message when nothing matches, and says nothing when the list is
 * cancelled. The tests script the host's modal pick list and message boxes in advance, then type
 * into the window.
 */
#include <department/CodeLookup.h>
#include <department/frmSearch.h>

#include <db/Connection.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Host.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>
#include <shared/Program.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

using namespace department;
using namespace platform::ui::tests;
namespace ui = platform::ui;

namespace {

// A doctor's code typed into a window: the look-up of docs/windows.md.
CodeLookup doctorLookup()
{
    CodeLookup lookup;
    // The record query binds the typed or chosen code as parameter 1 and returns the doctor's id
    // and two name parts.
    lookup.record = [](db::Connection& conn, const QString& code) {
        return conn
            .cached(DB_HERE, "SELECT DoctorID, LastName, FirstName FROM BUILD_FILE..tbCoDoctor "
                             "WHERE DoctorID = ?")
            .bind(1, code)
            .query();
    };
    lookup.caption = "Doctors";
    // The list is filtered on last names: typing "me" into it narrows five doctors to one in the
    // test at 356.
    lookup.list = PickListQuery::statement(
        "SELECT LastName || ', ' || FirstName AS Name, DoctorID AS Code "
        "FROM BUILD_FILE..tbCoDoctor WHERE LastName LIKE ## || '%' ORDER BY LastName");
    return lookup;
}

// The window side: Enter in the code box looks the code up and acts on the answer.
class frmDoctorEntry : public ui::Form {
public:
    frmDoctorEntry()
    {
        setCaption("Doctor");
        Move(0, 0, 5100, 1200);
        txtDoctorID.KeyPress.bind(this, &frmDoctorEntry::txtDoctorID_KeyPress);
    }

    ui::TextBox txtDoctorID{this, {120, 120, 1215, 315}};
    ui::Label lblDoctorName{this, "", {1440, 150, 3495, 255}};

private:
    // Only Enter triggers the lookup. Setting KeyAscii to 0 consumes the key so the text box does
    // not handle it as well.
    void txtDoctorID_KeyPress(int& KeyAscii)
    {
        if (KeyAscii != ui::vbKeyReturn)
            return;
        KeyAscii = 0;
        const LookupResult doctor =
            lookUpCode(shared::prog().db(), doctorLookup(), txtDoctorID.Text());
        // found() is false both for no match and for a cancelled list, so NoMatch has to be tested
        // first to tell the two apart.
        if (doctor.outcome == LookupResult::NoMatch) {
            ui::MsgBox("Doctor not found.", ui::vbExclamation, Caption());
            return;
        }
        if (!doctor.found())
            return; // Cancelled: the person closed the list, nothing to say
        // The box is rewritten with the stored DoctorID, so a code typed as "d003" comes back as
        // "D003".
        txtDoctorID.setText(doctor.record.text(u"DoctorID"));
        lblDoctorName.setCaption(doctor.record.text(u"LastName") + ", " +
                                 doctor.record.text(u"FirstName"));
    }
};

class CodeLookupTest : public shared::tests::ProgramFixture {
protected:
    // ui::form returns the same window on each call within a test, so the box is cleared first so
    // earlier text does not prefix the new code.
    frmDoctorEntry& enter(const QString& typed)
    {
        frmDoctorEntry& w = ui::form<frmDoctorEntry>();
        w.Show();
        w.txtDoctorID.setText("");
        type(w.txtDoctorID, typed);
        pressKey(w.txtDoctorID, ui::vbKeyReturn);
        return w;
    }
};

TEST_F(CodeLookupTest, OneRecordFillsTheFieldsWithoutAList)
{
    frmDoctorEntry& w = enter("d003");
    EXPECT_EQ(w.txtDoctorID.Text(), "D003");
    EXPECT_EQ(w.lblDoctorName.Caption(), "Mendoza, Ramon");
    EXPECT_TRUE(host.boxes().isEmpty());
}

// Empty text opens the list with all five doctors.
TEST_F(CodeLookupTest, ATextThatIsNoCodeOpensThePickListAndTheChoiceFillsTheFields)
{
    host.expectModal<frmSearch>([](frmSearch& pick) {
        EXPECT_EQ(pick.lblSTitle.Caption(), "Doctors");
        EXPECT_EQ(pick.lblTotal.Caption(), "5");
        type(pick.txtSearchStr, "me");
        EXPECT_EQ(pick.lblTotal.Caption(), "1");
        click(pick.cmdSelect);
    });
    frmDoctorEntry& w = enter("");
    EXPECT_EQ(w.txtDoctorID.Text(), "D003");
    EXPECT_EQ(w.lblDoctorName.Caption(), "Mendoza, Ramon");
}

TEST_F(CodeLookupTest, NothingMatchingIsTheWindowsMessageAndACancelIsSilent)
{
    host.expectMsgBox("Doctor not found.").title("Doctor").icon(ui::MsgIcon::Exclamation);
    frmDoctorEntry& w = enter("zz");
    EXPECT_EQ(w.lblDoctorName.Caption(), "");

    // A cancelled list leaves the typed "r" in the box and the label empty. The only message box
    // in this test is the earlier one for "zz".
    host.expectModal<frmSearch>([](frmSearch& pick) { click(pick.cmdCancel); });
    enter("r");
    EXPECT_EQ(w.txtDoctorID.Text(), "r");
    EXPECT_EQ(w.lblDoctorName.Caption(), "");
    EXPECT_EQ(host.boxes().size(), 1);
}

TEST_F(CodeLookupTest, TheHelperAnswersWhatCameOfTheLookUp)
{
    // Another workstation removes the doctor while the list is open.
    host.expectModal<frmSearch>([this](frmSearch& pick) {
        conn().execute("DELETE FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = 'D002'");
        click(pick.cmdSelect);
    });
    const LookupResult gone = lookUpCode(conn(), doctorLookup(), "C");
    EXPECT_EQ(gone.outcome, LookupResult::NoMatch);
    EXPECT_EQ(gone.code, "D002");
    EXPECT_FALSE(gone.found());

    const LookupResult one = lookUpCode(conn(), doctorLookup(), "D001");
    EXPECT_EQ(one.outcome, LookupResult::Found);
    EXPECT_EQ(one.record.text(u"LastName"), "Reyes");

    // A count of its own decides whether the list opens.
    CodeLookup counted = doctorLookup();
    int counts = 0;
    // No modal is scripted here: with a count of 0 the list does not open, and the count is called
    // exactly once.
    counted.count = [&counts](db::Connection&, const QString&) {
        ++counts;
        return qlonglong(0);
    };
    EXPECT_EQ(lookUpCode(conn(), counted, "R").outcome, LookupResult::NoMatch);
    EXPECT_EQ(counts, 1);
}

} // namespace
