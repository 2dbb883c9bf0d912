/*
 * Tests for clsOutpatientSearch::ValidatePatient, run against the demo hospital data. When the
 * text names exactly one visit, the search object's accessors are filled straight away. Any other
 * text opens the frmRegisteredOPD list modally, with that text as its search. Each script is
 * registered with host.expectModal before ValidatePatient shows the list, and it either picks a
 * row or closes the window. The tests expect true after a pick and false after a close. Texts read
 * earlier stay in the object.
 */
#include <patients/clsOutpatientSearch.h>
#include <patients/frmRegisteredOPD.h>

#include <hospital/DemoData.h>
#include <platform/ui/Constants.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

using namespace patients;
using namespace platform::ui::tests;
namespace ui = platform::ui;

namespace {

// The demo's registered out-patients: four open visits (Castro OP000203B, Lim OP000201B,
// Navarro OP000202B, O`Brien OP000204B) and Santos OP000205B, admitted 14:05 six days before
// the server date (12/12/2026), discharged 16:30 and billed 16:00 that day.
class clsOutpatientSearchTest : public shared::tests::ProgramFixture {
protected:
    // Gathers the visit number in column 1 of each data row. Row 0 holds the headers, so counting
    // starts at 1.
    static QStringList listed(frmRegisteredOPD& w)
    {
        QStringList out;
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            out << w.grdTable.TextMatrix(row, 1);
        return out;
    }

    // One search object per test. What a successful ValidatePatient reads stays in it through
    // later calls, as the cancel test relies on.
    clsOutpatientSearch search;
};

TEST_F(clsOutpatientSearchTest, ANumberOfOneVisitFillsEveryTextWithoutAList)
{
    ASSERT_TRUE(search.ValidatePatient("OP000205B"));
    EXPECT_EQ(search.Idnumber(), "OP000205B");
    EXPECT_EQ(search.HospitalNumber(), "H000007");
    EXPECT_EQ(search.LastName(), "Santos");
    EXPECT_EQ(search.FirstName(), "Rosa");
    EXPECT_EQ(search.MiddleName(), "Reyes");
    EXPECT_EQ(search.AccountNum(), "H000007");
    EXPECT_EQ(search.company(), "");
    // Six days before the server date 12/12/2026 gives 12/06/2026. Times are shown on a 12-hour
    // clock, so 14:05 reads 02:05PM and 16:30 reads 04:30PM.
    EXPECT_EQ(search.AdmDate(), "12/06/2026");
    EXPECT_EQ(search.AdmTime(), "02:05PM");
    EXPECT_EQ(search.DcrDate(), "12/06/2026");
    EXPECT_EQ(search.DcrTime(), "04:30PM");
    EXPECT_EQ(search.BillingDate(), "12/06/2026");
    EXPECT_EQ(search.Sex(), "F");
    EXPECT_EQ(search.BirthDate(), "06/12/1983");
    EXPECT_EQ(search.HouseStreet(), "8 Luna Street");
    EXPECT_EQ(search.Barangay(), "San Isidro");
    EXPECT_EQ(search.Town(), "Demo City");
    EXPECT_EQ(search.Province(), "Demo Province");
    // Civil status comes back as its stored code, not as a word.
    EXPECT_EQ(search.CivilStatus(), "2");
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(clsOutpatientSearchTest, AnOpenVisitHasNoDischargeOrBillingDateAndAnEmptyCivilStatusIsSingle)
{
    // Blanking Lim's stored civil status (H000003) checks that an empty value reads back as "1".
    conn().execute("UPDATE PATIENT_DATA..tbmaster SET CivilStatus = '' WHERE HospNum = 'H000003'");
    ASSERT_TRUE(search.ValidatePatient("OP000201B"));
    EXPECT_EQ(search.LastName(), "Lim");
    EXPECT_EQ(search.AdmTime(), "08:00AM");
    // The visit is still open, so the discharge and billing texts stay empty rather than holding a
    // date.
    EXPECT_EQ(search.DcrDate(), "");
    EXPECT_EQ(search.DcrTime(), "");
    EXPECT_EQ(search.BillingDate(), "");
    EXPECT_EQ(search.CivilStatus(), "1");

    // Names are shown as typed: the stored grave accent is an apostrophe again.
    ASSERT_TRUE(search.ValidatePatient("OP000204B"));
    EXPECT_EQ(search.LastName(), "O'Brien");
}

TEST_F(clsOutpatientSearchTest, ATextThatIsNotOneVisitOpensTheListWithIt)
{
    // An empty text, a prefix shared by several visits, and a number that matches nothing all open
    // the list.
    for (const QString text : {"", "OP0002", "OP999999Z"}) {
        SCOPED_TRACE(text.toStdString());
        host.expectModal<frmRegisteredOPD>([&](frmRegisteredOPD& w) {
            EXPECT_EQ(w.Caption(), "Registered Outpatients");
            // The text given to ValidatePatient is carried into the search box unchanged, even
            // when it is empty.
            EXPECT_EQ(w.txtSearch.Text(), text);
            EXPECT_EQ(w.cmbSearch.Text(), "Last Name");
            EXPECT_EQ(w.chkCurrent.Value(), ui::vbChecked);
            EXPECT_EQ(w.grdTable.TextMatrix(0, 1), "Adm #");
            EXPECT_EQ(w.grdTable.TextMatrix(0, 5), "Adm. Date");
            EXPECT_EQ(w.grdTable.Cols(), 6);
            click(w.cmdClose);
        });
        EXPECT_FALSE(search.ValidatePatient(text));
        // Closing chooses nothing, and this fresh object has read no visit, so Idnumber stays
        // empty.
        EXPECT_EQ(search.Idnumber(), "");
    }
}

TEST_F(clsOutpatientSearchTest, TheListSearchesCurrentOrAllVisitsByNameOrNumber)
{
    host.expectModal<frmRegisteredOPD>([](frmRegisteredOPD& w) {
        // With "current" ticked and no search text, the four open visits are listed in last-name
        // order: Castro, Lim, Navarro, O'Brien.
        EXPECT_EQ(listed(w), QStringList({"OP000203B", "OP000201B", "OP000202B", "OP000204B"}));
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "Castro");
        click(w.chkCurrent); // all visits: the closed ones too
        // Unticking widens the list to every visit: the four open ones plus three closed ones.
        EXPECT_EQ(listed(w).size(), 7);
        type(w.txtSearch, "sa");
        // The search box upper-cases what is typed, so "sa" becomes "SA" and finds Santos's closed
        // visit.
        EXPECT_EQ(w.txtSearch.Text(), "SA");
        pressKey(w.txtSearch, ui::vbKeyReturn);
        EXPECT_EQ(listed(w), QStringList({"OP000205B"}));
        // Index 1 searches by visit number. The typed lower-case prefix is upper-cased before
        // matching.
        choose(w.cmbSearch, 1);
        w.txtSearch.setText("");
        type(w.txtSearch, "op000202");
        pressKey(w.txtSearch, ui::vbKeyReturn);
        EXPECT_EQ(listed(w), QStringList({"OP000202B"}));
        // A typed apostrophe finds the grave accent the rows hold.
        choose(w.cmbSearch, 0);
        w.txtSearch.setText("");
        type(w.txtSearch, "o'b");
        pressKey(w.txtSearch, ui::vbKeyReturn);
        // All visits whose last name starts with O'B, including two closed ones. Column 2 shows
        // the name with its apostrophe.
        EXPECT_EQ(listed(w), QStringList({"OP000204B", "OP000190B", "OP000150B"}));
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "O'Brien");
        click(w.cmdClose);
    });
    // A close after searching still chooses nothing.
    EXPECT_FALSE(search.ValidatePatient(""));
}

