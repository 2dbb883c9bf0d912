/*
 * Tests the pick-list window frmSearch on the demo doctors. show() sets the caption, the starting
 * criteria and a PickListQuery, registers the test's script with the host and shows the window
 * modally; the script runs while it is open, and afterwards Valid and ResultCode report the
 * choice. A query marks where the search text goes with ##, and the window binds the text there as
 * a value on each search. names() reads column 1 of every row below the headings. The tests follow
 * a choice through the search box, the grid and the buttons, and cover empty lists, failing
 * queries and the colour scheme.
 */
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <department/frmSearch.h>
#include <platform/ui/Constants.h>
#include <shared/ColorScheme.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

#include <platform/settings/Settings.h>

#include <QTemporaryDir>

using namespace department;
using namespace platform::ui::tests;
namespace ui = platform::ui;

namespace {

// Surnames and codes of the demo doctors, by surname: Aquino D004, Cruz D002, Mendoza D003,
// Reyes D001, Villanueva D005.
const QString kDoctors = "SELECT LastName || ', ' || FirstName AS Name, DoctorID AS Code "
                         "FROM BUILD_FILE..tbCoDoctor WHERE LastName LIKE ## || '%' "
                         "ORDER BY LastName";

class frmSearchTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The window shows this company name in its lblHospital label, as the first test checks.
        siteRecord().SiteCompany = "Demo General Hospital";
    }
    // Shows the pick list as a look-up does and runs `script` while it is open.
    frmSearch& show(const QString& caption, const PickListQuery& query, const QString& criteria,
                    std::function<void(frmSearch&)> script)
    {
        frmSearch& w = ui::form<frmSearch>();
        w.SearchCaption = caption;
        w.Criteria = criteria;
        w.Query = query;
        host.expectModal<frmSearch>(std::move(script));
        w.Show(ui::vbModal);
        return w;
    }
    static QStringList names(frmSearch& w)
    {
        QStringList out;
        // Row 0 is the heading row, so names start at row 1.
        for (int row = 1; row < w.grdDispWindow.Rows(); ++row)
            out << w.grdDispWindow.TextMatrix(row, 1);
        return out;
    }
};

TEST_F(frmSearchTest, LoadsTheListForTheFirstSearchText)
{
    frmSearch& w = show("Doctors", PickListQuery::statement(kDoctors), "", [](frmSearch& w) {
        // The window's own caption is fixed; the caption passed in goes to the title label.
        EXPECT_EQ(w.Caption(), "Search List");
        EXPECT_EQ(w.lblSTitle.Caption(), "Doctors");
        EXPECT_EQ(w.lblHospital.Caption(), "Demo General Hospital");
        EXPECT_EQ(names(w), QStringList({"Aquino, Celia", "Cruz, Jose", "Mendoza, Ramon",
                                         "Reyes, Maria", "Villanueva, Carlos"}));
        EXPECT_EQ(w.grdDispWindow.TextMatrix(0, 1), "Name");
        EXPECT_EQ(w.grdDispWindow.TextMatrix(0, 2), "Code");
        EXPECT_EQ(w.lblTotal.Caption(), "5");
        EXPECT_TRUE(w.cmdSelect.Enabled());
        EXPECT_EQ(w.grdDispWindow.Row(), 1);
        EXPECT_EQ(w.grdDispWindow.Col(), 1);
        // The first data row is made current and its name copied into the search box, fully
        // selected, so that typing replaces it.
        EXPECT_EQ(w.txtSearchStr.Text(), "Aquino, Celia");
        EXPECT_EQ(w.ActiveControl(), &w.txtSearchStr);
        EXPECT_EQ(w.txtSearchStr.SelLength(), w.txtSearchStr.Text().size());
        EXPECT_EQ(w.grdDispWindow.ColWidth(0), 200);
        EXPECT_EQ(w.grdDispWindow.ColWidth(1), 4150);
        EXPECT_EQ(w.grdDispWindow.ColWidth(2), 1500);
        w.grdDispWindow.setRow(0);
        w.grdDispWindow.setCol(2);
        // Row 0, column 2 is a heading cell, drawn bold.
        EXPECT_TRUE(w.grdDispWindow.CellFontBold());
        click(w.cmdCancel);
    });
    EXPECT_FALSE(w.isLoaded());
    // Cancel unloads the window and leaves Valid false.
    EXPECT_FALSE(w.Valid);

    show("Resident Doctors", PickListQuery::statement(kDoctors), "CRUZ", [](frmSearch& w) {
        EXPECT_EQ(names(w), QStringList{"Cruz, Jose"});
        // With the starting text "CRUZ" column 1 is 1000 wide, not the 4150 of the first showing.
        EXPECT_EQ(w.grdDispWindow.ColWidth(1), 1000);
        click(w.cmdCancel);
    });
}

