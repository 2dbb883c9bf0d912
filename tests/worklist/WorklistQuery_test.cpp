/*
 * Tests the radiology worklist queries against a fixed set of requests on each database backend.
 * SetUp empties the request and result tables and inserts ten requests, each built to show one
 * case, with the server clock fixed at `today`. Each test starts from base(), changes a few
 * WorklistFilter fields, and then calls loadWorklist, readRequestState, worklistStatement,
 * lastNameKeys, storedLastNames or the print-table functions. It checks the rows returned, the
 * statuses they carry, the query plans, or the round trips. Several tests add their own rows after
 * SetUp, so their expectations count the fixture's rows together with the ones they add.
 */
#include <hospital/Schema.h>
#include <support/db/ServerDatabase.h>
#include <support/hospital/HospitalBackendTest.h>
#include <support/hospital/ReadyDatabase.h>
#include <worklist/WorklistPrint.h>
#include <worklist/WorklistQuery.h>

#include <QDateTime>
#include <QRegularExpression>

#include <optional>

using namespace worklist;

namespace {

// A small set of requests (the demo's requests removed) on both backends. The server clock is
// 12/12/2026 09:30. Request numbers name what each row is there to show.
class WorklistQueryTest : public hospital::tests::HospitalBackendTest {
protected:
    // The day every date in the fixture is counted from. base() uses it as both ends of the date
    // range, and each loadWorklist call is passed it as the current day.
    const QDate today{2026, 12, 12};

    // One fixture request, turned into one insert by SetUp. revenueId is the section that base()
    // filters on. daysAgo and hour place the transaction at midnight of `today`, minus daysAgo
    // days, plus hour hours.
    struct Line {
        const char* requestNum;
        const char* revenueId;
        int daysAgo;
        int hour;
        const char* lastName;
        const char* firstName;
        const char* status;
        // Stored in swfin only when non-empty; an empty text is written as NULL. The "C" on CANC-X
        // is what makes its stored "X" list as "R".
        const char* swfin;
        // Written as is to isReleased. REL-1 carries "1" and lists as "Re", while MAIL-2 carries
        // "2" and lists as "X".
        const char* released;
        // When true, ExamStart is set ten minutes after the transaction. With the ongoing-exam
        // feature on, such a row (EXAM-1) lists as "Ex".
        bool examStarted;
        const char* radCode;
        const char* coRad;
        const char* idNum;
        const char* itemId;
        const char* description;
        const char* isStat;
        // Written to isResultOngoing. OPEN-1's non-empty mark is what lists it as ONGOING under
        // the ongoing-result feature, and readRequestState returns it as ongoingMark.
        const char* ongoing;
    };

    // Gives every test the same ten requests and one interpretation, whatever the ready database
    // held before.
    void SetUp() override
    {
        HospitalBackendTest::SetUp();
        // A fatal failure in the base setup leaves no connection to insert through, so the fixture
        // stops here.
        if (HasFatalFailure())
            return;
        // Both tables are emptied first, so the expected lists hold only the rows named below and
        // the ones a test inserts itself.
        conn.execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests");
        conn.execute("DELETE FROM DEDUVUROZ..tbDeduvurozResults");
        const Line lines[] = {
            // number     sect days h  last        first     st   swfin rel  exam  rad    corad
            {"PEND-1", "XR", 0, 8, "Santos", "Maria", "X", "", "", false, "", "", "OP1B", "XR001",
             "Chest PA", "0", ""},
            {"PEND-OLD", "XR", 5, 9, "Santos", "Jose", "X", "", "", false, "", "", "OP2B", "XR002",
             "Skull", "1", ""},
            {"DRAFT-1", "XR", 0, 9, "Reyes", "Ana", "Y", "", "", false, "D001", "D002",
             "2026000555", "XR001", "Chest PA", "0", ""},
            {"VER-1", "XR", 0, 10, "Cruz", "Ben", "V", "", "", false, "D002", "D001", "OP4B",
             "XR003", "Pelvis", "0", ""},
            {"REL-1", "XR", 1, 11, "Lim", "Carla", "V", "", "1", false, "D001", "", "OP5B", "XR001",
             "Chest PA", "0", ""},
            {"MAIL-2", "XR", 1, 12, "Lim", "Dina", "V", "", "2", false, "D003", "", "OP6B", "XR001",
             "Chest PA", "0", ""},
            {"CANC-X", "XR", 0, 7, "Tan", "Ed", "X", "C", "", false, "", "", "OP7B", "XR002",
             "Skull", "0", ""},
            {"EXAM-1", "XR", 0, 6, "Go", "Fe", "X", "", "", true, "", "", "OP8B", "XR001",
             "Chest PA", "0", ""},
            {"OPEN-1", "XR", 0, 5, "Uy", "Gil", "Y", "", "", false, "D001", "", "OP9B", "XR001",
             "Chest PA", "0", "RAD001"},
            {"CT-1", "CT", 0, 8, "Santos", "Maria", "X", "", "", false, "", "", "OP1B", "CT001",
             "CT Head", "0", ""},
        };
        // Midnight of `today`. Each row's time is derived from it. For example, PEND-OLD (5 days,
        // hour 9) is five days before today at 09:00, and EXAM-1 (0 days, hour 6) is today at
        // 06:00.
        const QDateTime base(today, QTime(0, 0));
        for (const Line& l : lines) {
            // The hours within one day are distinct, so today's XR rows sort newest first as VER-1
            // (10), DRAFT-1 (9), PEND-1 (8), CANC-X (7), EXAM-1 (6), OPEN-1 (5).
            const QDateTime trans = base.addDays(-l.daysAgo).addSecs(l.hour * 3600);
            // A QString copy, so the comparisons below are string comparisons rather than
            // comparisons of the char pointer.
            const QString status = l.status;
            // The dates are derived from the status. Any status other than "X" gets a ResultDate
            // one hour after the transaction, and "V" also gets a VerifyDate two hours after it.
            // Pending rows therefore have neither. HospNum is "H-" plus the request number, which
            // the hospital-number filter and readRequestState rely on.
            conn.execute(
                "INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
                "Description, TransDate, IdNum, HospNum, LastName, FirstName, MiddleName, Status, "
                "swfin, isReleased, ExamStart, ResultDate, VerifyDate, RadCode, CoRadiologist1, "
                "isStat, issupply, isResultOngoing, RoomID) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {l.requestNum,
                 l.revenueId,
                 l.itemId,
                 l.description,
                 trans,
                 l.idNum,
                 QString("H-") + l.requestNum,
                 l.lastName,
                 l.firstName,
                 "M",
                 l.status,
                 *l.swfin ? QVariant(l.swfin) : QVariant(),
                 l.released,
                 l.examStarted ? QVariant(trans.addSecs(600)) : QVariant(),
                 status != "X" ? QVariant(trans.addSecs(3600)) : QVariant(),
                 status == "V" ? QVariant(trans.addSecs(7200)) : QVariant(),
                 l.radCode,
                 l.coRad,
                 l.isStat,
                 "0",
                 l.ongoing,
                 "OPD"});
        }
        // Only VER-1 has an interpretation, so the interpretation search for "iliac" can find that
        // row alone.
        conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                     "Idnum, ItemCode, Interpretation) VALUES ('VER-1', 'XR', 'H-VER-1', 'OP4B', "
                     "'XR003', 'Fracture of the left iliac wing')");
    }

    // The filter each test starts from: the XR section and today only. CT-1 and the rows of
    // earlier days stay out unless a test widens the sections or the dates.
    WorklistFilter base() const
    {
        WorklistFilter f;
        f.sections = {"XR"};
        f.startDate = today;
        f.endDate = today;
        return f;
    }

    // "number:status" of every row, in the list's order.
    QStringList list(const WorklistFilter& f)
    {
        // Column 16 is read as the request number and column 1 as the status code the list shows,
        // which can differ from the stored Status (CANC-X stores "X" but lists "R").
        QStringList out;
        for (const QStringList& row : loadWorklist(conn, f, today).rows)
            out << row[16] + ":" + row[1];
        return out;
    }
};

