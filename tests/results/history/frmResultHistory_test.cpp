/*
 * Drives the modal draft-history window that result entry opens through showDraftHistory. It lists
 * a request's versions of one department and shows a version's text on double-click. With unified
 * sections, department buttons relist the versions, and the button chosen becomes the current
 * department. Because the window is modal, each test registers its checks with expectModal before
 * the call that shows it. The checks run while the window is open and must close it. The last test
 * opens this window and the previous-results window from a real result entry window.
 */
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <results/history/frmPrevious.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <results/history/ResultHistoryWindows.h>
#include <results/history/frmResultHistory.h>
#include <security/UserRights.h>
#include <shared/LoginSession.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace results::history;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The versions of the demo's released X-ray 0000005 of patient H000006 (O`Brien): version 1
// named the wrong side, version 2 followed a comparison; each text keeps the patient's
// apostrophe as a grave accent.
class frmResultHistoryTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "XR");
        installResultHistoryWindows();
    }
    void showHistory(const QString& request, const QString& revenue = "XR")
    {
        // The fields are hospital number, patient name, the draft label with its trailing blank,
        // request and department.
        results::entry::resultEntryHooks().showDraftHistory(
            {"H000006", "O'BRIEN, PATRICIA", "Draft ", request, revenue});
    }
    static QStringList column(const frmResultHistory& w, int col)
    {
        QStringList out;
        for (int row = 1; row < w.grdList.Rows(); ++row)
            out << w.grdList.TextMatrix(row, col);
        return out;
    }
};

TEST_F(frmResultHistoryTest, TheVersionsAreListedAndADoubleClickShowsOne)
{
    // Registered before showHistory, because that call returns only after this callback has closed
    // the modal window.
    host.expectModal<frmResultHistory>([](frmResultHistory& w) {
        // "Draft " keeps its blank: two blanks before "Result".
        EXPECT_EQ(w.Caption(), "Draft  Result History ( O'BRIEN, PATRICIA )");
        EXPECT_EQ(w.lblViewResult.Caption(), "Draft  Result History ");
        // Grid column n holds data field n - 1, so the version is in 2 and the request in 12.
        EXPECT_EQ(column(w, 2), QStringList({"1", "2"}));
        EXPECT_EQ(column(w, 12), QStringList({"0000005", "0000005"}));
        // Data columns 1, 2, 4, 5, 10 and 17 only.
        QList<int> shown;
        for (int col = 0; col < w.grdList.Cols(); ++col) {
            if (w.grdList.ColWidth(col) > 0)
                shown << col;
        }
        EXPECT_EQ(shown, QList<int>({1, 2, 4, 5, 10, 17}));
        EXPECT_EQ(w.grdList.ColWidth(5), 2000);
        // Without unified sections the department buttons stay hidden.
        EXPECT_FALSE(w.optDepartment(1).Visible());
        EXPECT_TRUE(w.txtInterpretation.Locked());
        EXPECT_EQ(w.txtInterpretation.Text(), "");

        // Row 2 is version 2. Row 1 is version 1, which named the other side.
        w.grdList.setRow(2);
        doubleClick(w.grdList);
        EXPECT_TRUE(w.txtInterpretation.Text().contains("Patient's old healed infection, right"));
        w.grdList.setRow(1);
        doubleClick(w.grdList);
        EXPECT_TRUE(w.txtInterpretation.Text().contains("left apex"));
        pressKey(w, vbKeyEscape);
    });
    showHistory("0000005");
}

TEST_F(frmResultHistoryTest, ARequestWithoutVersionsShowsTheHeadingsOnly)
{
    host.expectModal<frmResultHistory>([](frmResultHistory& w) {
        // Only the heading row, yet all the data columns are laid out.
        EXPECT_EQ(w.grdList.Rows(), 1);
        EXPECT_GE(w.grdList.Cols(), 18);
        doubleClick(w.grdList); // the heading row: no version, the pane stays empty
        EXPECT_EQ(w.txtInterpretation.Text(), "");
        closeBox(w);
    });
    showHistory("0000004");
}

TEST_F(frmResultHistoryTest, TheRequestsDepartmentIsListedWhateverIsCurrent)
{
    // The list follows the department passed with the request, not the current one, which stays
    // CT.
    department::SelectRevenue("CT");
    host.expectModal<frmResultHistory>([](frmResultHistory& w) {
        EXPECT_EQ(column(w, 1), QStringList({"XR", "XR"}));
        closeBox(w);
    });
    showHistory("0000005", "XR");
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
}

TEST_F(frmResultHistoryTest, WithUnifiedSectionsADepartmentButtonListsItsVersionsAndStaysCurrent)
{
    department::radioSetup().SetupUnifiedSections = true;
    host.expectModal<frmResultHistory>([](frmResultHistory& w) {
        EXPECT_EQ(w.optDepartment(1).Caption(), "CT");
        EXPECT_EQ(w.optDepartment(2).Caption(), "XR");
        EXPECT_EQ(w.optDepartment(2).ToolTipText(), "X-RAY SECTION");
        // The request's department, XR, is chosen on opening, and its two versions plus the
        // heading make three rows.
        EXPECT_TRUE(w.optDepartment(2).Value());
        EXPECT_EQ(w.grdList.Rows(), 3);
        // Choosing CT relists with the CT versions of the same request. After the window closes,
        // CT is the current department.
        click(w.optDepartment(1));
        EXPECT_EQ(column(w, 1), QStringList({"CT", "CT"}));
        w.grdList.setRow(1);
        doubleClick(w.grdList);
        EXPECT_TRUE(w.txtInterpretation.Text().contains("right frontal"));
        closeBox(w);
    });
    showHistory("0000005");
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
}

TEST_F(frmResultHistoryTest, ResultEntrysDraftHistoryAndPrevResultsOpenTheseWindows)
{
    // The draft-history switch and the user's rights are set before the result entry windows are
    // installed and one is shown.
    department::featureSwitches().FeatureDraftHistory = true;
    security::LoadUserRights();
    results::entry::installResultEntryWindows();
    department::resultEntrySlots().showResultEntry({"0000005", "XR", "2", "H000006", "V", ""});
    auto windows = Forms::loadedOf<results::entry::frmResultEntry>();
    ASSERT_EQ(windows.size(), 1);
    results::entry::frmResultEntry& entry = *windows.first();
    ASSERT_TRUE(entry.cmdDraftHistory.Enabled());
    // The entry window passes its request, hospital number, draft label and displayed patient name
    // to the history window.
    host.expectModal<frmResultHistory>([&](frmResultHistory& w) {
        EXPECT_EQ(w.RequestNum, "0000005");
        EXPECT_EQ(w.HospNum, "H000006");
        EXPECT_EQ(w.DraftVerified, "Draft ");
        EXPECT_EQ(w.PatientName, entry.txtPatientName.Text());
        EXPECT_EQ(w.grdList.Rows(), 3);
        closeBox(w);
    });
    click(entry.cmdDraftHistory);

    ASSERT_TRUE(entry.cmdPreviousresult.Enabled());
    // The previous-results button opens that window modelessly for the same patient.
    click(entry.cmdPreviousresult);
    auto previous = Forms::loadedOf<frmPrevious>();
    ASSERT_EQ(previous.size(), 1);
    EXPECT_EQ(previous.first()->HospNum, "H000006");
    EXPECT_FALSE(previous.first()->shownModally());
}

} // namespace
