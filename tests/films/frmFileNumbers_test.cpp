/*
 * Tests the file numbers list and the two consignment lists, each of them shown modally. The
 * script goes to host.expectModal before Show(vbModal) and runs while the window is open. The
 * database is checked after the window closes. The helpers read one grid column from row 1 down,
 * which skips the heading.
 */
#include "FilmWindowFixture.h"

#include <films/frmCathLabCon.h>
#include <films/frmFileNumbers.h>
#include <films/frmInvConsign.h>
#include <security/ActingUser.h>
#include <support/ui/Drive.h>

using namespace films;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class FilmListsTest : public FilmWindowFixture {
protected:
    static QStringList numbers(frmFileNumbers& w)
    {
        QStringList cells;
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            cells << w.grdTable.TextMatrix(row, 1);
        return cells;
    }
    // Takes the grid itself, so it serves both consignment windows; column 0 holds the item code.
    static QStringList codes(FlexGrid& grid)
    {
        QStringList cells;
        for (int row = 1; row < grid.Rows(); ++row)
            cells << grid.TextMatrix(row, 0);
        return cells;
    }
};

TEST_F(FilmListsTest, FileNumbersAreListedByIssuanceAndSearched)
{
    host.expectModal<frmFileNumbers>([](frmFileNumbers& w) {
        EXPECT_EQ(w.lblLastNumber.Caption(), "XR-0003");
        EXPECT_FALSE(w.txtSearch.Enabled());
        // The first display lists the newest number first, matching the last-number label.
        EXPECT_EQ(numbers(w), (QStringList{"XR-0003", "XR-0002", "XR-0001"}));
        EXPECT_EQ(w.grdTable.TextMatrix(1, 3), "O`Brien, Patricia Lee");
        choose(w.cmbDisplay, 3);
        EXPECT_TRUE(w.txtSearch.Enabled());
        EXPECT_EQ(numbers(w).size(), 3); // nothing listed before Enter
        // The \r is Enter, which runs the search on the upper-cased text; LI then matches a single
        // file.
        type(w.txtSearch, "li\r");
        EXPECT_EQ(w.txtSearch.Text(), "LI");
        EXPECT_EQ(numbers(w), (QStringList{"XR-0002"}));
        // Choosing another display lists every number again, here oldest first, and drops the
        // earlier search.
        choose(w.cmbDisplay, 1);
        EXPECT_EQ(numbers(w), (QStringList{"XR-0001", "XR-0002", "XR-0003"}));
        choose(w.cmbDisplay, 2);
        w.txtSearch.setText(QString());
        type(w.txtSearch, "xr-0001\r");
        EXPECT_EQ(numbers(w), (QStringList{"XR-0001"}));
        click(w.cmdClose);
    });
    form<frmFileNumbers>().Show(vbModal);
}

TEST_F(FilmListsTest, ACathLabConsignmentItemIsAddedOnceWithItsAdder)
{
    // The adder is taken from the login, so the saved row must show ADMIN.
    logInAs(hospital::demo::AdminCode);
    host.expectModal<frmCathLabCon>([this](frmCathLabCon& w) {
        EXPECT_EQ(codes(w.grdDetails), (QStringList{"10002", "CATH-6F"}));
        EXPECT_EQ(w.grdDetails.TextMatrix(1, 2), "IV CANNULA G22");
        EXPECT_EQ(w.grdDetails.TextMatrix(2, 2), "");
        // The leading space here and the trailing one below are trimmed, so both saves carry 10001
        // and the second is a duplicate. The supplier is upper-cased.
        type(w.Text1, " 10001");
        type(w.Text2, "medsupply inc.");
        host.expectMsgBox("Data Successfully Added.").title("Message");
        click(w.cmdSave);
        // This window empties the code after an add.
        EXPECT_EQ(w.Text1.Text(), "");
        EXPECT_EQ(codes(w.grdDetails).size(), 3);
        type(w.Text1, "10001 ");
        host.expectMsgBox("Format Already Exist.").title("MESSAGE").icon(MsgIcon::Information);
        click(w.cmdSave);
        w.Text1.setText(QString());
        type(w.Text1, "   ");
        click(w.cmdSave); // blanks only: nothing, not a word
        closeBox(w);
    });
    form<frmCathLabCon>().Show(vbModal);
    // Checked after the window closes: exactly one row, with the trimmed code, the upper-cased
    // supplier and the admin as adder.
    EXPECT_EQ(count("DEDUVUROZ..tbInvCathLabConsignList",
                    "ItemCode = '10001' AND Supplier = 'MEDSUPPLY INC.' AND Userid = 'ADMIN'"),
              1);
}

TEST_F(FilmListsTest, TheGeneralConsignmentListKeepsTheTypedItem)
{
    host.expectModal<frmInvConsign>([this](frmInvConsign& w) {
        EXPECT_EQ(codes(w.grdDetails).size(), 2);
        type(w.Text1, "SYR010");
        type(w.Text2, "Syringe's pack");
        host.expectMsgBox("Data Successfully Added.");
        click(w.cmdSave);
        // Unlike the cath lab list, this window keeps the typed code after an add, so pressing
        // Save again hits the duplicate check.
        EXPECT_EQ(w.Text1.Text(), "SYR010");
        host.expectMsgBox("Format Already Exist.");
        click(w.cmdSave);
        closeBox(w);
    });
    form<frmInvConsign>().Show(vbModal);
    // The typed apostrophe is stored as a backquote.
    EXPECT_EQ(count("DEDUVUROZ..tbInvConsignList", "Description = 'Syringe`s pack'"), 1);
}

} // namespace