// Each case changes a copy of base() and lists the "number:status" pairs it expects. The
// expectations show how the flags combine: allStatuses off with no status ticked still lists the
// pending rows, and allDates drops the date range. The feature flags change only the status code
// shown, not which rows are listed.
TEST_P(WorklistQueryTest, FilterCombinationsListTheRightRequestsWithTheirStatus)
{
    using F = WorklistFilter;
    // The name is also read by the comparison below: it decides whether the order of the rows is
    // checked.
    const struct {
        const char* name;
        std::function<void(F&)> set;
        QStringList expected;
    } cases[] = {
        {"today, all statuses, newest first",
         [](F&) {},
         {"VER-1:V", "DRAFT-1:Y", "PEND-1:X", "CANC-X:R", "EXAM-1:X", "OPEN-1:Y"}},
        {"oldest first",
         [](F& f) { f.descending = false; },
         {"OPEN-1:Y", "EXAM-1:X", "CANC-X:R", "PEND-1:X", "DRAFT-1:Y", "VER-1:V"}},
        {"the ongoing-exam status only with its feature",
         [](F& f) { f.featureOngoingExam = true; },
         {"VER-1:V", "DRAFT-1:Y", "PEND-1:X", "CANC-X:R", "EXAM-1:Ex", "OPEN-1:Y"}},
        {"exams under way only, over all dates",
         [](F& f) {
             // ongoingExam selects only the rows whose exam has started, and only with its feature
             // on. Over all dates that is EXAM-1 alone.
             f.featureOngoingExam = true;
             f.allDates = true;
             f.allStatuses = false;
             f.ongoingExam = true;
         },
         {"EXAM-1:Ex"}},
        {"exams under way and pending ones",
         [](F& f) {
             f.featureOngoingExam = true;
             f.allStatuses = false;
             f.ongoingExam = f.pending = true;
         },
         {"PEND-1:X", "EXAM-1:Ex"}},
        {"a week, pending and drafted",
         [](F& f) {
             // Six days back plus today makes seven days. PEND-OLD (five days ago) and MAIL-2
             // (yesterday, listed "X") come in, while VER-1, CANC-X and REL-1 stay out because
             // their listed statuses are neither pending nor drafted.
             f.startDate = f.startDate.addDays(-6);
             f.allStatuses = false;
             f.pending = f.drafts = true;
         },
         {"DRAFT-1:Y", "PEND-1:X", "EXAM-1:X", "OPEN-1:Y", "MAIL-2:X", "PEND-OLD:X"}},
        {"no status ticked lists pending ones",
         [](F& f) { f.allStatuses = false; },
         {"PEND-1:X", "EXAM-1:X"}},
        {"cancelled: a stored X that is cancelled lists as cancelled",
         [](F& f) {
             f.allStatuses = false;
             f.cancelled = true;
         },
         {"CANC-X:R"}},
        {"released: a result e-mailed without a request is not among them",
         [](F& f) {
             // Over all dates, so that REL-1 (yesterday) can appear. MAIL-2 is stored "V" with
             // isReleased "2" and lists as "X", so the released filter leaves it out.
             f.allDates = true;
             f.allStatuses = false;
             f.released = true;
         },
         {"REL-1:Re"}},
        {"all dates with the row limit of 50",
         [](F& f) {
             f.allDates = true;
             // "B" is the limit of 50. The nine XR fixture rows fit under it, so all of them are
             // listed, newest first.
             f.rowLimit = "B";
         },
         {"VER-1:V", "DRAFT-1:Y", "PEND-1:X", "CANC-X:R", "EXAM-1:X", "OPEN-1:Y", "MAIL-2:X",
          "REL-1:Re", "PEND-OLD:X"}},
        {"a last name",
         [](F& f) {
             f.allDates = true;
             f.patient = "santos";
         },
         {"PEND-1:X", "PEND-OLD:X"}},
        {"last and first name",
         [](F& f) {
             f.allDates = true;
             // The blanks around the last name and the comma are dropped. The part after the comma
             // narrows by the first name: "Jo" matches Jose but not Maria.
             f.patient = " Santos ,  Jo";
         },
         {"PEND-OLD:X"}},
        {"a number is an ID number", [](F& f) { f.patient = "2026000555"; }, {"DRAFT-1:Y"}},
        {"a text starting with a digit is an ID number, whole",
         [](F& f) {
             f.allDates = true;
             // Text beginning with a digit is taken as an ID number and compared whole, trailing
             // blank included, so "2026000555 " matches nothing even over all dates.
             f.patient = "2026000555 ";
         },
         {}},
        {"hospital number", [](F& f) { f.hospNum = " H-VER-1 "; }, {"VER-1:V"}},
        {"a hospital number of blanks lists nothing", [](F& f) { f.hospNum = "   "; }, {}},
        {"radiologist or co-radiologist, every other filter on each",
         [](F& f) {
             // Each request must match one of the doctor fields. DRAFT-1 has D001 as
             // co-radiologist and OPEN-1 has it as radiologist. The drafts-only filter keeps just
             // those two of the rows that name D001.
             f.radiologistId = "D001";
             f.coRadiologistId = "D001";
             f.allStatuses = false;
             f.drafts = true;
         },
         {"DRAFT-1:Y", "OPEN-1:Y"}},
        {"co-radiologist only", [](F& f) { f.coRadiologistId = "D002"; }, {"DRAFT-1:Y"}},
        {"my patients with the co-radiologist filter",
         [](F& f) {
             // With myPatients on, userDoctorId narrows the rows as well. Only VER-1 has D002 as
             // radiologist and D001 as co-radiologist.
             f.myPatients = true;
             f.userDoctorId = "D002";
             f.coRadiologistId = "D001";
         },
         {"VER-1:V"}},
        {"stat only",
         [](F& f) {
             f.allDates = true;
             f.statOnly = true;
         },
         {"PEND-OLD:X"}},
        {"exam codes",
         [](F& f) {
             // The codes are given as a comma-separated list with blanks. XR003 and XR002 match
             // VER-1 and CANC-X; PEND-OLD (XR002) is five days old and outside the range.
             f.searchByExam = f.examByCode = true;
             f.exams = "XR003, XR002";
         },
         {"CANC-X:R", "VER-1:V"}},
        {"exam description",
         [](F& f) {
             f.searchByExam = true;
             // Without examByCode, the text is matched inside the description: "pel" finds
             // "Pelvis".
             f.exams = "pel";
         },
         {"VER-1:V"}},
        {"interpretation text",
         [](F& f) {
             f.byInterpretation = true;
             f.reportBody = "iliac";
         },
         {"VER-1:V"}},
        {"a typed apostrophe is a value, not SQL",
         [](F& f) {
             f.allDates = true;
             // The quote characters must reach the query as data. If they were pasted into the
             // SQL, the OR '1'='1' would list every row.
             f.patient = "O'Brien, x' OR '1'='1";
         },
         {}},
        {"two sections",
         [](F& f) {
             // Two sections widen the list to CT-1, which has the same patient as PEND-1.
             f.sections = {"XR", "CT"};
             f.patient = "Santos";
         },
         {"CT-1:X", "PEND-1:X"}},
        {"with the ongoing-result feature the same status, or ONGOING while open",
         [](F& f) { f.featureOngoingResult = true; },
         {"VER-1:V", "DRAFT-1:Y", "PEND-1:X", "CANC-X:R", "EXAM-1:X", "OPEN-1:ONGOING"}},
        {"with the ongoing-result and the ongoing-exam features",
         [](F& f) { f.featureOngoingResult = f.featureOngoingExam = true; },
         {"VER-1:V", "DRAFT-1:Y", "PEND-1:X", "CANC-X:R", "EXAM-1:Ex", "OPEN-1:ONGOING"}},
    };
    // Each case gets a fresh copy of base(), so no case inherits another's flags.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorklistFilter f = base();
        c.set(f);
        QStringList got = list(f);
        QStringList expected = c.expected;
        // Rows of one hour may come in either order only where the case does not sort by them.
        if (QString(c.name).contains("newest") || QString(c.name).contains("oldest") ||
            QString(c.name).contains("week")) {
            EXPECT_EQ(got, expected);
        } else {
            got.sort();
            expected.sort();
            EXPECT_EQ(got, expected);
        }
    }
}

