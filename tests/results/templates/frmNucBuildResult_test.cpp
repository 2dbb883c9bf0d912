/*
 * Tests the reference-value window for an exam of the NU revenue. The helper selects NU, shows the
 * window and answers the exam search dialog so exam NU001 is loaded. Each test then types values
 * and clicks Add. The tests check the tbNucBuild rows, the grid, the cleared boxes and the
 * user-update log, and that refused input stores no row.
 */
#include "TemplateWindowFixture.h"

#include <department/RadioSetup.h>
#include <department/frmSearch.h>
#include <results/templates/frmNucBuildResult.h>
#include <support/ui/Drive.h>

using namespace results::templates;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo has one reference value of the thyroid scan NU001.
class frmNucBuildResultTest : public TemplateWindowFixture {
protected:
    frmNucBuildResult& openWithExam()
    {
        // The revenue is chosen before the form is created and shown, so the window works on the
        // NU section from its start.
        department::SelectRevenue("NU");
        frmNucBuildResult& w = form<frmNucBuildResult>();
        w.Show();
        // The dialog handler is queued before the click that opens the search; its Select picks
        // the row that leads to NU001 being loaded, as the tests check.
        host.expectModal<department::frmSearch>(
            [](department::frmSearch& pick) { click(pick.cmdSelect); });
        click(w.cmdSearchExam);
        return w;
    }
};

TEST_F(frmNucBuildResultTest, AnExamsRowsAreListedAndANegativeValueCanBeAdded)
{
    frmNucBuildResult& w = openWithExam();
    EXPECT_EQ(w.txtExamName.Text(), "THYROID SCAN");
    // Two rows are the header row plus the demo's one reference value.
    EXPECT_EQ(w.MSHFlexGrid1.Rows(), 2);

    type(w.txtMinValue, "-1.5");
    type(w.txtMaxValue, ".5");
    type(w.txtNormalValue, "below .5");
    type(w.txtGuide, "T3");
    // Option2 stores the gender 'F', which the count below matches.
    click(w.Option2);
    // Message expectations are queued before the click that raises them, and the host answers them
    // when they appear.
    host.expectMsgBox("Data Successfully Added.").title("Message");
    click(w.cmdAdd);
    EXPECT_EQ(count("DEDUVUROZ..tbNucBuild",
                    "ItemID = 'NU001' AND MinValue = '-1.5' AND MaxValue = '.5' AND Gender = 'F'"),
              1);
    // The new value adds a third grid row; the value boxes are cleared, but the exam stays loaded
    // for the next value.
    EXPECT_EQ(w.MSHFlexGrid1.Rows(), 3);
    EXPECT_EQ(w.txtMinValue.Text(), "");
    EXPECT_EQ(w.txtExamID.Text(), "NU001");
    // The logged action is matched literally, spacing included, so any change to how the fields
    // are joined breaks this count.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'Add Refference; +-1.5 .5 below .5  F T3 ' AND EmployeeID = ?",
                    {hospital::demo::AdminCode}),
              1);
}

TEST_F(frmNucBuildResultTest, NoExamOrAValueThatIsNoNumberStoresNothing)
{
    // Without the helper no exam is loaded, so Add is refused before any value is checked.
    frmNucBuildResult& w = form<frmNucBuildResult>();
    w.Show();
    type(w.txtMinValue, "1");
    host.expectMsgBox("No Exam Selected");
    click(w.cmdAdd);

    frmNucBuildResult& picked = openWithExam();
    type(picked.txtMaxValue, "abc");
    host.expectMsgBox("The maximum value must be a number.");
    click(picked.cmdAdd);
    // Only the demo's own row remains, since neither refused add wrote one.
    EXPECT_EQ(count("DEDUVUROZ..tbNucBuild"), 1);
}

TEST_F(frmNucBuildResultTest, RowsGetNumbersOfTheirOwn)
{
    frmNucBuildResult& w = openWithExam();
    for (const char* min : {"1", "2"}) {
        type(w.txtMinValue, min);
        host.expectMsgBox("Data Successfully Added.");
        click(w.cmdAdd);
    }
    EXPECT_EQ(count("DEDUVUROZ..tbNucBuild"), 3);
    // Three distinct NucCode values for three rows show that each add draws a code of its own
    // rather than repeating one.
    EXPECT_EQ(conn().query("SELECT COUNT(DISTINCT NucCode) FROM DEDUVUROZ..tbNucBuild").integer(0),
              3);
}

} // namespace
