/*
 * Checks that upgradeSchema puts back what an older demo hospital database lacks without losing
 * rows, and that it refuses databases it cannot upgrade. The first test counts rows, drops a
 * table, a column, a view and an index, then upgrades and checks the reported changes, the kept
 * rows, the restored objects and the recorded version. A second run must report nothing. The other
 * test uses a fresh in-memory connection, first with no version at all, then with one newer than
 * the program's.
 */
#include <support/hospital/HospitalFixture.h>

#include <hospital/Catalog.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>

#include <gtest/gtest.h>

namespace {

using hospital::tests::DemoFixture;

TEST_F(DemoFixture, UpgradeAddsWhatIsMissingAndKeepsEveryRow)
{
    const int requests = rowCount("DEDUVUROZ..tbDeduvurozRequests");
    const int setups = rowCount("DEDUVUROZ..tbRadioSetup");
    // An older database: a table, a column, a view with its triggers and an index missing.
    conn.executeScript("DROP TABLE DEDUVUROZ..tbUltraAppointment");
    conn.executeScript("ALTER TABLE DEDUVUROZ..tbRadioSetup DROP COLUMN SchedPerExam");
    conn.executeScript("DROP VIEW DEDUVUROZ..tbXRRequest");
    conn.executeScript("DROP INDEX DEDUVUROZ..ixRequestsHospNum");

    const QStringList changes = hospital::upgradeSchema(conn);
    EXPECT_TRUE(changes.contains("table DEDUVUROZ..tbUltraAppointment added"));
    EXPECT_TRUE(changes.contains("column SchedPerExam added to DEDUVUROZ..tbRadioSetup"));
    // Only the table and the column are reported. The view is restored too, as the query below
    // shows, but it adds no line to the list.
    EXPECT_EQ(changes.size(), 2);

    EXPECT_EQ(rowCount("DEDUVUROZ..tbDeduvurozRequests"), requests);
    EXPECT_EQ(rowCount("DEDUVUROZ..tbRadioSetup"), setups);
    EXPECT_EQ(rowCount("DEDUVUROZ..tbXRRequest"), 8);
    // Writing through the view must reach the requests table, so the view's triggers have to come
    // back with it.
    conn.execute("UPDATE DEDUVUROZ..tbXRRequest SET swfin = 'C' WHERE RequestNum = '0000001'");
    EXPECT_EQ(conn.query("SELECT swfin FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RequestNum = '0000001' AND RevenueID = 'XR'")
                  .text(0),
              "C");
    EXPECT_NO_THROW(conn.query("SELECT SchedPerExam FROM DEDUVUROZ..tbRadioSetup"));
    // Nothing is left to add.
    EXPECT_TRUE(hospital::upgradeSchema(conn).isEmpty());
    // After the upgrade, the recorded version equals the program's.
    EXPECT_EQ(hospital::schemaVersion(conn), hospital::SchemaVersion);
}

TEST(SchemaUpgrade, RefusesDatabasesItCannotUpgrade)
{
    db::Connection conn;
    hospital::registerCatalog(conn);
    conn.Open(db::ConnectionInfo::memory());
    conn.execute("CREATE TABLE DEDUVUROZ..tbSomething (a INTEGER)");
    // Tables with no version record read as version 0, which upgradeSchema refuses by throwing.
    EXPECT_EQ(hospital::schemaVersion(conn), 0);
    EXPECT_THROW(hospital::upgradeSchema(conn), platform::Error);

    hospital::tests::openHospitalDatabase(conn);
    // One above the program's version: a database newer than the program is refused too.
    conn.execute("UPDATE DEDUVUROZ..tbSchemaVersion SET Version = ?",
                 {hospital::SchemaVersion + 1});
    EXPECT_THROW(hospital::upgradeSchema(conn), platform::Error);
}

} // namespace
