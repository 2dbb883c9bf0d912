/*
 * Tests the films entry window, which lists the department's films with a count for each and hands
 * back eight counts. The count() helper loads the caller's counts into Film(1) to Film(7), shows
 * the window modally with a script, and then reads Film(1) to Film(8). Leaving without OK must
 * return what the caller passed in. The site and revenue set before showing change the list and
 * how the window may be left.
 */
#include "FilmWindowFixture.h"

#include <films/FilmCounts.h>
#include <films/FilmWindowSupport.h>
#include <films/frmFilms.h>
#include <support/ui/Drive.h>

#include <functional>
#include <limits>

using namespace films;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmFilmsTest : public FilmWindowFixture {
protected:
    // Shows the films window over the caller's counts 1 to 7, runs `script` in it, and answers
    // the eight counts it hands back.
    QList<qint32> count(const QList<qint32>& callers, std::function<void(frmFilms&)> script)
    {
        frmFilms& w = form<frmFilms>();
        // QList::value returns 0 past the end, so count({}, ...) passes seven zeros; the helper
        // never loads slot 8.
        for (int k = 1; k <= 7; ++k)
            w.Film(k) = callers.value(k - 1);
        host.expectModal<frmFilms>(std::move(script));
        w.Show(vbModal);
        QList<qint32> back;
        for (int k = 1; k <= 8; ++k)
            back << w.Film(k);
        return back;
    }
    // Types `text` over the count cell of `row`.
    static void typeCount(frmFilms& w, int row, const QString& text)
    {
        w.grdTable.setRow(row);
        w.grdTable.setCol(2);
        click(w.grdTable);
        type(w.txtEntry, text);
    }
    static QStringList column(frmFilms& w, int col)
    {
        QStringList cells;
        for (int row = 0; row < w.grdTable.Rows(); ++row)
            cells << w.grdTable.TextMatrix(row, col);
        return cells;
    }
};

TEST_F(frmFilmsTest, TheDepartmentsFilmsAreListedWithTheCallersCounts)
{
    // The department has three films, so rows 4 to 8 have no code or description.
    const QList<qint32> back = count({2, 0, 1, 5, 0, 0, 7}, [](frmFilms& w) {
        EXPECT_EQ(w.Caption(), "Films Entry");
        EXPECT_EQ(column(w, 0), (QStringList{"Code", "1", "2", "3", "", "", "", "", ""}));
        EXPECT_EQ(column(w, 1),
                  (QStringList{"Description", "8 X 10", "10 X 12", "14 X 17", "", "", "", "", ""}));
        // Rows without a film keep the caller's counts; the eighth row starts empty.
        EXPECT_EQ(column(w, 2), (QStringList{"Films Used", "2", "0", "1", "5", "0", "0", "7", ""}));
        // The editor stands over the first count, ready for typing.
        EXPECT_TRUE(w.txtEntry.Visible());
        EXPECT_EQ(w.txtEntry.Text(), "2");
        click(w.cmdSave);
    });
    // The empty eighth row comes back as 0.
    EXPECT_EQ(back, (QList<qint32>{2, 0, 1, 5, 0, 0, 7, 0}));
}

TEST_F(frmFilmsTest, OKHandsBackTheTypedCountsOnceOneIsAboveNothing)
{
    const QList<qint32> back = count({}, [this](frmFilms& w) {
        // With every count at 0, OK is refused and the window stays open.
        host.expectMsgBox(FilmSizesText).icon(MsgIcon::Critical);
        click(w.cmdSave);
        EXPECT_TRUE(w.Visible());
        typeCount(w, 1, "2");
        typeCount(w, 2, "4.");
        typeCount(w, 3, "two");
        typeCount(w, 4, "-1");
        typeCount(w, 8, " 6 films");
        click(w.cmdSave);
    });
    // Each cell keeps only its leading number: "4." gives 4, "two" gives 0 and " 6 films" gives 6.
    // The -1 passes because another count is above zero.
    EXPECT_EQ(back, (QList<qint32>{2, 4, 0, -1, 0, 0, 0, 6}));
}

