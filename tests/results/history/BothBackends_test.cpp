/*
 * Runs the result history queries and the result cancellation against the demo data once on each
 * database backend. The history tests only read. They list a request's versions and the text of
 * one version, a patient's earlier results, and the result files of a department or radiologist.
 * The cancellation tests go through cancelResult and then read the tables it touches. They check
 * that the result row moves to the cancelled table, that the request line is pending again and
 * that one audit row is written. They also check that a mark left by another live workstation
 * stops the cancellation, and that a failure anywhere leaves every table as it was.
 */
#include <db/Connection.h>
#include <db/Errors.h>
#include <results/history/HistoryQueries.h>
#include <results/history/ResultCancellation.h>
#include <shared/RunAlive.h>
#include <support/program/ProgramBackendTest.h>

using namespace results::history;

namespace {

// The demo's patient H000006 (O`Brien): today's X-ray 0000005, verified and released after two
// edits (versions 1 and 2), today's CT 0000005, an X-ray 0000901 two months ago and an
// ultrasound 0000902 half a year ago.
class ResultHistoryOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    // Reads field col, zero-based, of each row from the recordset's current position until Eof. An
    // empty recordset gives an empty list.
    static QStringList column(db::Recordset rows, int col)
    {
        QStringList out;
        for (; !rows.Eof(); rows.MoveNext())
            out << rows.text(col);
        return out;
    }
    int count(const QString& sql, const QVariantList& values = {})
    {
        return conn().query(sql, values).RecordCount();
    }
};

TEST_P(ResultHistoryOnBothBackends, TheVersionsOfAResultAndTheTextOfOne)
{
    // The arguments are department, hospital number, the draft label with its trailing blank, and
    // request number.
    db::Recordset versions = resultHistory(conn(), "XR", "H000006", "Draft ", "0000005");
    ASSERT_GE(versions.fieldCount(), 17);
    // Data column n is field n - 1: the version in 2, the request in 12.
    EXPECT_EQ(column(versions, 1), QStringList({"1", "2"}));
    // Both versions belong to the same request, so field 11 repeats its number.
    EXPECT_EQ(column(versions, 11), QStringList({"0000005", "0000005"}));

    // The request and version are padded with blanks and still find version 2.
    const auto second = resultHistoryText(conn(), "XR", "H000006", " 0000005 ", "2 ");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->contains("Patient's old healed infection, right apex"));

    // Another patient's number, another department, an unknown version: nothing.
    EXPECT_EQ(resultHistory(conn(), "XR", "H000004", "Draft ", "0000005").RecordCount(), 0);
    // The ultrasound department has no version of request 0000005.
    EXPECT_EQ(resultHistory(conn(), "US", "H000006", "Draft ", "0000005").RecordCount(), 0);
    // The CT request of the same number has two versions of its own, and field 0 names their
    // department.
    EXPECT_EQ(column(resultHistory(conn(), "CT", "H000006", "Draft ", "0000005"), 0),
              QStringList({"CT", "CT"}));
    EXPECT_FALSE(resultHistoryText(conn(), "XR", "H000004", "0000005", "2"));
    // A version that is not a number finds no text.
    EXPECT_FALSE(resultHistoryText(conn(), "XR", "H000006", "0000005", "Ver."));
}

TEST_P(ResultHistoryOnBothBackends, APatientsEarlierResultsOfOneOrEveryDepartment)
{
    // An empty department means every department. The rows come newest first, today's two 0000005
    // results ahead of the older X-ray and ultrasound.
    db::Recordset all = previousResults(conn(), "", "H000006");
    ASSERT_GE(all.fieldCount(), 18);
    EXPECT_EQ(column(all, 0), QStringList({"0000005", "0000005", "0000901", "0000902"}));
    // mid(2) skips today's two rows, leaving the departments in field 9 of the two older results.
    EXPECT_EQ(column(all, 9).mid(2), QStringList({"XR", "US"}));
    EXPECT_EQ(column(previousResults(conn(), "XR", "H000006"), 0),
              QStringList({"0000005", "0000901"}));
    EXPECT_EQ(previousResults(conn(), "", "H999999").RecordCount(), 0);

    // Field 17 of the ultrasound-only list is the key of result 0000902. value(0) gives an empty
    // key if the list were empty.
    const QString key = column(previousResults(conn(), "US", "H000006"), 17).value(0);
    const auto text = previousResultText(conn(), "", "H000006", key);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains("Normal ultrasound of the whole abdomen"));
    // The key of one patient's result does not read another's.
    EXPECT_FALSE(previousResultText(conn(), "", "H000005", key));
    // With the X-ray filter the ultrasound key reads nothing, so the department filter also
    // applies to the key.
    EXPECT_FALSE(previousResultText(conn(), "XR", "H000006", key));
}

