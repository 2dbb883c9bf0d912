/*
 * Drives the film build window, which lists one group's films and lets the user add or change
 * them, through the shared window fixture. Each test opens the window with open() and types into
 * its controls or sets them. It then checks the grid, the buttons and the rows the save leaves in
 * the film table. Every message box that a click raises is announced to host before that click. A
 * modal window's script is registered before the call that shows it.
 */
#include "FilmWindowFixture.h"

#include <films/FilmMaster.h>
#include <films/frmBuildFilms.h>
#include <films/frmFilms.h>
#include <support/ui/Drive.h>

using namespace films;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmBuildFilmsTest : public FilmWindowFixture {
protected:
    // Shows the window modeless, so the test can reach its controls directly once open() returns
    // and needs no modal script.
    frmBuildFilms& open()
    {
        frmBuildFilms& w = form<frmBuildFilms>();
        w.Show();
        return w;
    }
    // Counts the film table's rows that match a SQL condition. The condition "1 = 1" matches every
    // row, which gives a before-and-after total.
    int films(const QString& where) { return count("DEDUVUROZ..tbBuildFilms", where); }
};

TEST_F(frmBuildFilmsTest, AFilmAddedWithTheNextCodeIsCountedInTheRequestWindows)
{
    frmBuildFilms& w = open();
    // A heading row plus three films gives 4 rows, so Add offers the next code, 4.
    EXPECT_EQ(w.grdList.Rows(), 4);
    EXPECT_EQ(w.grdList.TextMatrix(3, 2), "14 X 17");
    EXPECT_FALSE(w.cmdSave.Enabled());
    click(w.cmdAdd);
    EXPECT_EQ(w.txtCode.Text(), "4");
    EXPECT_FALSE(w.cmdAdd.Enabled());
    type(w.txtDescription, "11 x 14");
    EXPECT_EQ(w.txtDescription.Text(), "11 X 14");
    click(w.chkActive);
    host.expectMsgBox("Data Successfully Added.").title("Message");
    click(w.cmdSave);
    // GType 2 and revenue XR are never typed in the window, so the save supplies them itself.
    EXPECT_EQ(films("GType = 2 AND Code = '4' AND Description = '11 X 14' AND Active = '1' "
                    "AND revenue = 'XR'"),
              1);
    EXPECT_TRUE(w.cmdAdd.Enabled());
    EXPECT_FALSE(w.cmdSave.Enabled());

    // The films of a request line list it at once.
    host.expectModal<frmFilms>([](frmFilms& f) {
        // The new film takes row 4, after the three earlier films.
        EXPECT_EQ(f.grdTable.TextMatrix(4, 0), "4");
        EXPECT_EQ(f.grdTable.TextMatrix(4, 1), "11 X 14");
        click(f.cmdClose);
    });
    form<frmFilms>().Show(vbModal);
}

TEST_F(frmBuildFilmsTest, ACodeNotOfDigitsOrAFilmWithoutDescriptionIsRefused)
{
    frmBuildFilms& w = open();
    const int before = films("1 = 1");
    const struct {
        const char *code, *description, *message;
    } cases[] = {
        {"", "SPINE", FilmCodeDigitsText},
        {"4B", "SPINE", FilmCodeDigitsText},
        {"4", "", FilmDescriptionText},
        {"4", "   ", FilmDescriptionText},
    };
    click(w.cmdAdd);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.description);
        w.txtCode.setText(c.code);
        w.txtDescription.setText(c.description);
        host.expectMsgBox(c.message).title("Message");
        click(w.cmdSave);
        // Each refused save leaves the table's total as it was and keeps Save enabled, so every
        // case runs on the same Add.
        EXPECT_EQ(films("1 = 1"), before);
        EXPECT_TRUE(w.cmdSave.Enabled());
    }
}

TEST_F(frmBuildFilmsTest, ACodeTheGroupTypeHasIsRefused)
{
    frmBuildFilms& w = open();
    click(w.cmdAdd);
    // Clears the offered code first, because typing would otherwise add to it.
    w.txtCode.setText(QString());
    type(w.txtCode, "2");
    host.expectMsgBox("Code already exist.").title("Message");
    // Leaving the field checks the typed code against the group and empties the field on a match.
    focus(w.txtDescription);
    EXPECT_EQ(w.txtCode.Text(), "");

    // Typed again and saved straight away: the save's own check.
    w.txtCode.setText("3");
    // setText fills both fields without typing or leaving them, so only the save's own check can
    // catch code 3.
    w.txtDescription.setText("DUPLICATE");
    host.expectMsgBox("Format Already Exist.").title("MESSAGE");
    click(w.cmdSave);
    EXPECT_EQ(films("Description = 'DUPLICATE'"), 0);
}

TEST_F(frmBuildFilmsTest, AListedFilmIsChangedWithAnAuditRow)
{
    frmBuildFilms& w = open();
    // The person picks the second film (the click lands where the grid puts its middle).
    w.grdList.setRow(2);
    w.grdList.Click();
    EXPECT_EQ(w.txtCode.Text(), "2");
    EXPECT_EQ(w.txtDescription.Text(), "10 X 12");
    EXPECT_EQ(w.chkActive.Value(), vbChecked);
    EXPECT_FALSE(w.txtCode.Enabled());
    EXPECT_TRUE(w.cmdUpdate.Visible());
    w.txtDescription.setText("10 X 12 SPOT");
    // The film was active, so this click unchecks it and the update stores Active = '0'.
    click(w.chkActive);
    host.expectMsgBox("Data successfully saved.").title("Save");
    click(w.cmdUpdate);
    EXPECT_EQ(films("GType = 2 AND Code = '2' AND Description = '10 X 12 SPOT' AND Active = '0'"),
              1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'SAVE FILM' AND EmployeeID = 'TEC001' AND Module = 'XRAY'"),
              1);
    // After the update the Update button hides again, and column 3 of the film's row shows the new
    // active flag.
    EXPECT_FALSE(w.cmdUpdate.Visible());
    EXPECT_EQ(w.grdList.TextMatrix(2, 3), "0");
}

} // namespace
