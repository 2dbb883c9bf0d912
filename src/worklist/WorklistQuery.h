#pragma once

#include <db/PrefixRange.h>
#include <db/Recordset.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

namespace worklist {

// Everything the worklist's search reads: the window's filter fields and the stored switches
// and program state that shape the list. The window fills it; the query knows no window.
struct WorklistFilter {
    // Search fields (texts as typed; the window has already turned apostrophes into grave
    // accents, as the hospital's rows store them).
    QString patient; // "LAST, FIRST", or a number when it starts with a digit
    QString hospNum; // compared trimmed
    QString residentId;
    QString accession;       // request number
    QString radiologistId;   // RadCode
    QString coRadiologistId; // CoRadiologist1 or CoRadiologist2
    bool searchByExam = false;
    bool examByCode = false;
    QString exams;
    bool byInterpretation = false;
    QString reportBody;

    // Dates and statuses.
    QDate startDate;
    QDate endDate;
    bool allDates = false;
    bool allStatuses = true;
    bool pending = false, drafts = false, verified = false, cancelled = false, released = false,
         ongoingExam = false;
    bool statOnly = false;
    bool routineOnly = false;
    bool peme = false;
    bool forEmail = false;

    // The sections listed (revenue IDs); empty lists nothing.
    QStringList sections;

    enum class Order { TransDate, PatientName };
    Order order = Order::TransDate;
    bool descending = true;
    // "A" all rows, "B" the first 50, "C" the first 100: applies over all dates only.
    QString rowLimit = QStringLiteral("C");

    // Stored switches and program state.
    bool myPatients = false;
    QString userDoctorId;
    bool excludeSupply = false;
    bool currentItemsOnly = false; // neither previous-results access nor right
    bool featureOngoingResult = false;
    // With featureOngoingResult: a mark whose run last showed it was alive before this time
    // (shared::aliveCutOff) was left by a run that has ended, and lists as no mark.
    QDateTime marksAliveSince;
    bool featureOngoingExam = false;
    bool featureProcedureDate = false;
    bool featureEmail = false;
    bool featurePeme = false;
    bool xrayNumbers = false; // the site searches numbers in XrayNum
};

// Most rows one search reads when no row limit applies (a date range, or "all rows"): the list
// never holds more; the window says when the filters select more.
inline constexpr int WorklistPageRows = 1000;

// One statement with its bound values.
struct WorklistStatement {
    QString sql;
    QVariantList values;
    int limit = 0; // rows read at most
};

// How a search by a patient's last name over all dates finds the names: as the stored names
// that begin with the typed one (see storedLastNames), or, where too many do, as the range of
// names that begin so (db::prefixRange). Neither: the typed name's pattern alone.
struct LastNameKeys {
    std::optional<QStringList> names;
    std::optional<db::PrefixRange> range;
};

// The list's statement: one SELECT over the requests with every value bound, ordered as the
// filter says (newest first by default) and limited to the row limit or one page. `today` is
// the server's date (current items, procedure date). With `keys.names` the typed last name is
// read as those stored names, each from its own index range; with `keys.range` as that range of
// the name index.
WorklistStatement worklistStatement(const WorklistFilter& filter, const QDate& today,
                                    const LastNameKeys& keys = {});

// For a search by a patient's last name over all dates of one section, in either order: the
// section's stored last names that begin with the typed one, each once (case aside; on
// PostgreSQL in lower case, whatever the database's collation); empty when none does. Nothing
// (std::nullopt) when the search is of another kind, when the typed name holds a wildcard, or
// when more than a few names begin so: the statement then reads the names by their beginning.
// One statement, each name one index seek, however many requests the section holds.
std::optional<QStringList> storedLastNames(db::Connection& conn, const WorklistFilter& filter);

// What loadWorklist reads the typed last name by: the stored names beginning with it, and when
// too many do in the order by name, the range of the names that begin so (in date order the
// newest lines soon hold enough of them).
LastNameKeys lastNameKeys(db::Connection& conn, const WorklistFilter& filter);

// The status letter of a request as the list shows it. With `ongoingResult` it has one
// parameter, WorklistFilter::marksAliveSince.
QString statusSqlExpression(bool ongoingResult, bool ongoingExam);

// What the status Ex (an exam under way) implies of a line A: pending, not cancelled, begun and
// not ended. A search for Ex alone adds it, so that the lines of the partial index of the exams
// under way (ixRequestsDeptExamUnderWay, hospital/schema/DEDUVUROZ.sql, whose condition is this
// text) are read in place of every pending line. Change both together, under a new index name.
inline constexpr const char* kExamUnderWaySql =
    "A.Status = 'X' AND COALESCE(A.swfin, '') <> 'C' AND A.ExamStart IS NOT NULL "
    "AND A.ExamEnd IS NULL";

// The columns of one list row in grid order (the 30 cells of the worklist grid).
inline constexpr int WorklistColumns = 30;

// The result of a search: the rows in grid order, and whether more rows matched than were read.
struct WorklistRows {
    QList<QStringList> rows;
    QStringList imageFlags; // isImageAvailable of each row
    bool more = false;
};

// Runs the statement and turns its rows into the grid's cell texts. Database errors go to the
// caller.
WorklistRows loadWorklist(db::Connection& conn, const WorklistFilter& filter, const QDate& today);

// The stored state of one request that decides whether it may be opened for result entry:
// its status letter derived from the stored status (X, Ex, Y, V, Re or R; never the display
// code of the list), and the ongoing mark of a run that may still be going on (a mark left by a
// run that has ended reads as none). `found` is false when the request is not there.
struct RequestState {
    bool found = false;
    QString status;        // X, Ex, Y, V, Re, R
    QString entryStatus;   // what result entry is handed: X, Y or V
    QString ongoingMark;   // employee code of the workstation that has the result open
    qint64 ongoingRun = 0; // the log-in (run) of that mark; 0 for none or a mark of no log-in
    QString resultCode;    // with an exam: examResultCode of the exam in the department
};
// With `itemId`, the exam's result code is read in the same statement.
RequestState readRequestState(db::Connection& conn, const QString& revenueId,
                              const QString& requestNum, const QString& hospNum,
                              const QString& itemId = {});

// The result code (FORMTYPE) of an exam of a department: not empty when its result is entered
// in the external result window.
QString examResultCode(db::Connection& conn, const QString& revenueId, const QString& itemId);

} // namespace worklist
