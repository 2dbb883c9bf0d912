/*
 * Drives the previous-results window, which result entry opens through showPreviousResults, with
 * the demo administrator logged into the X-ray department. The window lists the patient's earlier
 * results, of every department or of the one whose button is chosen. A double-click on a row fills
 * the interpretation box with that result's text. A second opening reuses the loaded window and
 * refills it for the new patient. The department buttons' choice never changes the program's
 * current department.
 */
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/history/ResultHistoryWindows.h>
#include <results/history/frmPrevious.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace results::history;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The earlier results of the demo's patient H000006 (O`Brien): today's X-ray and CT 0000005,
// an X-ray 0000901 two months ago and an ultrasound 0000902 half a year ago. Patient H000001
// has none.
class frmPreviousTest : public shared::tests::WindowFixture {
protected:
    // Logs in before installing the history windows, so the windows start with a user and a
    // current department.
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "XR");
        installResultHistoryWindows();
    }
    // The hook opens or refreshes the window, and form returns the one loaded instance.
    frmPrevious& show(const QString& hospNum, const QString& name)
    {
        results::entry::resultEntryHooks().showPreviousResults(hospNum, name);
        return form<frmPrevious>();
    }
    static QStringList column(const frmPrevious& w, int col)
    {
        QStringList out;
        // Row 0 is the heading, so reading starts at row 1.
        for (int row = 1; row < w.grdList.Rows(); ++row)
            out << w.grdList.TextMatrix(row, col);
        return out;
    }
};

TEST_F(frmPreviousTest, EveryDepartmentsResultsAreListedAndADoubleClickShowsOne)
{
    frmPrevious& w = show("H000006", "O`BRIEN, PATRICIA LEE");
    // The window is shown modelessly, so result entry stays usable beside it.
    EXPECT_FALSE(w.shownModally());
    EXPECT_EQ(w.Caption(), "Previous Results ( O`BRIEN, PATRICIA LEE )");
    // An empty SelectedRevenueID means results of every department are listed.
    EXPECT_EQ(w.SelectedRevenueID, "");
    EXPECT_EQ(column(w, 1), QStringList({"0000005", "0000005", "0000901", "0000902"}));
    QList<int> shown;
    for (int col = 0; col < w.grdList.Cols(); ++col) {
        // A column counts as shown only when its width is above zero. The rest stay hidden.
        if (w.grdList.ColWidth(col) > 0)
            shown << col;
    }
    EXPECT_EQ(shown, QList<int>({1, 2, 3, 4, 5, 10, 17}));

    // Row 3 is the X-ray 0000901 of two months ago.
    w.grdList.setRow(3);
    doubleClick(w.grdList);
    EXPECT_EQ(w.txtInterpretation.FontName(), "TAHOMA");
    EXPECT_EQ(w.txtInterpretation.FontSize(), 12);
    EXPECT_TRUE(w.txtInterpretation.Text().contains("Minimal fibrosis in the right apex"));
    // Escape unloads the window.
    pressKey(w, vbKeyEscape);
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(frmPreviousTest, APatientWithoutResultsGetsTwoEmptyRows)
{
    frmPrevious& w = show("H000001", "DELA CRUZ, JUAN PEREZ");
    // The heading plus one empty row. A double-click on the empty row leaves the interpretation
    // empty.
    EXPECT_EQ(w.grdList.Rows(), 2);
    EXPECT_EQ(w.grdList.TextMatrix(1, 1), "");
    doubleClick(w.grdList);
    EXPECT_EQ(w.txtInterpretation.Text(), "");
}

TEST_F(frmPreviousTest, ASecondOpeningForAnotherPatientShowsThatPatient)
{
    frmPrevious& w = show("H000006", "O`BRIEN, PATRICIA LEE");
    // The heading plus the patient's four results.
    ASSERT_EQ(w.grdList.Rows(), 5);
    // The same window object is refilled. The caption and list follow the second patient.
    show("H000005", "CASTRO, MIGUEL ONG");
    EXPECT_EQ(w.Caption(), "Previous Results ( CASTRO, MIGUEL ONG )");
    EXPECT_EQ(column(w, 1), QStringList({"0000004", "0000004"}));
}

TEST_F(frmPreviousTest, WithUnifiedSectionsADepartmentButtonListsItsResultsOnly)
{
    // Unified sections add one button per department. The current department, XR, is chosen on
    // opening and filters the list.
    department::radioSetup().SetupUnifiedSections = true;
    frmPrevious& w = show("H000006", "O`BRIEN, PATRICIA LEE");
    EXPECT_EQ(w.optDepartment(2).Caption(), "XR");
    EXPECT_EQ(w.optDepartment(3).ToolTipText(), "ULTRASOUND SECTION");
    EXPECT_TRUE(w.optDepartment(2).Value());
    EXPECT_EQ(w.SelectedRevenueID, "XR");
    EXPECT_EQ(column(w, 1), QStringList({"0000005", "0000901"}));

    // Choosing the ultrasound button relists with only its one result, now at row 1.
    click(w.optDepartment(3));
    EXPECT_EQ(column(w, 1), QStringList({"0000902"}));
    w.grdList.setRow(1);
    doubleClick(w.grdList);
    EXPECT_TRUE(w.txtInterpretation.Text().contains("whole abdomen"));
    // The choice is the window's own.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "XR");
}

TEST_F(frmPreviousTest, EveryOneOfMoreThanElevenDepartmentsGetsAButton)
{
    // Six more departments of the user: fourteen in all, the new ones of group type 9 last.
    for (int n = 1; n <= 6; ++n)
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues (RevenueID, Form, Gtype, "
                       "SectionName, DeptNum, Active) SELECT ?, 'OTHER', 9, ?, DeptNum, '1' "
                       "FROM DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = 'XR'",
                       {QString("Z%1").arg(n), QString("EXTRA SECTION %1").arg(n)});
    // Makes the last new department current so that its button, the fourteenth, is the one chosen.
    department::SelectRevenue("Z6");
    ASSERT_EQ(department::departmentContext().CurrentRevenueID, "Z6");
    department::radioSetup().SetupUnifiedSections = true;

    frmPrevious& w = show("H000006", "O`BRIEN, PATRICIA LEE");
    EXPECT_TRUE(w.optDepartment(14).Visible());
    EXPECT_EQ(w.optDepartment(14).Caption(), "Z6");
    // Fourteen departments give exactly fourteen visible buttons.
    EXPECT_FALSE(w.optDepartment(15).Visible());
    // The second row sits under the first, and the band and the list make room for it.
    EXPECT_GT(w.optDepartment(12).Top(), w.optDepartment(1).Top());
    EXPECT_GT(w.grdList.Top(), w.optDepartment(12).Top() + w.optDepartment(12).Height());
    // The current department, the fourteenth, is selected: its results (none) are listed.
    EXPECT_TRUE(w.optDepartment(14).Value());
    EXPECT_EQ(w.SelectedRevenueID, "Z6");
    // The chosen department has no results, so the list shows only the heading and one empty row.
    EXPECT_EQ(w.grdList.Rows(), 2);
    EXPECT_EQ(w.Caption(), "Previous Results ( O`BRIEN, PATRICIA LEE )");
}

} // namespace
