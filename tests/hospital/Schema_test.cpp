/*
 * Checks the created schema: every table and view answers, the catalogue and its other names reach
 * the same objects, and creating the schema a second time fails. It also checks that text compares
 * without regard to case, that keys and section views keep rows to their own department, and that
 * writes through department or section names show in the common tables. The tests run on empty
 * tables (SchemaFixture) or on the demo rows (DemoFixture). The statement lists from
 * schemaStatements tell which objects to probe.
 */
#include <support/hospital/HospitalFixture.h>

#include <hospital/Catalog.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>

#include <db/Errors.h>

#include <gtest/gtest.h>

namespace {

using hospital::insertRow;
using hospital::SchemaStatement;
using hospital::tests::DemoFixture;
using hospital::tests::SchemaFixture;

TEST_F(SchemaFixture, EveryTableAndViewOfEveryDatabaseAnswers)
{
    EXPECT_EQ(hospital::schemaVersion(conn), hospital::SchemaVersion);
    int objects = 0;
    for (const QString& database : hospital::schemaDatabases()) {
        for (const SchemaStatement& s : hospital::schemaStatements(database, conn.kind())) {
            // Only tables and views are probed; other statements, such as indexes, create no
            // object to select from.
            if (s.kind != SchemaStatement::Kind::Table && s.kind != SchemaStatement::Kind::View)
                continue;
            SCOPED_TRACE(s.object.toStdString());
            // "WHERE 1 = 0" reads no row, so the query only shows that the object exists and
            // compiles.
            EXPECT_NO_THROW(
                conn.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(s.object)));
            ++objects;
        }
    }
    // More than 100 objects means the statement lists were not empty.
    EXPECT_GT(objects, 100);
}

// The catalogue is made from the list of schema files; the other names of databases and objects
// reach the objects the schema defines.
TEST_F(SchemaFixture, CatalogueNamesEverySchemaDatabaseAndTheOtherNames)
{
    const db::Catalog catalog = hospital::catalog();
    EXPECT_EQ(catalog.databases(), hospital::schemaDatabases());
    EXPECT_EQ(conn.catalog().databases(), hospital::schemaDatabases());
    EXPECT_EQ(conn.defaultDatabase(), "DEDUVUROZ");
    // Rows are inserted through the canonical names, so each other name must report the same row
    // count.
    insertRow(conn, "DEDUVUROZ..tbDeduvurozRevenues", {{"RevenueID", "XR"}});
    insertRow(conn, "DEDUVUROZ..tbDeduvurozRequests", {{"RequestNum", "1"}, {"RevenueID", "XR"}});
    insertRow(conn, "DEDUVUROZ..tbDeduvurozRequests", {{"RequestNum", "2"}, {"RevenueID", "XR"}});
    const struct {
        const char* name;
        const char* canonical;
        int rows;
    } aliases[] = {
        {"radiology..tbradiologyrevenues", "DEDUVUROZ..tbDeduvurozRevenues", 1},
        {"Radiology.dbo.tbRadiologyRequests", "DEDUVUROZ..tbDeduvurozRequests", 2},
        {"NUCLEAR..tbNucLogBook", "DEDUVUROZ..tbNucLogBook", 0},
    };
    for (const auto& a : aliases) {
        SCOPED_TRACE(a.name);
        EXPECT_TRUE(conn.hasObject(a.name));
        EXPECT_EQ(rowCount(a.name), a.rows);
        EXPECT_EQ(rowCount(a.canonical), a.rows);
    }
}

TEST_F(SchemaFixture, CreatingTheSchemaTwiceFailsAndChangesNothing)
{
    insertRow(conn, "DEDUVUROZ..tbrissettings",
              {{"SettingID", 2}, {"SettingName", "FeatureEmail"}});
    // The second creation must fail before it changes anything: the settings row and the one
    // version row stay.
    EXPECT_THROW(hospital::createSchema(conn), platform::Error);
    EXPECT_EQ(rowCount("DEDUVUROZ..tbrissettings"), 1);
    EXPECT_EQ(rowCount("DEDUVUROZ..tbSchemaVersion"), 1);
}

TEST_F(SchemaFixture, TextComparesWithoutRegardToCase)
{
    insertRow(conn, "DEDUVUROZ..tbDeduvurozRevenues", {{"RevenueID", "XR"}, {"Form", "XRAY"}});
    // The key "xr" finds the row stored as "XR".
    EXPECT_EQ(
        conn.query("SELECT Form FROM DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = ?", {"xr"})
            .text(0),
        "XRAY");
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form LIKE ?",
                         {"%ray"})
                  .integer(0),
              1);
    // The key ignores case too: "xr" is the same department.
    EXPECT_THROW(insertRow(conn, "DEDUVUROZ..tbDeduvurozRevenues", {{"RevenueID", "xr"}}),
                 platform::Error);
}

TEST_F(SchemaFixture, NuclearExamAnswersToBothKeys)
{
    insertRow(conn, "BUILD_FILE..tbCoNucExam", {{"NucExamID", "NU001"}});
    // UltraExamID reads the value stored as NucExamID.
    EXPECT_EQ(
        conn.query("SELECT NucExamID FROM BUILD_FILE..tbCoNucExam WHERE UltraExamID = ?", {"NU001"})
            .text(0),
        "NU001");
}