TEST_F(frmFilmsTest, LeavingWithoutOKHandsBackTheCallersCounts)
{
    const struct {
        const char* way;
        std::function<void(frmFilms&)> leave;
    } ways[] = {
        {"Cancel", [](frmFilms& w) { click(w.cmdClose); }},
        {"Escape", [](frmFilms& w) { pressKey(w.txtEntry, vbKeyEscape); }},
        {"close box", [](frmFilms& w) { closeBox(w); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Every round passes the same caller counts; the typed 9 and 4 are dropped once the
        // unsaved question is answered Yes.
        const QList<qint32> back = count({1, 2, 3, 0, 0, 0, 0}, [&](frmFilms& w) {
            typeCount(w, 1, "9");
            typeCount(w, 5, "4");
            EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "9");
            host.expectMsgBox(films::UnsavedFilmsText, vbYes);
            way.leave(w);
        });
        EXPECT_EQ(back, (QList<qint32>{1, 2, 3, 0, 0, 0, 0, 0}));
    }
}

TEST_F(frmFilmsTest, ACountBeyondThirtyTwoBitsIsRefusedInItsCell)
{
    const QList<qint32> back = count({}, [this](frmFilms& w) {
        typeCount(w, 1, "214748364");
        // Typing "8" after "214748364" would make 2147483648, one past the qint32 maximum of
        // 2147483647, so the 8 is refused and the cell keeps nine digits.
        host.expectMsgBox(FilmCountRangeText).icon(MsgIcon::Exclamation);
        type(w.txtEntry, "8");
        EXPECT_EQ(w.txtEntry.Text(), "214748364");
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "214748364");
        // The qint32 minimum itself is accepted.
        typeCount(w, 2, "-2147483648");
        click(w.cmdSave);
    });
    EXPECT_EQ(back[0], 214748364);
    EXPECT_EQ(back[1], std::numeric_limits<qint32>::min());
}

TEST_F(frmFilmsTest, ArrowsAndEnterMoveTheEditorWithinTheDataRows)
{
    count({1, 2, 3, 4, 5, 6, 7}, [](frmFilms& w) {
        const struct {
            int key;
            int row; // the editor's row afterwards
        } moves[] = {
            {vbKeyUp, 1}, // not into the heading
            {vbKeyDown, 2},   {vbKeyReturn, 3}, {vbKeyUp, 2},     {vbKeyDown, 3},
            {vbKeyReturn, 4}, {vbKeyReturn, 5}, {vbKeyReturn, 6}, {vbKeyReturn, 7},
            {vbKeyReturn, 8}, {vbKeyReturn, 8}, // never past the last row
            {vbKeyDown, 8},
        };
        // Up stops at row 1, and Enter or Down stops at row 8. At each step the editor shows its
        // cell's text and sits at the cell's top.
        for (const auto& m : moves) {
            SCOPED_TRACE(m.key);
            pressKey(w.txtEntry, m.key);
            EXPECT_EQ(w.grdTable.Row(), m.row);
            EXPECT_EQ(w.txtEntry.Text(), w.grdTable.TextMatrix(m.row, 2));
            EXPECT_EQ(w.txtEntry.Top(), w.grdTable.Top() + w.grdTable.CellTop());
        }
        click(w.cmdClose);
    });
}

TEST_F(frmFilmsTest, ADepartmentWithoutFilmsHandsBackTheCallersCounts)
{
    department::SelectRevenue("MM");
    // The message shows while the window loads.
    host.expectMsgBox(FilmListFailedText).icon(MsgIcon::None);
    // The film list fails to load, so Save is off, the editor is hidden and the caller's counts
    // come back with slot 8 as 0.
    const QList<qint32> back = count({3, 0, 0, 0, 0, 0, 1}, [](frmFilms& w) {
        EXPECT_FALSE(w.cmdSave.Enabled());
        EXPECT_FALSE(w.txtEntry.Visible());
        click(w.cmdClose);
    });
    EXPECT_EQ(back, (QList<qint32>{3, 0, 0, 0, 0, 0, 1, 0}));
}

TEST_F(frmFilmsTest, AtSiteSKARNTheWindowIsNotLeftWithoutAFilmCounted)
{
    atSite("SKARN");
    const QList<qint32> back = count({}, [this](frmFilms& w) {
        // At this site, Cancel and the close box with nothing counted show the sizes message and
        // keep the window open.
        host.expectMsgBox(FilmSizesText);
        click(w.cmdClose);
        host.expectMsgBox(FilmSizesText);
        closeBox(w);
        EXPECT_TRUE(w.Visible());
        typeCount(w, 3, "1");
        // Once a count is typed, Cancel asks about unsaved films instead; Yes returns the caller's
        // zeros, not the typed 1.
        host.expectMsgBox(films::UnsavedFilmsText, vbYes);
        click(w.cmdClose);
    });
    EXPECT_EQ(back, (QList<qint32>{0, 0, 0, 0, 0, 0, 0, 0}));

    // Without a film list the close box still closes; "&Cancel" keeps asking.
    department::SelectRevenue("MM");
    host.expectMsgBox(FilmListFailedText);
    count({}, [this](frmFilms& w) {
        host.expectMsgBox(FilmSizesText);
        click(w.cmdClose);
        // No message is registered for the close box, which closes the window.
        closeBox(w);
    });
}

} // namespace