TEST_P(ResultHistoryOnBothBackends, APatientsResultFilesOfTheDepartmentAndOfOneRadiologist)
{
    // Here the hospital number comes before the department. The empty radiologist code means any
    // radiologist.
    db::Recordset files = resultFiles(conn(), "H000006", "XR", "");
    ASSERT_GE(files.fieldCount(), 13);
    EXPECT_EQ(column(files, 0), QStringList({"0000005", "0000901"}));
    EXPECT_EQ(column(resultFiles(conn(), "H000006", "XR", ""), 10), QStringList({"2", "0"}));
    // D001 is the verifier recorded for 0000005 (see the cancelled row below), and both X-ray
    // files are listed under it.
    EXPECT_EQ(resultFiles(conn(), "H000006", "XR", "D001").RecordCount(), 2);
    EXPECT_EQ(resultFiles(conn(), "H000006", "XR", "D002").RecordCount(), 0);
}

TEST_P(ResultHistoryOnBothBackends, ACancelledResultIsKeptAndItsRequestIsPendingAgain)
{
    // Before cancelling, the result must be found under its own patient, and only there.
    ASSERT_TRUE(findResult(conn(), "2", "XR", "0000005", "H000006"));
    // A request number with another patient's number finds nothing.
    EXPECT_FALSE(findResult(conn(), "2", "XR", "0000005", "H000004"));
    EXPECT_FALSE(findResult(conn(), "2", "XR", "0000001", "H000001")); // pending, no result

    // The fields are request, department, hospital number, the employee recorded as CancelledBy,
    // reason, the employee audited and the audit module.
    cancelResult(conn(),
                 {"0000005", "XR", "H000006", "RAD001", "Wrong patient's film", "ADMIN", "XRAY"});
    EXPECT_EQ(count("SELECT 1 FROM DEDUVUROZ..tbDeduvurozResults "
                    "WHERE RequestNum = '0000005' AND RevenueID = 'XR'"),
              0);
    db::Recordset kept =
        conn().query("SELECT CancelledBy, CancelReason, VerifyByID, EditCount, Interpretation "
                     "FROM DEDUVUROZ..tbRadioCancelledResults WHERE RequestNum = '0000005' AND "
                     "RevenueID = 'XR'");
    ASSERT_EQ(kept.RecordCount(), 1);
    EXPECT_EQ(kept.text(0), "RAD001");
    // The apostrophe in the reason is stored as a grave accent.
    EXPECT_EQ(kept.text(1), "Wrong patient`s film");
    EXPECT_EQ(kept.text(2), "D001");
    EXPECT_EQ(kept.text(3), "2");
    // The interpretation is kept in its stored RTF form.
    EXPECT_TRUE(kept.text(4).startsWith("{\\rtf"));
    db::Recordset line = conn().query("SELECT Status, VerifyDate, isReleased "
                                      "FROM DEDUVUROZ..tbDeduvurozRequests "
                                      "WHERE RequestNum = '0000005' AND RevenueID = 'XR'");
    // Status X, with the verify date and release flag cleared, puts the request back among the
    // pending ones.
    EXPECT_EQ(line.text(0), "X");
    EXPECT_TRUE(line.value(1).isNull());
    EXPECT_TRUE(line.value(2).isNull());
    // The audit row is written under the auditing employee, not the canceller. Its action text
    // follows the form 'CANCEL RESULT (request); HOSPNUM:number'.
    EXPECT_EQ(count("SELECT 1 FROM BUILD_FILE..tbUserUpdateLog WHERE EmployeeID = 'ADMIN' "
                    "AND Module = 'XRAY' AND Action = 'CANCEL RESULT (0000005); HOSPNUM:H000006'"),
              1);
    // The CT result of the same number and patient stays.
    EXPECT_TRUE(findResult(conn(), "1", "CT", "0000005", "H000006"));
    // The versions of the request stay in its history.
    EXPECT_EQ(resultHistory(conn(), "XR", "H000006", "Draft ", "0000005").RecordCount(), 2);
}