// With 55 extra rows the department holds 64 XR requests. Limit "B" reads 50 and sets `more`;
// limit "C" returns all 64 without it.
TEST_P(WorklistQueryTest, TheListNeverReadsMoreThanItsLimitAndSaysSo)
{
    WorklistFilter f = base();
    f.allDates = true;
    f.rowLimit = "B";
    // Each bulk row is one second after the previous one, thirty days back, so all of them are
    // older than every fixture row. The numbers are zero-padded to three digits (B000 to B054).
    for (int i = 0; i < 55; ++i)
        conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                     "TransDate, Status, LastName) VALUES (?, 'XR', ?, 'X', 'Bulk')",
                     {QString("B%1").arg(i, 3, 10, QChar('0')),
                      QDateTime(today.addDays(-30), QTime(8, 0)).addSecs(i)});
    WorklistRows rows = loadWorklist(conn, f, today);
    EXPECT_EQ(rows.rows.size(), 50);
    EXPECT_TRUE(rows.more);
    // Newest first: the limit keeps the latest requests, and today's are among them.
    EXPECT_EQ(rows.rows.first()[16], "VER-1");

    // 9 fixture XR rows plus 55 bulk rows give 64, all returned under "C", so `more` is false.
    f.rowLimit = "C";
    rows = loadWorklist(conn, f, today);
    EXPECT_EQ(rows.rows.size(), 64);
    EXPECT_FALSE(rows.more);
}