TEST_F(clsOutpatientSearchTest, TheChosenVisitIsReadAgainOverAllVisits)
{
    // The list row is only the choice: the texts come from the visit itself.
    host.expectModal<frmRegisteredOPD>([](frmRegisteredOPD& w) {
        // The list opens with "S", and typing "antos" appends to it, giving SANTOS.
        EXPECT_EQ(w.txtSearch.Text(), "S");
        click(w.chkCurrent);
        type(w.txtSearch, "antos");
        pressKey(w.txtSearch, ui::vbKeyReturn);
        // Down from the search box moves into the grid at its first data row. Enter there picks
        // that row.
        pressKey(w.txtSearch, ui::vbKeyDown);
        EXPECT_EQ(w.grdTable.Row(), 1);
        pressKey(w.grdTable, ui::vbKeyReturn);
    });
    // Santos's visit is closed, yet its billing date is filled, because the chosen visit is read
    // again over all visits.
    ASSERT_TRUE(search.ValidatePatient("S"));
    EXPECT_EQ(search.Idnumber(), "OP000205B");
    EXPECT_EQ(search.BillingDate(), "12/06/2026");
    EXPECT_EQ(search.HospitalNumber(), "H000007");
}

TEST_F(clsOutpatientSearchTest, AnEmptyListOffersNothingAndACancelKeepsTheEarlierVisit)
{
    // Lim's visit is loaded first, so the later cancel can be seen to leave it in place.
    ASSERT_TRUE(search.ValidatePatient("OP000201B"));
    host.expectModal<frmRegisteredOPD>([](frmRegisteredOPD& w) {
        // Nothing matches "NOBODY", but the grid keeps one blank data row under the headers.
        // Select is disabled, and double-click or Enter on that row leaves the window open.
        EXPECT_EQ(w.grdTable.Rows(), 2);
        EXPECT_EQ(w.grdTable.TextMatrix(1, 1), "");
        EXPECT_EQ(w.grdTable.TextMatrix(0, 2), "Last Name");
        EXPECT_FALSE(w.cmdSelect.Enabled());
        doubleClick(w.grdTable);
        pressKey(w.grdTable, ui::vbKeyReturn);
        EXPECT_TRUE(w.isLoaded());
        closeBox(w);
    });
    EXPECT_FALSE(search.ValidatePatient("NOBODY"));
    // After the close box, the form reports no valid choice and an empty result code.
    EXPECT_FALSE(ui::form<frmRegisteredOPD>().Valid());
    EXPECT_EQ(ui::form<frmRegisteredOPD>().ResultCode(), "");
    EXPECT_EQ(search.Idnumber(), "OP000201B");
    EXPECT_EQ(search.LastName(), "Lim");
}

TEST_F(clsOutpatientSearchTest, AChoiceMadeEarlierIsNotHandedBackByALaterClose)
{
    host.expectModal<frmRegisteredOPD>([](frmRegisteredOPD& w) {
        // Down then Enter with no search text picks the first open visit, Castro's OP000203B.
        pressKey(w.txtSearch, ui::vbKeyDown);
        pressKey(w.grdTable, ui::vbKeyReturn);
    });
    ASSERT_TRUE(search.ValidatePatient(""));
    EXPECT_EQ(search.Idnumber(), "OP000203B");
    host.expectModal<frmRegisteredOPD>([](frmRegisteredOPD& w) {
        // When the list opens again, both its choice flag and result code start empty, so closing
        // it cannot hand back Castro's visit.
        EXPECT_FALSE(w.Valid());
        EXPECT_EQ(w.ResultCode(), "");
        closeBox(w);
    });
    EXPECT_FALSE(search.ValidatePatient(""));
}

} // namespace
