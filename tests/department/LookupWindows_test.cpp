/*
 * Tests the LookupComponent as it is wired at start-up with this program's host and windows. It
 * covers the employee pick list, apostrophes typed into it, cancelling, patient look-ups with and
 * without an installed patient list, and file-number look-ups. SetUp sets the site and current
 * department before Initialize_Classes, then gives the component its host, connection, hospital
 * and RevenueID. Tests drive the frmSearch windows they queue on host.
 */
#include <department/DepartmentContext.h>
#include <department/LookupWindows.h>
#include <department/PatientSlots.h>
#include <department/SiteRecord.h>
#include <department/frmSearch.h>

#include <components/LookupComponent.h>
#include <platform/ui/Constants.h>
#include <shared/Program.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

using namespace department;
using components::LookupComponent;
using namespace platform::ui::tests;
namespace ui = platform::ui;

namespace {

// The look-up component as the start-up sets it up, with this program's windows.
class LookupWindowsTest : public shared::tests::ProgramFixture {
protected:
    // The component gets the same department as the shared context, so a later test can change
    // only one of them and show which one a look-up reads.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        siteRecord().SiteCompany = "Demo General Hospital";
        departmentContext().CurrentRevenueID = "XR";
        lookup.Initialize_Classes();
        lookup.setHost(&programLookupHost());
        lookup.setInitConnection(conn());
        lookup.Hospital = siteRecord().SiteCompany;
        lookup.RevenueID = "XR";
    }

    LookupComponent lookup;
};

// The list opens with all six employees, and typing "ga" narrows it to one. Selecting writes that
// code back into text and fills Employee() with that person.
TEST_F(LookupWindowsTest, ThePickListOpensWithTheObjectsListAndItsChoiceFillsTheRecord)
{
    host.expectModal<frmSearch>([](frmSearch& pick) {
        EXPECT_EQ(pick.lblSTitle.Caption(), "Employees");
        EXPECT_EQ(pick.lblTotal.Caption(), "6");
        type(pick.txtSearchStr, "ga");
        EXPECT_EQ(pick.lblTotal.Caption(), "1");
        click(pick.cmdSelect);
    });
    QString text = "";
    ASSERT_TRUE(lookup.SearchListing(text, LookupComponent::EmployeeType, true));
    EXPECT_EQ(text, "TEC001");
    EXPECT_EQ(lookup.Employee().LastName, "Garcia");
    EXPECT_EQ(lookup.Employee().FirstName, "Ana");
}

// The typed "o'h" matches the stored O`Hara, and Return selects it. Employee() then reads O'Hara
// with an apostrophe again.
TEST_F(LookupWindowsTest, AnApostropheTypedIntoThePickListIsSearchTextNotSql)
{
    conn().execute("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, "
                   "OriginalDepartment) VALUES ('EMP900', 'O`Hara', 'Kim', 'IMG')");
    host.expectModal<frmSearch>([](frmSearch& pick) {
        type(pick.txtSearchStr, "o'h");
        EXPECT_EQ(pick.lblTotal.Caption(), "1");
        pressKey(pick.txtSearchStr, ui::vbKeyReturn);
    });
    QString text = "";
    ASSERT_TRUE(lookup.SearchListing(text, LookupComponent::EmployeeType, true));
    EXPECT_EQ(lookup.Employee().LastName, "O'Hara");
}

TEST_F(LookupWindowsTest, CancellingThePickListFindsNothing)
{
    host.expectModal<frmSearch>([](frmSearch& pick) { click(pick.cmdCancel); });
    QString text = "";
    EXPECT_FALSE(lookup.SearchListing(text, LookupComponent::EmployeeType, true));
    EXPECT_EQ(lookup.Employee().LastName, "");
}

// patientSlots() has no patient list installed, so a search that needs the list shows the
// information box and returns false. An exact visit number such as OP000202B is found without the
// list, and the box count stays at one.
TEST_F(LookupWindowsTest, WithoutThePatientListAPatientSearchSaysSoAndFindsNothing)
{
    host.expectMsgBox(patientListMissingText()).icon(ui::MsgIcon::Information);
    QString text = "";
    EXPECT_FALSE(lookup.PatientListing(text, LookupComponent::OutpatientType, true));
    // A text that is one record needs no list and no message.
    text = "OP000202B";
    EXPECT_TRUE(lookup.PatientListing(text, LookupComponent::OutpatientType, true));
    EXPECT_EQ(lookup.Outpatient().LastName, "Navarro");
    EXPECT_EQ(host.boxes().size(), 1);
}

TEST_F(LookupWindowsTest, TheInstalledPatientListChoosesThePatient)
{
    QList<components::PatientListRequest> asked;
    // The installed slot receives the caption, the typed text and the department. The number it
    // returns is then looked up as the admission, with no box shown.
    patientSlots().showPatientList = [&](const components::PatientListRequest& request) {
        asked.append(request);
        return std::optional<QString>("2026000101");
    };
    QString text = "dela";
    ASSERT_TRUE(lookup.PatientListing(text, LookupComponent::InpatientType, true));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].ListCaption, "Admitted Patients");
    EXPECT_EQ(asked[0].PatientRecord, "dela");
    EXPECT_EQ(asked[0].RevenueID, "XR");
    EXPECT_EQ(lookup.Inpatient().LastName, "Dela Cruz");
    EXPECT_TRUE(host.boxes().isEmpty());
}

// Changing lookup.RevenueID to CT still finds XR-0002, but changing
// departmentContext().CurrentRevenueID does not. The file-number look-up therefore follows the
// shared department context.
TEST_F(LookupWindowsTest, FileNumbersAreLookedUpInTheCurrentDepartment)
{
    lookup.RevenueID = "CT";
    EXPECT_TRUE(lookup.FileNumFound("XR-0002"));
    EXPECT_EQ(lookup.FileNum().HospNum, "H000003");
    departmentContext().CurrentRevenueID = "CT";
    EXPECT_FALSE(lookup.FileNumFound("XR-0002"));
}

} // namespace
