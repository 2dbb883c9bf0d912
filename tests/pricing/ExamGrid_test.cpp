/*
 * Tests the exam-grid functions against a real FlexGrid on a loaded form. They cover the totals,
 * repricing a range of rows with mark-ups, the professional-fee and reader columns, and special
 * company rates. SetUp gives the grid 43 columns and only a header row, so rows from addRow start
 * at index 1. Cells are addressed by numbers matching the ExamGridColumns layouts, out-patient
 * unless a test takes the in-patient one. NoPickList records which list the picker asks for and
 * gives the test's answer.
 */
#include <pricing/ExamPricing.h>

#include <components/LookupHost.h>
#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>
#include <support/program/ProgramFixture.h>

#include <gtest/gtest.h>

using namespace pricing;

namespace {

class GridForm : public platform::ui::Form {
public:
    platform::ui::FlexGrid grdTable{this, {0, 0, 9000, 3000}};
};

class ExamGridTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The grid's window is open, as while a person types into it.
        form.Load();
        // 43 columns reach index 42, the highest cell these tests use.
        grid().setCols(43);
        grid().setRows(1);
    }
    platform::ui::FlexGrid& grid() { return form.grdTable; }
    // Appends a row with the given cells (column, text).
    void addRow(std::initializer_list<std::pair<int, const char*>> cells)
    {
        // Rows() before growing is the index the new row receives.
        const int row = grid().Rows();
        grid().setRows(row + 1);
        for (const auto& [col, text] : cells)
            grid().setTextMatrix(row, col, text);
    }

    GridForm form;
    const ExamGridColumns out = ExamGridColumns::OutPatient();
};

TEST_F(ExamGridTest, TheTotalsAddAmountsAndFeesReadByTheirLeadingNumber)
{
    EXPECT_EQ(formatAmount(ComputeTotals(grid(), out).Total), "0.00");
    addRow({{2, "XR001"}, {6, "125.00"}, {36, "30"}, {39, ""}, {35, "DR. REYES, MARIA"}});
    addRow({{2, "XR002"}, {6, "100.00"}, {36, "letters"}, {39, "1,500.00"}});
    addRow({{2, ""}, {6, "50.00"}});
    addRow({{2, "XR003"}, {6, "10.00"}, {41, "2.50"}, {42, "7.50"}});
    const RequestTotals t = ComputeTotals(grid(), out);
    // 316.00 is the amounts 125 + 100 + 50 + 10 = 285 plus the fees in columns 36 and 39 read by
    // their leading number: 30, then 0 for "letters" and 1 for "1,500.00", which stops at the
    // comma; discount and net columns 41 and 42 are not added in.
    EXPECT_EQ(formatAmount(t.Total), "316.00");
    // Only the fourth row fills the discount and net columns; the entered-rows total below stops
    // at the third row, which has no code, giving 125 + 30 + 100 + 1 = 256.
    EXPECT_EQ(formatAmount(t.Discount), "2.50");
    EXPECT_EQ(formatAmount(t.NetAmount), "7.50");
    // After a row-type change only the rows down to the first without a code count.
    EXPECT_EQ(formatAmount(ComputeEnteredRowsTotal(grid(), out)), "256.00");
    // The in-patient grid has no discount columns.
    EXPECT_EQ(ComputeTotals(grid(), ExamGridColumns::InPatient()).Discount, 0);
}

TEST_F(ExamGridTest, RepricingTheGridUsesEachWindowsColumnsAndSkipsRowsWithoutACode)
{
    MarkUpSettings s;
    s.Markup = 0.25;
    s.MarkUpOperator = "*";
    addRow({{1, "XR"}, {2, "XR001"}, {4, "350.00"}, {5, "2"}});
    addRow({{1, "XR"}, {2, ""}, {4, "100.00"}, {5, "1"}, {6, "untouched"}});
    addRow({{1, "CS"}, {2, "SUP1"}, {4, "20.00"}, {5, "1"}, {20, "117"}});
    // The range 1 to Rows() − 1 covers every added row; under operator * and mark-up 0.25, row 1's
    // 350.00 × 2 = 700.00 is raised by a quarter to 875.00.
    const RepriceOutcome r = repriceRows(grid(), out, s, {.Stat = true}, RequestWindow::OutPatient,
                                         1, grid().Rows() - 1);
    EXPECT_EQ(r.UnknownOperators, 0);
    EXPECT_EQ(grid().TextMatrix(1, 6), "875.00");
    EXPECT_EQ(grid().TextMatrix(1, out.Stat), "0.00");
    // The row without a code is skipped, so even its unrelated amount text is left as it was.
    EXPECT_EQ(grid().TextMatrix(2, 6), "untouched");
    EXPECT_EQ(grid().TextMatrix(3, 6), "20.00");
    EXPECT_EQ(grid().TextMatrix(3, out.Stat), "5"); // a row with a location keeps its mark-up
    EXPECT_EQ(grid().TextMatrix(3, 25), "0.00");

    // The in-patient grid re-prices the one row it is given, with its own columns.
    const ExamGridColumns in = ExamGridColumns::InPatient();
    // The in-patient window reprices only row 1 and records the operator and mark-up as "* .25" in
    // its Routine column.
    repriceRows(grid(), in, s, {.Stat = true}, RequestWindow::InPatient, 1, 1);
    EXPECT_EQ(grid().TextMatrix(1, 6), "787.50");
    EXPECT_EQ(grid().TextMatrix(1, in.Routine), "* .25");
}

