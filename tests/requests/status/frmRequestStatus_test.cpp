/*
 * Checks the request status window over the demo's X-ray requests. Opening it shows today's dates
 * and an empty grid, and Search (Command1) fills the grid. Each row's status letter, patient-name
 * colour and column widths are then compared with fixed values. Other cases drive the last-name
 * box, the yesterday and today buttons, a start date after the end date, and the all-dates check
 * box, whose choice is stored in the workstation settings and comes back on the next opening. The
 * last two cases call requestStatusList directly to check which revenue lines it keeps and how a
 * line's swfin mark becomes a status letter.
 */
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <platform/settings/Settings.h>
#include <requests/status/RequestStatusList.h>
#include <requests/status/frmRequestStatus.h>
#include <shared/HospitalComponents.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace requests::status;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's X-ray requests of today (12/12/2026): 0000001 Dela Cruz and 0000002 Lim processed,
// 0000003 Navarro drafted, 0000004 Castro and 0000005 O`Brien verified, 0000007 Ramos drafted;
// 0000006 Ramos of yesterday is cancelled.
class frmRequestStatusTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the database and windows exist before the clerk logs in;
        // the login sets the department that every search below is limited to.
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::ClerkCode, "XR");
    }
    static frmRequestStatus& open()
    {
        // Show loads the window, and loading sets the dates and grid headers that the first case
        // checks before any search.
        frmRequestStatus& w = ui::form<frmRequestStatus>();
        w.Show();
        return w;
    }
    // Each listed request number with its status letter.
    static QStringList listed(frmRequestStatus& w)
    {
        QStringList rows;
        // Starts at row 1 because row 0 holds the headers, so a grid with only headers gives an
        // empty list.
        for (int row = 1; row < w.grdRequest.Rows(); ++row)
            rows << w.grdRequest.TextMatrix(row, colRequestNum) + " " +
                        w.grdRequest.TextMatrix(row, colRequestStatus);
        return rows;
    }
    // Makes the patient-name cell of the row current and then reads that cell's foreground colour.
    static quint32 textColour(frmRequestStatus& w, int row)
    {
        w.grdRequest.setRow(row);
        w.grdRequest.setCol(colPatientName);
        return w.grdRequest.CellForeColor();
    }
};

TEST_F(frmRequestStatusTest, TodaysRequestsListInTheColoursOfTheirStatus)
{
    frmRequestStatus& w = open();
    EXPECT_EQ(w.Caption(), "Request Status");
    EXPECT_EQ(w.dtStartDate.Value().toDateTime().date(), QDate(2026, 12, 12));
    EXPECT_EQ(w.DTEndDate.Value().toDateTime().date(), QDate(2026, 12, 12));
    EXPECT_EQ(w.grdRequest.Rows(), 1); // nothing is listed before Search
    EXPECT_EQ(w.grdRequest.TextMatrix(0, 1), "Hospital #");

    // Command1 is the Search button; both date pickers still hold today.
    click(w.Command1);
    EXPECT_EQ(listed(w), QStringList({"0000001 X", "0000002 X", "0000003 Y", "0000004 V",
                                      "0000005 V", "0000007 Y"}));
    // Rows 1, 3 and 4 hold the letters X, Y and V, so each of these three statuses is checked for
    // its own colour value.
    EXPECT_EQ(textColour(w, 1), 0xFF0000u);
    EXPECT_EQ(textColour(w, 3), 0xFF00FFu);
    EXPECT_EQ(textColour(w, 4), 0xC000u);
    // Before the search the header was "Hospital #", so the search rewrites the headers as well as
    // filling the rows.
    EXPECT_EQ(w.grdRequest.TextMatrix(0, colHospNum), "Hosp #");
    EXPECT_EQ(w.grdRequest.TextMatrix(3, colPatientName), "Navarro, Grace Yap");
    EXPECT_EQ(w.grdRequest.TextMatrix(3, colTransactionDate), "12/12/2026");
    EXPECT_EQ(w.grdRequest.TextMatrix(3, colRefNum), "C3X");
    // Hospital and admission numbers, name, exam, date and slip show; the rest are hidden.
    const int widths[] = {500, 1000, 1000, 3000, 1000, 2500, 1500, 0, 0, 0, 0, 0, 0, 1350, 0, 0};
    // A width of 0 hides a column but keeps its text readable through TextMatrix, which is how
    // listed() reads the hidden status letter.
    for (int col = 0; col < 16; ++col)
        EXPECT_EQ(w.grdRequest.ColWidth(col), widths[col]) << col;
    EXPECT_TRUE(w.grdRequest.Enabled());
    EXPECT_EQ(shared::mainState().RequestListOpened, "1");
}

TEST_F(frmRequestStatusTest, ALastNameNarrowsTheListAndAnApostropheIsFound)
{
    frmRequestStatus& w = open();
    // type sends each key, so the box turns the letters to capitals and the trailing carriage
    // return searches without Command1.
    type(w.txtSearch, "nav\r");
    EXPECT_EQ(w.txtSearch.Text(), "NAV");
    EXPECT_EQ(listed(w), QStringList({"0000003 Y"}));
    // A visit with an emergency number shows as OPD/ER.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RoomID = 'OPD' "
                   "WHERE RequestNum = '0000003'");
    // The RoomID change was made after the first search, so this click must read the database
    // again to show OPD/ER.
    click(w.Command1);
    EXPECT_EQ(w.grdRequest.TextMatrix(1, colRoomID), "OPD/ER");

    // The demo stores the name as O`Brien with a backtick, yet the apostrophe search must still
    // find 0000005; Enter alone runs it.
    w.txtSearch.setText("O'B");
    pressKey(w.txtSearch, vbKeyReturn);
    EXPECT_EQ(listed(w), QStringList({"0000005 V"}));
}

