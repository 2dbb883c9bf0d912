/*
 * Tests patientListStatement and the modal frmPatientListOPD window. patientListStatement turns a
 * list template's #1, #2 and #3 into the named parameters :CurrentOnly, :SearchBy and :SearchText,
 * bound to the current flag, search-by index and search text. The window is opened by
 * LookupComponent::PatientListing, or shown directly from a test's own template through show. The
 * fixture sets the X-ray department (XR) as current, installs the list window and prepares a
 * LookupComponent on the test connection. Each test scripts the modal with host.expectModal before
 * it opens. A pick sets Valid and ResultCode, and the tests read the chosen record through
 * lookup.Outpatient() or Inpatient().
 */
#include <patients/frmPatientListOPD.h>

#include <components/LookupComponent.h>
#include <components/OutpatientEnrolmentComponent.h>
#include <components/Registry.h>
#include <components/frmOutpatientRegistration.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/LookupWindows.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Constants.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

using namespace patients;
using components::LookupComponent;
using components::LookupStatement;
using namespace platform::ui::tests;
namespace ui = platform::ui;

namespace {

TEST(PatientListStatementTest, PlaceholdersBecomeBoundValues)
{
    // Each case gives a template and a search text. It also gives the SQL and bound values
    // expected when the current flag is "1" and search-by is "0".
    const struct {
        const char* name;
        QString sql;
        QString criteria;
        QString expectedSql;
        QList<QPair<QString, QVariant>> expectedValues;
    } cases[] = {
        {"no placeholder runs unchanged", "SELECT IDNum FROM t", "x", "SELECT IDNum FROM t", {}},
        {"every occurrence",
         "SELECT #3, #1 WHERE a = #3 OR b = #2",
         " O'Hara ",
         "SELECT :SearchText, :CurrentOnly WHERE a = :SearchText OR b = :SearchBy",
         {{"CurrentOnly", "1"}, {"SearchBy", "0"}, {"SearchText", "O`Hara"}}},
        {"named parameters take the same values",
         "SELECT 1 WHERE x LIKE :SearchText || '%'",
         "ab",
         "SELECT 1 WHERE x LIKE :SearchText || '%'",
         {{"SearchText", "ab"}}},
        {"a cast is no parameter",
         "SELECT #2::text",
         "",
         "SELECT :SearchBy::text",
         {{"SearchBy", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value list holds only parameters the SQL names. The first case names none, so it
        // binds nothing.
        const PatientListStatement s = patientListStatement({c.sql, {}}, "1", "0", c.criteria);
        EXPECT_EQ(s.sql, c.expectedSql);
        EXPECT_EQ(s.values, c.expectedValues);
    }
    // The template's own values are kept, when it uses them.
    const PatientListStatement own = patientListStatement(
        {"SELECT 1 WHERE r = :RevenueID", {{"RevenueID", "XR"}, {"X", 1}}}, "1", "0", "");
    // RevenueID is kept because the SQL names it. X is dropped because nothing uses it.
    EXPECT_EQ(own.values, (QList<QPair<QString, QVariant>>{{"RevenueID", "XR"}}));
    // A value cannot go inside a quoted text, where it would be pasted.
    EXPECT_THROW(patientListStatement({"SELECT 1 WHERE n LIKE '#3%'", {}}, "1", "0", "x"),
                 platform::Error);
}

// The list as the look-up component's patient searches open it, in the X-ray department.
class frmPatientListOPDTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Both the department context and the lookup use XR, the department whose list colours
        // closed visits blue.
        department::departmentContext().CurrentRevenueID = "XR";
        installPatientListWindow();
        lookup.Initialize_Classes();
        lookup.setHost(&department::programLookupHost());
        lookup.setInitConnection(conn());
        lookup.RevenueID = "XR";
    }
    // Gathers one grid column over the data rows, skipping header row 0.
    static QStringList column(frmPatientListOPD& w, int col)
    {
        QStringList out;
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            out << w.grdTable.TextMatrix(row, col);
        return out;
    }
    // Reads the colour by moving the grid's current cell, so it leaves Row and Col changed.
    static ui::OleColor foreColor(frmPatientListOPD& w, int row, int col)
    {
        w.grdTable.setRow(row);
        w.grdTable.setCol(col);
        return w.grdTable.CellForeColor();
    }
    // Shows the list directly with a template of the test's own.
    frmPatientListOPD& show(const QString& caption, const QString& current, const QString& sql,
                            std::function<void(frmPatientListOPD&)> script)
    {
        // Sets the fields the list reads when it shows: captions, an empty patient record, a
        // template with no values of its own, and XR. The script must be registered before
        // Show(vbModal), which returns only once the script has closed the window.
        frmPatientListOPD& w = ui::form<frmPatientListOPD>();
        w.ListCaption = caption;
        w.CurrentCaption = current;
        w.setPatientRecord("");
        w.PatientQuery = {sql, {}};
        w.RevenueID = "XR";
        host.expectModal<frmPatientListOPD>(std::move(script));
        w.Show(ui::vbModal);
        return w;
    }

    LookupComponent lookup;
};

TEST_F(frmPatientListOPDTest, TheOutPatientSearchOpensTheListAndItsChoiceFillsTheRecord)
{
    // The text "N" with open visits ticked lists only Navarro. The grid has ten columns, and
    // column 6 is one unit wide, so it is effectively hidden.
    host.expectModal<frmPatientListOPD>([](frmPatientListOPD& w) {
        EXPECT_EQ(w.Caption(), "Out-Patients");
        EXPECT_EQ(w.lblLabel.Caption(), "    Out-Patients");
        EXPECT_TRUE(w.chkCurrent.Visible());
        EXPECT_EQ(w.chkCurrent.Caption(), "Open visits only");
        EXPECT_EQ(w.chkCurrent.Value(), ui::vbChecked);
        EXPECT_EQ(w.cmbSearch.Text(), "Last Name");
        EXPECT_EQ(w.txtSearch.Text(), "N");
        EXPECT_TRUE(w.cmdRegister.Visible());
        EXPECT_EQ(column(w, 1), QStringList({"OP000202B"}));
        EXPECT_EQ(w.grdTable.Cols(), 10);
        EXPECT_EQ(w.grdTable.ColWidth(2), 2000);
        EXPECT_EQ(w.grdTable.ColWidth(6), 1);
        EXPECT_TRUE(w.cmdSelect.Enabled());
        click(w.cmdSelect);
    });
    QString text = "N";
    // The search text is passed as a variable, since PatientListing takes it by reference.
    ASSERT_TRUE(lookup.PatientListing(text, LookupComponent::OutpatientType, true));
    EXPECT_EQ(lookup.Outpatient().Idnumber, "OP000202B");
    EXPECT_EQ(lookup.Outpatient().LastName, "Navarro");
}

TEST_F(frmPatientListOPDTest, ClosedVisitsAreBlueInTheSevenSectionsOnly)
{
    // The same search runs in XR and in RI, and only XR colours the closed visit.
    for (const QString dept : {"XR", "RI"}) {
        SCOPED_TRACE(dept.toStdString());
        lookup.RevenueID = dept;
        host.expectModal<frmPatientListOPD>([&](frmPatientListOPD& w) {
            click(w.chkCurrent); // all visits
            type(w.txtSearch, "s");
            pressKey(w.txtSearch, ui::vbKeyReturn);
            ASSERT_EQ(column(w, 1), QStringList({"OP000205B"}));
            // The hidden column 6 marks the closed visit with "C".
            EXPECT_EQ(w.grdTable.TextMatrix(1, 6), "C");
            // The list starts at its first row after the colouring.
            EXPECT_EQ(w.grdTable.Row(), 1);
            // Both the number and date cells are blue in XR and not in RI.
            EXPECT_EQ(foreColor(w, 1, 1) == ui::vbBlue, dept == "XR");
            EXPECT_EQ(foreColor(w, 1, 5) == ui::vbBlue, dept == "XR");
            click(w.cmdClose);
        });
        QString text = "";
        EXPECT_FALSE(lookup.PatientListing(text, LookupComponent::OutpatientType, true));
    }
    // An open visit keeps the ordinary colour.
    lookup.RevenueID = "XR";
    host.expectModal<frmPatientListOPD>([&](frmPatientListOPD& w) {
        ASSERT_EQ(column(w, 1), QStringList({"OP000201B"}));
        EXPECT_NE(foreColor(w, 1, 1), ui::vbBlue);
        click(w.cmdClose);
    });
    // With the box ticked, "LIM" lists only Lim's open visit. The close returns false.
    QString text = "LIM";
    EXPECT_FALSE(lookup.PatientListing(text, LookupComponent::OutpatientType, true));
}

TEST_F(frmPatientListOPDTest, AHiddenCurrentBoxStillCountsAsTicked)
{
    // The template echoes each placeholder as a column: Flag, SearchBy, Typed and Sent in grid
    // columns 1 to 4. An empty current caption hides the box, yet #1 still binds "1". The text "
    // it's " is trimmed and upper-cased, and its apostrophe sent as a grave accent, so Sent reads
    // "stored".
    show("Admitted Patients", "",
         "SELECT #1 AS Flag, #2 AS SearchBy, #3 AS Typed, "
         "CASE WHEN #3 = 'IT`S' THEN 'stored' ELSE 'as typed' END AS Sent",
         [](frmPatientListOPD& w) {
             EXPECT_FALSE(w.chkCurrent.Visible());
             EXPECT_EQ(w.grdTable.TextMatrix(1, 1), "1");
             EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "0");
             choose(w.cmbSearch, 1);
             type(w.txtSearch, " it's ");
             pressKey(w.txtSearch, ui::vbKeyReturn);
             EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "1");
             EXPECT_EQ(w.grdTable.TextMatrix(1, 4), "stored");
             click(w.cmdClose);
         });
}

