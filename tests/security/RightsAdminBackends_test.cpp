/*
 * Checks the security module's rights-administration calls against the demo database on each
 * backend. It covers saving user and verification rights along with their audit rows, searching
 * employees by code or name, and listing log-ins by user, dates and module, both through the
 * helper calls and through the stored procedure called directly. The fixture adds two readers:
 * auditRows counts the audit log rows whose Action quotes one employee code, and column turns a
 * recordset into one column's texts. The expected counts, such as five rights rows or nine
 * log-ins, come from the demo data.
 */
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <security/RightsAdmin.h>
#include <support/program/ProgramBackendTest.h>

#include <QDate>

using namespace security;

namespace {

// The rights, verification rights, employee search and log-in listing as the administrator
// windows use them, on both backends (demo data, server clock 12/12/2026).
class RightsAdminOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    // Matches the Action text exactly, so a code saved with spaces around it and the trimmed code
    // are counted apart; the first test relies on this to tell which text an audit row quoted.
    int auditRows(const QString& employee)
    {
        return int(conn()
                       .query("SELECT COUNT(*) FROM BUILD_FILE..tbUserUpdateLog WHERE Action = ?",
                              {"SAVE/EDIT USER RIGHTS; EMPLOYEEID:" + employee})
                       .integer(0));
    }
    // Reads column col of each row from the current one to the end, in order; an empty recordset
    // gives an empty list.
    QStringList column(db::Recordset rs, int col)
    {
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.text(col);
        return out;
    }
    // The saving context passed to every save in these tests, built from the demo administrator's
    // code and "CTSCAN".
    const SaveContext admin{hospital::demo::AdminCode, "CTSCAN"};
};

TEST_P(RightsAdminOnBothBackends, RightsAreSavedWithTheirAuditRowOrNotAtAll)
{
    // A new row, then a change of it: the texts as given.
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioUserRights WHERE EmployeeID = 'TEC001'");
    // The code is given with spaces around it yet is read back under the trimmed code, and the
    // later read uses lower case, so the stored row is found by trimmed code regardless of case.
    saveUserRights(conn(), " TEC001 ", "|4|7", "|2", admin);
    SavedChoices saved = savedUserChoices(conn(), "TEC001");
    EXPECT_EQ(saved.rights, "|4|7");
    EXPECT_EQ(saved.sections, "|2");
    // Saving empty texts overwrites the row rather than deleting it: one row for TEC001 is still
    // counted below.
    saveUserRights(conn(), "TEC001", "", "", admin);
    saved = savedUserChoices(conn(), "tec001");
    EXPECT_EQ(saved.rights, "");
    EXPECT_EQ(saved.sections, "");
    // The audit row quotes the code as given.
    EXPECT_EQ(auditRows(" TEC001 "), 1);
    EXPECT_EQ(auditRows("TEC001"), 1);
    EXPECT_EQ(conn()
                  .query("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioUserRights "
                         "WHERE EmployeeID = 'TEC001'")
                  .integer(0),
              1);

    // An employee who is not (or no longer) there: nothing is written, no audit row either.
    const struct {
        const char* code;
    } refused[] = {{"NOBODY"}, {""}, {"x'); DELETE FROM DEDUVUROZ..tbRadioUserRights; --"}};
    // Each refused code must throw platform::Error and leave no audit row; the last code holds a
    // quote and SQL text, which must be refused like any unknown code.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.code);
        EXPECT_THROW(saveUserRights(conn(), r.code, "|1", "|1", admin), platform::Error);
        EXPECT_EQ(auditRows(r.code), 0);
    }
    // Five rights rows in all: a row written by any refused code, or the quoted text run as SQL,
    // would change this count.
    EXPECT_EQ(conn().query("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioUserRights").integer(0), 5);
}

TEST_P(RightsAdminOnBothBackends, VerificationRightsNeedARightsRow)
{
    // Saving writes a tbVerifyRights row marked active, and the read-back goes through RES001's
    // rights row.
    saveVerifyRights(conn(), "RES001", "|1|3", admin);
    EXPECT_EQ(savedVerifyAccess(conn(), "RES001"), "|1|3");
    EXPECT_EQ(conn()
                  .query("SELECT isActive FROM DEDUVUROZ..tbVerifyRights WHERE EmployeeId = ?",
                         {"RES001"})
                  .text(0),
              "1");
    // An empty list is still a save: it reads back empty and adds a second audit row under the
    // same Action text that user rights use.
    saveVerifyRights(conn(), "RES001", "", admin);
    EXPECT_EQ(savedVerifyAccess(conn(), "RES001"), "");
    EXPECT_EQ(auditRows("RES001"), 2);

    // Without a rights row the saved departments do not show.
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioUserRights WHERE EmployeeID = 'RAD001'");
    EXPECT_EQ(savedVerifyAccess(conn(), "RAD001"), "");
    // NUR002 throws instead of having anything written.
    EXPECT_THROW(saveVerifyRights(conn(), "NUR002", "|1", admin), platform::Error);
}

