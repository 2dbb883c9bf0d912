/*
 * Drives the CT film inventory window of request 0000004 while an injected failure strikes an
 * UPDATE on the requests table or the request-films table. After each failed save, the window must
 * stay loaded and not Valid, the stored counts must match the snapshot and no audit row may be
 * added. SetUp logs in to the CT department and fixes the request hook to 0000004, and TearDown
 * clears it. recorded() folds both tables' first two slots into one string, so a whole
 * before-and-after check is one equality. Once the faults are done, an ordinary save must succeed
 * and show nothing technical.
 */
#include <department/DepartmentContext.h>
#include <films/FilmCommands.h>
#include <films/frmFilmInventory.h>
#include <hospital/DemoData.h>
#include <support/program/SaveFaultTest.h>
#include <support/ui/Drive.h>

using namespace films;
using namespace platform::ui;
using namespace platform::ui::tests;
using shared::tests::SaveFault;

namespace {

// The film inventory of the technologist meeting a failing database, on each backend: request
// 0000004 of the demo's CT section.
class FilmSaveFaults : public shared::tests::SaveFaultTest {
protected:
    void SetUp() override
    {
        SaveFaultTest::SetUp();
        // Stops here when the base setup already failed fatally, so no log-in is tried on a
        // backend that was not prepared.
        if (HasFatalFailure())
            return;
        logInToDepartment(hospital::demo::TechnologistCode, "CT");
        // The film commands take their request number from this hook, so the window opens on
        // 0000004 without a search.
        filmCommands().pickPatientRequest = [] { return QStringLiteral("0000004"); };
    }
    void TearDown() override
    {
        // Cleared because filmCommands() outlives the test and the lambda would otherwise reach
        // the next one.
        filmCommands().pickPatientRequest = nullptr;
        SaveFaultTest::TearDown();
    }
    // The films used and spoiled of the request, slot by slot.
    QString recorded()
    {
        // COALESCE turns empty slots into 0, so integer() always reads a number.
        db::Recordset used = conn().query("SELECT COALESCE(Film1, 0), COALESCE(Film2, 0) FROM "
                                          "DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = "
                                          "'0000004' AND RevenueID = 'CT'");
        db::Recordset spoiled = conn().query(
            "SELECT COALESCE(FilmWaste1, 0), COALESCE(FilmWaste2, 0) FROM "
            "DEDUVUROZ..tbRadioRequestFilms WHERE RequestNum = '0000004' AND RevenueID = 'CT'");
        // Gives, for example, "3 2 / 0 0" when the request has no film row; Eof() then stands in
        // for both spoiled counts.
        return QStringLiteral("%1 %2 / %3 %4")
            .arg(used.integer(0))
            .arg(used.integer(1))
            .arg(spoiled.Eof() ? 0 : spoiled.integer(0))
            .arg(spoiled.Eof() ? 0 : spoiled.integer(1));
    }
};

TEST_P(FilmSaveFaults, AnInventoryThatMeetsAFailingStatementSaysWhyAndStaysOpen)
{
    const QString before = recorded();
    const int audits = count("BUILD_FILE..tbUserUpdateLog");
    host.expectModal<frmFilmInventory>([&](frmFilmInventory& w) {
        // Row 1 column 2 gets 3 and column 3 gets 2, which differ from what is stored, so the
        // final good save shows up as a change in recorded().
        w.grdTable.setRow(1);
        w.grdTable.setCol(2);
        click(w.grdTable);
        type(w.txtEntry, "3");
        w.grdTable.setCol(3);
        click(w.grdTable);
        type(w.txtEntry, "2");
        // Each fault targets one UPDATE on one of the two tables; the loop tries them in turn on
        // the same open window.
        for (const SaveFault& f : faults({{"DEDUVUROZ..tbDeduvurozRequests", "UPDATE"},
                                          {"DEDUVUROZ..tbRadioRequestFilms", "UPDATE"}})) {
            SCOPED_TRACE(trace(f));
            pressMeeting(f, w.cmdSave);
            EXPECT_TRUE(w.isLoaded());
            EXPECT_FALSE(w.Valid);
            // Neither table moved, so a failure in the second UPDATE must also have undone the
            // first.
            EXPECT_EQ(recorded(), before);
            EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog"), audits);
        }
        // No fault is armed now, so this press is the save that must go through.
        click(w.cmdSave);
    });
    // Opens the window; the script queued on host runs inside it.
    AdjustFilms(2, nullptr);

    EXPECT_TRUE(form<frmFilmInventory>().Valid);
    EXPECT_NE(recorded(), before);
    // Failed saves must have shown only a plain message, with no database text.
    expectNothingTechnicalShown();
}

RIS_DB_INSTANTIATE_BACKENDS(FilmSaveFaults);

} // namespace