TEST_F(frmPatientListOPDTest, ConfinedPatientsCannotBeRegisteredHere)
{
    // Register is hidden only under the "Confined Patients" caption. Escape unloads the window
    // either way.
    for (const QString caption : {"Confined Patients", "Admitted Patients"}) {
        SCOPED_TRACE(caption.toStdString());
        show(caption, "", "SELECT 'A' AS Code", [&](frmPatientListOPD& w) {
            EXPECT_EQ(w.cmdRegister.Visible(), caption != "Confined Patients");
            pressKey(w, ui::vbKeyEscape);
            EXPECT_FALSE(w.isLoaded());
        });
    }
}

// Down from the search box and Enter on the row picks it, in both lists of patients.
TEST_F(frmPatientListOPDTest, EnterOnARowPicksIt)
{
    const struct {
        int type;
        const char* caption;
        const char* typed;
        const char* picked;
    } lists[] = {
        {LookupComponent::OutpatientType, "Out-Patients", "N", "OP000202B"},
        {LookupComponent::InpatientType, "Admitted Patients", "BAUTISTA", "2026000104"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.caption);
        host.expectModal<frmPatientListOPD>([&](frmPatientListOPD& w) {
            EXPECT_EQ(w.Caption(), l.caption);
            ASSERT_EQ(w.grdTable.TextMatrix(1, 1), l.picked);
            pressKey(w.txtSearch, ui::vbKeyDown);
            // Down from the search box moves focus into the grid, so the following Enter goes to
            // the grid.
            ASSERT_EQ(w.ActiveControl(), &w.grdTable);
            pressKey(w.grdTable, ui::vbKeyReturn);
            EXPECT_FALSE(w.isLoaded());
        });
        QString text = l.typed;
        ASSERT_TRUE(lookup.PatientListing(text, l.type, true));
        EXPECT_EQ(l.type == LookupComponent::OutpatientType ? lookup.Outpatient().Idnumber
                                                            : lookup.Inpatient().Idnumber,
                  l.picked);
    }
}

