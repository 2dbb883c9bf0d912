/*
 * Drives the previous-patients list window against the demo database's X-ray section and checks
 * the search it runs. Each test opens the window through show(), which sets the patient type,
 * option 1 and the first search text, registers the test's script with the host and then shows the
 * window modally; the script runs while the window is open, and once it closes Idnumber holds the
 * number handed back. column() reads one grid column below the heading row. The last test calls
 * searchPreviousPatient on the connection directly to check the options without the window.
 */
#include <department/DepartmentContext.h>
#include <department/PreviousPatients.h>
#include <department/frmListPrevPatients.h>
#include <hospital/DemoData.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace department;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The X-ray section of the demo database: admissions 2026000101 (Dela Cruz) and 2026000102
// (Ramos); out-patient visits OP000201B (Lim), OP000202B (Navarro), OP000203B (Castro) and
// OP000204B (O`Brien).
class frmListPrevPatientsTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        // Every search in these tests, through the window or directly, is limited to this revenue
        // ID.
        departmentContext().CurrentRevenueID = "XR";
    }
    // Opens the list as the service object does and runs `script` while it is open.
    frmListPrevPatients& show(const QString& type, const QString& text,
                              std::function<void(frmListPrevPatients&)> script)
    {
        frmListPrevPatients& w = form<frmListPrevPatients>();
        w.Patient_Type = type;
        // Option 1 matches the start of a number or name: the last test shows "H00000" finding
        // both admissions by option 1 and none by option 2.
        w.POption = 1;
        w.SearchString = text;
        // The script must be registered before Show, because a modal Show returns only once the
        // window has closed; w is returned so the caller can read Idnumber afterwards.
        host.expectModal<frmListPrevPatients>(std::move(script));
        w.Show(vbModal);
        return w;
    }
    static QStringList column(frmListPrevPatients& w, int col)
    {
        QStringList out;
        // Row 0 holds the headings, so data starts at row 1 and a headings-only grid gives an
        // empty list.
        for (int row = 1; row < w.gridList.Rows(); ++row)
            out << w.gridList.TextMatrix(row, col);
        return out;
    }
};