TEST_P(RightsAdminOnBothBackends, EmployeeSearchByCodeOrName)
{
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"", {"ADMIN", "RES001", "TEC001", "RAD001", "CLK001"}}, // not the nurse
        {"rad", {"RAD001"}},
        {"SANTOS", {"CLK001"}},
        {"Maria", {"RAD001"}},
        {"O'NEIL", {}},
        {"NUR001", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The department is passed as "CT " with a trailing space and still matches, as the later
        // call with "CT" does; each expected list is compared in order, and the quoted "O'NEIL"
        // gives no rows rather than an error.
        db::Recordset rs = searchRadioUsers(conn(), "CT ", c.typed);
        EXPECT_EQ(column(rs, 0), c.codes);
    }
    // Column 1 holds the name as surname, then given names; column 2 holds the position.
    db::Recordset rad = searchRadioUsers(conn(), "CT", "RAD001");
    EXPECT_EQ(rad.text(1), "Reyes, Maria Santos");
    EXPECT_EQ(rad.text(2), "Radiologist");
}

TEST_P(RightsAdminOnBothBackends, LogInsByUserDatesAndModule)
{
    // The demo server's date; every range below is counted back from it.
    const QDate today(2026, 12, 12);
    const LogModule all{LogModule::All, {}};
    // The demo log-ins of the clerk: 5 and 1 days ago, and one of the communication module.
    EXPECT_EQ(searchUserLogs(conn(), "CLK", today.addDays(-7), today, all).RecordCount(), 3);
    // A range from yesterday to yesterday finds two log-ins, so the end date covers that whole
    // day; the code is typed in lower case.
    EXPECT_EQ(
        searchUserLogs(conn(), "clk001", today.addDays(-1), today.addDays(-1), all).RecordCount(),
        2);
    // "santos" is not a code, so names are searched too; the communication-module filter leaves
    // one log-in.
    EXPECT_EQ(
        searchUserLogs(conn(), "santos", today.addDays(-7), today, {LogModule::Communication, {}})
            .RecordCount(),
        1);
    // The department filter takes its code in the second field; for CT, two of the clerk's three
    // log-ins remain.
    EXPECT_EQ(searchUserLogs(conn(), "CLK", today.addDays(-7), today, {LogModule::Department, "CT"})
                  .RecordCount(),
              2);

    // An empty user text lists every user's log-ins in the range, nine in the demo data.
    db::Recordset rs = searchUserLogs(conn(), "", today.addDays(-7), today, all);
    EXPECT_EQ(rs.RecordCount(), 9);
    // Newest first; columns by position.
    EXPECT_EQ(rs.text(0), "RAD001");
    EXPECT_EQ(rs.text(1), "RAD001");
    EXPECT_EQ(rs.text(2), "Reyes, Maria Santos");
    EXPECT_EQ(rs.dateTime(3), QDateTime(today, QTime(7, 0)));
    EXPECT_EQ(rs.dateTime(4), QDateTime(today, QTime(9, 0)));
    EXPECT_EQ(rs.text(5), "LogIn:");

    // ADMIN has a log-in six days back, but none today.
    EXPECT_TRUE(userLogFound(conn(), "ADMIN", today.addDays(-6), today.addDays(-6), "ADMIN", all));
    EXPECT_FALSE(userLogFound(conn(), "ADMIN", today, today, "ADMIN", all));
}

TEST_P(RightsAdminOnBothBackends, ThePrintedLogsModesOfTheProcedure)
{
    // Every log-in of the users (mode 3), and a date range given as texts (mode 1).
    EXPECT_EQ(conn()
                  .call("DEDUVUROZ", "sp_Deduvuroz_Search_User", {"3", "ADMIN", "", "", "", ""})
                  .RecordCount(),
              2);
    // Mode 1 with a module text as the last argument keeps one log-in within the two dates.
    EXPECT_EQ(conn()
                  .call("DEDUVUROZ", "sp_Deduvuroz_Search_User",
                        {"1", "", "12/11/2026", "12/12/2026", "", "COMMU"})
                  .RecordCount(),
              1);
    // A date text that names no real day makes the procedure throw rather than return nothing.
    EXPECT_THROW(conn().call("DEDUVUROZ", "sp_Deduvuroz_Search_User",
                             {"1", "", "13/45/2026", "12/12/2026", "", ""}),
                 platform::Error);
    // A mode the procedure does not handle, here 9, also throws.
    EXPECT_THROW(conn().call("DEDUVUROZ", "sp_Deduvuroz_Search_User", {"9", "", "", "", "", ""}),
                 platform::Error);
}

// Runs every test above once per backend.
RIS_DB_INSTANTIATE_BACKENDS(RightsAdminOnBothBackends);

} // namespace
