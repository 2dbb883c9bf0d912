#include "WardWindowFixture.h"

#include <support/ui/ScriptedHost.h>
#include <ward/frmAdmittedER.h>

using namespace ward;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The X-ray clerk looks for the emergency requests of admitted patients: Ricardo Flores, admitted
// through the emergency room, had a CT asked for there this morning (the demo's) and one
// yesterday.
class frmAdmittedERTest : public ::ward::tests::WardWindowFixture {
protected:
    void SetUp() override
    {
        WardWindowFixture::SetUp();
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
                       "Description, RefNum, TransDate, IdNum, HospNum, LastName, FirstName, "
                       "MiddleName, RoomID, RequestDoctorCode, Quantity, Amount, Status, swfin, "
                       "isStat) VALUES ('ER0301', 'CT', 'CT001', 'CT SCAN BRAIN PLAIN', "
                       "'C301CT', ?, '2026000106', 'H000103', 'Flores', 'Ricardo', 'Mata', 'ER', "
                       "'D003', 1, 3500, 'X', 'X', '1')",
                       {QDateTime(conn().serverDate().addDays(-1), QTime(16, 5))});
    }
};

TEST_F(frmAdmittedERTest, OpensOnTodayAndListsTheDaysAskedForInTheDepartmentsAsked)
{
    department::radioSetup().SetupUnifiedSections = true;
    frmAdmittedER& w = form<frmAdmittedER>();
    w.Show();
    const QDate today = conn().serverDate();
    EXPECT_EQ(w.dtStart.Value().toDate(), today);
    EXPECT_EQ(w.dtEnd.Value().toDate(), today);
    EXPECT_EQ(w.lvwRequest.columnHeaderCount(), 10);
    EXPECT_EQ(w.lvwRequest.columnHeaderText(2), "ID #");
    EXPECT_EQ(w.lvwRequest.itemCount(), 1);

    w.dtStart.setValue(today.addDays(-1));
    pressKey(w.txtCriteria, vbKeyReturn);
    ASSERT_EQ(w.lvwRequest.itemCount(), 2);
    ListItem& row = w.lvwRequest.ListItems(1);
    EXPECT_EQ(row.Text(), "Flores, Ricardo Mata");
    EXPECT_EQ(row.SubItems(1), "2026000106");
    EXPECT_EQ(row.SubItems(2), "ER0003");
    // Dates read as the old run time writes them.
    EXPECT_EQ(row.SubItems(4),
              today.addDays(-1).toString(QStringLiteral("MM/dd/yyyy")) + " 4:05:00 PM");
    EXPECT_EQ(row.SubItems(7),
              today.addDays(-1).toString(QStringLiteral("MM/dd/yyyy")) + " 3:00:00 PM");
    EXPECT_EQ(row.SubItems(5), "3500.00");
    EXPECT_EQ(row.SubItems(8), "ER");

    // Without unified sections only the current department's requests (X-ray) are listed.
    department::radioSetup().SetupUnifiedSections = false;
    click(w.cmdSearch);
    EXPECT_EQ(w.lvwRequest.itemCount(), 0);
    EXPECT_EQ(w.lvwRequest.columnHeaderCount(), 10);
}

} // namespace
