#include <db/Connection.h>
#include <requests/status/RequestSearchLists.h>
#include <requests/status/RequestStatusList.h>
#include <support/program/ProgramBackendTest.h>

using namespace requests::status;

namespace {

// The searches, the master list, the request file and the status list, on each backend.
class RequestListsOnBothBackends : public shared::testing::ProgramBackendTest {};

TEST_P(RequestListsOnBothBackends, TheSearchesOfADepartmentsRequests)
{
    const RequestSearchProcedure normal{"DEDUVUROZ", "spRadio_SearchRequest"};
    const RequestSearchProcedure cancel{"DEDUVUROZ", "spRadio_SearchRequestCancel_New"};
    db::Recordset found = searchRequests(conn(), normal, "0", "XR", "0000003");
    ASSERT_EQ(found.rowCount(), 1);
    EXPECT_EQ(found.text(u"HospNum"), "H000004");
    EXPECT_EQ(found.text(u"examid"), "XR001");
    EXPECT_EQ(found.text(u"RefNum"), "C3X");
    EXPECT_EQ(searchRequests(conn(), normal, "0", "US", "0000003").rowCount(), 0);
    // The pick list's searches: by last name (an apostrophe as stored) and by slip.
    db::Recordset byName = searchRequests(conn(), normal, "1", "XR", "O'Br");
    ASSERT_GE(byName.rowCount(), 1);
    EXPECT_EQ(byName.textAt(0, 3), "O`Brien");
    EXPECT_EQ(searchRequests(conn(), normal, "2", "XR", "C2X").textAt(0, 0), "0000002");
    // The cancellation search skips cancelled and resulted lines.
    EXPECT_EQ(searchRequests(conn(), cancel, "1", "XR", "RAMOS").rowCount(), 0);
    EXPECT_EQ(searchRequests(conn(), cancel, "1", "XR", "LIM").rowCount(), 1);
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (RevenueID, FileNum, HospNum) "
                   "VALUES ('XR', '55501', 'H000003')");
    EXPECT_EQ(
        searchRequests(conn(), {"DEDUVUROZ", "spRadio_SearchRequestFileNum"}, "3", "XR", "55501")
            .text(u"RequestNum"),
        "0000002");
}

// The master list window shows the newest requests only, by name, and tells when older ones
// were left out; a request of two lines counts once.
TEST_P(RequestListsOnBothBackends, TheMasterListKeepsTheNewestRequests)
{
    const struct {
        const char *request, *hospNum, *lastName, *date;
    } lines[] = {
        {"R1", "HA", "CRUZ", "2026-01-01T08:00:00"},
        {"R1", "HA", "CRUZ", "2026-01-01T08:00:00"},
        {"R2", "HB", "ABAD", "2026-03-01T08:00:00"},
        {"R3", "HC", "BAUTISTA", "2026-02-01T08:00:00"},
        {"R4", "HD", "DIAZ", "2025-12-01T08:00:00"},
        {"R5", "HE", "ESPINO", "2026-04-01T08:00:00"},
    };
    for (const auto& l : lines)
        conn().execute(
            "INSERT INTO DEDUVUROZ..tbDeduvurozRequests "
            "(RequestNum, RevenueID, ItemID, HospNum, LastName, FirstName, TransDate) "
            "VALUES (?, 'Q9', 'E1', ?, ?, 'ANA', ?)",
            {l.request, l.hospNum, l.lastName, QDateTime::fromString(l.date, Qt::ISODate)});
    // R5 is cancelled.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET swfin = 'C' WHERE RequestNum = 'R5'");

    const auto requests = [](const db::Recordset& rows) {
        QStringList out;
        for (int row = 0; row < rows.rowCount(); ++row)
            out << rows.textAt(row, 4);
        return out;
    };
    RequestMasterFilter filter{"Q9", "", "", false, ""};
    filter.most = 2;
    EXPECT_EQ(requests(requestMasterList(conn(), filter)), QStringList({"R2", "R3"}));

    const struct {
        int most;
        QStringList shown;
        bool cut;
    } cases[] = {
        {2, {"R2", "R3"}, true},
        {3, {"R2", "R3", "R1"}, true},
        {4, {"R2", "R3", "R1", "R4"}, false},
        {10, {"R2", "R3", "R1", "R4"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.most);
        const MasterList list = newestMasterList(conn(), filter, c.most);
        EXPECT_EQ(requests(list.rows), c.shown);
        EXPECT_EQ(list.cut, c.cut);
        EXPECT_FALSE(list.rows.Eof());
    }
    // The search text still narrows what is read.
    filter.search = "CR";
    EXPECT_EQ(requests(newestMasterList(conn(), filter, 1).rows), QStringList({"R1"}));
    EXPECT_FALSE(newestMasterList(conn(), filter, 1).cut);
}

TEST_P(RequestListsOnBothBackends, TheMasterListAndTheRequestFile)
{
    db::Recordset all = requestMasterList(conn(), {"XR", "", "", false, ""});
    EXPECT_EQ(all.columnName(4), "Request Number");
    EXPECT_EQ(all.rowCount(), 4);
    EXPECT_EQ(requestMasterList(conn(), {"XR", "", "D001", true, ""}).rowCount(), 3);
    EXPECT_EQ(requestMasterList(conn(), {"XR", "H000001", "", false, "1"}).rowCount(), 1);
    EXPECT_EQ(requestMasterList(conn(), {"XR", "", "", false, "3"}).rowCount(), 0);
    db::Recordset file = requestFile(conn(), "H000002", "XR");
    ASSERT_EQ(file.rowCount(), 1);
    EXPECT_EQ(file.textAt(0, 0), "0000007");
    EXPECT_EQ(radiologistList(conn(), "REY").textAt(0, 1), "D001");
    const auto doctor = loggedInRadiologist(conn(), "RAD001");
    ASSERT_TRUE(doctor);
    EXPECT_EQ(doctor->doctorId, "D001");
    EXPECT_FALSE(loggedInRadiologist(conn(), "CLK001"));
}

TEST_P(RequestListsOnBothBackends, TheStatusListOfARangeAndOfEveryDate)
{
    const QDate today = conn().serverDate();
    db::Recordset rows = requestStatusList(conn(), {today, today, false, "", "XR", false}, today);
    EXPECT_EQ(rows.rowCount(), 6);
    EXPECT_EQ(rows.columnName(colRequestStatus - 1), "Request Status");
    rows = requestStatusList(conn(), {today, today, true, "O`B", "XR", true}, today);
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.fieldCount(), 20);
}

RIS_DB_INSTANTIATE_BACKENDS(RequestListsOnBothBackends);

} // namespace