// currentItemsOnly over all dates keeps an admission whose patient has no DcrDate and drops the
// one discharged yesterday. Yesterday's released visits (REL-1, MAIL-2) drop out, while the
// pending rows of any day stay.
TEST_P(WorklistQueryTest, CurrentItemsOnlyLeaveOutDischargedAdmissionsAndOldVisits)
{
    conn.execute(
        "INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, TransDate, "
        "IdNum, Status, VerifyDate, ResultDate) VALUES "
        "('ADM-IN', 'XR', ?, '2026000101', 'V', ?, ?), "
        "('ADM-OUT', 'XR', ?, '2026000777', 'V', ?, ?)",
        {QDateTime(today.addDays(-3), QTime(8, 0)), QDateTime(today.addDays(-3), QTime(9, 0)),
         QDateTime(today.addDays(-3), QTime(9, 0)), QDateTime(today.addDays(-3), QTime(8, 0)),
         QDateTime(today.addDays(-3), QTime(9, 0)), QDateTime(today.addDays(-3), QTime(9, 0))});
    // The patient rows for these two ID numbers are removed first, so the inserts below start from
    // none, whatever the backend already held.
    conn.execute("DELETE FROM PATIENT_DATA..tbPatient WHERE IDNum IN ('2026000101', '2026000777')");
    conn.execute(
        "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum) VALUES ('2026000101', 'H1')");
    // DcrDate is set for ADM-OUT's patient only. That is the one difference between the two
    // admissions, and it is what keeps ADM-OUT out of the list.
    conn.execute("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, DcrDate) VALUES "
                 "('2026000777', 'H2', ?)",
                 {QDateTime(today.addDays(-1), QTime(8, 0))});
    WorklistFilter f = base();
    f.allDates = true;
    // Limit "A" is used here; all eight expected rows come back under it.
    f.rowLimit = "A";
    f.currentItemsOnly = true;
    QStringList got = list(f);
    got.sort();
    // Pending rows always; today's visits with results; the admission still in the hospital;
    // not the discharged admission, nor yesterday's released visits.
    EXPECT_EQ(got, QStringList({"ADM-IN:V", "CANC-X:R", "DRAFT-1:Y", "EXAM-1:X", "OPEN-1:Y",
                                "PEND-1:X", "PEND-OLD:X", "VER-1:V"}));
}

// readRequestState looks a request up by section, number and hospital number. `status` comes back
// as the code the list shows (CANC-X gives "R"), `entryStatus` as the stored Status column, and
// `ongoingMark` as isResultOngoing, which only OPEN-1 has.
TEST_P(WorklistQueryTest, OpeningReadsTheStoredStatusNotTheListsCode)
{
    const struct {
        const char* requestNum;
        const char* status;
        const char* entry;
        const char* mark;
    } cases[] = {{"PEND-1", "X", "X", ""},  {"CANC-X", "R", "X", ""},
                 {"EXAM-1", "Ex", "X", ""}, {"REL-1", "Re", "V", ""},
                 {"MAIL-2", "X", "V", ""},  {"OPEN-1", "Y", "Y", "RAD001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requestNum);
        const RequestState s =
            readRequestState(conn, "XR", c.requestNum, QString("H-") + c.requestNum);
        EXPECT_TRUE(s.found);
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.entryStatus, c.entry);
        EXPECT_EQ(s.ongoingMark, c.mark);
    }
    // PEND-1 is an XR request, so asking for it under CT finds nothing.
    EXPECT_FALSE(readRequestState(conn, "CT", "PEND-1", "H-PEND-1").found);
}

// Reads SQLite's plan for today's XR list. The plan must use an index and must not scan the table
// aliased A whole.
TEST_P(WorklistQueryTest, TheDepartmentsDateSearchUsesAnIndex)
{
    if (kind() != db::BackendKind::Sqlite)
        GTEST_SKIP() << "the plan is read on SQLite";
    WorklistFilter f = base();
    const WorklistStatement st = worklistStatement(f, today);
    QString plan;
    // The statement's SQL is run under EXPLAIN QUERY PLAN with the same bound values. The last
    // column of each plan row holds the step's text, and the lines are joined for the checks.
    for (db::Recordset rs = conn.query("EXPLAIN QUERY PLAN " + st.sql, st.values); !rs.Eof();
         rs.MoveNext())
        plan += rs.text(rs.fieldCount() - 1) + "\n";
    EXPECT_TRUE(plan.contains("USING INDEX")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("SCAN A\n")) << plan.toStdString();
}

