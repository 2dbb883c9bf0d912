#include <support/db/ServerProxy.h>
#include <support/hospital/HospitalBackendTest.h>

#include <hospital/Catalog.h>
#include <hospital/DemoData.h>
#include <hospital/PasswordCipher.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <db/Transaction.h>

#include <QThread>

#include <gtest/gtest.h>

namespace {

using hospital::tests::HospitalBackendTest;

class HospitalDatabase : public HospitalBackendTest {};

TEST_P(HospitalDatabase, EveryTableAndViewAnswers)
{
    for (const QString& database : hospital::schemaDatabases()) {
        for (const hospital::SchemaStatement& s :
             hospital::schemaStatements(database, conn.kind())) {
            if (s.kind != hospital::SchemaStatement::Kind::Table &&
                s.kind != hospital::SchemaStatement::Kind::View)
                continue;
            SCOPED_TRACE(s.object.toStdString());
            EXPECT_NO_THROW(
                conn.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(s.object)));
        }
    }
}

// A request line written under each section request name reaches the common table and back.
TEST_P(HospitalDatabase, SectionRequestViewsWriteThroughToTheCommonLines)
{
    const struct {
        const char* view;
        const char* revenue;
        const char* cancel;
        const char* enteredBy;
    } cases[] = {
        {"tbCTRequest", "CT", "swfin", "[By]"},
        {"tbXRRequest", "XR", "swfin", "[By]"},
        {"tbULRequest", "US", "swfin", "[By]"},
        {"tbMRIRequest", "RI", "swfin", "[By]"},
        {"tbMRIRequest", "MS", "swfin", "[By]"},
        {"tbMRIRequest1", "RI", "swfin", ""},
        {"tbMammoMaster", "MM", "swmrk", "UserID"},
        {"tbOBULRequest", "WH", "swfin", "[By]"},
        {"tbOBULRequest", "O1", "swfin", "[By]"},
        {"tbNucMaster", "NU", "RequestStatus", "UserID"},
        {"tbRequestMaster", "P4", "swfin", "[by]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.view, c.revenue).toStdString());
        const QString view = QStringLiteral("DEDUVUROZ..") + c.view;
        hospital::insertRow(conn, "DEDUVUROZ..tbDeduvurozRequests",
                            {{"RequestNum", "9000001"},
                             {"RevenueID", c.revenue},
                             {"ItemID", "E1"},
                             {"RefNum", "C77X"},
                             {"HospNum", "H9"}});

        // Cancel and reasons written under the section name, read from the common line.
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = 'C' WHERE RefNum = ? AND Code = ?")
                         .arg(view, c.cancel),
                     {"C77X", "E1"});
        if (*c.enteredBy)
            conn.execute(QStringLiteral("UPDATE %1 SET %2 = ?, ImagingReason = ? WHERE RefNum = ?")
                             .arg(view, c.enteredBy),
                         {"CLK001", "Fall", "C77X"});
        db::Recordset line = conn.query("SELECT swfin, EnteredBy, ImagingReason FROM "
                                        "DEDUVUROZ..tbDeduvurozRequests WHERE RefNum = ?",
                                        {"C77X"});
        EXPECT_EQ(line.text(0), "C");
        if (*c.enteredBy) {
            EXPECT_EQ(line.text(1), "CLK001");
            EXPECT_EQ(line.text(2), "Fall");
        }
        // A change of the common line shows under the section name.
        conn.execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET swfin = 'X' WHERE RefNum = ?",
                     {"C77X"});
        EXPECT_EQ(
            conn.query(QStringLiteral("SELECT %1 FROM %2 WHERE RefNum = ?").arg(c.cancel, view),
                       {"C77X"})
                .text(0),
            "X");
        // Delete and insert under the section name.
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE RefNum = ?").arg(view), {"C77X"});
        EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests WHERE RefNum = ?",
                             {"C77X"})
                      .integer(0),
                  0);
        conn.execute(QStringLiteral("INSERT INTO %1 (RequestNum, RevenueID, RefNum, Code) "
                                    "VALUES ('9000002', ?, 'C78X', 'E2')")
                         .arg(view),
                     {c.revenue});
        EXPECT_EQ(conn.query("SELECT ItemID FROM DEDUVUROZ..tbDeduvurozRequests WHERE RefNum = ?",
                             {"C78X"})
                      .text(0),
                  "E2");
        conn.execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests WHERE RefNum = 'C78X'");
    }
}

