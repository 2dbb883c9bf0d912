/*
 * Checks that the film windows opened from a CT result entry read and write the CT rows of a
 * request while X-ray stays the current revenue. The fixture's film helper reads one column of
 * request 0000004 for a given revenue ID. The test opens the result entry through the result-entry
 * slots, then drives the inventory and released windows through its buttons.
 */
#include "StartupFixture.h"

#include <department/ResultEntrySlots.h>
#include <films/frmFilmInventory.h>
#include <films/frmFilmsReleased.h>
#include <platform/ui/Form.h>
#include <results/entry/frmResultEntry.h>

namespace app::tests {
namespace {

// The film windows a result window opens, as the program wires them at start.
class ResultFilmWindowsTest : public StartupTest {
protected:
    static db::Connection& db() { return prog().db(); }
    // The column and table names are put into the SQL text, and only the revenue ID is bound. The
    // request number is fixed at 0000004.
    QVariant film(const char* column, const char* revenueId, const char* table)
    {
        return db()
            .query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..%2 "
                                  "WHERE RevenueID = ? AND RequestNum = '0000004'")
                       .arg(QLatin1String(column), QLatin1String(table)),
                   {revenueId})
            .value(0);
    }
};

TEST_F(ResultFilmWindowsTest, TheFilmWindowsOfACTResultWorkInCTWhileXRayIsCurrent)
{
    setFeature(26, "1"); // the films panel
    expectAdmin();
    frmMain& main = start();
    ASSERT_FALSE(main.ProgramEnded());
    // X-ray is made current on purpose, so that a window reading the current revenue instead of
    // the result's own would pick the X-ray rows.
    department::SelectRevenue("XR");
    ASSERT_EQ(department::departmentContext().CurrentRevenueID, "XR");
    // The CT request 0000004 counted other films than the X-ray request of the same number.
    db().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET Film1 = 5 "
                 "WHERE RevenueID = 'CT' AND RequestNum = '0000004'");
    db().execute("UPDATE DEDUVUROZ..tbRadioRequestFilms SET FilmsReceivedBy = 'Ward 5 nurse' "
                 "WHERE RevenueID = 'CT' AND RequestNum = '0000004'");
    department::resultEntrySlots().showResultEntry({"0000004", "CT", "1", "", "", ""});
    results::entry::frmResultEntry& result =
        *Forms::loadedOf<results::entry::frmResultEntry>().last();

    host.expectModal<films::frmFilmInventory>([](films::frmFilmInventory& w) {
        // Two rows, a header and the one CT film, showing CT's count of 5 and not the X-ray sizes.
        ASSERT_EQ(w.grdTable.Rows(), 2); // the CT film, not the X-ray sizes
        EXPECT_EQ(w.grdTable.TextMatrix(1, 1), "KODAK DRYFILM");
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "5");
        // Row 1, column 2 is the count cell. Clicking it opens the entry box, and 6 is saved into
        // it.
        w.grdTable.setRow(1);
        w.grdTable.setCol(2);
        click(w.grdTable);
        type(w.txtEntry, "6");
        click(w.cmdSave);
    });
    click(result.cmdFilms);
    EXPECT_EQ(film("Film1", "CT", "tbDeduvurozRequests").toInt(), 6);
    // X-ray's Film1 for the same request number stays 2.
    EXPECT_EQ(film("Film1", "XR", "tbDeduvurozRequests").toInt(), 2);

    host.expectModal<films::frmFilmsReleased>([](films::frmFilmsReleased& w) {
        EXPECT_EQ(w.txtReceivedBy.Text(), "Ward 5 nurse");
        click(w.cmdSave);
    });
    click(result.cmdFilmsReleased);
    // Saving the released window stamps only the CT row, and the current revenue is still XR
    // afterwards.
    EXPECT_FALSE(film("FilmsReleased", "CT", "tbRadioRequestFilms").isNull());
    EXPECT_TRUE(film("FilmsReleased", "XR", "tbRadioRequestFilms").isNull());
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "XR");
}

} // namespace
} // namespace app::tests