// The searches over all dates by a value read the newest requests of that value from an index,
// without walking the department's requests or sorting them: however many the years hold.
TEST_P(WorklistQueryTest, SearchesOverAllDatesReadTheirValueFromAnIndex)
{
    if (kind() != db::BackendKind::Sqlite)
        GTEST_SKIP() << "the plan is read on SQLite";
    using F = WorklistFilter;
    // Each case names the index and the constraint its search must show in the plan. The expected
    // text includes the index's terms, such as "RevenueID=? AND <expr>=?".
    const struct {
        const char* name;
        std::function<void(F&)> set;
        const char* index;
    } cases[] = {
        {"pending",
         [](F& f) {
             f.allStatuses = false;
             f.pending = true;
         },
         "ixRequestsDeptListStatus (RevenueID=? AND <expr>=?)"},
        {"cancelled",
         [](F& f) {
             f.allStatuses = false;
             f.cancelled = true;
         },
         "ixRequestsDeptListStatus (RevenueID=? AND <expr>=?)"},
        {"exam under way, with its feature",
         [](F& f) {
             f.featureOngoingExam = true;
             f.allStatuses = false;
             f.ongoingExam = true;
         },
         "ixRequestsDeptExamUnderWay (RevenueID=?)"},
        {"exam under way, with the ongoing-result marks too",
         [](F& f) {
             f.featureOngoingExam = true;
             f.featureOngoingResult = true;
             f.allStatuses = false;
             f.ongoingExam = true;
         },
         "ixRequestsDeptExamUnderWay (RevenueID=?)"},
        {"pending, with the ongoing-exam feature",
         [](F& f) {
             f.featureOngoingExam = true;
             f.allStatuses = false;
             f.pending = true;
         },
         "ixRequestsDeptListStatus (RevenueID=? AND <expr>=?)"},
        {"radiologist", [](F& f) { f.radiologistId = "D001"; },
         "ixRequestsDeptRadCode (RevenueID=? AND RadCode=?)"},
        {"last name", [](F& f) { f.patient = "Santos"; },
         "ixRequestsDeptNameDate (RevenueID=? AND LastName=?)"},
        {"last and first name", [](F& f) { f.patient = "Santos, Jo"; },
         "ixRequestsDeptNameDate (RevenueID=? AND LastName=?)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorklistFilter f = base();
        f.allDates = true;
        c.set(f);
        // The last-name keys are read first and handed to the statement builder, as loadWorklist's
        // searches by name use them.
        const WorklistStatement st = worklistStatement(f, today, lastNameKeys(conn, f));
        QString plan;
        for (db::Recordset rs = conn.query("EXPLAIN QUERY PLAN " + st.sql, st.values); !rs.Eof();
             rs.MoveNext())
            plan += rs.text(rs.fieldCount() - 1) + "\n";
        EXPECT_TRUE(plan.contains(QString("SEARCH A USING INDEX DEDUVUROZ__") + c.index))
            << plan.toStdString();
        // "TEMP B-TREE" in a SQLite plan is a sort or grouping step over a temporary tree. Its
        // absence means the index already gives the order.
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    }
}

// A last name over all dates finds every stored name that begins with it, whatever its case,
// newest first across the names, and the row limit keeps the newest of them all.
TEST_P(WorklistQueryTest, ALastNameOverAllDatesFindsEveryNameThatBeginsWithIt)
{
    // These rows test prefix matching and its edges. LIM-E is in CT, "Li" is shorter than the
    // typed "lim", and "Alim" only contains it, so none of the three may match. "Lim%Co" has a
    // percent sign inside the stored name.
    const struct {
        const char* requestNum;
        const char* revenueId;
        const char* lastName;
        const char* firstName;
        int daysAgo;
    } lines[] = {
        {"LIM-A", "XR", "LIMA", "Ana", 40},   {"LIM-B", "XR", "Limbo", "Bea", 30},
        {"LIM-C", "XR", "Lim", "Cara", 20},   {"LIM-D", "XR", "lim", "Dan", 10},
        {"LIM-E", "CT", "Lim", "Eve", 3},     {"LIM-F", "XR", "Li", "Fay", 2},
        {"LIM-G", "XR", "Alim", "Gus", 2},    {"PCT-1", "XR", "Lim%Co", "Hal", 2},
        {"SANS-1", "XR", "Sanson", "Ivy", 9},
    };
    for (const auto& l : lines)
        conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                     "TransDate, Status, LastName, FirstName, HospNum) "
                     "VALUES (?, ?, ?, 'X', ?, ?, ?)",
                     {l.requestNum, l.revenueId, QDateTime(today.addDays(-l.daysAgo), QTime(8, 0)),
                      l.lastName, l.firstName, QString("H-") + l.requestNum});
    // The fixture's lines: Lim Carla (REL-1) and Lim Dina (MAIL-2) of yesterday.
    const struct {
        const char* typed;
        QStringList expected;
    } cases[] = {
        {"lim", {"MAIL-2", "REL-1", "PCT-1", "LIM-D", "LIM-C", "LIM-B", "LIM-A"}},
        {"LIM", {"MAIL-2", "REL-1", "PCT-1", "LIM-D", "LIM-C", "LIM-B", "LIM-A"}},
        {"Lim, D", {"MAIL-2", "LIM-D"}},
        {"Limb", {"LIM-B"}},
        {"Lim%", {"MAIL-2", "REL-1", "PCT-1", "LIM-D", "LIM-C", "LIM-B", "LIM-A"}},
        {"Li_", {"MAIL-2", "REL-1", "PCT-1", "LIM-D", "LIM-C", "LIM-B", "LIM-A"}},
        {"San", {"PEND-1", "PEND-OLD", "SANS-1"}},
        {"Zamora", {}},
    };
    // All cases stay under the default limit, so `more` must stay false.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WorklistFilter f = base();
        f.allDates = true;
        f.patient = c.typed;
        QStringList got;
        const WorklistRows rows = loadWorklist(conn, f, today);
        for (const QStringList& row : rows.rows)
            got << row[16];
        EXPECT_EQ(got, c.expected);
        EXPECT_FALSE(rows.more);
    }

    // In the order by name, ascending and descending, the lines of the names that begin so:
    // by last name, first name, middle name and line.
    const struct {
        const char* typed;
        bool descending;
        QStringList expected;
    } byName[] = {
        {"lim", false, {"LIM-C", "REL-1", "LIM-D", "MAIL-2", "PCT-1", "LIM-A", "LIM-B"}},
        {"LIM", true, {"LIM-B", "LIM-A", "PCT-1", "MAIL-2", "LIM-D", "REL-1", "LIM-C"}},
        {"Lim, D", false, {"LIM-D", "MAIL-2"}},
        {"San", true, {"PEND-1", "PEND-OLD", "SANS-1"}},
        {"Zamora", true, {}},
    };
    // Only the order changes here; the rows found are the same as in the date-ordered cases above.
    for (const auto& c : byName) {
        SCOPED_TRACE(std::string(c.typed) + (c.descending ? " by name, descending" : " by name"));
        WorklistFilter f = base();
        f.allDates = true;
        f.patient = c.typed;
        f.order = WorklistFilter::Order::PatientName;
        f.descending = c.descending;
        QStringList got;
        for (const QStringList& row : loadWorklist(conn, f, today).rows)
            got << row[16];
        EXPECT_EQ(got, c.expected);
    }

    // The row limit keeps the newest rows across the names.
    for (int i = 0; i < 60; ++i)
        conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                     "TransDate, Status, LastName) VALUES (?, 'XR', ?, 'X', ?)",
                     {QString("OLD%1").arg(i, 2, 10, QChar('0')),
                      QDateTime(today.addDays(-100 - i), QTime(8, 0)), i % 2 ? "Lima" : "Lim"});
    WorklistFilter f = base();
    f.allDates = true;
    f.rowLimit = "B";
    f.patient = "Lim";
    const WorklistRows rows = loadWorklist(conn, f, today);
    ASSERT_EQ(rows.rows.size(), 50);
    EXPECT_TRUE(rows.more);
    EXPECT_EQ(rows.rows.first()[16], "MAIL-2");
    // The seven newest matches fill indexes 0 to 6, so OLD00 (100 days back) comes at 7 and OLD01
    // at 8. The fiftieth row, index 49, is therefore OLD42.
    EXPECT_EQ(rows.rows[7][16], "OLD00");
    EXPECT_EQ(rows.rows[8][16], "OLD01");
    EXPECT_EQ(rows.rows.last()[16], "OLD42");
}