TEST_F(frmPatientListOPDTest, AnEmptyListOffersNothingAndTheCloseBoxChoosesNothing)
{
    // A template that returns no rows still gives one blank data row and all ten columns.
    frmPatientListOPD& w =
        show("Out-Patients", "Open", "SELECT 'A' AS Code WHERE 1 = 0", [](frmPatientListOPD& w) {
            EXPECT_EQ(w.grdTable.Rows(), 2);
            EXPECT_EQ(w.grdTable.TextMatrix(1, 1), "");
            EXPECT_EQ(w.grdTable.Cols(), 10);
            EXPECT_FALSE(w.cmdSelect.Enabled());
            doubleClick(w.grdTable);
            pressKey(w.grdTable, ui::vbKeyReturn);
            EXPECT_TRUE(w.isLoaded());
            closeBox(w);
        });
    // Nothing was picked, so the form keeps no choice after the close box.
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "");
}

TEST_F(frmPatientListOPDTest, AStatementTheDatabaseRefusesIsToldAndListsNothing)
{
    const QString sql = "SELECT Code FROM DEDUVUROZ..tbNoSuchTable";
    QString refusal;
    // The statement is run once on the connection first, to capture the database's own refusal
    // text. The expected message box must match it, titled with the list caption.
    try {
        conn().cached(DB_HERE, sql).query();
    } catch (const platform::Error& e) {
        refusal = e.Description();
    }
    ASSERT_FALSE(refusal.isEmpty());
    host.expectMsgBox(refusal).title("Out-Patients");
    show("Out-Patients", "Open", sql, [](frmPatientListOPD& w) {
        // Nothing was listed, so Select stays disabled.
        EXPECT_FALSE(w.cmdSelect.Enabled());
        click(w.cmdClose);
    });
}

