/*
 * Tests the access-settings window, which lists the access items in a grid and lets them be added,
 * edited, searched and saved. The fixture logs in as the administrator. Its helpers count rows and
 * read single columns by ItemID straight from the database, so what the window writes is checked
 * apart from what its grid shows. A derived fixture turns on the set-up's second log-in and hooks
 * a SecondLoginComponent into the acting user, so each save first shows frmSecondLogin and saves
 * only after a valid log-in.
 */
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/ProgramAccess.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <security/ActingUser.h>
#include <security/frmProgSettings.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Shown by every successful save, whether it adds or edits.
const char kSaved[] = "Record Successfully Added";

// The access settings of the demo database: the 51 rights of the user-rights window, item 12
// "Exams and charges".
class frmProgSettingsTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
    }
    frmProgSettings& open()
    {
        frmProgSettings& w = form<frmProgSettings>();
        w.Show();
        return w;
    }
    // Counts every row, active or inactive; the new ItemID follows from this count.
    int items() { return count("DEDUVUROZ..tbRadioUserSettings"); }
    QString stored(const QString& itemId, const char* column)
    {
        // The column name is spliced into the text and the ItemID goes as a bound parameter;
        // text(0) reads the first field of the first row.
        return conn()
            .query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbRadioUserSettings "
                                  "WHERE ItemID = ?")
                       .arg(QLatin1String(column)),
                   {itemId})
            .text(0);
    }
    // Moves down the list with the arrow key to data row `row`, as a person does.
    static void arrowTo(frmProgSettings& w, int row)
    {
        focus(w.grdAccess);
        // Starting from data row 1 once focused, reaching row 12 takes eleven presses; the loop
        // stops at the first row at or past `row`.
        while (w.grdAccess.Row() < row)
            pressKey(w.grdAccess, vbKeyDown);
    }
};

TEST_F(frmProgSettingsTest, OpensWithEveryItemListedAndTheEditAreaClosed)
{
    frmProgSettings& w = open();
    // Row 0 is the header, so the data rows number Rows() - 1.
    EXPECT_EQ(w.grdAccess.Rows() - 1, items());
    EXPECT_EQ(w.grdAccess.TextMatrix(1, 1), "1");
    EXPECT_EQ(w.grdAccess.TextMatrix(12, 2), "Exams and charges");
    EXPECT_EQ(w.grdAccess.TextMatrix(12, 3), "A");
    const int widths[] = {200, 1000, 2800, 1000};
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(w.grdAccess.ColWidth(col), widths[col]) << col;
    EXPECT_FALSE(w.fmeProperties.Enabled());
    EXPECT_FALSE(w.cmdSave.Enabled());
    EXPECT_TRUE(w.cmdAdd.Enabled());
    EXPECT_TRUE(w.cmdEdit.Enabled());
}

TEST_F(frmProgSettingsTest, ANewItemIsAddedUnderTheNextNumber)
{
    // A new item takes ItemID count + 1; with the 51 demo rows it is stored as 52.
    const int before = items();
    frmProgSettings& w = open();
    click(w.cmdAdd);
    EXPECT_EQ(w.txtCode.Text(), "(NEW)");
    EXPECT_EQ(w.chkStatus.Value(), vbChecked);
    EXPECT_TRUE(w.fmeProperties.Enabled());
    EXPECT_TRUE(w.cmdSave.Enabled());
    EXPECT_FALSE(w.cmdAdd.Enabled());
    EXPECT_FALSE(w.cmdEdit.Enabled());
    type(w.txtDescription, "Patient's films");
    host.expectMsgBox(kSaved).icon(MsgIcon::Information);
    click(w.cmdSave);

    EXPECT_EQ(items(), before + 1);
    const QString added = QString::number(before + 1);
    EXPECT_EQ(stored(added, "Description"), "Patient`s films"); // stored as the others store it
    EXPECT_EQ(stored(added, "Status"), "A");
    EXPECT_EQ(w.grdAccess.Rows() - 1, before + 1); // the list read again
    EXPECT_FALSE(w.cmdSave.Enabled());
    EXPECT_TRUE(w.cmdAdd.Enabled());
    EXPECT_TRUE(w.cmdEdit.Enabled());
    // The edit area stays enabled after a save, while Save itself goes off.
    EXPECT_TRUE(w.fmeProperties.Enabled());

    arrowTo(w, before + 1);
    // The grid holds the stored backtick, but the edit box turns it back into an apostrophe.
    EXPECT_EQ(w.txtDescription.Text(), "Patient's films");
}