// A search by a last name over all dates reads the lines of the names that begin with the typed
// one through an index of the names, in every order the worklist offers: of the few stored names
// that begin so, or of the range of names that begin so where too many do (seventeen names
// beginning "Zu"), never the department's whole history: here four thousand lines of other
// names, whose statistics the planner has.
TEST_P(WorklistQueryTest, ANameSearchInEveryOrderReadsTheNamesThroughAnIndex)
{
    // Two kinds of rows are built. Seventeen "Zu" names are given today's date. Four thousand
    // other requests, one per day going back, share 400 names ("Name0" to "Name399").
    QList<QVariantList> rows;
    for (int i = 0; i < 17; ++i)
        rows << QVariantList{QString("ZU%1").arg(i), QDateTime(today, QTime(8, 0)),
                             QString("Zu%1").arg(QChar('a' + i))};
    for (int i = 0; i < 4000; ++i)
        rows << QVariantList{QString("OTHER%1").arg(i), QDateTime(today.addDays(-i), QTime(8, 0)),
                             QString("Name%1").arg(i % 400)};
    // RevenueID and Status are appended last, to match the order of the column list passed to
    // insertRows.
    for (QVariantList& row : rows)
        row << "XR"
            << "X";
    conn.insertRows("DEDUVUROZ..tbDeduvurozRequests",
                    {"RequestNum", "TransDate", "LastName", "RevenueID", "Status"}, rows);
    // Gives the planner statistics on the table, so its choice reflects 4000 rows rather than an
    // empty table.
    conn.executeScript("ANALYZE DEDUVUROZ..tbDeduvurozRequests");
    using O = WorklistFilter::Order;
    const struct {
        O order;
        bool descending;
    } orders[] = {{O::PatientName, true}, {O::PatientName, false}, {O::TransDate, true}};
    for (const char* typed : {"Santos", "Zu"}) {
        for (const auto& o : orders) {
            SCOPED_TRACE(std::string(typed) +
                         (o.order == O::PatientName ? " by name" : " by date") +
                         (o.descending ? ", descending" : ""));
            WorklistFilter f = base();
            f.allDates = true;
            f.patient = typed;
            f.order = o.order;
            f.descending = o.descending;
            const LastNameKeys keys = lastNameKeys(conn, f);
            // For "Zu" by date, lastNameKeys returns neither a list of names nor a range. The case
            // stops after checking that.
            if (o.order == O::TransDate && QString(typed) == "Zu") {
                // By date the newest lines soon hold enough of a common beginning.
                EXPECT_FALSE(keys.names || keys.range);
                continue;
            }
            // Every other combination must yield names or a range, since the statement built from
            // them is expected to search the name index.
            EXPECT_TRUE(keys.names || keys.range);
            const WorklistStatement st = worklistStatement(f, today, keys);
            QString plan;
            // SQLite is asked with EXPLAIN QUERY PLAN and the server with EXPLAIN. In both, the
            // last column of each row holds the plan text.
            for (db::Recordset rs = conn.query(
                     (kind() == db::BackendKind::Sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") +
                         st.sql,
                     st.values);
                 !rs.Eof(); rs.MoveNext())
                plan += rs.text(rs.fieldCount() - 1) + "\n";
            // SQLite must show a search of A through an index whose name contains "Name" and whose
            // condition tests LastName. On the server, an index condition on lastname is required.
            const QRegularExpression nameIndex(
                kind() == db::BackendKind::Sqlite
                    ? "SEARCH A USING INDEX DEDUVUROZ__ixRequests[A-Za-z]*Name[A-Za-z]* "
                      "\\([^)]*LastName[=<>]"
                    : "Index Cond: .*lastname",
                QRegularExpression::CaseInsensitiveOption);
            EXPECT_TRUE(plan.contains(nameIndex)) << plan.toStdString();
            // No step may read the whole table: neither a SQLite line ending in "SCAN A" nor a
            // server sequential scan.
            EXPECT_FALSE(plan.contains(QRegularExpression("SCAN A$|Seq Scan on tbdeduvurozrequests",
                                                          QRegularExpression::MultilineOption)))
                << plan.toStdString();
        }
    }
}

// In the list's default order, by name, a last name's first page is read from an index in the
// order the list shows it, whichever the direction: never every line of a common name sorted.
TEST_P(WorklistQueryTest, OneLastNameInNameOrderIsReadInTheListsOrderWithoutASort)
{
    // The server is told not to sort, so that a plan without a Sort step proves an index gives the
    // order. Otherwise, a cheap sort of a few rows would hide whether one could.
    if (kind() == db::BackendKind::Postgres)
        // A few rows are sorted cheaper than read through an index; the plan shows whether an
        // index gives the order at all.
        conn.executeScript("SET enable_sort = off; SET enable_incremental_sort = off");
    for (const bool descending : {true, false}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        WorklistFilter f = base();
        f.allDates = true;
        f.patient = "SANTOS";
        f.order = WorklistFilter::Order::PatientName;
        f.descending = descending;
        const WorklistStatement st = worklistStatement(f, today, lastNameKeys(conn, f));
        QString plan;
        for (db::Recordset rs = conn.query(
                 (kind() == db::BackendKind::Sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + st.sql,
                 st.values);
             !rs.Eof(); rs.MoveNext())
            plan += rs.text(rs.fieldCount() - 1) + "\n";
        // Both directions must use the name-order index, and the plan must show no sort in either
        // engine.
        EXPECT_TRUE(plan.contains("ixRequestsDeptNameOrder", Qt::CaseInsensitive))
            << plan.toStdString();
        EXPECT_FALSE(plan.contains("TEMP B-TREE") || plan.contains("Sort")) << plan.toStdString();
    }
}

// The stored names (in lower case on the server) are read for a search of one section by
// last name over all dates, newest first; all of them in one statement, one round trip on the
// server.
TEST_P(WorklistQueryTest, StoredLastNamesAreReadOnlyForTheSearchTheyServe)
{
    using F = WorklistFilter;
    // The server keeps stored names in lower case, so both sides are compared in lower case. An
    // absent list stays absent.
    const auto lower = [](const std::optional<QStringList>& names) -> std::optional<QStringList> {
        if (!names)
            return std::nullopt;
        QStringList out;
        for (const QString& name : *names)
            out << name.toLower();
        return out;
    };
    // Seventeen names beginning "Zu" are too many to read one by one; sixteen are not.
    for (int i = 0; i < 17; ++i)
        conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                     "TransDate, Status, LastName) VALUES (?, 'XR', ?, 'X', ?)",
                     {QString("ZU%1").arg(i), QDateTime(today, QTime(8, 0)),
                      QString("Zu%1").arg(QChar('a' + i))});
    const struct {
        const char* name;
        std::function<void(F&)> set;
        std::optional<QStringList> expected;
    } cases[] = {
        {"a last name", [](F&) {}, QStringList{"santos"}},
        {"none begins so", [](F& f) { f.patient = "Zamora"; }, QStringList{}},
        {"too many begin so", [](F& f) { f.patient = "Zu"; }, std::nullopt},
        {"a date range", [](F& f) { f.allDates = false; }, std::nullopt},
        {"two sections",
         [](F& f) {
             f.sections = {"XR", "CT"};
         },
         std::nullopt},
        {"in name order", [](F& f) { f.order = F::Order::PatientName; }, QStringList{"santos"}},
        {"an ID number", [](F& f) { f.patient = "2026000555"; }, std::nullopt},
        {"a wildcard", [](F& f) { f.patient = "San%"; }, std::nullopt},
        {"an escape", [](F& f) { f.patient = "San\\"; }, std::nullopt},
        {"no last name", [](F& f) { f.patient = ", Maria"; }, std::nullopt},
    };
    // Every case starts from "santos" over all dates and changes one thing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorklistFilter f = base();
        f.allDates = true;
        f.patient = "santos";
        c.set(f);
        // On the server, the whole lookup must take at most one round trip, whatever the number of
        // names.
        const quint64 before = conn.roundTrips();
        EXPECT_EQ(lower(storedLastNames(conn, f)), c.expected);
        if (kind() == db::BackendKind::Postgres) {
            EXPECT_LE(conn.roundTrips() - before, 1u);
        }
    }
    // Sixteen names, the most that are read one by one, each once whatever its case.
    conn.execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = 'ZU0'");
    // Each name becomes "ZUA" followed by its third letter, for example "Zub" to "ZUAb". All
    // sixteen then begin with "Zua" regardless of case.
    conn.execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET LastName = 'ZUA' || SUBSTR(LastName, "
                 "3) WHERE RequestNum LIKE 'ZU%'");
    // "zuab" differs from "ZUAb" only in case, so the count stays sixteen. The check below shows
    // that it is read once, not twice.
    conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, TransDate, "
                 "Status, LastName) VALUES ('ZU-CASE', 'XR', ?, 'X', 'zuab')",
                 {QDateTime(today, QTime(9, 0))});
    WorklistFilter f = base();
    f.allDates = true;
    f.patient = "Zua";
    const std::optional<QStringList> names = storedLastNames(conn, f);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->size(), 16);
    // The names come back in order, from "ZUAB" to "ZUAQ" once upper-cased.
    EXPECT_EQ(names->first().toUpper(), "ZUAB");
    EXPECT_EQ(names->last().toUpper(), "ZUAQ");
}

