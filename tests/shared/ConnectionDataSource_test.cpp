/*
 * Renders a report definition through shared::ConnectionDataSource on each backend, then reads the
 * PDF text back to see which rows reached the page. The main query binds a date and a text
 * parameter. One sub-report is pointed at another database by its caller, and another gets its
 * rows from a procedure registered on the connection. The second test shows that a query the
 * chosen database cannot run raises platform::Error naming the report file and the query's line.
 */
#include <shared/ConnectionDataSource.h>

#include <platform/report/Report.h>
#include <support/db/DbTest.h>
#include <support/report/OutputFiles.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// A request report over DEDUVUROZ whose photo sub-report is pointed at the patient database by
// its caller, and whose item sub-report calls a procedure.
const char* const kRequests = R"(
parameter @From type=date
parameter @Name type=text
query
SELECT RequestNum, HospNum, Amount FROM DEDUVUROZ..tbRequest
WHERE ReqDate >= @From AND Note <> @Name ORDER BY RequestNum
end query
section details height=300
field at=0,0,2000,300 = RequestNum
field at=2000,0,2000,300 format="#,##0.00" = Amount
section report-footer height=300
field at=0,0,4000,300 = 'Sum ' & sum(Amount)
subreport at=0,300,5000,300 grow name=PatientPhoto
subreport at=5000,300,3000,300 grow name=Items
begin subreport PatientPhoto
parameter @HospNum
query
SELECT Name FROM DEDUVUROZ..tbPatient WHERE HospNum = @HospNum
end query
section details height=250
field at=0,0,4000,250 = 'Patient ' & Name
end subreport
begin subreport Items
parameter @Rev
procedure DEDUVUROZ..spRadio_ReportItems = @Rev
section details height=250
field at=0,0,3000,250 = Item
end subreport
)";

class ConnectionReport : public db::tests::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Both databases get a tbPatient with a different name for H1, so the PDF shows which one
        // the photo sub-report read.
        conn.executeScript(
            "CREATE TABLE DEDUVUROZ..tbRequest (RequestNum TEXT NOCASE, HospNum TEXT NOCASE, "
            "Amount REAL, ReqDate DATE, Note TEXT NOCASE);"
            "CREATE TABLE DEDUVUROZ..tbPatient (HospNum TEXT NOCASE, Name TEXT NOCASE);"
            "CREATE TABLE PATIENT_DATA..tbPatient (HospNum TEXT NOCASE, Name TEXT NOCASE)");
        const QString insert = QStringLiteral(
            "INSERT INTO DEDUVUROZ..tbRequest (RequestNum, HospNum, Amount, ReqDate, Note) "
            "VALUES (?1, ?2, ?3, ?4, ?5)");
        conn.execute(insert, {"R1", "H1", 100.0, QDateTime(QDate(2024, 3, 1), QTime()), "a"});
        conn.execute(insert, {"R2", "H1", 250.5, QDateTime(QDate(2024, 3, 9), QTime()), "b"});
        // R0 is dated before @From and must be filtered out. R1 and R2 remain and sum to 100 +
        // 250.5 = 350.5.
        conn.execute(insert, {"R0", "H1", 999.0, QDateTime(QDate(2024, 2, 1), QTime()), "c"});
        conn.execute("INSERT INTO DEDUVUROZ..tbPatient VALUES ('H1', 'Wrong database')");
        conn.execute("INSERT INTO PATIENT_DATA..tbPatient VALUES ('H1', 'Cruz, Ana')");
        // The procedure takes one argument and returns a single Item row built from it, so "XRAY"
        // becomes "Film for XRAY".
        conn.registerProcedure("DEDUVUROZ", "spRadio_ReportItems", 1,
                               [](db::Connection&, const QVariantList& args) {
                                   db::Recordset rs(QStringList{"Item"});
                                   rs.addRow(QVariantList{"Film for " + args[0].toString()});
                                   return rs;
                               });
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_P(ConnectionReport, mainAndSubreportsReadTheirDatabases)
{
    shared::ConnectionDataSource source(conn);
    const auto report =
        Report::fromText(QString::fromUtf8(kRequests), QStringLiteral("requests.rpt"));
    report->setDataSource(&source);
    // The name is given in mixed case, yet the queries still read the DEDUVUROZ tables.
    report->setDatabase(QStringLiteral("Deduvuroz"));
    // The text goes to the database as a bound value, quotes and all.
    report->setParameters({"03/01/2024", "x'); DROP TABLE tbRequest; --"}, DateConversion::Convert);
    Report& photo = report->openSubreport(QStringLiteral("PatientPhoto"));
    // This overrides the main report's database for this sub-report alone, so its query reads
    // PATIENT_DATA's tbPatient.
    photo.setDatabase(QStringLiteral("Patient_data"));
    photo.setParameters({"H1"});
    report->openSubreport(QStringLiteral("Items")).setParameters({"XRAY"});

    const QString pdf = m_dir.filePath(QStringLiteral("requests.pdf"));
    report->exportPdf(pdf);
    const QString text = platform::report::tests::pdfText(pdf).simplified();
    // Amount goes through the #,##0.00 format, so 100 prints as 100.00 and 250.5 as 250.50.
    EXPECT_TRUE(text.contains(QStringLiteral("R1 100.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("R2 250.50"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("R0")));
    // The footer joins the sum without a format, so it prints as 350.5.
    EXPECT_TRUE(text.contains(QStringLiteral("Sum 350.5"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Patient Cruz, Ana"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Wrong database")));
    EXPECT_TRUE(text.contains(QStringLiteral("Film for XRAY"))) << text.toStdString();
    // tbRequest still holds its three rows after the run.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbRequest").at(0, 0).toLongLong(), 3);
}

TEST_P(ConnectionReport, aQueryTheDatabaseRefusesIsAnError)
{
    shared::ConnectionDataSource source(conn);
    const auto report =
        Report::fromText(QString::fromUtf8(kRequests), QStringLiteral("requests.rpt"));
    report->setDataSource(&source);
    // BILLING has no tbRequest, so the main query fails once pageCount lays out the pages.
    report->setDatabase(QStringLiteral("BILLING")); // has no tbRequest
    try {
        report->pageCount();
        ADD_FAILURE() << "laid out";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("requests.rpt"))) << e.what();
        EXPECT_TRUE(e.Description().contains(QStringLiteral("query of line 4"))) << e.what();
    }
}

// Each TEST_P above runs once per backend.
RIS_DB_INSTANTIATE_BACKENDS(ConnectionReport);
