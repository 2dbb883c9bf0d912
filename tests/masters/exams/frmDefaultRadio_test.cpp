/*
 * Checks the default-radiologist window for the CT department. The window shows the stored default
 * on opening. A changed last name, or a code typed into that box, picks a doctor when focus leaves
 * it, using the search modal where needed. Saving writes tbRadDefaultRadiologist for CT only, adds
 * an audit row and refreshes the department's userDoctor values. stored() reads one column of the
 * saved row for a revenue, CT unless another is given.
 */
#include "ExamWindowFixture.h"

#include <department/DepartmentQueries.h>
#include <department/frmSearch.h>
#include <masters/exams/frmDefaultRadio.h>
#include <support/ui/Drive.h>

using namespace masters::exams;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's default radiologist of every department is D001, Reyes, Maria Santos.
class frmDefaultRadioTest : public ExamWindowFixture {
protected:
    frmDefaultRadio& open()
    {
        // The form is fetched from the fixture, and Show runs its loading of the stored default.
        frmDefaultRadio& w = form<frmDefaultRadio>();
        w.Show();
        return w;
    }
    QString stored(const char* column, const char* revenue = "CT")
    {
        // The column name is put into the query text with arg, while the revenue goes in as a
        // bound value; text(0) reads the first column of the result.
        return conn()
            .query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbRadDefaultRadiologist "
                                  "WHERE RevenueID = ?")
                       .arg(QLatin1String(column)),
                   {revenue})
            .text(0);
    }
};

TEST_F(frmDefaultRadioTest, ATypedNameChoosesTheDoctorWhomSaveMakesTheDefault)
{
    frmDefaultRadio& w = open();
    EXPECT_EQ(w.txtCode.Text(), "D001");
    EXPECT_EQ(w.txtLastName.Text(), "Reyes");
    EXPECT_EQ(w.txtMiddleName.Text(), "Santos");
    // Leaving the name as it was loaded asks nothing.
    focus(w.txtLastName);
    focus(w.txtFirstName);

    w.txtLastName.setText(QString());
    type(w.txtLastName, "mend");
    // Typed letters are turned into capitals as they are typed.
    EXPECT_EQ(w.txtLastName.Text(), "MEND");
    // The search is registered before focus leaves the box, because leaving a changed name opens
    // it; the script takes the search's current row.
    host.expectModal<department::frmSearch>(
        [](department::frmSearch& pick) { click(pick.cmdSelect); });
    focus(w.txtFirstName);
    // The picked doctor replaces the typed "MEND" with his code and full names.
    EXPECT_EQ(w.txtCode.Text(), "D003");
    EXPECT_EQ(w.txtLastName.Text(), "Mendoza");
    EXPECT_EQ(w.txtFirstName.Text(), "Ramon");
    click(w.cmdSave);
    // Saving closes the window.
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(stored("Code"), "D003");
    EXPECT_EQ(stored("LastName"), "Mendoza");
    // XR's default is left alone, since the save writes only the current revenue's row.
    EXPECT_EQ(stored("Code", "XR"), "D001");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'SAVE DEFAULT RADIOLOGIST' AND EmployeeID = 'ADMIN' AND "
                    "Module = 'CTSCAN'"),
              1);
    const department::UserDoctor& values = department::userDoctor();
    // userDoctor is refreshed in three forms: the bare code, "code - last, first" and "first
    // last".
    EXPECT_EQ(values.DefaultRadiologistID, "D003");
    EXPECT_EQ(values.DefaultRadiologistText, "D003 - Mendoza, Ramon");
    EXPECT_EQ(values.DefaultRadiologistName, "Ramon Mendoza");

    // Opened again, the window shows him.
    EXPECT_EQ(open().txtCode.Text(), "D003");
}

TEST_F(frmDefaultRadioTest, ADepartmentWithoutADefaultRadiologistGetsOne)
{
    // Removing CT's row lets the test open the window on a department with no default.
    conn().execute("DELETE FROM DEDUVUROZ..tbRadDefaultRadiologist WHERE RevenueID = 'CT'");
    frmDefaultRadio& w = open();
    EXPECT_EQ(w.txtCode.Text(), "");
    // Saving with no doctor chosen is refused, and the window stays open.
    host.expectMsgBox(ChooseRadiologistText);
    click(w.cmdSave);
    EXPECT_TRUE(w.Visible());
    // A code typed into the last-name box is resolved when focus leaves it, with no search window
    // in this case.
    type(w.txtLastName, "D005");
    focus(w.txtFirstName);
    click(w.cmdSave);
    EXPECT_EQ(stored("Code"), "D005");
    // The save leaves exactly one row for CT.
    EXPECT_EQ(count("DEDUVUROZ..tbRadDefaultRadiologist", "RevenueID = 'CT'"), 1);
}

} // namespace