// Under a collation that orders an accented letter with its plain one ("Ibanez" between
// "Ibañ" and "Ibañez"), the names of one beginning do not lie together in the name index: the
// names are still read through an index of their own order, each once whatever its case, and
// the list finds their lines. On the server in a database of that collation of the test's own.
TEST_P(WorklistQueryTest, StoredLastNamesAreFoundWhateverTheCollation)
{
    // On the server the test runs in a database of its own, whose collation orders accented
    // letters with plain ones. On SQLite it uses the shared connection.
    std::unique_ptr<db::tests::ServerDatabase> accented;
    db::Connection server;
    db::Connection* c = &conn;
    if (kind() == db::BackendKind::Postgres) {
        accented = db::tests::ServerDatabase::accentBlind();
        hospital::tests::prepareConnection(server);
        server.Open(db::ConnectionInfo{accented->url()});
        hospital::createSchema(server);
        // Asserted before inserting, so that a database without that ordering fails here rather
        // than passing the checks below for the wrong reason.
        ASSERT_TRUE(db::tests::ServerDatabase::ordersAccentsWithPlainLetters(server));
        c = &server;
    }
    const struct {
        const char* requestNum;
        const char* lastName;
    } lines[] = {{"IB-PLAIN", "Ibanez"},
                 {"IB-1", "Ibañez"},
                 {"IB-2", "ibañez"},
                 {"IB-3", "Ibañes"},
                 {"IB-R", "Ibarra"}};
    for (const auto& l : lines)
        c->execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, TransDate, "
                   "Status, LastName, IdNum, HospNum) VALUES (?, 'XR', ?, 'X', ?, 'OP1', 'H1')",
                   {l.requestNum, QDateTime(today, QTime(8, 0)), QString::fromUtf8(l.lastName)});

    WorklistFilter f = base();
    f.allDates = true;
    f.patient = QString::fromUtf8("Ibañ");
    const quint64 before = c->roundTrips();
    // The typed "Ibañ" must find "Ibañes" and "Ibañez" (the latter once for both cases), and must
    // not find "Ibanez" even though it sorts between them.
    const std::optional<QStringList> names = storedLastNames(*c, f);
    if (kind() == db::BackendKind::Postgres) {
        EXPECT_LE(c->roundTrips() - before, 1u);
    }
    ASSERT_TRUE(names.has_value());
    QStringList lower;
    for (const QString& name : *names)
        lower << name.toLower();
    EXPECT_EQ(lower, QStringList({QString::fromUtf8("ibañes"), QString::fromUtf8("ibañez")}));

    QStringList found;
    for (const QStringList& row : loadWorklist(*c, f, today).rows)
        found << row[16];
    found.sort();
    // The list then finds the three lines of those names, and neither the plain spelling nor
    // Ibarra.
    EXPECT_EQ(found, QStringList({"IB-1", "IB-2", "IB-3"}));
}

