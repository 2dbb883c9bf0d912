/*
 * Tests the film inventory window and the films-released window. The inventory window records a
 * request's used and spoiled counts, wastage cause, location and technologist. The last test
 * covers the command that opens the inventory. A test sets RequestNum on the form, registers its
 * script with host and shows the form modally. Afterwards it reads the form's public results
 * (Valid, Film, WasteFilm, RadTech, Location) next to the rows stored by filmsUsed and filmDetail.
 * The revenue chosen with department::SelectRevenue and the site chosen with atSite change which
 * films the grid lists.
 */
#include "FilmWindowFixture.h"

#include <films/FilmCommands.h>
#include <films/FilmCounts.h>
#include <films/FilmWindowSupport.h>
#include <films/frmFilmInventory.h>
#include <films/frmFilmsReleased.h>
#include <films/frmSearchRadTech.h>
#include <support/ui/Drive.h>

using namespace films;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmFilmInventoryTest : public FilmWindowFixture {
protected:
    // Opens the inventory of `requestNum` and runs `script` in it.
    frmFilmInventory& open(const QString& requestNum, std::function<void(frmFilmInventory&)> script)
    {
        frmFilmInventory& w = form<frmFilmInventory>();
        // Set before Show so that the window loads this request.
        w.RequestNum = requestNum;
        // Registered first because Show(vbModal) returns only once the window closes; host runs
        // the script when the window opens.
        host.expectModal<frmFilmInventory>(std::move(script));
        w.Show(vbModal);
        return w;
    }
    // Clicking the grid after setting its row and column puts the editor txtEntry over that cell,
    // so the typing lands there.
    static void typeCount(frmFilmInventory& w, int row, int col, const QString& text)
    {
        w.grdTable.setRow(row);
        w.grdTable.setCol(col);
        click(w.grdTable);
        type(w.txtEntry, text);
    }
    // Starts at row 0, so the heading is part of the list.
    static QStringList column(frmFilmInventory& w, int col)
    {
        QStringList cells;
        for (int row = 0; row < w.grdTable.Rows(); ++row)
            cells << w.grdTable.TextMatrix(row, col);
        return cells;
    }
};

TEST_F(frmFilmInventoryTest, ARequestOpensWithItsFilmsAndWhatWasRecorded)
{
    open("0000004", [](frmFilmInventory& w) {
        EXPECT_EQ(w.Caption(), "Film Inventory ");
        EXPECT_EQ(w.lblRequest.Caption(), "0000004");
        EXPECT_EQ(w.lblHospital.Caption(), "H000005");
        EXPECT_EQ(w.lblExamID.Caption(), "XR003");
        EXPECT_EQ(column(w, 1), (QStringList{"Film Size", "8x10", "10x12", "11x14", "14x14",
                                             "14x17", "15x30", "17x24", "SCF"}));
        // Grid row k is film slot k: used counts sit in column 2 and spoiled counts in column 3.
        EXPECT_EQ(column(w, 2), (QStringList{"Used", "2", "0", "1", "0", "0", "0", "0", "0"}));
        EXPECT_EQ(column(w, 3), (QStringList{"Spoiled", "1", "0", "0", "0", "0", "0", "0", "0"}));
        EXPECT_EQ(w.txtRemarks.Text(), "Patient moved during exposure");
        EXPECT_TRUE(w.optLocation(1).Value());
        // Option 1 stands for location RR; option 0, picked in the next test, stands for QC.
        EXPECT_EQ(w.Location, "RR");
        EXPECT_EQ(w.txtRadCode.Text(), "TEC001");
        EXPECT_TRUE(w.cmdSave.Enabled());
        click(w.cmdClose);
    });
}

