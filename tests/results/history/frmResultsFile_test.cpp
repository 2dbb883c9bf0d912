/*
 * Tests the modal result-file picker of the X-ray department. SetUp logs the demo admin into XR
 * and installs the result history windows. Each test then queues a handler with host.expectModal
 * before calling pick, so the handler is ready to drive the window when the picker opens it. pick
 * returns the request number the user chose, or nullopt when the window is left without a choice.
 * The tests cover the grid's rows and widths, selecting by button and double click, cancelling,
 * filtering by radiologist, row colouring from a count column, and the ultrasound layout.
 */
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/PatientResultPicker.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <results/history/ResultHistoryWindows.h>
#include <results/history/frmResultsFile.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace results::history;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The result files of the demo's patient H000006 in the X-ray department: 0000005 (edited
// twice) and 0000901 two months ago.
class frmResultsFileTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "XR");
        installResultHistoryWindows();
    }
    // An empty radCode is passed through as given. The caption and patient name are fixed, and the
    // window shows that name in lblName.
    std::optional<QString> pick(const QString& hospNum, const QString& radCode = {})
    {
        return department::resultPickerWindows().showResultsFile(
            {hospNum, "O`BRIEN, PATRICIA", radCode, "Patient's Result Files"});
    }
};

TEST_F(frmResultsFileTest, SelectReturnsTheRequestOfTheCurrentRow)
{
    host.expectModal<frmResultsFile>([](frmResultsFile& w) {
        EXPECT_EQ(w.Caption(), "Results File");
        EXPECT_EQ(w.lblName.Caption(), "O`BRIEN, PATRICIA");
        // Three rows: the header row and the two result files of H000006.
        EXPECT_EQ(w.grdTable.Rows(), 3);
        EXPECT_TRUE(w.cmdSelect.Enabled());
        // Column 11, which carries the count the row colouring reads, is hidden at width 0.
        const int widths[] = {300,  1000, 1500, 1500, 4000, 950,  950,
                              3000, 950,  3000, 3000, 0,    3000, 3000};
        for (int col = 0; col < 14; ++col)
            EXPECT_EQ(w.grdTable.ColWidth(col), widths[col]) << col;
        // The colouring leaves the last row current.
        EXPECT_EQ(w.grdTable.Row(), 2);
        // Row 1 is the first result row, 0000005, so Select returns it.
        w.grdTable.setRow(1);
        click(w.cmdSelect);
    });
    EXPECT_EQ(pick("H000006"), QString("0000005"));

    // With the last row left current, a double click acts like Select and returns row 2's 0000901.
    host.expectModal<frmResultsFile>([](frmResultsFile& w) { doubleClick(w.grdTable); });
    EXPECT_EQ(pick("H000006"), QString("0000901"));

    // A choice of an earlier opening is not this opening's.
    host.expectModal<frmResultsFile>([](frmResultsFile& w) { closeBox(w); });
    EXPECT_EQ(pick("H000006"), std::nullopt);
    // Escape cancels the same way as the close box.
    host.expectModal<frmResultsFile>([](frmResultsFile& w) { pressKey(w, vbKeyEscape); });
    EXPECT_EQ(pick("H000006"), std::nullopt);
}

TEST_F(frmResultsFileTest, APatientWithoutResultsOffersNothingToChoose)
{
    host.expectModal<frmResultsFile>([](frmResultsFile& w) {
        // Only the header row is present, so Select starts disabled.
        EXPECT_EQ(w.grdTable.Rows(), 1);
        EXPECT_FALSE(w.cmdSelect.Enabled());
        // A double click or Return on the empty grid must not close the window, which stays loaded
        // until Close.
        doubleClick(w.grdTable);
        pressKey(w.grdTable, vbKeyReturn);
        EXPECT_TRUE(w.isLoaded());
        click(w.cmdClose);
    });
    EXPECT_EQ(pick("H000001"), std::nullopt);
    // Another radiologist's results are not the patient's files of this radiologist.
    host.expectModal<frmResultsFile>([](frmResultsFile& w) {
        EXPECT_EQ(w.grdTable.Rows(), 1);
        click(w.cmdClose);
    });
    // Filtering by radiologist D002 leaves no rows for H000006.
    EXPECT_EQ(pick("H000006", "D002"), std::nullopt);
}

TEST_F(frmResultsFileTest, RowsAreColouredByTheirCountAndAnEmptyCountColoursNothing)
{
    // Each case pairs a count with the back and fore colours its row should get. 1 and 2 each get
    // their own background, and 3 and 5 get a black background with white text. 0, an empty count
    // or a non-number leave the row uncoloured. The trailing 2 shows that uncoloured rows do not
    // stop a later row from being coloured.
    const struct {
        const char* count;
        OleColor back, fore;
    } cases[] = {{"1", 0xC0E0FF, 0x0}, {"2", 0x80FF, 0x0},   {"3", 0x0, 0xFFFFFF},
                 {"5", 0x0, 0xFFFFFF}, {"0", 0xFFFFFF, 0x0}, {"", 0xFFFFFF, 0x0},
                 {"x", 0xFFFFFF, 0x0}, {"2", 0x80FF, 0x0}};
    // Replaces the three-argument procedure with rows built from the cases. There are thirteen
    // columns, C1..C13; column 11 holds the count and every other cell a distinct R value, so grid
    // row n is case n.
    conn().registerProcedure(
        "DEDUVUROZ", "spRadio_ResultFile", 3, [&](db::Connection&, const QVariantList&) {
            QStringList columns;
            for (int col = 1; col <= 13; ++col)
                columns << QString("C%1").arg(col);
            db::Recordset rows(columns);
            int n = 0;
            for (const auto& c : cases) {
                QVariantList values;
                for (int col = 1; col <= 13; ++col)
                    values << (col == 11 ? QVariant(c.count) : QVariant(QString("R%1").arg(++n)));
                rows.addRow(values);
            }
            return rows;
        });
    host.expectModal<frmResultsFile>([&](frmResultsFile& w) {
        int row = 1;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.count);
            for (int col : {1, 7, 13}) {
                w.grdTable.setRow(row);
                w.grdTable.setCol(col);
                // An uncoloured row's exact background is not fixed, so it is only checked not to
                // carry the count-1 colour.
                if (c.back != 0xFFFFFF)
                    EXPECT_EQ(w.grdTable.CellBackColor(), c.back);
                else
                    EXPECT_NE(w.grdTable.CellBackColor(), 0xC0E0FF);
                // Only whether the text is white is compared.
                EXPECT_EQ(w.grdTable.CellForeColor() == 0xFFFFFF, c.fore == 0xFFFFFF);
            }
            ++row;
        }
        click(w.cmdClose);
    });
    pick("H000006");
}

TEST_F(frmResultsFileTest, AnUltrasoundDepartmentHidesColumnsSixAndSeven)
{
    // In the US department the demo patient has one result file, so the grid has two rows.
    department::SelectRevenue("US");
    host.expectModal<frmResultsFile>([](frmResultsFile& w) {
        EXPECT_EQ(w.grdTable.Rows(), 2);
        EXPECT_EQ(w.grdTable.ColWidth(6), 0);
        EXPECT_EQ(w.grdTable.ColWidth(7), 0);
        EXPECT_EQ(w.grdTable.ColWidth(8), 950);
        click(w.cmdSelect);
    });
    EXPECT_EQ(pick("H000006"), QString("0000902"));
}

} // namespace