TEST_F(frmProgSettingsTest, TheArrowKeysFillTheEditAreaAndASaveChangesThatItem)
{
    const int before = items();
    frmProgSettings& w = open();
    focus(w.grdAccess);
    // Each Down fills the edit area with that row's item, so the code box follows the row: 2, 3
    // and so on up to 12.
    for (int row = 2; row <= 12; ++row) {
        pressKey(w.grdAccess, vbKeyDown);
        EXPECT_EQ(w.txtCode.Text(), QString::number(row));
    }
    EXPECT_EQ(w.txtDescription.Text(), "Exams and charges");
    EXPECT_EQ(w.chkStatus.Value(), vbChecked);

    click(w.cmdEdit);
    // Unticked is stored as I; a ticked box is stored as A.
    click(w.chkStatus); // inactive
    w.txtDescription.setText("Exam master");
    host.expectMsgBox(kSaved);
    click(w.cmdSave);
    // An edit writes to the chosen ItemID and adds no row.
    EXPECT_EQ(items(), before);
    EXPECT_EQ(stored("12", "Description"), "Exam master");
    EXPECT_EQ(stored("12", "Status"), "I");
    EXPECT_EQ(w.grdAccess.TextMatrix(12, 3), "I");
}

TEST_F(frmProgSettingsTest, EditWithoutAChosenRowAddsANewItem)
{
    const int before = items();
    frmProgSettings& w = open();
    // No row has been chosen, so Edit works as Add and the save goes under count + 1.
    click(w.cmdEdit);
    type(w.txtDescription, "Night shift");
    host.expectMsgBox(kSaved);
    click(w.cmdSave);
    EXPECT_EQ(items(), before + 1);
    EXPECT_EQ(stored(QString::number(before + 1), "Description"), "Night shift");
}

TEST_F(frmProgSettingsTest, ASearchThatFindsNothingKeepsTheList)
{
    frmProgSettings& w = open();
    type(w.txtSearchText, "  film ");
    click(w.cmdSearch);
    const int films = w.grdAccess.Rows() - 1;
    // The blanks around the typed word are dropped before matching, as the count with '%film%'
    // shows.
    EXPECT_EQ(films, count("DEDUVUROZ..tbRadioUserSettings", "Description LIKE '%film%'"));
    EXPECT_EQ(w.grdAccess.TextMatrix(1, 2), "Borrow and return films");

    const struct {
        const char* text;
    } nothing[] = {{"NO SUCH RIGHT"}, {"O'NEIL"}}; // an apostrophe is searched for, not run
    for (const auto& n : nothing) {
        SCOPED_TRACE(n.text);
        w.txtSearchText.setText(n.text);
        click(w.cmdSearch);
        // A search without a match leaves the previous result in the grid instead of emptying it.
        EXPECT_EQ(w.grdAccess.Rows() - 1, films);
        EXPECT_EQ(w.grdAccess.TextMatrix(1, 2), "Borrow and return films");
    }
}

TEST_F(frmProgSettingsTest, AnItemGoneMeanwhileIsToldAndNothingIsWritten)
{
    const int before = items();
    frmProgSettings& w = open();
    arrowTo(w, 12);
    click(w.cmdEdit);
    // The item is deleted behind the window's back after Edit, so the save finds no row to update.
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioUserSettings WHERE ItemID = '12'");
    host.expectMsgBox("There is no access item 12. Nothing was saved.").title("Access Settings");
    click(w.cmdSave);
    // The one row fewer is the test's own delete; the save added nothing.
    EXPECT_EQ(items(), before - 1);
    EXPECT_TRUE(w.cmdSave.Enabled()); // the entries stay for another try
}

// With the set-up's second log-in on, a save waits for it and a refusal writes nothing.
class frmProgSettingsLoginTest : public frmProgSettingsTest {
protected:
    void SetUp() override
    {
        frmProgSettingsTest::SetUp();
        department::radioSetup().SetupLoginID = true;
        // Points the acting user at the fixture's own component, which lives as long as the
        // fixture.
        actingUser().SecondLogin = &second;
    }
    components::SecondLoginComponent second;
};

TEST_F(frmProgSettingsLoginTest, ASaveAsksForTheActingUserFirst)
{
    const int before = items();
    frmProgSettings& w = open();
    click(w.cmdAdd);
    type(w.txtDescription, "Night shift");

    // Escape cancels the log-in, so the save is refused and nothing is written.
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& login) { pressKey(login, vbKeyEscape); });
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.cmdSave);
    EXPECT_EQ(items(), before);
    EXPECT_TRUE(w.cmdSave.Enabled());

    // A valid code and password let the same pending entries be saved.
    host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& login) {
        type(login.txtEmployeeCode, "RAD001");
        pressKey(login, vbKeyTab);
        type(login.txtPassword, "radio");
        pressKey(login, vbKeyReturn);
    });
    host.expectMsgBox(kSaved);
    click(w.cmdSave);
    EXPECT_EQ(items(), before + 1);
}

} // namespace
