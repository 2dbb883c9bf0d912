/*
 * Tests AdjustFilms(1, ...), which asks "Adjust Films Used?" and opens the films-used entry on Yes
 * and the films-wasted entry on No. The request is 0000004, which the picker set in SetUp returns.
 * After the modal closes, tests read the form's Valid and Film values and the stored counts. At
 * site KEV they also read the stock card lines that the correction posts. TearDown clears the
 * picker so that later tests start without it.
 */
#include "FilmWindowFixture.h"

#include <films/FilmCommands.h>
#include <films/FilmWindowSupport.h>
#include <films/frmFilmsUsedEntry.h>
#include <films/frmFilmsWasteEntry.h>
#include <support/ui/Drive.h>

using namespace films;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The films used and films wasted entries, as the main window's "Film Adjustment" opens them.
class FilmAdjustmentTest : public FilmWindowFixture {
protected:
    void SetUp() override
    {
        // Base setup runs first; TearDown clears the picker before the base teardown, in reverse
        // order.
        FilmWindowFixture::SetUp();
        filmCommands().pickPatientRequest = [] { return QStringLiteral("0000004"); };
    }
    void TearDown() override
    {
        filmCommands().pickPatientRequest = nullptr;
        FilmWindowFixture::TearDown();
    }
    // Answers "Adjust Films Used?" and runs `script` in the window that opens.
    template <class Window> void adjust(int answer, std::function<void(Window&)> script)
    {
        // The question has Yes and No buttons with the second, No, as the default; answer chooses
        // which window opens.
        host.expectMsgBox("Adjust Films Used?", answer)
            .title("FilmsUsed/Waste Update")
            .icon(MsgIcon::Question)
            .buttons(vbYesNo)
            .defaultButton(2);
        // Registered before AdjustFilms because the command returns only once the entry window
        // closes.
        host.expectModal<Window>(std::move(script));
        AdjustFilms(1, nullptr);
    }
    // Both entry windows keep their single count in column 2.
    template <class Window> static void typeCount(Window& w, int row, const QString& text)
    {
        w.grdTable.setRow(row);
        w.grdTable.setCol(2);
        click(w.grdTable);
        type(w.txtEntry, text);
    }
    int stockLines(const char* movement)
    {
        // The movement type is bound as a parameter rather than written into the condition.
        return count("INVENTORY..tbInvStockCard", "TransType = ?", {movement});
    }
};

TEST_F(FilmAdjustmentTest, FilmsUsedOpenOnTheRecordedCountsAndACorrectionKeepsTheOthers)
{
    adjust<frmFilmsUsedEntry>(vbYes, [](frmFilmsUsedEntry& w) {
        EXPECT_EQ(w.Caption(), "Films Used Editing");
        EXPECT_EQ(w.lblChargeslip.Caption(), "C4X");
        // The counts recorded: 2, 0, 1.
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "2");
        EXPECT_EQ(w.grdTable.TextMatrix(3, 2), "1");
        // Only row 8 is typed; the Film(3) check below shows that the other recorded counts come
        // back unchanged.
        typeCount(w, 8, "1");
        click(w.cmdSave);
    });
    frmFilmsUsedEntry& w = form<frmFilmsUsedEntry>();
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.Film(8), 1);
    EXPECT_EQ(w.Film(3), 1);
    EXPECT_EQ(filmsUsed("0000004"), (QList<int>{2, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(stockLines("CS"), 0); // no stock posting outside site KEV
}

TEST_F(FilmAdjustmentTest, AtKEVACorrectionPostsTheChangedSlotsOnly)
{
    atSite("KEV");
    adjust<frmFilmsUsedEntry>(vbYes, [](frmFilmsUsedEntry& w) {
        // Recorded 2, 0, 1: slot 1 stays 2, slot 3 goes to 0, slot 2 to 2.
        typeCount(w, 2, "2");
        typeCount(w, 3, "0");
        click(w.cmdSave);
    });
    // Each line posts the change in its slot. Slot 2 goes from 0 to 2 and posts 2, slot 3 goes
    // from 1 to 0 and posts -1, and slot 1 is unchanged and posts nothing.
    EXPECT_EQ(stockLines("CS"), 2);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard",
                    "TransType = 'CS' AND ItemID = '2' AND Quantity = 2 AND HospNum = 'H000005' "
                    "AND RefNum = 'C4X' AND LocationID = '165' AND UserID = 'TEC001'"),
              1);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "TransType = 'CS' AND ItemID = '3' AND "
                                                 "Quantity = -1"),
              1);
}