TEST_F(frmFilmInventoryTest, SaveRecordsTheCountsCauseAndTechnologistPickedByEnter)
{
    frmFilmInventory& w = open("0000003", [this](frmFilmInventory& w) {
        typeCount(w, 1, 2, "2");
        typeCount(w, 2, 3, "1");
        type(w.txtRemarks, "Wrong exposure");
        click(w.optLocation(0));
        host.expectModal<frmSearchRadTech>([](frmSearchRadTech& pick) {
            // The spaces around the typed text are trimmed before the picker searches.
            EXPECT_EQ(pick.txtSearch.Text(), "Garc");
            EXPECT_EQ(pick.lblTotal.Caption(), "Total Records Listed :  1");
            EXPECT_EQ(pick.grdSelect.TextMatrix(1, 2), "Garcia, Ana");
            // Down to the list, Enter on the row.
            pressKey(pick.txtSearch, vbKeyDown);
            ASSERT_EQ(pick.ActiveControl(), &pick.grdSelect);
            pressKey(pick.grdSelect, vbKeyReturn);
            // Enter on the row picks it and unloads the picker.
            EXPECT_FALSE(pick.isLoaded());
        });
        type(w.txtRadCode, "  Garc  \r");
        // The picked code replaces the typed search text.
        EXPECT_EQ(w.txtRadCode.Text(), "TEC001");
        // The keyboard goes on to the date done, not back into the counts.
        EXPECT_EQ(w.ActiveControl(), &w.dtDateDone);
        click(w.cmdSave);
    });
    // Typing 2 in row 1, column 2 gives Film(1) = 2; typing 1 in row 2, column 3 gives
    // WasteFilm(2) = 1.
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.Film(1), 2);
    EXPECT_EQ(w.WasteFilm(2), 1);
    EXPECT_EQ(w.RadTech, "TEC001");
    EXPECT_EQ(w.Location, "QC");
    // Used counts go to the request's eight slots; the spoiled count, the cause and the
    // technologist go to the films detail.
    EXPECT_EQ(filmsUsed("0000003"), (QList<int>{2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(filmDetail("FilmWaste2", "0000003").toInt(), 1);
    EXPECT_EQ(filmDetail("WastageCause", "0000003").toString(), "Wrong exposure");
    EXPECT_EQ(filmDetail("RadTechCode", "0000003").toString(), "TEC001");

    // Reopened, it shows what was saved; closed, it hands nothing back.
    open("0000003", [](frmFilmInventory& w) {
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "2");
        EXPECT_EQ(w.grdTable.TextMatrix(2, 3), "1");
        EXPECT_TRUE(w.optLocation(0).Value());
        closeBox(w);
    });
    // The same form object w is reused, so these values come from the reopened window's close and
    // not from the earlier save.
    EXPECT_FALSE(w.Valid);
    EXPECT_EQ(w.Film(1), 0);
}

TEST_F(frmFilmInventoryTest, EnterKeepsEachCountAndMovesOnToTheNextCountCell)
{
    // The CT grid has one row: 3, Enter, 1 is 3 used and 1 spoiled.
    department::SelectRevenue("CT");
    open("0000003", [](frmFilmInventory& w) {
        // The editor has the focus as soon as the window opens.
        ASSERT_EQ(w.ActiveControl(), &w.txtEntry);
        type(w.txtEntry, "3");
        pressKey(w.txtEntry, vbKeyReturn);
        // Enter keeps the typed 3 and moves along the row to the spoiled column.
        EXPECT_EQ(w.grdTable.Col(), 3);
        EXPECT_EQ(w.ActiveControl(), &w.txtEntry);
        EXPECT_EQ(w.txtEntry.SelLength(), 1); // the spoiled count, selected to be typed over
        type(w.txtEntry, "1");
        // From the last count cell the keyboard goes on, as Tab takes it: to the location.
        pressKey(w.txtEntry, vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.optLocation(0));
        click(w.cmdSave);
    });
    // Used counts are stored in tbDeduvurozRequests and spoiled counts in tbRadioRequestFilms,
    // both keyed by revenue and request.
    EXPECT_EQ(conn()
                  .query("SELECT Film1 FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RevenueID = 'CT' AND RequestNum = '0000003'")
                  .integer(0),
              3);
    EXPECT_EQ(conn()
                  .query("SELECT FilmWaste1 FROM DEDUVUROZ..tbRadioRequestFilms "
                         "WHERE RevenueID = 'CT' AND RequestNum = '0000003'")
                  .integer(0),
              1);
    // In the X-ray grid Enter goes along the row, then to the next row's first count.
    department::SelectRevenue("XR");
    open("0000003", [](frmFilmInventory& w) {
        pressKey(w.txtEntry, vbKeyReturn);
        // Enter with nothing typed keeps the shown count and still moves, from (1, 2) to (1, 3)
        // and then to (2, 2).
        EXPECT_EQ(std::pair(w.grdTable.Row(), w.grdTable.Col()), std::pair(1, 3));
        pressKey(w.txtEntry, vbKeyReturn);
        EXPECT_EQ(std::pair(w.grdTable.Row(), w.grdTable.Col()), std::pair(2, 2));
        click(w.cmdClose);
    });
}

TEST_F(frmFilmInventoryTest, SaveStaysOffForARequestNotFound)
{
    open("9999999", [](frmFilmInventory& w) {
        // No request 9999999 exists, so Save stays off and closing writes no films row for it.
        EXPECT_FALSE(w.cmdSave.Enabled());
        EXPECT_EQ(w.lblExamID.Caption(), "99999");
        click(w.cmdClose);
    });
    EXPECT_EQ(count("DEDUVUROZ..tbRadioRequestFilms", "RequestNum = '9999999'"), 0);
}

TEST_F(frmFilmInventoryTest, ACountBeyondTheRangeIsRefusedInTheCell)
{
    open("0000003", [this](frmFilmInventory& w) {
        typeCount(w, 1, 2, "7");
        host.expectMsgBox(FilmCountRangeText).icon(MsgIcon::Exclamation);
        // The tenth digit would take the count past the largest one: it is refused.
        type(w.txtEntry, "999999999");
        // Digits arrive one at a time. 799999999 fits in 32 bits, but a tenth digit would make
        // 7999999999, which is past 2147483647, so that digit is refused and the message shows
        // once.
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "799999999");
        // Yes to the unsaved-films question closes the window without saving.
        host.expectMsgBox(UnsavedFilmsText, vbYes);
        click(w.cmdClose);
    });
}