TEST_F(frmListPrevPatientsTest, TheCaptionFollowsThePatientType)
{
    const struct {
        const char* type;
        const char* caption;
    } cases[] = {{"I", "Inpatient List"},
                 {"", "OutPatient/CashPatient List"},
                 {"O", "OutPatient/CashPatient List"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        show(c.type, "", [&](frmListPrevPatients& w) {
            EXPECT_EQ(w.Caption(), c.caption);
            // Each case closes the window with Cancel so the next case can show the same form
            // again.
            click(w.cmdCancel);
        });
    }
}

TEST_F(frmListPrevPatientsTest, TheFirstSearchRunsOnOpeningAndSelectHandsBackTheIdNumber)
{
    frmListPrevPatients& w = show("I", "", [&](frmListPrevPatients& w) {
        EXPECT_EQ(column(w, 2), QStringList({"2026000101", "2026000102"}));
        // Column 1 holds the second number of the row, and column 2 the one that is handed back.
        EXPECT_EQ(w.gridList.TextMatrix(2, 1), "H000002");
        EXPECT_GT(w.gridList.ColWidth(5), 0); // FullName
        EXPECT_EQ(w.gridList.ColWidth(3), 0); // RoomID, kept but not shown
        focus(w.gridList);
        // Down moves from the first data row to the second, so Select hands back the second
        // admission.
        pressKey(w.gridList, vbKeyDown);
        click(w.cmdSelect);
    });
    EXPECT_EQ(w.Idnumber, "2026000102");
}

TEST_F(frmListPrevPatientsTest, EnterOnARowHandsItsIdNumberBack)
{
    frmListPrevPatients& w = show("I", "", [&](frmListPrevPatients& w) {
        pressKey(w.gridList, vbKeyDown);
        pressKey(w.gridList, vbKeyReturn);
        // Enter on a row closes the window by itself, with no Select.
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(w.Idnumber, "2026000102");
}

TEST_F(frmListPrevPatientsTest, TypedLettersAreCapitalsAndEnterSearches)
{
    frmListPrevPatients& w = show("O", "", [&](frmListPrevPatients& w) {
        // Rows() counts the heading row too, hence the minus one; OP000190B, which the apostrophe
        // search finds below, is one of the five.
        EXPECT_EQ(w.gridList.Rows() - 1, 5);
        w.txtTextSearch.setText("");
        type(w.txtTextSearch, "nav");
        EXPECT_EQ(w.txtTextSearch.Text(), "NAV");
        pressKey(w.txtTextSearch, vbKeyReturn);
        EXPECT_EQ(column(w, 2), QStringList({"OP000202B"}));
        doubleClick(w.gridList);
    });
    EXPECT_EQ(w.Idnumber, "OP000202B");
}

TEST_F(frmListPrevPatientsTest, ASearchThatFindsNobodyKeepsTheList)
{
    show("O", "CASTRO", [&](frmListPrevPatients& w) {
        EXPECT_EQ(column(w, 2), QStringList({"OP000203B"}));
        w.txtTextSearch.setText("NOBODY");
        click(w.tlbbtnSearch);
        // A search that finds no row leaves the previous rows in the grid rather than emptying it.
        EXPECT_EQ(column(w, 2), QStringList({"OP000203B"}));
        // An apostrophe is searched as the rows store it, never run.
        w.txtTextSearch.setText("O'BRIEN");
        click(w.tlbbtnSearch);
        EXPECT_EQ(column(w, 2), QStringList({"OP000204B", "OP000190B"}));
        click(w.cmdCancel);
    });
}

TEST_F(frmListPrevPatientsTest, CancelAndAnEmptyListHandBackNoPatient)
{
    frmListPrevPatients& w = show("I", "", [&](frmListPrevPatients& w) {
        // Three rows: the headings and the section's two admissions.
        EXPECT_EQ(w.gridList.Rows(), 3);
        click(w.cmdCancel);
    });
    EXPECT_EQ(w.Idnumber, "");

    show("I", "NOBODY", [&](frmListPrevPatients& w) {
        EXPECT_EQ(w.gridList.Rows(), 1); // the prepared list, headings only
        EXPECT_EQ(w.gridList.TextMatrix(0, 2).trimmed(), "Idnum");
        // With only the heading row Select hands back nothing and the window stays open; the close
        // box then closes it with Idnumber still empty.
        click(w.cmdSelect); // nothing to choose: the window stays
        EXPECT_TRUE(w.Visible());
        closeBox(w);
    });
    EXPECT_EQ(w.Idnumber, "");
}

TEST_F(frmListPrevPatientsTest, ByNumberTheWholeNumberIsNeeded)
{
    const struct {
        const char* type;
        int option;
        const char* text;
        QStringList found;
    } cases[] = {
        {"I", 2, "H000002", {"2026000102"}},
        {"I", 2, "2026000101", {"2026000101"}},
        {"I", 2, "H00000", {}},
        {"I", 1, "H00000", {"2026000101", "2026000102"}},
        {"O", 1, "ramos", {}}, // admitted, not an out-patient
        {"I", 1, "RAMOS, E", {"2026000102"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The recordset's field 1 gives the same numbers the grid shows in column 2.
        db::Recordset rows = searchPreviousPatient(conn(), "XR", c.type, c.option, c.text);
        QStringList found;
        for (; !rows.Eof(); rows.MoveNext())
            found << rows.text(1);
        EXPECT_EQ(found, c.found);
    }
    // The CT section saw two in-patients: Dela Cruz, and Flores in the emergency room.
    QStringList seenByCT;
    // Option 1 with empty text lists every in-patient the section saw; the names are sorted
    // because only the set of patients is checked here.
    for (db::Recordset other = searchPreviousPatient(conn(), "CT", "I", 1, ""); !other.Eof();
         other.MoveNext())
        seenByCT << other.text(u"FullName");
    seenByCT.sort();
    EXPECT_EQ(seenByCT, QStringList({"Dela Cruz, Juan Perez", "Flores, Ricardo Mata"}));
}

} // namespace
