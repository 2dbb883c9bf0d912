/*
 * Tests the builder's measurement table for interpretation N1 and the insert-table command. editN1
 * opens the builder, selects N1's grid row and presses Edit. The table frame shows stored values
 * or defaults, saves them to the interpretation table, and is emptied on cancel. Without a code
 * nothing is read or saved.
 */
#include "TemplateWindowFixture.h"

#include <results/templates/frmInterpretBuild.h>
#include <support/ui/Drive.h>
#include <results/editor/frmTables.h>

using namespace results::templates;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class MeasurementTableTest : public TemplateWindowFixture {
protected:
    frmInterpretBuild& editN1()
    {
        frmInterpretBuild& w = form<frmInterpretBuild>();
        w.Show();
        // Starts at row 1, so row 0 is never matched; if several rows read "N1", the last one is
        // the one selected.
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            if (w.grdTable.TextMatrix(row, 1) == "N1")
                w.grdTable.setRow(row);
        click(w.cmdEdit);
        return w;
    }
};

TEST_F(MeasurementTableTest, TheKidneyDefaultsAreStoredAndReadBack)
{
    frmInterpretBuild& w = editN1();
    click(w.cmdResultTable);
    EXPECT_TRUE(w.fraResultTable.Visible());
    EXPECT_EQ(w.txtHead1.Text(), "LEFT KIDNEY");
    EXPECT_EQ(w.txtFieldRow4.Text(), "Cort. Thickness");

    // Enter moves on: from row 1's last cell to row 2's label.
    type(w.txtResultGrid(3), "10.5");
    pressKey(w.txtResultGrid(3), vbKeyReturn);
    EXPECT_EQ(w.ActiveControl(), &w.txtFieldRow2);
    type(w.txtResultGrid(0), "98");
    click(w.lblUpdate);
    EXPECT_FALSE(w.fraResultTable.Visible());
    // Grid index 0 is stored as Cell1 and index 3 as Cell4, together with the header and the N1/XR
    // keys.
    EXPECT_EQ(count("DEDUVUROZ..tbRadInterpretationTable",
                    "InterpretCode = 'N1' AND RevenueID = 'XR' AND FieldName1 = 'LEFT KIDNEY' "
                    "AND Cell1 = '98' AND Cell4 = '10.5'"),
              1);

    // Cancel empties the boxes; the stored table comes back when shown again.
    click(w.cmdResultTable);
    click(w.lblCancelNoResult);
    EXPECT_EQ(w.txtHead1.Text(), "");
    click(w.cmdResultTable);
    EXPECT_EQ(w.txtHead1.Text(), "LEFT KIDNEY");
    EXPECT_EQ(w.txtResultGrid(0).Text(), "98");
    // A cell never typed in comes back empty.
    EXPECT_EQ(w.txtResultGrid(5).Text(), "");
}

TEST_F(MeasurementTableTest, WithoutACodeNothingIsReadOrSaved)
{
    frmInterpretBuild& w = form<frmInterpretBuild>();
    w.Show();
    click(w.cmdNew);
    // The new template's code is cleared before the table is opened.
    w.txtCode.setText(QString());
    click(w.cmdResultTable);
    EXPECT_TRUE(w.fraResultTable.Visible());
    click(w.lblUpdate);
    EXPECT_FALSE(w.fraResultTable.Visible());
    // Update still hides the frame but writes no row.
    EXPECT_EQ(count("DEDUVUROZ..tbRadInterpretationTable"), 0);
}

} // namespace

namespace {

TEST_F(MeasurementTableTest, InsertTablePutsAnEmptyTableAtTheCaretUnlessCancelled)
{
    frmInterpretBuild& w = editN1();
    w.txtInterpretation.setSelStart(0);
    const QString before = w.txtInterpretation.TextRTF();
    host.expectModal<results::editor::frmTables>(
        [](results::editor::frmTables& t) { click(t.cmdCancel); });
    click(w.cmdInsert);
    // Cancelling the size box leaves the RTF byte for byte unchanged.
    EXPECT_EQ(w.txtInterpretation.TextRTF(), before);

    host.expectModal<results::editor::frmTables>([](results::editor::frmTables& t) {
        t.txtRows.setText("3");
        t.txtCol.setText("2");
        click(t.cmdOkay);
    });
    click(w.cmdInsert);
    // Three rows asked for, three row marks in the RTF.
    EXPECT_EQ(w.txtInterpretation.TextRTF().count("\\row"), 3);
}

} // namespace
