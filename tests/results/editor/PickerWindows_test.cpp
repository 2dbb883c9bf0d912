/*
 * Tests three modal picker forms: a symbol picker, a table of stored measurement values, and a
 * result-format picker. run queues a script for the host to play while the form is shown modally,
 * then hands back the form so the state it left can be checked after the modal show returns. The
 * symbol picker answers the symbol that was pointed at or double-clicked, or "". The value table
 * is read fresh from the database each time it opens. The format picker records the chosen code
 * and leaves the department's group type as it was.
 */
#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <platform/ui/Form.h>
#include <results/editor/frmResultFormat.h>
#include <results/editor/frmResultTables.h>
#include <results/editor/frmSymbols.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace results::editor;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class PickerWindowsTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
    }
    // Shows a picker modally, works it, and answers what it left.
    template <class F> F& run(std::function<void(F&)> script)
    {
        host.expectModal<F>(std::move(script));
        form<F>().Show(vbModal);
        return form<F>();
    }
};

TEST_F(PickerWindowsTest, TheSymbolPickerAnswersThePointedOrDoubleClickedSymbol)
{
    // There are 17 symbols, so index 16 used below is the last one.
    EXPECT_EQ(frmSymbols::symbols().size(), 17);
    // Moving the mouse over a label is how the picker marks a symbol as current.
    const auto pointAt = [](frmSymbols& d, int index) { d.Label1(index).MouseMove(0, 0, 10, 10); };

    EXPECT_EQ(run<frmSymbols>([&](frmSymbols& d) {
                  EXPECT_EQ(d.Caption(), "Commonly Used Symbols ");
                  // The highlight colour moves from label 0 to the label pointed at, and the old
                  // label goes back to the plain colour.
                  EXPECT_EQ(d.Label1(0).BackColor(), 0x800000u); // 0 starts highlighted
                  pointAt(d, 2);
                  EXPECT_EQ(d.Label1(0).BackColor(), 0xFFFFFFu);
                  EXPECT_EQ(d.Label1(2).BackColor(), 0x800000u);
                  EXPECT_EQ(d.Label1(2).ForeColor(), 0xFFFFFFu);
                  click(d.cmdSelect);
              }).Symbol(),
              QString::fromUtf8("\u00BD"));

    // Label 0 starts highlighted but was never pointed at, so Select answers "".
    EXPECT_EQ(run<frmSymbols>([](frmSymbols& d) { click(d.cmdSelect); }).Symbol(), "");
    EXPECT_EQ(run<frmSymbols>([&](frmSymbols& d) {
                  pointAt(d, 5);
                  // Command1 answers "" even after a symbol was pointed at.
                  click(d.Command1);
              }).Symbol(),
              "");
    EXPECT_EQ(run<frmSymbols>([](frmSymbols& d) { doubleClick(d.Label1(16)); }).Symbol(),
              QString::fromUtf8("\u00AE"));
}

TEST_F(PickerWindowsTest, TheValueTableShowsTheStoredTableAndKeepsNothingTyped)
{
    // One stored row holds two caption, value and normal-range triples, which fill the grid's six
    // columns.
    conn().execute("INSERT INTO DEDUVUROZ..tbResultQuantitativeMeasurements (ResultCaption, Val, "
                   "Normal, RESULtCAPTION2, Values2, Normal2) VALUES ('LVEDD', '', '3.5-5.6 cm', "
                   "'EF', '', '55-70 %')");
    run<frmResultTables>([](frmResultTables& d) {
        // Two rows: the header and the single stored row.
        ASSERT_EQ(d.grdTable.Rows(), 2);
        ASSERT_EQ(d.grdTable.Cols(), 6);
        const QStringList headers{" ", "Value", "Normal Values", " ", "Value", "Normal Values"};
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(d.grdTable.TextMatrix(0, c), headers[c]);
        EXPECT_EQ(d.grdTable.TextMatrix(1, 5), "55-70 %");
        // Into a cell: the entry box floats over it.
        d.grdTable.setRow(1);
        d.grdTable.setCol(0);
        d.grdTable.EnterCell();
        EXPECT_TRUE(d.txtEntry.Visible());
        // Text typed in the entry box goes straight into the cell under it, even in caption column
        // 0.
        d.txtEntry.setText("LV DIAMETER"); // a caption cell is typed over too
        EXPECT_EQ(d.grdTable.TextMatrix(1, 0), "LV DIAMETER");
        d.grdTable.LeaveCell();
        EXPECT_FALSE(d.txtEntry.Visible());
        d.Unload();
    });
    // A second opening reads the table again, so the caption typed before is gone.
    run<frmResultTables>([](frmResultTables& d) {
        EXPECT_EQ(d.grdTable.TextMatrix(1, 0), "LVEDD");
        d.Unload();
    });
}

TEST_F(PickerWindowsTest, TheFormatPickerRecordsTheCodeAndLeavesTheGroupTypeAlone)
{
    run<frmResultFormat>([](frmResultFormat& d) {
        // No formats: the grid stays as designed, and a double-click chooses nothing.
        EXPECT_TRUE(d.grdResultFormat.TextMatrix(1, 1).isEmpty());
        d.ChosenResultFormat = "stale";
        d.grdResultFormat.DblClick();
        EXPECT_EQ(d.ChosenResultFormat, "");
        d.Unload();
    });
    // Inserted as B then A; the grid below lists A in row 1 and B in row 2.
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioResultFormat (FormatCode, Description, "
                   "[Format]) VALUES ('B', 'Two columns', 2), ('A', 'Plain', 1)");
    // Set beforehand so the check at the end shows that picking a format leaves it unchanged.
    department::departmentContext().CurrentGtype = "2";
    run<frmResultFormat>([](frmResultFormat& d) {
        ASSERT_EQ(d.grdResultFormat.Rows(), 3);
        EXPECT_EQ(d.grdResultFormat.TextMatrix(1, 2), "Plain");
        EXPECT_EQ(d.grdResultFormat.ColWidth(2), 4500);
        // Column 1 is kept at width 1 while the description column is wide.
        EXPECT_EQ(d.grdResultFormat.ColWidth(1), 1);
        d.grdResultFormat.setRow(2);
        d.grdResultFormat.DblClick();
        EXPECT_EQ(d.ChosenResultFormat, "B");
        EXPECT_TRUE(d.Visible()); // the picker stays open
        d.Unload();
    });
    EXPECT_EQ(department::departmentContext().CurrentGtype, "2");
}

} // namespace
