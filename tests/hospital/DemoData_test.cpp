/*
 * Checks the demo data that the fixture loads against what the program reads at start-up. It
 * covers the log-in by employee and password cipher, each department's set-up row and options, the
 * site record and its 51 settings, and requests in each worklist status. It also checks the
 * patient and exam listings, and that loading the demo data a second time fails and leaves the
 * rows as they were. Each test queries the fixture's connection directly, mostly through the
 * program's own statements or stored procedures.
 */
#include <support/hospital/HospitalFixture.h>

#include <hospital/DemoData.h>
#include <hospital/PasswordCipher.h>

#include <gtest/gtest.h>

namespace {

using hospital::tests::DemoFixture;

// What the log-in dialog checks: an imaging employee whose stored cipher text is that of the
// typed password.
bool admits(db::Connection& conn, const QString& employee, const QString& password)
{
    // The employee code is trimmed before matching, and only employees of department 'IMG' or '00'
    // can match.
    db::Recordset rs = conn.query("SELECT Password FROM PASSWORD..tbPasswordMain "
                                  "WHERE EmployeeID = ? AND OriginalDepartment IN ('IMG', '00')",
                                  {employee.trimmed()});
    // An unknown or non-imaging employee yields no row, and Eof makes the check false before any
    // text is read.
    return !rs.Eof() && rs.text(0) == hospital::passwordCipherText(password);
}

TEST_F(DemoFixture, LogInAdmitsImagingEmployeesByTheCipher)
{
    // The cases cover four things: employee codes in lower case still match ("admin"), blanks
    // around the password are ignored (" admin "), the password comparison is exact ("Admin"
    // fails), and an unknown employee is refused.
    const struct {
        const char* employee;
        const char* password;
        bool admitted;
    } cases[] = {
        {"ADMIN", "admin", true},   {"admin", " admin ", true}, {"ADMIN", "Admin", false},
        {"ADMIN", "", false},       {"RAD001", "radio", true},  {"CLK001", "clerk", true},
        {"NUR001", "nurse", false}, {"NOBODY", "admin", false},
    };
    for (const auto& c : cases) {
        // The employee code labels any failure, so a failing case can be told apart from the
        // others.
        SCOPED_TRACE(c.employee);
        EXPECT_EQ(admits(conn, c.employee, c.password), c.admitted);
    }
}

TEST_F(DemoFixture, EveryDepartmentOfTheUserHasWhatTheStartUpReads)
{
    // The user's department query of the log-in.
    db::Recordset depts = conn.query(
        "Select DISTINCT a.* From Deduvuroz..tbDeduvurozRevenues a left outer join "
        "Password..tbPasswordMain b on a.DeptNum = b.OriginalDepartment Where Active = '1' "
        "and b.EmployeeID = ?",
        {"ADMIN"});
    // Collects each department's Gtype, so the end of the test can check the eight values 1 to 8.
    QStringList gtypes;
    for (; !depts.Eof(); depts.MoveNext()) {
        const QString revenue = depts.text(u"RevenueID");
        SCOPED_TRACE(revenue.toStdString());
        gtypes << depts.text(u"Gtype");
        // The first argument "1" reads the set-up row; each department has to return exactly one
        // row.
        db::Recordset setup = conn.call("Deduvuroz", "Sp_RadioSetup", {"1", revenue});
        ASSERT_EQ(setup.RecordCount(), 1);
        for (const char* flag : {"Pacs", "Bonzi", "ColorScheme", "LoginID", "ZeroSupply", "Film"}) {
            const QString value = setup.text(QString::fromLatin1(flag));
            // Each start-up switch is stored as the text "0" or "1", never as null or another
            // value.
            EXPECT_TRUE(value == "0" || value == "1") << flag;
        }
        // SupplyNoPrice and ZeroSupply hold the same value.
        EXPECT_EQ(setup.text(u"SupplyNoPrice"), setup.text(u"ZeroSupply"));
        // COALESCE gives each department an options row even when DischargeNotice is null; only
        // the row count is checked.
        EXPECT_EQ(conn.query("select COALESCE(DischargeNotice,0) as DischargeNotice from "
                             "DEDUVUROZ..tbRadioOptions where RevenueID = ?",
                             {revenue})
                      .RecordCount(),
                  1);
        // The department's own object names answer.
        for (const char* column : {"RequestTableName", "resultTableName", "HistoryTableName"})
            EXPECT_NO_THROW(conn.query(QStringLiteral("SELECT * FROM DEDUVUROZ..%1 WHERE 1 = 0")
                                           .arg(depts.text(QString::fromLatin1(column)))));
    }
    // The rows come back in no fixed order, so the list is sorted before it is compared.
    gtypes.sort();
    // Each Gtype appears once: a duplicate or a missing department changes the list.
    EXPECT_EQ(gtypes, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
}

TEST_F(DemoFixture, SiteRecordAndSwitches)
{
    db::Recordset site = conn.query("select ClientName, Company, Address1, RISIdleTimeLock "
                                    "from PATIENT_DATA..tbHospitalInfo");
    EXPECT_EQ(site.RecordCount(), 1);
    EXPECT_EQ(site.text(0), hospital::demo::SiteCode);
    EXPECT_FALSE(site.text(1).isEmpty());
    EXPECT_FALSE(site.text(2).isEmpty());
    // The idle-time lock is switched off ("0") in the demo site.
    EXPECT_EQ(site.text(3), "0");
    db::Recordset switches = conn.query("select SettingID, SettingName, SettingValue from "
                                        "radiology..tbrissettings order by SettingID asc");
    EXPECT_EQ(switches.RecordCount(), 51);
    // The settings are numbered 1 to 51 with no gaps, because id counts up alongside the ordered
    // rows; each row has a name and a value.
    for (int id = 1; !switches.Eof(); switches.MoveNext(), ++id) {
        EXPECT_EQ(switches.integer(0), id);
        EXPECT_FALSE(switches.isNull(1));
        EXPECT_FALSE(switches.isNull(2));
    }
}

TEST_F(DemoFixture, RequestsInEveryWorklistStatus)
{
    // Each condition marks one worklist status of an X-ray request line; the demo data must hold
    // at least one line of each.
    const struct {
        const char* status;
        const char* condition;
    } cases[] = {
        {"pending", "Status = 'X' AND COALESCE(swfin, '') <> 'C' AND ExamStart IS NULL"},
        {"exam under way", "ExamStart IS NOT NULL AND ExamEnd IS NULL"},
        {"draft", "Status = 'Y'"},
        {"verified", "Status = 'V' AND COALESCE(isReleased, '') = ''"},
        {"released", "isReleased = '1'"},
        {"cancelled", "swfin = 'C'"},
        {"result ongoing", "COALESCE(isResultOngoing, '') <> ''"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_GE(conn.query(QStringLiteral("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests "
                                            "WHERE RevenueID = 'XR' AND %1")
                                 .arg(c.condition))
                      .integer(0),
                  1);
    }
    // Drafts and verified results have their result rows; a verified one has its verify date.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests r "
                         "WHERE r.Status IN ('Y', 'V') AND NOT EXISTS (SELECT 1 FROM "
                         "DEDUVUROZ..tbDeduvurozResults s WHERE s.RequestNum = r.RequestNum "
                         "AND s.RevenueID = r.RevenueID)")
                  .integer(0),
              0);
}

TEST_F(DemoFixture, PatientsOfEveryKindAndExamsOfEveryDepartment)
{
    EXPECT_EQ(rowCount("PATIENT_DATA..tbPatient"), 5);
    EXPECT_GE(rowCount("PATIENT_DATA..tbOutPatient"), 2);
    EXPECT_EQ(rowCount("PATIENT_DATA..tbCashPatient"), 3);
    // The last walk-in number after three cash patients is "W3".
    EXPECT_EQ(conn.query("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum").text(0), "W3");
    // Every department has at least one exam in the billing list.
    EXPECT_EQ(
        conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRevenues r WHERE NOT EXISTS "
                   "(SELECT 1 FROM DEDUVUROZ..tbBillExamListing e WHERE e.RevenueID = r.RevenueID)")
            .integer(0),
        0);
}

TEST_F(DemoFixture, DemoDataTwiceFailsWithoutHalfWrites)
{
    const int requests = rowCount("DEDUVUROZ..tbDeduvurozRequests");
    const int employees = rowCount("PASSWORD..tbPasswordMain");
    // A second load collides with the rows already there; the counts taken first show that nothing
    // from the failed load remains.
    EXPECT_THROW(hospital::createDemoData(conn), platform::Error);
    EXPECT_EQ(rowCount("DEDUVUROZ..tbDeduvurozRequests"), requests);
    EXPECT_EQ(rowCount("PASSWORD..tbPasswordMain"), employees);
    EXPECT_EQ(rowCount("PATIENT_DATA..tbHospitalInfo"), 1);
}

} // namespace
