/*
 * Runs the request searches, pick-list pages, master lists, request file, radiologist lookups and
 * status list on every database backend, through RIS_DB_INSTANTIATE_BACKENDS. Most checks read the
 * demo department XR. The pick-list and master-list tests first insert their own lines for
 * department Q9 so that order by date and truncation can be traced exactly. Search procedures are
 * passed as database and procedure name pairs. The search mode is a digit string: by request
 * number "0", last name "1", slip "2", film file number "3".
 */
#include <db/Connection.h>
#include <requests/status/RequestSearchLists.h>
#include <requests/status/RequestStatusList.h>
#include <support/program/ProgramBackendTest.h>

using namespace requests::status;

namespace {

// The searches, the master list, the request file and the status list, on each backend.
class RequestListsOnBothBackends : public shared::tests::ProgramBackendTest {};

TEST_P(RequestListsOnBothBackends, TheSearchesOfADepartmentsRequests)
{
    // The normal and cancellation searches differ only in the procedure called; both take the same
    // mode, department and text.
    const RequestSearchProcedure normal{"DEDUVUROZ", "spRadio_SearchRequest"};
    const RequestSearchProcedure cancel{"DEDUVUROZ", "spRadio_SearchRequestCancel_New"};
    db::Recordset found = searchRequests(conn(), normal, "0", "XR", "0000003");
    ASSERT_EQ(found.rowCount(), 1);
    EXPECT_EQ(found.text(u"HospNum"), "H000004");
    EXPECT_EQ(found.text(u"examid"), "XR001");
    EXPECT_EQ(found.text(u"RefNum"), "C3X");
    // The same request number under US finds nothing: searches keep to the given department.
    EXPECT_EQ(searchRequests(conn(), normal, "0", "US", "0000003").rowCount(), 0);
    // The pick list's searches: by last name (an apostrophe as stored) and by slip.
    db::Recordset byName = searchRequests(conn(), normal, "1", "XR", "O'Br");
    ASSERT_GE(byName.rowCount(), 1);
    // The typed apostrophe matches the backquote the hospital stores in its place; column 3 is the
    // last name.
    EXPECT_EQ(byName.textAt(0, 3), "O`Brien");
    EXPECT_EQ(searchRequests(conn(), normal, "2", "XR", "C2X").textAt(0, 0), "0000002");
    // The cancellation search skips cancelled and resulted lines.
    EXPECT_EQ(searchRequests(conn(), cancel, "1", "XR", "RAMOS").rowCount(), 0);
    EXPECT_EQ(searchRequests(conn(), cancel, "1", "XR", "LIM").rowCount(), 1);
    // Film file 55501 links to H000003, whose X-ray request is 0000002.
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (RevenueID, FileNum, HospNum) "
                   "VALUES ('XR', '55501', 'H000003')");
    EXPECT_EQ(
        searchRequests(conn(), {"DEDUVUROZ", "spRadio_SearchRequestFileNum"}, "3", "XR", "55501")
            .text(u"RequestNum"),
        "0000002");
}