// The program's side of the picker, for the professional-fee line.
class NoPickList : public components::LookupHost {
public:
    // Records the caption of each list asked for and answers with answer, which is empty until a
    // test sets it.
    std::optional<QString> showPickList(const components::PickListRequest& r) override
    {
        asked.append(r.SearchCaption);
        return answer;
    }
    std::optional<QString> showPatientList(const components::PatientListRequest&) override
    {
        return std::nullopt;
    }
    QString currentRevenueID() const override { return "XR"; }
    QStringList asked;
    std::optional<QString> answer;
};

TEST_F(ExamGridTest, AProfessionalFeeLineNamesTheDoctorAndWaitsForItsFee)
{
    components::MasterFilePicker picker;
    NoPickList host;
    picker.Initialize_Classes();
    picker.setConnection(conn());
    picker.setHost(&host);
    addRow({{1, "MD"}});
    grid().setRow(1);
    QString text = "D003";
    // D003 resolves as a code without asking the list; the line gets quantity 1, no price or
    // amount, and Y in column 9, so the total stays 0.00 until a fee is typed.
    ASSERT_TRUE(AddProfessionalFee(picker, grid(), out, text));
    EXPECT_EQ(grid().TextMatrix(1, 2), "D003");
    EXPECT_EQ(grid().TextMatrix(1, 3), "PROF. FEE: DR. Mendoza, Ramon");
    EXPECT_EQ(grid().TextMatrix(1, 5), "1");
    EXPECT_EQ(grid().TextMatrix(1, 4), "");
    EXPECT_EQ(grid().TextMatrix(1, 6), "");
    EXPECT_EQ(grid().TextMatrix(1, 9), "Y");
    EXPECT_EQ(formatAmount(ComputeTotals(grid(), out).Total), "0.00");

    // By name through the list; closing the list writes nothing.
    addRow({{1, "MD"}});
    grid().setRow(2);
    text = "Aq";
    // "Aq" is no code, so the Doctors list opens; with no answer the call returns false and the
    // row stays empty, and once D004 is answered the row is filled.
    EXPECT_FALSE(AddProfessionalFee(picker, grid(), out, text));
    EXPECT_EQ(host.asked, QStringList{"Doctors"});
    EXPECT_EQ(grid().TextMatrix(2, 2), "");
    host.answer = "D004";
    ASSERT_TRUE(AddProfessionalFee(picker, grid(), out, text));
    EXPECT_EQ(grid().TextMatrix(2, 3), "PROF. FEE: DR. Aquino, Celia");
}

TEST_F(ExamGridTest, ReaderZeroClearsTheReaderColumnsWithoutALookUp)
{
    addRow({{2, "XR001"}, {34, "D001"}, {35, "DR. Reyes, Maria"}, {36, "35.00"}});
    grid().setRow(1);
    QString code = "0";
    ASSERT_TRUE(SetRowReader(grid(), out, code));
    EXPECT_EQ(grid().TextMatrix(1, 34), "0");
    EXPECT_EQ(grid().TextMatrix(1, 35), "");
    EXPECT_EQ(grid().TextMatrix(1, 36), "0");
    // A code that is one doctor fills code and name and keeps the fee the pricing set.
    grid().setTextMatrix(1, 39, "52.50");
    code = "D005";
    // The PF doctor's code and name go to columns 37 and 38, while the fee in 39 stays as set.
    ASSERT_TRUE(SetRowPFDoctor(grid(), out, code));
    EXPECT_EQ(grid().TextMatrix(1, 37), "D005");
    EXPECT_EQ(grid().TextMatrix(1, 38), "DR. Villanueva, Carlos");
    EXPECT_EQ(grid().TextMatrix(1, 39), "52.50");
}

TEST_F(ExamGridTest, SpecialCompanyRatesReplaceThePriceOfTheirRowsOnly)
{
    conn().execute("UPDATE PATIENT_DATA..tbOutPatient SET SpecialHMO = 'DHP' "
                   "WHERE IDNum = 'OP000201B'");
    addRow({{2, "XR001"}, {4, "350.00"}, {5, "2"}, {6, "700.00"}});
    addRow({{2, "XR002"}, {4, "500.00"}, {5, "1"}, {6, "500.00"}});
    addRow({{2, "XR001"}, {4, "350.00"}, {5, "x"}, {6, "0.00"}});
    // With the flag false nothing changes, and visit OP000202B has no special HMO, so both return
    // 0; the padded ID with the flag on reprices row 1 only and returns 1.
    EXPECT_EQ(InitSpecializedRates(conn(), grid(), out, "OP000201B", false, "XR"), 0);
    EXPECT_EQ(grid().TextMatrix(1, 4), "350.00");
    EXPECT_EQ(InitSpecializedRates(conn(), grid(), out, "OP000202B", true, "XR"), 0);
    EXPECT_EQ(InitSpecializedRates(conn(), grid(), out, " OP000201B ", true, "XR"), 1);
    // The special rate 320.00 times quantity 2 gives the 640.00 amount; XR002 has no special rate
    // and keeps 500.00.
    EXPECT_EQ(grid().TextMatrix(1, 4), "320.00");
    EXPECT_EQ(grid().TextMatrix(1, 6), "640.00");
    EXPECT_EQ(grid().TextMatrix(2, 4), "500.00");
    EXPECT_EQ(grid().TextMatrix(3, 4), "350.00"); // a quantity that is no number: skipped
}

} // namespace