TEST_F(frmPatientListOPDTest, RegisteringANewPatientStartsFromTheSearchText)
{
    host.expectModal<frmPatientListOPD>([&](frmPatientListOPD& w) {
        type(w.txtSearch, "dizon");
        host.expectModal<components::frmOutpatientRegistration>(
            [&](components::frmOutpatientRegistration& r) {
                // The registration window starts with the upper-cased search text as the last
                // name.
                EXPECT_EQ(r.txtLastName.Text(), "DIZON");
                type(r.txtFirstName, "ana");
                choose(r.cmbSex, 1);
                type(r.txtBirthDate, "02/28/1990");
                // The registration takes the next numbers in the demo data: hospital number
                // H000008 and visit number OP000206B.
                host.expectMsgBox("Patient registered. Hospital number H000008, visit number "
                                  "OP000206B.");
                click(r.cmdRegister);
            });
        click(w.cmdRegister);
        auto* enrolment = w.OutpatientEnrolmentComponent();
        ASSERT_NE(enrolment, nullptr);
        // The enrolment component gets the list's connection, an empty user and the search text as
        // typed in the box.
        EXPECT_EQ(enrolment->InitDLLConnection, &conn());
        EXPECT_EQ(enrolment->UserID, "");
        EXPECT_EQ(enrolment->SearchCriteria, "DIZON");
        // The list is not loaded again: the person searches for the new visit.
        pressKey(w.txtSearch, ui::vbKeyReturn);
        EXPECT_EQ(column(w, 1), QStringList({"OP000206B"}));
        click(w.cmdSelect);
    });
    QString text = "";
    // An empty text with open visits ticked lists the new visit, which Select picks. The stored
    // first name is upper-cased, and sex index 1 reads "F".
    ASSERT_TRUE(lookup.PatientListing(text, LookupComponent::OutpatientType, true));
    EXPECT_EQ(lookup.Outpatient().HospitalNumber, "H000008");
    EXPECT_EQ(lookup.Outpatient().FirstName, "ANA");
    EXPECT_EQ(lookup.Outpatient().Sex, "F");
}

TEST_F(frmPatientListOPDTest, ARegistrationThatCannotStartIsToldAndTheListStays)
{
    frmPatientListOPD& w =
        show("Out-Patients", "Open", "SELECT 'A' AS Code", [&](frmPatientListOPD& w) {
            {
                // The enrolment component's class is unregistered for this inner block only, so
                // Register cannot start it and shows the message instead.
                components::ScopedUnregistration gone(
                    components::OutpatientEnrolmentComponent::classId());
                host.expectMsgBox("ris-registration-component DLL is "
                                  "not properly installed.");
                click(w.cmdRegister);
            }
            EXPECT_TRUE(w.isLoaded());
            // The list is still open and usable: Select picks its one row, "A".
            click(w.cmdSelect);
        });
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "A");
}

} // namespace