TEST_F(frmFilmInventoryTest, SitesAndTheCTDepartmentLayTheirFilmsOut)
{
    atSite("LOMBIX");
    open("0000003", [](frmFilmInventory& w) {
        // At this site 17x24 moves up to row 6 and row 8 lists 12x12, where the default list has
        // 17x24 in row 7.
        EXPECT_EQ(w.grdTable.TextMatrix(6, 1), "17x24");
        EXPECT_EQ(w.grdTable.TextMatrix(8, 1), "12x12");
        click(w.cmdClose);
    });
    department::SelectRevenue("CT");
    open("0000003", [](frmFilmInventory& w) {
        // The CT grid holds a heading and a single film row.
        EXPECT_EQ(w.grdTable.Rows(), 2);
        EXPECT_EQ(w.grdTable.TextMatrix(0, 1), "Film Used");
        EXPECT_EQ(w.grdTable.TextMatrix(1, 1), "KODAK DRYFILM");
        click(w.cmdClose);
    });
}

TEST_F(frmFilmInventoryTest, ReleasedFilmsOpenWithTheirReceiverAndLockedTime)
{
    frmFilmsReleased& w = form<frmFilmsReleased>();
    w.RequestNum = "0000005";
    host.expectModal<frmFilmsReleased>([](frmFilmsReleased& w) {
        EXPECT_EQ(w.txtReceivedBy.Text(), "Maria O'Brien (mother)");
        // A request whose release is already saved opens with its date locked.
        EXPECT_FALSE(w.dtFilmsDate.Enabled());
        EXPECT_EQ(w.chkFilmResult.Value(), vbChecked);
        w.txtReceivedBy.setText(w.txtReceivedBy.Text() + " and father");
        click(w.chkFilmOnly);
        click(w.cmdSave);
    });
    w.Show(vbModal);
    // The apostrophe shown in the box is stored as a backquote.
    EXPECT_EQ(filmDetail("FilmsReceivedBy", "0000005").toString(),
              "Maria O`Brien (mother) and father");
    // Clicking chkFilmOnly turns it on; chkFilmResult was already checked and stays 1.
    EXPECT_EQ(filmDetail("FilmOnly", "0000005").toString(), "1");
    EXPECT_EQ(filmDetail("FilmResult", "0000005").toString(), "1");

    // A request without a release opens with the server's time and the user as releaser.
    w.RequestNum = "0000003";
    host.expectModal<frmFilmsReleased>([](frmFilmsReleased& w) {
        EXPECT_TRUE(w.dtFilmsDate.Enabled());
        EXPECT_EQ(w.txtRadCode.Text(), "TEC001");
        click(w.cmdClose);
    });
    w.Show(vbModal);
    // Closing an unchanged window asks nothing and writes no release.
    EXPECT_TRUE(filmDetail("FilmsReleased", "0000003").isNull());
}