TEST_F(DemoFixture, SectionNamesShowOnlyTheirSectionsLines)
{
    // Each section view shows only that section's request lines in the demo data; tbRequestMaster
    // shows the lines that belong to no imaging section.
    const struct {
        const char* view;
        int lines;
    } cases[] = {
        {"tbXRRequest", 8},
        {"tbCTRequest", 7},
        {"tbULRequest", 2},
        {"tbMRIRequest", 1},
        {"tbMammoMaster", 1},
        {"tbOBULRequest", 1},
        {"tbNucMaster", 1},
        // The physical therapy exam and the gauze charged on a CT slip.
        {"tbRequestMaster", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(rowCount(QStringLiteral("DEDUVUROZ..") + c.view), c.lines);
    }
}

// The guarantees the worklist relies on: what the windows write under the department's own
// names is what the common request and result rows show.
TEST_F(DemoFixture, DepartmentTableNamesReachTheCommonRows)
{
    db::Recordset dept = conn.query("SELECT RequestTableName, resultTableName FROM "
                                    "DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = 'XR'");
    const QString requestTable = dept.text(0);
    const QString resultTable = dept.text(1);

    // The department's request table is updated by hospital and request number; the change must
    // show in the common request row.
    conn.execute(QStringLiteral("UPDATE DEDUVUROZ..%1 SET isResultOngoing = ? "
                                "WHERE HOSPNUM = ? AND RequestNum = ?")
                     .arg(requestTable),
                 {"RAD001", "H000001", "0000001"});
    EXPECT_EQ(conn.query("SELECT isResultOngoing FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RequestNum = '0000001' AND RevenueID = 'XR'")
                  .text(0),
              "RAD001");

    // The result table's name is used through the radiology name; isReleased set there shows on
    // the request row.
    conn.execute(QStringLiteral("UPDATE radiology..%1 SET isReleased = '1' "
                                "WHERE requestnum = ? AND hospnum = ?")
                     .arg(resultTable),
                 {"0000004", "H000005"});
    EXPECT_EQ(conn.query("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RequestNum = '0000004' AND RevenueID = 'XR'")
                  .text(0),
              "1");

    // The database and column names are written in mixed case, as the program writes them.
    conn.execute("UPDATE Deduvuroz..tbXRResult SET EditCount = 2 WHERE REquestNum = '0000004'");
    EXPECT_EQ(conn.query("SELECT EditCount FROM DEDUVUROZ..tbDeduvurozResults "
                         "WHERE RequestNum = '0000004' AND RevenueID = 'XR'")
                  .integer(0),
              2);

    // tbradiologyrevenues is another name for the revenues table, so the slip number written
    // through it can be read back through the canonical name.
    conn.execute(
        "UPDATE DEDUVUROZ..tbradiologyrevenues SET ChargeSlipNum = 41 WHERE revenueid = 'XR'");
    EXPECT_EQ(conn.query("SELECT ChargeSlipNum FROM DEDUVUROZ..tbDeduvurozRevenues "
                         "WHERE RevenueID = 'XR'")
                  .integer(0),
              41);
}

TEST_F(DemoFixture, ResultNamesOfOtherDepartmentsKeepToTheirDepartment)
{
    // A P4 result row, read back through tbResultMaster.
    insertRow(conn, "DEDUVUROZ..tbDeduvurozResults",
              {{"RequestNum", "0000001"}, {"RevenueID", "P4"}, {"HospNum", "H000005"}});
    conn.execute("UPDATE Deduvuroz..tbResultMaster SET Verifier1 = 'D001' "
                 "WHERE REquestNum = '0000001' AND Revenueid = 'P4'");
    EXPECT_EQ(conn.query("SELECT Verifier1 FROM DEDUVUROZ..tbDeduvurozResults "
                         "WHERE RequestNum = '0000001' AND RevenueID = 'P4'")
                  .text(0),
              "D001");
    // tbResultMaster shows no X-ray rows, so it keeps to the other departments.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbResultMaster WHERE RevenueID = 'XR'")
                  .integer(0),
              0);
    // The nuclear log book printed from NUCLEAR is the one written in DEDUVUROZ.
    insertRow(conn, "DEDUVUROZ..tbNucLogBook",
              {{"RequestNum", "0000001"}, {"RevenueID", "NU"}, {"Interpretation", "Normal scan"}});
    EXPECT_EQ(
        conn.query("SELECT Interpretation FROM Nuclear..tbNucLogBook WHERE RequestNum = '0000001'")
            .text(0),
        "Normal scan");
}

TEST_F(DemoFixture, SectionTemplateNamesReadTheTemplatesOfTheirSection)
{
    insertRow(conn, "DEDUVUROZ..tbRadInterpretations",
              {{"RevenueID", "MS"}, {"Code", "0007"}, {"Equipment", "MR-3T"}});
    // tbMRIInterpretation shows the templates of department MS.
    EXPECT_EQ(conn.query("SELECT equipment FROM radiology..tbMRIInterpretation WHERE code = '0007'")
                  .text(0),
              "MR-3T");
    // The X-ray template N1 from the demo data holds RTF text.
    EXPECT_EQ(conn.query("SELECT interpretation FROM radiology..tbxrinterpretation "
                         "WHERE code = 'N1' AND strGrevenueid = 'XR'")
                  .text(0)
                  .left(6),
              "{\\rtf1");
    // No mammography templates are stored, so that view is empty.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM radiology..tbMMInterpretation").integer(0), 0);
    // A code may exist once per department only.
    EXPECT_THROW(
        insertRow(conn, "DEDUVUROZ..tbRadInterpretations", {{"RevenueID", "XR"}, {"Code", "n1"}}),
        platform::Error);
}

} // namespace