// Two workstations write into the one print table under different keys, "one" and "two". Each
// reads back only its own rows, in RowNo order.
TEST_P(WorklistQueryTest, PrintoutsOfTwoWorkstationsKeepTheirOwnRowsInTheirOrder)
{
    WorklistFilter byName = base();
    byName.order = WorklistFilter::Order::PatientName;
    byName.descending = true;
    // forEmail is set with its feature on only to show that the print sort code ignores it.
    byName.featureEmail = byName.forEmail = true; // the printout ignores "For Email"
    EXPECT_EQ(printSortCode(byName), 4);
    WorklistFilter pending = base();
    pending.descending = false;
    pending.allStatuses = false;
    EXPECT_EQ(printSortCode(pending), 1);

    // byName writes today's six XR rows. pending writes the two pending rows, EXAM-1 (06:00)
    // before PEND-1 (08:00), since it runs oldest first.
    EXPECT_EQ(fillPrintTable(conn, byName, today, "one").written, 6);
    EXPECT_EQ(fillPrintTable(conn, pending, today, "two").written, 2);
    // Reads the "Patient Name" column of one key's rows in RowNo order. Each name is the last
    // name, a comma, the first name and the middle name.
    const auto names = [this](const char* key) {
        QStringList out;
        for (db::Recordset rs = conn.query("SELECT [Patient Name] FROM "
                                           "DEDUVUROZ..tbRadio_PatientsMonitring "
                                           "WHERE PrintKey = ? ORDER BY RowNo",
                                           {key});
             !rs.Eof(); rs.MoveNext())
            out << rs.text(0);
        return out;
    };
    EXPECT_EQ(names("one"), QStringList({"Uy, Gil M", "Tan, Ed M", "Santos, Maria M",
                                         "Reyes, Ana M", "Go, Fe M", "Cruz, Ben M"}));
    EXPECT_EQ(names("two"), QStringList({"Go, Fe M", "Santos, Maria M"}));
    // A second printout of a workstation replaces its own rows only.
    EXPECT_EQ(fillPrintTable(conn, pending, today, "one").written, 2);
    EXPECT_EQ(names("one"), names("two"));
    // Clearing "one" removes only its rows; the two under "two" remain.
    clearPrintTable(conn, "one");
    EXPECT_TRUE(names("one").isEmpty());
    EXPECT_EQ(names("two").size(), 2);
}

// The print table holds at most the row limit. `more` tells whether the filters selected more than
// were written.
TEST_P(WorklistQueryTest, APrintoutTellsWhenTheFiltersSelectMoreThanItHolds)
{
    WorklistFilter f = base();
    f.allDates = true;
    f.rowLimit = "B"; // the first 50
    // The nine XR fixture rows fit under 50, so all are written and `more` is false.
    const PrintFill few = fillPrintTable(conn, f, today, "few");
    EXPECT_EQ(few.written, 9);
    EXPECT_FALSE(few.more);
    // 45 more rows make 54, four over the limit.
    for (int i = 0; i < 45; ++i)
        conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                     "HospNum, LastName, FirstName, Status, TransDate) "
                     "VALUES (?, 'XR', 'H-MORE', 'More', 'Rows', 'X', ?)",
                     {QString("MORE-%1").arg(i), QDateTime(today.addDays(-3), QTime(8, 0))});
    const PrintFill many = fillPrintTable(conn, f, today, "many");
    EXPECT_EQ(many.written, 50);
    EXPECT_TRUE(many.more);
    // The count is read from the table itself, so it confirms that no more than 50 rows were
    // written under the key.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbRadio_PatientsMonitring "
                         "WHERE PrintKey = 'many'")
                  .integer(0),
              50);
}

// Instantiates the TEST_P cases above for the backends; kind() in each test tells which one it is
// running on.
RIS_DB_INSTANTIATE_BACKENDS(WorklistQueryTest);

} // namespace
