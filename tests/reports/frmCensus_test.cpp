/*
 * Tests the inpatient census window, which prepares the census of 12/12/2026 into
 * PATIENT_DATA..tbAdmCensus and then shows it in a report viewer. view() registers the expected
 * modal window, runs a script in it and closes it with Close. Only after that does it call
 * showCensus, because showing blocks until the modal script has run. The first option gives the
 * grand census template and the second the by-station one. Later tests move admission and
 * discharge dates to fix who is counted, and replace a stored procedure to make preparation fail.
 */
#include "ReportsFixture.h"

#include <reports/ReportWindows.h>
#include <reports/frmCensus.h>

#include <platform/runtime/Error.h>

using namespace reports;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmCensusTest : public reports::tests::ReportsFixture {
protected:
    void view(const std::function<void(frmCensus&)>& script)
    {
        host.expectModal<frmCensus>([&](frmCensus& w) {
            script(w);
            click(w.cmdClose);
        });
        showCensus(nullptr);
    }
    // Counts census rows stamped at midnight of 12/12/2026, the day every census here is prepared
    // for.
    int censusRows()
    {
        return count("PATIENT_DATA..tbAdmCensus", "CensusDate = ?",
                     {QDateTime(QDate(2026, 12, 12), QTime(0, 0))});
    }
};

TEST_F(frmCensusTest, EachCensusPreparesTheServersDayAndShowsItsReport)
{
    const struct {
        bool byStation;
        const char* caption;
        const char* database;
        const char* file;
    } cases[] = {
        {false, "InPatient Census", "PATIENT_DATA", "GrandCensus_TEQ.RPT"},
        {true, "Census Report", "PATIENT_DATA", "CensusStation.RPT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        view([&](frmCensus& w) {
            EXPECT_EQ(w.Caption(), "Inpatient Census");
            EXPECT_TRUE(w.optCensus(0).Value()); // each opening starts alphabetically
            if (c.byStation)
                click(w.optCensus(1));
            // The viewer is expected before View is clicked, since View opens it modally and
            // blocks until its script unloads it.
            host.expectModal<shared::frmReport>([&](shared::frmReport& v) {
                EXPECT_EQ(v.Caption(), c.caption);
                EXPECT_EQ(v.report()->database(), c.database);
                EXPECT_TRUE(v.report()->fileName().endsWith(c.file));
                // The report is of the day the census was prepared for.
                EXPECT_EQ(v.report()->parameterValue(0), QDate(2026, 12, 12));
                EXPECT_EQ(v.report()->pageCount(), 1);
                v.Unload();
            });
            // View prepares the census, then shows the viewer. Across the two cases the count
            // after the second preparation is still 5, not 10.
            click(w.cmdView);
            // Preparing again replaces the day's census.
            EXPECT_EQ(censusRows(), 5);
        });
    }
}

TEST_F(frmCensusTest, TheCensusHoldsThePatientsInTheHospitalThatDay)
{
    // Discharged the day before: gone; discharged today: still counted; admitted tomorrow: not
    // yet.
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ? WHERE IDNum = '2026000101'",
                   {QDateTime(QDate(2026, 12, 11), QTime(15, 0))});
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ? WHERE IDNum = '2026000102'",
                   {QDateTime(QDate(2026, 12, 12), QTime(8, 0))});
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = '2026000104'",
                   {QDateTime(QDate(2026, 12, 13), QTime(8, 0))});
    view([&](frmCensus& w) {
        // The viewer is unloaded at once; only the rows left in tbAdmCensus are checked.
        host.expectModal<shared::frmReport>([](shared::frmReport& v) { v.Unload(); });
        click(w.cmdView);
    });
    const db::Recordset rows = conn().query(
        "SELECT IDNum, PatientName, Age, StationID FROM PATIENT_DATA..tbAdmCensus ORDER BY IDNum");
    QStringList ids;
    // rows is const, so a copy is what MoveNext steps through.
    for (db::Recordset r = rows; !r.Eof(); r.MoveNext())
        ids << r.text(0);
    EXPECT_EQ(ids, (QStringList{"2026000102", "2026000105", "2026000106"}));
    const db::Recordset ramos = conn().query(
        "SELECT PatientName, Age, StationID, AttendingDoctor FROM PATIENT_DATA..tbAdmCensus "
        "WHERE IDNum = '2026000102'");
    EXPECT_EQ(ramos.text(0), "Ramos, Elena Torres");
    // 2026 − 1941 = 85, and the July birthday has passed by 12 December, so no year is taken off.
    EXPECT_EQ(ramos.integer(1), 85); // born 07/02/1941
    EXPECT_EQ(ramos.text(2), "ICU");
    EXPECT_EQ(ramos.text(3), "DR. Aquino, Celia");
}

TEST_F(frmCensusTest, AMissingTemplateOrAFailingCensusIsToldAndTheWindowStays)
{
    removeTemplate("GrandCensus_TEQ.RPT");
    view([&](frmCensus& w) {
        host.expectMsgBox("GrandCensus_TEQ.RPT not exists. Please contact IT Department.")
            .title("Raraderizi Vozevuv Uderav")
            .icon(MsgIcon::Critical);
        click(w.cmdView);
        EXPECT_TRUE(w.isLoaded());
    });
    // The two-parameter stored procedure is replaced by one that throws a timeout. Only the
    // by-station census is chosen afterwards, so that error's text follows "The census could not
    // be prepared." in the message.
    conn().registerProcedure("PATIENT_DATA", "sp_adm_censusbystation", 2,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(platform::errnum::DbTimeout,
                                                       "The query timed out.", "census");
                             });
    view([&](frmCensus& w) {
        click(w.optCensus(1));
        host.expectMsgBox("The census could not be prepared. The query timed out.")
            .title("Inpatient Census")
            .icon(MsgIcon::Critical);
        click(w.cmdView);
        EXPECT_TRUE(w.isLoaded());
        // After the failure the window keeps the station option rather than going back to the
        // first.
        EXPECT_TRUE(w.optCensus(1).Value());
    });
}

} // namespace