TEST_F(frmSearchTest, EveryChangedKeystrokeRunsTheListInCapitals)
{
    frmSearch& w = show("Doctors", PickListQuery::statement(kDoctors), "", [](frmSearch& w) {
        type(w.txtSearchStr, "m");
        // A typed lower-case letter is shown in capitals and copied into Criteria, and the list
        // runs again: "M" matches one surname.
        EXPECT_EQ(w.txtSearchStr.Text(), "M");
        EXPECT_EQ(w.Criteria, "M");
        EXPECT_EQ(names(w), QStringList{"Mendoza, Ramon"});
        // Backspace empties Criteria, and the search with empty text lists all five doctors again.
        pressKey(w.txtSearchStr, ui::vbKeyBack);
        EXPECT_EQ(w.Criteria, "");
        EXPECT_EQ(w.lblTotal.Caption(), "5");
        type(w.txtSearchStr, "re");
        EXPECT_EQ(w.txtSearchStr.Text(), "RE");
        EXPECT_EQ(names(w), QStringList{"Reyes, Maria"});
        // The search box keeps what was typed; the list shows the first match.
        EXPECT_EQ(w.grdDispWindow.Row(), 1);
        // Enter in the search box chooses the current row, here D001 for "RE".
        pressKey(w.txtSearchStr, ui::vbKeyReturn);
    });
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, "D001");
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(frmSearchTest, TheSearchTextIsBoundWhereverTheQueryNamesIt)
{
    // The first case has no ##, so the typed text changes nothing; the second binds the text at
    // both places, so "C" matches a first or a last name; the third is bound whole as one value
    // and matches no surname.
    const struct {
        const char* name;
        QString sql;
        const char* typed;
        QStringList listed;
    } cases[] = {
        {"no placeholder: the text changes nothing",
         "SELECT LastName, DoctorID FROM BUILD_FILE..tbCoDoctor WHERE radiologist = 'Y' "
         "ORDER BY LastName",
         "ZZZ",
         {"Reyes", "Villanueva"}},
        {"twice: both get it",
         "SELECT LastName, DoctorID FROM BUILD_FILE..tbCoDoctor WHERE LastName LIKE ## || '%' "
         "OR FirstName LIKE ## || '%' ORDER BY LastName",
         "C",
         {"Aquino", "Cruz", "Villanueva"}},
        {"an apostrophe is a value, not SQL",
         "SELECT LastName, DoctorID FROM BUILD_FILE..tbCoDoctor WHERE LastName LIKE ## || '%' "
         "ORDER BY LastName",
         "X' OR '1'='1",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show("Doctors", PickListQuery::statement(c.sql), "", [&c](frmSearch& w) {
            type(w.txtSearchStr, c.typed);
            QStringList listed;
            for (int row = 1; row < w.grdDispWindow.Rows(); ++row)
                listed << w.grdDispWindow.TextMatrix(row, 1);
            EXPECT_EQ(listed, c.listed);
            click(w.cmdCancel);
        });
    }
    // None of the cases raised a message box.
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(frmSearchTest, AnEmptyListOffersNothingToSelect)
{
    frmSearch& w = show("Doctors", PickListQuery::statement(kDoctors), "NOBODY", [](frmSearch& w) {
        EXPECT_EQ(w.grdDispWindow.Rows(), 1);
        EXPECT_EQ(w.lblTotal.Caption(), "0");
        EXPECT_FALSE(w.cmdSelect.Enabled());
        // With no data rows the heading row stays current, so its column-1 heading fills the
        // search box.
        EXPECT_EQ(w.txtSearchStr.Text(), "Name") << "the heading row is current";
        pressKey(w.txtSearchStr, ui::vbKeyReturn);
        // Enter with nothing to choose leaves the window open; Escape then closes it unchosen.
        EXPECT_TRUE(w.isLoaded());
        pressKey(w, ui::vbKeyEscape);
    });
    EXPECT_FALSE(w.Valid);
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(frmSearchTest, TheGridChoosesByDoubleClickAndEnter)
{
    frmSearch& w = show("Doctors", PickListQuery::statement(kDoctors), "", [](frmSearch& w) {
        // Down in the search box moves focus into the grid, and each Down there moves one row and
        // copies its name into the search box without searching again.
        pressKey(w.txtSearchStr, ui::vbKeyDown);
        EXPECT_EQ(w.ActiveControl(), &w.grdDispWindow);
        pressKey(w.grdDispWindow, ui::vbKeyDown);
        EXPECT_EQ(w.grdDispWindow.Row(), 2);
        EXPECT_EQ(w.txtSearchStr.Text(), "Cruz, Jose");
        EXPECT_EQ(w.lblTotal.Caption(), "5") << "moving in the grid runs no search";
        pressKey(w.grdDispWindow, ui::vbKeyReturn);
    });
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, "D002");

    // The starting text "V" leaves one row, D005, so a double-click on the grid chooses it.
    show("Doctors", PickListQuery::statement(kDoctors), "V",
         [](frmSearch& w) { doubleClick(w.grdDispWindow); });
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.ResultCode, "D005");
}

TEST_F(frmSearchTest, OnlySelectHandsBackAChoice)
{
    // "R" leaves D001 in the first row, and Select hands it back.
    frmSearch& w = show("Doctors", PickListQuery::statement(kDoctors), "R",
                        [](frmSearch& w) { click(w.cmdSelect); });
    ASSERT_TRUE(w.Valid);
    ASSERT_EQ(w.ResultCode, "D001");

    show("Doctors", PickListQuery::statement(kDoctors), "", [](frmSearch& w) {
        // Valid is cleared on each showing, though the last one ended chosen.
        EXPECT_FALSE(w.Valid) << "each showing starts unchosen";
        click(w.cmdCancel);
    });
    EXPECT_FALSE(w.Valid);
    // Cancel does not clear ResultCode, so callers must check Valid before reading it.
    EXPECT_EQ(w.ResultCode, "D001") << "Cancel leaves the earlier code readable";

    show("Doctors", PickListQuery::statement(kDoctors), "R", [](frmSearch& w) { closeBox(w); });
    EXPECT_FALSE(w.Valid) << "the close box is no choice";
}

TEST_F(frmSearchTest, AListThatFailsIsShownAndThePreviousListStays)
{
    // The table is made for this test so that it can be dropped while the window is open, making
    // the next search fail.
    conn().execute("CREATE TABLE DEDUVUROZ..tbPickList (Name TEXT NOCASE, Code TEXT NOCASE)");
    conn().execute("INSERT INTO DEDUVUROZ..tbPickList VALUES ('ALPHA', 'A1')");
    const auto query = PickListQuery::statement(
        "SELECT Name, Code FROM DEDUVUROZ..tbPickList WHERE Name LIKE ## || '%'");
    show("Codes", query, "", [this](frmSearch& w) {
        EXPECT_EQ(w.lblTotal.Caption(), "1");
        conn().execute("DROP TABLE DEDUVUROZ..tbPickList");
        // The statement and the engine's words go to the log only.
        host.expectMsgBox("The database refused the operation.")
            .title("Search List")
            .icon(ui::MsgIcon::Exclamation);
        // Typing runs the search on the dropped table; the expected box reports the failure, and
        // the window stays with the earlier row.
        type(w.txtSearchStr, "B");
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.grdDispWindow.TextMatrix(1, 1), "ALPHA");
        click(w.cmdCancel);
    });

    // A list that would paste the search text into a quoted text is refused, never run.
    host.expectMsgBox("The search text cannot go inside a quoted text of the list query.")
        .title("Search List");
    // A ## inside quotes is refused before anything runs, so the list opens empty with Select
    // disabled.
    frmSearch& w = show("Codes",
                        PickListQuery::statement("SELECT LastName, DoctorID FROM "
                                                 "BUILD_FILE..tbCoDoctor WHERE LastName = '##'"),
                        "", [](frmSearch& w) {
                            EXPECT_EQ(w.lblTotal.Caption(), "0");
                            EXPECT_FALSE(w.cmdSelect.Enabled());
                            click(w.cmdCancel);
                        });
    EXPECT_FALSE(w.Valid);
}

TEST_F(frmSearchTest, TheColourSchemePaintsTheWindowAndTheBand)
{
    QTemporaryDir store;
    // The colours are saved into a temporary settings folder; the previous folder is kept to be
    // restored at the end.
    const QString previous = platform::settings::setStoreFolder(store.path());
    shared::scheme::saveColor(shared::scheme::BackColor, 0x112233);
    shared::scheme::saveColor(shared::scheme::BandColor, 0x445566);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // With the scheme off the window uses the system button face and a grey band; with it on,
        // the two saved colours.
        radioSetup().SetupColorScheme = on;
        show("Doctors", PickListQuery::statement(kDoctors), "", [on](frmSearch& w) {
            EXPECT_EQ(w.BackColor(), on ? 0x112233u : ui::vbButtonFace);
            EXPECT_EQ(w.Shape2.FillColor(), on ? 0x445566u : 0x808080u);
            EXPECT_EQ(w.Shape2.BorderColor(), on ? 0x445566u : 0x808080u);
            click(w.cmdCancel);
        });
    }
    // Restoring the folder lets later tests read the settings store they had before.
    platform::settings::setStoreFolder(previous);
}

} // namespace