// The pick list reads the newest lines of a last-name search only, across every stored name
// that begins with the text (case aside) and the patients of a film file number so numbered,
// newest first, and tells when older ones were left out; the cancellation search keeps to the
// lines still to cancel; a wildcard in the text still finds.
TEST_P(RequestListsOnBothBackends, ThePickListReadsTheNewestLinesOfASearch)
{
    // L1 to L9 are one day apart, so newest first is L9 down to L1. L7 (CASTRO) never matches
    // "CRU". L8 (ABAD) matches only through its file number CRU. swfin and Status drive the
    // cancellation search.
    const struct {
        const char *request, *hospNum, *lastName, *date, *swfin, *status;
    } lines[] = {
        {"L1", "HA", "CRUZ", "2026-01-01T08:00:00", nullptr, nullptr},
        {"L2", "HB", "CRUZADO", "2026-01-02T08:00:00", nullptr, nullptr},
        {"L3", "HA", "CRUZ", "2026-01-03T08:00:00", nullptr, "X"},
        {"L4", "HC", "cruzat", "2026-01-04T08:00:00", nullptr, nullptr},
        {"L5", "HB", "CRUZADO", "2026-01-05T08:00:00", nullptr, "V"},
        {"L6", "HA", "CRUZ", "2026-01-06T08:00:00", "X", "X"},
        {"L7", "HD", "CASTRO", "2026-01-07T08:00:00", nullptr, nullptr},
        {"L8", "HF", "ABAD", "2026-01-08T08:00:00", nullptr, nullptr},
        {"L9", "HA", "CRUZ", "2026-01-09T08:00:00", "C", "X"},
    };
    for (const auto& l : lines)
        conn().execute(
            "INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
            "HospNum, LastName, FirstName, TransDate, swfin, Status) "
            "VALUES (?, 'Q9', 'E1', ?, ?, 'ANA', ?, ?, ?)",
            {l.request, l.hospNum, l.lastName, QDateTime::fromString(l.date, Qt::ISODate),
             l.swfin ? QVariant(l.swfin) : QVariant(), l.status ? QVariant(l.status) : QVariant()});
    // This file number makes ABAD's L8 a hit of "CRU" although the name does not begin with it.
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (RevenueID, FileNum, HospNum) "
                   "VALUES ('Q9', 'CRU', 'HF')");

    const RequestSearchProcedure normal{"DEDUVUROZ", "spRadio_SearchRequest"};
    const RequestSearchProcedure cancel{"DEDUVUROZ", "spRadio_SearchRequestCancel_New"};
    const auto requests = [](const db::Recordset& rows) {
        QStringList out;
        for (int row = 0; row < rows.rowCount(); ++row)
            out << rows.textAt(row, 0);
        return out;
    };
    // Example: normal "CRU" with most 3 reads L9, L8 and L6, and cut is true because L5 to L1 were
    // left out. With most 8 all eight hits fit and cut is false. CR_Z is a wildcard, so L8 drops
    // out. The cancellation search here drops L9 (swfin C) and L5 (Status V).
    const struct {
        RequestSearchProcedure procedure;
        const char* text;
        int most;
        QStringList shown;
        bool cut;
    } cases[] = {
        {normal, "CRU", 3, {"L9", "L8", "L6"}, true},
        {normal, "cru", 7, {"L9", "L8", "L6", "L5", "L4", "L3", "L2"}, true},
        {normal, "CRU", 8, {"L9", "L8", "L6", "L5", "L4", "L3", "L2", "L1"}, false},
        {normal, "CRU", 20, {"L9", "L8", "L6", "L5", "L4", "L3", "L2", "L1"}, false},
        {normal, "CRUZA", 20, {"L5", "L4", "L2"}, false},
        {normal, "CR_Z", 3, {"L9", "L6", "L5"}, true},
        {normal, "CRUZZ", 20, {}, false},
        {cancel, "CRU", 4, {"L8", "L6", "L4", "L3"}, true},
        {cancel, "CRU", 20, {"L8", "L6", "L4", "L3", "L2", "L1"}, false},
        {cancel, "CRUZADO", 20, {"L2"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure.name.toStdString() + " " + c.text + " " + std::to_string(c.most));
        const RequestListPage page =
            searchRequestPage(conn(), {c.procedure, "Q9"}, "1", c.text, c.most);
        EXPECT_EQ(requests(page.rows), c.shown);
        EXPECT_EQ(page.cut, c.cut);
        if (!c.shown.isEmpty()) {
            // Each page row carries the section it was searched in.
            EXPECT_EQ(page.rows.text(u"SectionID"), "Q9");
        }
    }
    // The whole search, as the request search reads it, still reads every line.
    EXPECT_EQ(requests(searchRequests(conn(), normal, "1", "Q9", "CRU")),
              QStringList({"L9", "L8", "L6", "L5", "L4", "L3", "L2", "L1"}));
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
    // R1 is inserted twice to make a request of two lines.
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
    // requestMasterList honours filter.most as well: two newest, R2 (March) and R3 (February).
    EXPECT_EQ(requests(requestMasterList(conn(), filter)), QStringList({"R2", "R3"}));

    // Newest first is R2, R3, R1, R4, with R1's two lines counted once. most 3 leaves R4 out, so
    // cut is true; most 4 leaves nothing out, so cut is false.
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
        // The returned rows are positioned on their first row, not past the end.
        EXPECT_FALSE(list.rows.Eof());
    }
    // The search text still narrows what is read.
    filter.search = "CR";
    // Only CRUZ begins with "CR", so one row fits most 1 and nothing is cut.
    EXPECT_EQ(requests(newestMasterList(conn(), filter, 1).rows), QStringList({"R1"}));
    EXPECT_FALSE(newestMasterList(conn(), filter, 1).cut);
}

TEST_P(RequestListsOnBothBackends, TheMasterListAndTheRequestFile)
{
    db::Recordset all = requestMasterList(conn(), {"XR", "", "", false, ""});
    // Column 4 is the request number the master-list test reads.
    EXPECT_EQ(all.columnName(4), "Request Number");
    EXPECT_EQ(all.rowCount(), 4);
    EXPECT_EQ(requestMasterList(conn(), {"XR", "", "D001", true, ""}).rowCount(), 3);
    EXPECT_EQ(requestMasterList(conn(), {"XR", "H000001", "", false, "1"}).rowCount(), 1);
    EXPECT_EQ(requestMasterList(conn(), {"XR", "", "", false, "3"}).rowCount(), 0);
    // A patient type the list does not know lists nobody.
    EXPECT_EQ(requestMasterList(conn(), {"XR", "", "", false, "9"}).rowCount(), 0);
    EXPECT_EQ(newestMasterList(conn(), {"XR", "", "D001", true, "9"}).rows.rowCount(), 0);
    EXPECT_EQ(newestMasterList(conn(), {"XR", "", "D001", true, ""}).rows.rowCount(), 3);
    // H000002's XR file has one request, 0000007.
    db::Recordset file = requestFile(conn(), "H000002", "XR");
    ASSERT_EQ(file.rowCount(), 1);
    EXPECT_EQ(file.textAt(0, 0), "0000007");
    EXPECT_EQ(radiologistList(conn(), "REY").textAt(0, 1), "D001");
    // A radiologist's login code maps to a doctor ID; a clerk's code gives none.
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
    // colRequestStatus counts from 1, hence the minus one.
    EXPECT_EQ(rows.columnName(colRequestStatus - 1), "Request Status");
    // The second call turns both flags on and searches "O`B", giving two rows of 20 fields.
    rows = requestStatusList(conn(), {today, today, true, "O`B", "XR", true}, today);
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.fieldCount(), 20);
}

RIS_DB_INSTANTIATE_BACKENDS(RequestListsOnBothBackends);

} // namespace
