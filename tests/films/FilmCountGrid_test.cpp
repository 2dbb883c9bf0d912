#include "FilmWindowFixture.h"

#include <films/FilmCommands.h>
#include <films/FilmCounts.h>
#include <films/FilmWindowSupport.h>
#include <films/frmFilmInventory.h>
#include <films/frmFilms.h>
#include <films/frmFilmsUsedEntry.h>
#include <films/frmFilmsWasteEntry.h>
#include <support/ui/Drive.h>

#include <functional>
#include <type_traits>

using namespace films;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The film count cell as a person uses it in each of the four film windows: a click on a count
// cell other than the one being edited, then typing.
class FilmCountCellTest : public FilmWindowFixture {
protected:
    void SetUp() override
    {
        FilmWindowFixture::SetUp();
        filmCommands().pickPatientRequest = [] { return QStringLiteral("0000004"); };
    }
    void TearDown() override
    {
        filmCommands().pickPatientRequest = nullptr;
        FilmWindowFixture::TearDown();
    }

    // Clicks the count cell of row 2, which shows `shown`, and types over it: the click shows
    // the text selected, so that a typed 7 replaces it; a fraction is refused in the cell.
    template <class Window> void clickAndType(Window& w, const QString& shown)
    {
        ASSERT_TRUE(w.txtEntry.Visible());
        clickCell(w.grdTable, 2, 2);
        EXPECT_EQ(w.grdTable.Row(), 2);
        EXPECT_EQ(w.txtEntry.Text(), shown);
        EXPECT_EQ(w.txtEntry.SelStart(), 0);
        EXPECT_EQ(w.txtEntry.SelLength(), shown.size());
        type(w.txtEntry, "7");
        EXPECT_EQ(w.grdTable.TextMatrix(2, 2), "7");
        host.expectMsgBox(FilmCountRangeText).icon(MsgIcon::Exclamation);
        type(w.txtEntry, ".5");
        EXPECT_EQ(w.grdTable.TextMatrix(2, 2), "7.");
        EXPECT_EQ(wholeCount(w.grdTable.TextMatrix(2, 2)), 7);
        host.expectMsgBox(UnsavedFilmsText, vbYes);
        click(w.cmdClose);
    }
    // A click as the mouse gives it where the current count cell is on screen: the press and
    // the release go to whatever widget is on top there (the editor standing over the cell).
    template <class Window> static void clickOnScreen(Window& w)
    {
        QTableView* view = w.grdTable.view();
        const QPoint cell =
            view->visualRect(view->model()->index(w.grdTable.Row() - w.grdTable.FixedRows(),
                                                  w.grdTable.Col()))
                .center();
        QWidget* top = w.window()->childAt(view->viewport()->mapTo(w.window(), cell));
        ASSERT_NE(top, nullptr);
        const QPointF at = top->mapFromGlobal(view->viewport()->mapToGlobal(cell));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, top->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(top, &event);
        }
    }
    // Gives the current count cell 3, clicks it where the editor already stands, and types 8:
    // the click selects the count, so that 8 replaces it.
    template <class Window> void typeOverAfterAClick(Window& w)
    {
        ASSERT_TRUE(w.txtEntry.Visible());
        type(w.txtEntry, "3");
        const int row = w.grdTable.Row();
        const int col = w.grdTable.Col();
        ASSERT_EQ(w.grdTable.TextMatrix(row, col), "3");
        clickOnScreen(w);
        EXPECT_EQ(w.grdTable.Row(), row);
        EXPECT_EQ(w.txtEntry.SelLength(), 1);
        type(w.txtEntry, "8");
        EXPECT_EQ(w.grdTable.TextMatrix(row, col), "8");
        host.expectMsgBox(UnsavedFilmsText, vbYes);
        click(w.cmdClose);
    }
    // Types a count and tries each way of closing: each asks before it drops the count, No
    // keeps the window with what was typed; the answer Yes closes it. A window opened and
    // closed unchanged asks nothing.
    template <class Window> void closeWithTypedCount(Window& w)
    {
        ASSERT_TRUE(w.txtEntry.Visible());
        type(w.txtEntry, "5");
        const QString typed = w.grdTable.Text();
        const std::function<void()> closes[] = {
            [&] { click(w.cmdClose); },
            [&] { pressKey(w.txtEntry, vbKeyEscape); },
            [&] { closeBox(w); },
        };
        for (const auto& close : closes) {
            host.expectMsgBox(UnsavedFilmsText, vbNo)
                .icon(MsgIcon::Question)
                .buttons(vbYesNo)
                .defaultButton(2);
            close();
            ASSERT_TRUE(w.isLoaded());
            EXPECT_EQ(w.grdTable.Text(), typed);
        }
        host.expectMsgBox(UnsavedFilmsText, vbYes);
        closeBox(w);
        EXPECT_FALSE(w.isLoaded());
    }
    // Answers "Adjust Films Used?" and runs `script` in the window that opens.
    template <class Window> void adjust(int answer, std::function<void(Window&)> script)
    {
        host.expectMsgBox("Adjust Films Used?", answer);
        host.expectModal<Window>(std::move(script));
        AdjustFilms(1, nullptr);
    }
    // Runs `script` (a call for any of the windows) in each film window as it opens, under its
    // name: the films of a request line (`prepare` first), films used editing, films wasted
    // entry and film inventory.
    template <class Script>
    void inEveryFilmWindow(Script script, const std::function<void(frmFilms&)>& prepare = {})
    {
        {
            SCOPED_TRACE("films of a request line");
            frmFilms& w = form<frmFilms>();
            if (prepare)
                prepare(w);
            host.expectModal<frmFilms>([script](frmFilms& f) { script(f); });
            w.Show(vbModal);
        }
        {
            SCOPED_TRACE("films used editing");
            adjust<frmFilmsUsedEntry>(vbYes, [script](frmFilmsUsedEntry& f) { script(f); });
        }
        {
            SCOPED_TRACE("films wasted entry");
            adjust<frmFilmsWasteEntry>(vbNo, [script](frmFilmsWasteEntry& f) { script(f); });
        }
        {
            SCOPED_TRACE("film inventory");
            host.expectModal<frmFilmInventory>([script](frmFilmInventory& f) { script(f); });
            AdjustFilms(2, nullptr);
        }
    }
};

TEST_F(FilmCountCellTest, AClickedCellTakesWhatIsTypedWholeInEveryFilmWindow)
{
    // The request line's cell shows the 5 films set below; the others' show 0.
    inEveryFilmWindow(
        [this](auto& f) { clickAndType(f, std::is_same_v<decltype(f), frmFilms&> ? "5" : "0"); },
        [](frmFilms& w) {
            w.Film(1) = 3;
            w.Film(2) = 5;
        });
}

TEST_F(FilmCountCellTest, AClickOnTheCellBeingEditedSelectsItsCountInEveryFilmWindow)
{
    inEveryFilmWindow([this](auto& f) { typeOverAfterAClick(f); },
                      [](frmFilms& w) { w.Film(1) = 3; });
}

TEST_F(FilmCountCellTest, ClosingWithATypedCountAsksFirstInEveryFilmWindow)
{
    inEveryFilmWindow([this](auto& f) { closeWithTypedCount(f); });
    SCOPED_TRACE("film inventory, unchanged");
    host.expectModal<frmFilmInventory>([](frmFilmInventory& f) { closeBox(f); });
    AdjustFilms(2, nullptr);
}

} // namespace