TEST_P(HospitalDatabase, WritesUnderSectionNamesShowInTheCommonRows)
{
    conn.execute("UPDATE DEDUVUROZ..tbMammoMaster SET swmrk = 'C', UserID = ? WHERE RefNum = ? "
                 "AND Code = ?",
                 {"CLK001", "C1M", "MM001"});
    conn.execute("UPDATE DEDUVUROZ..tbXRRequest SET isResultOngoing = ? WHERE HOSPNUM = ? "
                 "AND RequestNum = ?",
                 {"RAD001", "H000001", "0000001"});
    conn.execute("UPDATE radiology..tbXRResult SET isReleased = '2' WHERE requestnum = ? "
                 "AND hospnum = ?",
                 {"0000004", "H000005"});
    db::Recordset rs = conn.query("SELECT RevenueID, swfin, EnteredBy, isResultOngoing, isReleased "
                                  "FROM DEDUVUROZ..tbDeduvurozRequests "
                                  "WHERE RequestNum IN ('0000001', '0000004') "
                                  "AND RevenueID IN ('MM', 'XR') ORDER BY RevenueID, RequestNum");
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.text(1), "C");
    EXPECT_EQ(rs.text(2), "CLK001");
    rs.MoveNext();
    EXPECT_EQ(rs.text(3), "RAD001");
    rs.MoveNext();
    EXPECT_EQ(rs.text(4), "2");
}

TEST_P(HospitalDatabase, LogInAndItsActivityLog)
{
    const QString cipher = conn.query("SELECT Password FROM PASSWORD..tbPasswordMain "
                                      "WHERE EmployeeID = 'admin'")
                               .text(0);
    EXPECT_EQ(cipher, hospital::passwordCipherText("admin"));
    const qlonglong first =
        conn.call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "ADMIN", "LogIn:", "", ""})
            .integer(0);
    const qlonglong second =
        conn.call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "ADMIN", "LogIn:", "", ""})
            .integer(0);
    EXPECT_EQ(second, first + 1);
    conn.call("DEDUVUROZ", "sp_Radio_UpdateLogRemarks",
              {"ADMIN", "O'Neil; ", QString::number(first)});
    EXPECT_EQ(
        conn.query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = ?",
                   {first})
            .text(0),
        "LogIn:O'Neil; ");
    EXPECT_EQ(conn.call("Deduvuroz", "Sp_RadioSetup", {"1", "XR"}).RecordCount(), 1);
    EXPECT_EQ(conn.call("Deduvuroz", "spRadio_CheckPending", {"XR"}).text(0), "3");
    EXPECT_EQ(conn.query("SELECT Deduvuroz.dbo.fn_GetDoctorsName('D001') AS n, "
                         "Patient_Data.dbo.fn_GetEmployeeName('rad001') AS e")
                  .text(0),
              "Maria Santos Reyes");
}

TEST_P(HospitalDatabase, UpgradeKeepsEveryRow)
{
    const int requests = rowCount("DEDUVUROZ..tbDeduvurozRequests");
    conn.executeScript("DROP TABLE DEDUVUROZ..tbUltraAppointment");
    conn.executeScript("ALTER TABLE DEDUVUROZ..tbRadioSetup DROP COLUMN SchedPerExam");
    EXPECT_EQ(hospital::upgradeSchema(conn).size(), 2);
    EXPECT_EQ(rowCount("DEDUVUROZ..tbDeduvurozRequests"), requests);
    EXPECT_EQ(rowCount("DEDUVUROZ..tbXRRequest"), 8);
    EXPECT_TRUE(hospital::upgradeSchema(conn).isEmpty());
}

// A database from before the cashier's lines named their requesting doctor gets the column, and
// the lines the request papers read name it.
TEST_P(HospitalDatabase, UpgradeGivesTheCashiersLinesTheirRequestingDoctor)
{
    conn.executeScript("DROP VIEW DEDUVUROZ..vwRadioAssessmentLines");
    conn.executeScript("ALTER TABLE BILLING..tbCashAssessment DROP COLUMN RequestDoctorCode");
    const int lines = rowCount("BILLING..tbCashAssessment");
    EXPECT_EQ(hospital::upgradeSchema(conn),
              QStringList({"column RequestDoctorCode added to BILLING..tbCashAssessment"}));
    EXPECT_EQ(rowCount("BILLING..tbCashAssessment"), lines);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..vwRadioAssessmentLines "
                         "WHERE RequestDoctorCode = ''")
                  .integer(0),
              lines);
}