TEST_F(frmFilmInventoryTest, ClosingTheReleasedFilmsWithAChangedEntryAsksFirst)
{
    frmFilmsReleased& w = form<frmFilmsReleased>();
    w.RequestNum = "0000003";
    host.expectModal<frmFilmsReleased>([this](frmFilmsReleased& w) {
        type(w.txtReceivedBy, "Ana Reyes");
        // The close button, Escape in a field and the close box all ask the same question once the
        // entry has changed.
        const std::function<void()> closes[] = {
            [&] { click(w.cmdClose); },
            [&] { pressKey(w.txtReceivedBy, vbKeyEscape); },
            [&] { closeBox(w); },
        };
        for (const auto& close : closes) {
            // No keeps the window loaded with the typed text; the Yes below closes it without
            // saving.
            host.expectMsgBox(UnsavedFilmsText, vbNo);
            close();
            ASSERT_TRUE(w.isLoaded());
            EXPECT_EQ(w.txtReceivedBy.Text(), "Ana Reyes");
        }
        host.expectMsgBox(UnsavedFilmsText, vbYes);
        click(w.cmdClose);
    });
    w.Show(vbModal);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(filmDetail("FilmsReceivedBy", "0000003").toString().isEmpty());
}

TEST_F(frmFilmInventoryTest, TheFilmInventoryCommandPicksTheRequestAndWritesNothingItself)
{
    // With pickPatientRequest set, AdjustFilms(2) below opens the inventory of request 0000004
    // without asking for it.
    filmCommands().pickPatientRequest = [] { return QStringLiteral("0000004"); };
    host.expectModal<frmFilmInventory>([this](frmFilmInventory& w) {
        typeCount(w, 1, 2, "4");
        typeCount(w, 1, 3, "3");
        click(w.cmdSave);
        EXPECT_FALSE(w.isLoaded());
        // Another workstation corrects the counts once the window has saved: a second write
        // of the window's values by the command would undo that.
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET Film1 = 2 "
                       "WHERE RevenueID = 'XR' AND RequestNum = '0000004'");
        conn().execute("UPDATE DEDUVUROZ..tbRadioRequestFilms SET FilmWaste1 = 1 "
                       "WHERE RevenueID = 'XR' AND RequestNum = '0000004'");
    });
    AdjustFilms(2, nullptr);
    // Film(1) still hands back the 4 saved in the window, while the table keeps the waste of 1
    // written after it, so the command did not save a second time.
    EXPECT_EQ(form<frmFilmInventory>().Film(1), 4);
    EXPECT_EQ(filmDetail("FilmWaste1", "0000004").toInt(), 1);
    filmCommands().pickPatientRequest = [] { return QString(); };
    // An empty pick opens no window, so no modal is registered for it.
    AdjustFilms(2, nullptr); // nothing picked: nothing opens
    filmCommands().pickPatientRequest = nullptr;
    // With no picker the command asks for the request number. The std::nullopt answer gives it
    // none, so the counts stay as the earlier updates left them.
    host.expectInputBox(RequestNumberPrompt, std::nullopt);
    AdjustFilms(1, nullptr);
    EXPECT_EQ(filmsUsed("0000004"), (QList<int>{2, 0, 1, 0, 0, 0, 0, 0}));
}

} // namespace