TEST_F(frmRequestStatusTest, YesterdayShowsTheCancelledRequestInRed)
{
    frmRequestStatus& w = open();
    // cmdYesterday moves the start date back one day and searches at once, with no click on
    // Command1.
    click(w.cmdYesterday);
    EXPECT_EQ(w.dtStartDate.Value().toDateTime().date(), QDate(2026, 12, 11));
    EXPECT_EQ(listed(w), QStringList({"0000006 R"}));
    // The cancelled letter R has its own colour value, different from the three checked for today.
    EXPECT_EQ(textColour(w, 1), 255u);
    // CmdToday restores today and searches again, giving back all six of today's requests.
    click(w.CmdToday);
    EXPECT_EQ(listed(w).size(), 6);
}

TEST_F(frmRequestStatusTest, AStartAfterTheEndListsNothingAndDisablesTheList)
{
    frmRequestStatus& w = open();
    // A start of 12/13 against an end of 12/12 makes an empty range.
    w.dtStartDate.setValue(QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    click(w.Command1);
    EXPECT_EQ(w.grdRequest.Rows(), 1);
    // The grid is disabled when nothing is found, but Search stays enabled so the dates can be
    // corrected.
    EXPECT_FALSE(w.grdRequest.Enabled());
    EXPECT_TRUE(w.Command1.Enabled());
}

TEST_F(frmRequestStatusTest, AllDatesIsKeptForTheWorkstationAndCanBeTakenBack)
{
    frmRequestStatus& w = open();
    // Ticking stores SEARCHALL = "1" under VANTORDEDUVUROZ/REQUESTSTATUS at once, before any
    // search runs.
    click(w.chkAllDates);
    EXPECT_EQ(platform::settings::GetSetting("VANTORDEDUVUROZ", "REQUESTSTATUS", "SEARCHALL"), "1");
    EXPECT_FALSE(w.Frame3.Enabled());
    EXPECT_FALSE(w.CmdToday.Enabled());
    EXPECT_TRUE(w.Command1.Enabled());
    type(w.txtSearch, "O'B\r");
    // Every date: request 0000901 of two months ago too.
    EXPECT_EQ(listed(w), QStringList({"0000901 S", "0000005 V"}));
    // The window is unloaded so the reopened one can only get the tick from the stored setting.
    w.Unload();

    frmRequestStatus& again = open();
    EXPECT_EQ(again.chkAllDates.Value(), vbChecked);
    EXPECT_FALSE(again.Frame3.Enabled());
    EXPECT_TRUE(again.chkAllDates.Enabled());
    // Unticking stores "0" rather than removing the setting, and enables Frame3 again.
    click(again.chkAllDates);
    EXPECT_TRUE(again.Frame3.Enabled());
    EXPECT_EQ(platform::settings::GetSetting("VANTORDEDUVUROZ", "REQUESTSTATUS", "SEARCHALL"), "0");
}

TEST_F(frmRequestStatusTest, TheDoctorFeeRevenuesAndOtherDepartmentsNeverShow)
{
    // Moves request 0000001's XR line to revenue RS.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RevenueID = 'RS' "
                   "WHERE RequestNum = '0000001' AND RevenueID = 'XR'");
    db::Recordset rows = requestStatusList(
        conn(), {QDate(2026, 12, 12), QDate(2026, 12, 12), false, QString(), "XR", false},
        QDate(2026, 12, 12));
    // Five of today's six XR requests remain once 0000001 has moved to RS.
    EXPECT_EQ(rows.rowCount(), 5);
    rows = requestStatusList(
        conn(), {QDate(2026, 12, 12), QDate(2026, 12, 12), false, QString(), "RS", false},
        QDate(2026, 12, 12));
    // Asking for RS itself lists nothing, so RS lines are left out even when RS is the revenue
    // asked for.
    EXPECT_EQ(rows.rowCount(), 0);
}

TEST_F(frmRequestStatusTest, TheStatusOfALineFollowsItsMarkAndItsResults)
{
    // Each swfin mark and the letter it must give: X stays X, no mark gives S, both C and Q give
    // R, and Y gives V.
    const struct {
        const char* swfin;
        const char* letter;
    } cases[] = {{"X", "X"}, {nullptr, "S"}, {"C", "R"}, {"Q", "R"}, {"Y", "V"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        // An empty QVariant writes NULL rather than an empty string, which is the no-mark case.
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET swfin = ? "
                       "WHERE RequestNum = '0000004' AND RevenueID = 'XR'",
                       {c.swfin ? QVariant(c.swfin) : QVariant()});
        const db::Recordset rows = requestStatusList(
            conn(), {QDate(2026, 12, 12), QDate(2026, 12, 12), false, "CASTRO", "XR", false},
            QDate(2026, 12, 12));
        ASSERT_EQ(rows.rowCount(), 1);
        // The recordset has no column for the grid's column 0, so each grid column constant is
        // shifted down by one to index it.
        EXPECT_EQ(rows.textAt(0, colRequestStatus - 1), c.letter);
        EXPECT_EQ(rows.textAt(0, colAge - 1), "25"); // born 01/30/2001
    }
}

} // namespace