// A database of the first schema version has the worklist's old name index and none of the
// indexes of the numbers, statuses, radiologists and names by date: the upgrade replaces the one
// by the others, reads the statistics of the table again (without them the planner may take a
// new index where an old one reads far fewer rows) and records the version.
TEST_P(HospitalDatabase, UpgradeReplacesTheIndexesOfTheFirstVersion)
{
    const auto hasIndex = [this](const QString& index) {
        const QString name = conn.backendName("DEDUVUROZ", index);
        if (kind() == db::BackendKind::Sqlite)
            return !conn.query("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?",
                               {name})
                        .Eof();
        return !conn.query("SELECT 1 FROM pg_indexes WHERE schemaname || '.' || indexname = ?",
                           {name.toLower()})
                    .Eof();
    };
    const QStringList added = {"ixRequestsDeptNumber", "ixRequestsDeptNameDate",
                               "ixRequestsDeptRadCode", "ixRequestsDeptListStatus",
                               "ixRequestsDeptExamUnderWay"};
    for (const QString& index : added)
        conn.executeScript("DROP INDEX DEDUVUROZ.." + index);
    conn.executeScript("CREATE INDEX DEDUVUROZ..ixRequestsDeptName "
                       "ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, LastName, FirstName)");
    conn.execute("UPDATE DEDUVUROZ..tbSchemaVersion SET Version = 1");
    ASSERT_TRUE(hasIndex("ixRequestsDeptName"));

    const auto hasStatistics = [this](const QString& index) {
        const QString name = conn.backendName("DEDUVUROZ", index);
        if (kind() == db::BackendKind::Sqlite)
            return !conn.query("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'").Eof() &&
                   !conn.query("SELECT 1 FROM sqlite_stat1 WHERE idx = ?", {name}).Eof();
        // The statistics of an index's expressions are kept under the index's name.
        return !conn.query("SELECT 1 FROM pg_stats WHERE schemaname || '.' || tablename = ?",
                           {name.toLower()})
                    .Eof();
    };
    ASSERT_FALSE(hasStatistics("ixRequestsDeptListStatus"));

    hospital::upgradeSchema(conn);
    EXPECT_FALSE(hasIndex("ixRequestsDeptName"));
    for (const QString& index : added)
        EXPECT_TRUE(hasIndex(index)) << index.toStdString();
    EXPECT_TRUE(hasStatistics("ixRequestsDeptListStatus"));
    EXPECT_EQ(hospital::schemaVersion(conn), hospital::SchemaVersion);
}

// An upgrade builds its indexes over every stored request, which on a department's years takes
// longer than a workstation's statement may: it runs without that limit, and the connection has
// its CommandTimeout again afterwards. The limit is set here far below what building an index
// over these rows takes.
TEST_P(HospitalDatabase, AnUpgradeIsNotCutByTheStatementTimeLimit)
{
    QList<QVariantList> lines;
    for (int i = 0; i < 20000; ++i)
        lines << QVariantList{QString::number(8000000 + i),
                              "XR",
                              "X",
                              "Santos",
                              "H9",
                              QDateTime(QDate(2025, 1, 1).addDays(i % 365), QTime(8, 0))};
    db::withImmediateTransaction(conn, [&] {
        conn.insertRows("DEDUVUROZ..tbDeduvurozRequests",
                        {"RequestNum", "RevenueID", "Status", "LastName", "HospNum", "TransDate"},
                        lines);
    });
    conn.executeScript("DROP INDEX DEDUVUROZ..ixRequestsDeptNameDate");
    if (kind() == db::BackendKind::Postgres)
        conn.executeScript("SET statement_timeout = 1");

    EXPECT_NO_THROW(hospital::upgradeSchema(conn));
    if (kind() == db::BackendKind::Postgres) {
        EXPECT_EQ(conn.query("SHOW statement_timeout").text(0), "30s");
    }
}

// The pending-request count the worklist and the main window ask every second or minute (a
// procedure that reads with one statement) is one message to the server each time: no
// transaction begun before it and ended after it.
TEST_P(HospitalDatabase, ThePendingCountIsOneMessageToTheServer)
{
    if (kind() != db::BackendKind::Postgres)
        GTEST_SKIP() << "the embedded file sends no messages";
    db::tests::ServerProxy network;
    db::Connection workstation;
    hospital::registerCatalog(workstation);
    hospital::registerStandIns(workstation);
    workstation.Open(network.through(database().info()), {},
                     db::Connection::OpenMode::ExistingOnly);
    const struct {
        const char* name;
        QVariantList arguments;
    } kCounts[] = {{"spRadio_CheckPending", {"XR"}}, {"spRadio_CheckPending_AllSecs", {}}};
    for (const auto& c : kCounts) {
        SCOPED_TRACE(c.name);
        workstation.call("DEDUVUROZ", c.name, c.arguments); // the text prepared
        const int sent = network.messagesSent();
        const quint64 trips = workstation.roundTrips();
        for (int tick = 0; tick < 3; ++tick) {
            EXPECT_EQ(workstation.call("DEDUVUROZ", c.name, c.arguments).integer(0),
                      conn.call("DEDUVUROZ", c.name, c.arguments).integer(0));
            QThread::msleep(50); // a tick apart, so that the relay reads each on its own
        }
        EXPECT_EQ(network.messagesSent() - sent, 3);
        EXPECT_EQ(workstation.roundTrips() - trips, 3u);
    }
}

RIS_DB_INSTANTIATE_BACKENDS(HospitalDatabase);

} // namespace