TEST_P(ResultHistoryOnBothBackends, AResultOpenInAnotherUsersWindowIsNotCancelled)
{
    // Marks the result as open by RES001 with no run attached, so the mark counts as held.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = 'RES001' "
                   "WHERE RequestNum = '0000005' AND RevenueID = 'XR'");
    const QString audit = "SELECT 1 FROM BUILD_FILE..tbUserUpdateLog";
    const int audits = count(audit);
    try {
        cancelResult(conn(), {"0000005", "XR", "H000006", "RAD001", "x", "RAD001", "XRAY"});
        ADD_FAILURE() << "cancelled from under the user who has it open";
    } catch (const platform::Error& e) {
        // The refusal names the holder of the mark, and the following checks show it wrote
        // nothing.
        EXPECT_EQ(e.Description(), "The result of request 0000005 is open at another "
                                   "workstation (RES001). It was not cancelled.");
    }
    EXPECT_TRUE(findResult(conn(), "2", "XR", "0000005", "H000006"));
    EXPECT_EQ(count(audit), audits);
    // The user who has it open may take it back himself.
    cancelResult(conn(), {"0000005", "XR", "H000006", "RES001", "x", "RES001", "XRAY"});
    EXPECT_FALSE(findResult(conn(), "2", "XR", "0000005", "H000006"));
}

TEST_P(ResultHistoryOnBothBackends, AMarkOfAWorkstationThatStoppedDoesNotKeepTheResult)
{
    // RES001's workstation last showed it was alive longer ago than the limit.
    const qint64 run =
        conn()
            .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "RES001", "LogIn:", "", ""})
            .integer(0);
    // Backdates that run's AliveDate to one second past AliveLimitSeconds before the server's
    // time, so the run counts as stopped.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET AliveDate = ? "
                   "WHERE LogSequence = ?",
                   {conn().serverNow().addSecs(-shared::AliveLimitSeconds - 1), run});
    // Ties the mark to the stopped run. The cancellation by RAD001 then goes through.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = 'RES001', "
                   "OngoingRun = ? WHERE RequestNum = '0000005' AND RevenueID = 'XR'",
                   {run});
    cancelResult(conn(), {"0000005", "XR", "H000006", "RAD001", "x", "RAD001", "XRAY"});
    EXPECT_FALSE(findResult(conn(), "2", "XR", "0000005", "H000006"));
}

TEST_P(ResultHistoryOnBothBackends, ACancellationThatFailsWritesNothing)
{
    const QString results = "SELECT 1 FROM DEDUVUROZ..tbDeduvurozResults";
    const QString kept = "SELECT 1 FROM DEDUVUROZ..tbRadioCancelledResults";
    const QString audit = "SELECT 1 FROM BUILD_FILE..tbUserUpdateLog";
    // Row counts taken before the two failing cancellations, compared afterwards.
    const int before[] = {count(results), count(kept), count(audit)};

    // A request number with another patient's number is refused by the procedure itself.
    EXPECT_THROW(cancelResult(conn(), {"0000005", "XR", "H000004", "ADMIN", "x", "ADMIN", "XRAY"}),
                 platform::Error);
    // A failing audit row takes the cancellation back with it.
    conn().registerProcedure("BUILD_FILE", "spBuild_LogUserUpdate", 3,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(platform::errnum::InvalidProcedureCall,
                                                       "audit refused", "test");
                             });
    EXPECT_THROW(cancelResult(conn(), {"0000005", "XR", "H000006", "ADMIN", "x", "ADMIN", "XRAY"}),
                 platform::Error);

    // Every count is unchanged and the request is still verified, so the cancellation and its
    // audit row are undone together.
    EXPECT_EQ(count(results), before[0]);
    EXPECT_EQ(count(kept), before[1]);
    EXPECT_EQ(count(audit), before[2]);
    EXPECT_EQ(count("SELECT 1 FROM DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = '0000005' "
                    "AND RevenueID = 'XR' AND Status = 'V'"),
              1);
}

// Instantiates every test above once per database backend.
RIS_DB_INSTANTIATE_BACKENDS(ResultHistoryOnBothBackends);

} // namespace