TEST_F(FilmAdjustmentTest, AtTOQTheFilmItemsOpenWithTheirStoredCountsAndTheOtherSlotsStay)
{
    atSite("TOQ");
    // Slot 7 gets a count before the window opens, to show that the grid's five items leave it
    // alone.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET Film7 = 3 "
                   "WHERE RevenueID = 'XR' AND RequestNum = '0000004'");
    adjust<frmFilmsUsedEntry>(vbYes, [](frmFilmsUsedEntry& w) {
        EXPECT_EQ(w.grdTable.Rows(), 6);
        EXPECT_EQ(w.grdTable.TextMatrix(0, 2).trimmed(), "Film Used");
        EXPECT_EQ(w.grdTable.TextMatrix(1, 0), "1170");
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "2");
        typeCount(w, 2, "5a");
        click(w.cmdSave);
    });
    // The five items are written; slot 7, which the grid does not show, keeps its count.
    EXPECT_EQ(filmsUsed("0000004"), (QList<int>{2, 0, 1, 0, 0, 0, 3, 0}));
    EXPECT_EQ(form<frmFilmsUsedEntry>().Film(7), 3);
}

TEST_F(FilmAdjustmentTest, WastedFilmsAreRecordedAndHandedBack)
{
    adjust<frmFilmsWasteEntry>(vbNo, [](frmFilmsWasteEntry& w) {
        EXPECT_EQ(w.Caption(), "Films Wasted Entry");
        EXPECT_EQ(w.grdTable.TextMatrix(0, 2), "Wasted");
        // The wasted window's eighth row carries no code.
        EXPECT_EQ(w.grdTable.TextMatrix(8, 0), "");
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "1"); // what was recorded
        typeCount(w, 3, "2");
        click(w.cmdSave);
    });
    frmFilmsWasteEntry& w = form<frmFilmsWasteEntry>();
    EXPECT_TRUE(w.Valid);
    EXPECT_EQ(w.Film(3), 2);
    EXPECT_EQ(filmDetail("FilmWaste3", "0000004").toInt(), 2);
    // Only the typed slot changes; slot 1 and the cause keep what was recorded.
    EXPECT_EQ(filmDetail("FilmWaste1", "0000004").toInt(), 1);
    EXPECT_EQ(filmDetail("WastageCause", "0000004").toString(), "Patient moved during exposure");
}

TEST_F(FilmAdjustmentTest, ClosingTheWastedFilmsRecordsNothingAndLogsNoSave)
{
    // Started here so that the log holds only this window's entries.
    startActivityLog();
    adjust<frmFilmsWasteEntry>(vbNo, [this](frmFilmsWasteEntry& w) {
        typeCount(w, 3, "4");
        host.expectMsgBox(UnsavedFilmsText, vbYes);
        click(w.cmdClose);
    });
    // Yes to the unsaved question closes without saving, so Valid stays false, slot 3 stays 0 and
    // the log shows only the open and the exit.
    EXPECT_FALSE(form<frmFilmsWasteEntry>().Valid);
    EXPECT_EQ(filmDetail("FilmWaste3", "0000004").toInt(), 0);
    EXPECT_EQ(activity(), "Open Films Waste Entry Form; Exit Films Waste Entry Form; ");
}

} // namespace
