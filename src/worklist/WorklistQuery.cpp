/*
 * Builds, runs and formats the worklist's search over the requests, and reads one request's state
 * for result entry. lastNameKeys, through storedLastNames, first asks the database how a typed
 * last name is to be matched. worklistStatement then writes one parameterised SELECT whose values
 * are appended in exactly the order their ? marks appear, the status expression's own parameter
 * included. loadWorklist runs it and turns each row into the grid's 30 cells by column position.
 * readRequestState and examResultCode are separate single-request reads; readRequestState uses the
 * same status expression.
 */
#include "WorklistQuery.h"

#include <db/Connection.h>
#include <db/NamesBeginning.h>
#include <shared/RunAlive.h>

#include <algorithm>

namespace worklist {

namespace {

// Gives one ? per value, comma separated: 3 gives "?, ?, ?". 0 gives an empty text, which no
// caller produces because each handles an empty list itself.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// An admission number ends in a digit; an out-patient visit's number does not.
const QString kIsAdmission =
    QStringLiteral("SUBSTR(A.IdNum, LENGTH(A.IdNum), 1) BETWEEN '0' AND '9'");

// Maps each checked status box to the letter statusSqlExpression yields for it. With no box
// checked the list falls back to pending, X, so the IN list is never empty.
QStringList statusLetters(const WorklistFilter& f)
{
    QStringList letters;
    if (f.pending)
        letters << QStringLiteral("X");
    if (f.drafts)
        letters << QStringLiteral("Y");
    if (f.verified)
        letters << QStringLiteral("V");
    if (f.cancelled)
        letters << QStringLiteral("R");
    if (f.released)
        letters << QStringLiteral("Re");
    if (f.ongoingExam)
        letters << QStringLiteral("Ex");
    if (letters.isEmpty())
        letters << QStringLiteral("X");
    return letters;
}

// Midnight at the start of the day, used as a bound of a half-open range of whole days.
QDateTime dayStart(const QDate& date)
{
    return QDateTime(date, QTime(0, 0));
}

} // namespace

QString statusSqlExpression(bool ongoingResult, bool ongoingExam)
{
    // A cancelled request is cancelled whatever its stored status. A released result is one
    // printed or e-mailed on the patient's request ('1'); one e-mailed from the list without
    // such a request ('2') is not released and lists as pending, X.
    QString sql = QStringLiteral("CASE WHEN A.swfin = 'C' THEN 'R' ");
    // The Ex test must come before the plain X test, because both match Status 'X'; placed after
    // it, no line would list as Ex.
    if (ongoingExam)
        sql += QStringLiteral("WHEN A.Status = 'X' AND A.ExamStart IS NOT NULL "
                              "AND A.ExamEnd IS NULL THEN 'Ex' ");
    // The WHENs are tried in order, so a cancelled request never reaches these. Anything
    // unmatched, such as a V without a verify date, lists as X.
    sql += QStringLiteral("WHEN A.Status = 'X' THEN 'X' "
                          "WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL "
                          "AND COALESCE(A.isReleased, '') = '1' THEN 'Re' "
                          "WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL "
                          "AND COALESCE(A.isReleased, '') = '' THEN 'V' "
                          "WHEN A.Status = 'Y' AND A.VerifyDate IS NULL THEN 'Y' "
                          "ELSE 'X' END");
    // With the ongoing-result marks a request open at a workstation lists as ONGOING; any other
    // lists by the same rule as without them, the rule its opening reads it by. A mark left by
    // a run that has ended is no mark.
    if (ongoingResult)
        sql = QStringLiteral("CASE WHEN COALESCE(A.isResultOngoing, '') <> '' AND ") +
              shared::liveRunCondition(QStringLiteral("A.OngoingRun")) +
              QStringLiteral(" THEN 'ONGOING' ELSE ") + sql + QStringLiteral(" END");
    return sql;
}

WorklistStatement worklistStatement(const WorklistFilter& f, const QDate& today,
                                    const LastNameKeys& keys)
{
    const std::optional<QStringList>& lastNames = keys.names;
    WorklistStatement st;
    // v collects the bound values in the order the ? marks appear in sql; every append below has
    // to keep that order.
    QVariantList& v = st.values;
    // The expression is used twice: as the Status column and, when statuses are filtered, inside
    // the WHERE clause. With featureOngoingResult each use carries its own parameter.
    const QString status = statusSqlExpression(f.featureOngoingResult, f.featureOngoingExam);

    QString sql =
        QStringLiteral("SELECT ") + status +
        QStringLiteral(
            " AS Status, "
            "A.RevenueID, A.TransDate, A.IdNum, A.HospNum, A.LastName, A.FirstName, A.MiddleName, "
            "A.ItemID, A.Description, "
            "CASE WHEN A.RoomID = 'OPD' THEN CASE WHEN B.ERNum IS NOT NULL THEN 'OPD/ER' "
            "ELSE 'OPD' END ELSE A.RoomID END AS RoomID, "
            "A.RequestDoctorCode, A.Birthdate, A.Sex, A.RefNum, A.RequestNum, A.editedby, "
            "A.transcribedby, A.verifiedby, A.MSSClassification, A.VerifyDate, A.ResultDate, "
            "A.isReleased, ");
    // The status expression's ? is the first in the statement, so its value is bound before any
    // condition's.
    if (f.featureOngoingResult)
        v << f.marksAliveSince;
    // Either branch yields two columns, so the positions of the Field enum stay the same.
    if (f.featureProcedureDate)
        sql += QStringLiteral(
            "E.imagestatus AS isImageAvailable, E.procedure_date AS ProcedureDate, ");
    else
        sql += QStringLiteral("A.isImageAvailable, NULL AS ProcedureDate, ");
    sql += QStringLiteral("CASE WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL "
                          "AND A.EmailResult = '1' THEN '1' ELSE '0' END AS EmailResult "
                          "FROM DEDUVUROZ..tbDeduvurozRequests A "
                          "LEFT JOIN PATIENT_DATA..tbOutPatient B "
                          "ON A.IdNum = B.IDNum AND A.HospNum = B.HospNum ");
    // The patient table is joined only here, because only the current-items condition reads its
    // discharge date.
    if (f.currentItemsOnly)
        sql += QStringLiteral("LEFT JOIN PATIENT_DATA..tbPatient P ON A.IdNum = P.IDNum ");
    if (f.featureProcedureDate)
        sql += QStringLiteral("LEFT JOIN DEDUVUROZ..tbRIS_ExamList E ON A.studyuid = E.studyuid ");

    // Sections first: with the date they pick the index.
    if (f.sections.size() == 1) {
        // Every branch opens the WHERE clause, so all later conditions can begin with AND.
        sql += QStringLiteral("WHERE A.RevenueID = ? ");
        v << f.sections.first();
    } else if (f.sections.isEmpty()) {
        // With no section selected the condition is never true and the list is empty.
        sql += QStringLiteral("WHERE 1 = 0 ");
    } else {
        sql += QStringLiteral("WHERE A.RevenueID IN (") + placeholders(f.sections.size()) +
               QStringLiteral(") ");
        for (const QString& s : f.sections)
            v << s;
    }
    if (!f.allDates) {
        // A half-open range of whole days: 2024-03-01 to 2024-03-05 binds 03-01 00:00 and 03-06
        // 00:00, so the whole end day is included.
        sql += QStringLiteral("AND A.TransDate >= ? AND A.TransDate < ? ");
        v << dayStart(f.startDate) << dayStart(f.endDate.addDays(1));
    }

    const QString patient = f.patient;
    // Only the first character of the text as typed is tested. "12345" is matched exactly as a
    // number, while " 12345" with a leading blank falls to the name search.
    if (!patient.isEmpty() && patient.at(0).isDigit()) {
        sql += f.xrayNumbers ? QStringLiteral("AND A.XrayNum = ? ")
                             : QStringLiteral("AND A.IdNum = ? ");
        v << patient;
    } else if (!patient.trimmed().isEmpty()) {
        // "SMITH, JOHN" gives last "SMITH" and first "JOHN"; with no comma the first name is empty
        // and only the last name is matched.
        const QStringList pieces = patient.trimmed().split(QLatin1Char(','));
        const QString last = pieces.value(0).trimmed();
        const QString first = pieces.value(1).trimmed();
        // When no stored names were looked up, the last name is matched as a prefix pattern.
        if (!last.isEmpty() && !lastNames) {
            sql += QStringLiteral("AND A.LastName LIKE ? || '%' ");
            v << last;
            if (keys.range) {
                // The same names as one range of the name index, which the pattern is not.
                sql += QStringLiteral("AND ") +
                       keys.range->condition(QStringLiteral("A.LastName")) + QLatin1Char(' ');
                v << keys.range->from << keys.range->below;
            }
        } else if (!last.isEmpty() && lastNames->isEmpty()) {
            // The lookup ran and found no stored name beginning so, so nothing can match.
            sql += QStringLiteral("AND 1 = 0 ");
        } else if (!last.isEmpty() && lastNames->size() == 1) {
            // One name is one range of the name indexes, read in the list's order: newest first
            // (ixRequestsDeptNameDate) or by name (ixRequestsDeptNameOrder), never sorted whole.
            sql += QStringLiteral("AND A.LastName = ? ");
            // A single stored name is matched by equality, bound exactly as the lookup returned
            // it.
            v << lastNames->first();
        } else if (!last.isEmpty()) {
            // Each name is one range of the name index, read newest first.
            sql += QStringLiteral("AND A.LastName IN (") + placeholders(lastNames->size()) +
                   QStringLiteral(") ");
            for (const QString& name : *lastNames)
                v << name;
        }
        // The first name is always a prefix pattern. It applies even when the last-name part is
        // blank, as in ", JOHN".
        if (!first.isEmpty()) {
            sql += QStringLiteral("AND A.FirstName LIKE ? || '%' ");
            v << first;
        }
    }
    if (!f.hospNum.isEmpty()) {
        sql += QStringLiteral("AND A.HospNum = ? ");
        // Tested for emptiness as typed but bound trimmed, so surrounding blanks do not prevent a
        // match.
        v << f.hospNum.trimmed();
    }
    if (!f.residentId.isEmpty()) {
        sql += QStringLiteral("AND A.resident = ? ");
        v << f.residentId;
    }
    if (!f.accession.isEmpty()) {
        sql += QStringLiteral("AND A.RequestNum = ? ");
        v << f.accession;
    }
    if (f.currentItemsOnly) {
        // This text is filled twice by arg: for TransDate it reads " >= ? AND A.TransDate < ?",
        // appended right after "A.TransDate".
        const QString todayRange = QStringLiteral(" >= ? AND %1 < ?");
        // A request is current in three cases. Either it is an admission (IdNum ends in a digit)
        // not discharged in either patient table, or an out-patient request made today. Or it is
        // pending, a missing status counting as X. Or it has a result whose admission is
        // undischarged or which was written today.
        sql += QStringLiteral("AND ((CASE WHEN ") + kIsAdmission +
               QStringLiteral(" THEN CASE WHEN COALESCE(P.DcrDate, B.DcrDate) IS NULL THEN 1 "
                              "ELSE 0 END ELSE CASE WHEN A.TransDate") +
               todayRange.arg(QStringLiteral("A.TransDate")) +
               QStringLiteral(" THEN 1 ELSE 0 END END) = 1 "
                              "OR COALESCE(A.Status, 'X') = 'X' "
                              "OR (A.ResultDate IS NOT NULL AND (CASE WHEN ") +
               kIsAdmission +
               QStringLiteral(" THEN CASE WHEN COALESCE(P.DcrDate, B.DcrDate) IS NULL THEN 1 "
                              "ELSE 0 END ELSE CASE WHEN A.ResultDate") +
               todayRange.arg(QStringLiteral("A.ResultDate")) +
               QStringLiteral(" THEN 1 ELSE 0 END END) = 1)) ");
        // Four bounds, today's midnight and the next, in the order of the two ranges: TransDate's
        // first, then ResultDate's.
        v << dayStart(today) << dayStart(today.addDays(1)) << dayStart(today)
          << dayStart(today.addDays(1));
    }
    // The PEME filter is ignored unless the site's feature is on.
    if (f.featurePeme && f.peme)
        sql += QStringLiteral("AND A.isPeme = '1' ");
    // STAT-only wins when both STAT and routine are checked.
    if (f.statOnly)
        sql += QStringLiteral("AND A.isStat = '1' ");
    else if (f.routineOnly)
        sql += QStringLiteral("AND A.isStat = '0' ");
    // fillPrintTable clears forEmail, so printouts never carry this condition.
    if (f.featureEmail && f.forEmail)
        sql += QStringLiteral("AND A.EmailResult = '1' ");
    if (f.searchByExam) {
        if (f.examByCode) {
            QStringList codes;
            // "A01, ,B02" gives the codes A01 and B02; blank pieces are dropped.
            for (const QString& code : f.exams.split(QLatin1Char(',')))
                if (!code.trimmed().isEmpty())
                    codes << code.trimmed();
            // An empty field adds no exam condition at all.
            if (!f.exams.isEmpty()) {
                if (codes.isEmpty()) {
                    // A field of blanks names no exam: nothing is listed.
                    sql += QStringLiteral("AND 1 = 0 ");
                } else {
                    sql += QStringLiteral("AND A.ItemID IN (") + placeholders(codes.size()) +
                           QStringLiteral(") ");
                    for (const QString& c : codes)
                        v << c;
                }
            }
        } else {
            // Searched by name, the whole field is one substring, commas included.
            sql += QStringLiteral("AND A.Description LIKE '%' || ? || '%' ");
            v << f.exams;
        }
    }
    if (f.excludeSupply)
        sql += QStringLiteral("AND A.issupply = '0' ");
    // A line matches when any result row of the same request, section, exam and visit contains the
    // text; a field of blanks adds nothing.
    if (f.byInterpretation && !f.reportBody.trimmed().isEmpty()) {
        sql += QStringLiteral("AND EXISTS (SELECT 1 FROM DEDUVUROZ..tbDeduvurozResults R "
                              "WHERE R.RequestNum = A.RequestNum AND R.RevenueID = A.RevenueID "
                              "AND R.ItemCode = A.ItemID AND R.Idnum = A.IdNum "
                              "AND R.Interpretation LIKE '%' || ? || '%') ");
        v << f.reportBody;
    }
    if (f.myPatients && !f.userDoctorId.isEmpty()) {
        // Selects the user's requests as requesting doctor or as radiologist; the ID is bound once
        // for each ?.
        sql += QStringLiteral("AND (A.RequestDoctorCode = ? OR A.RadCode = ?) ");
        v << f.userDoctorId << f.userDoctorId;
    }
    const bool byRad = !f.radiologistId.isEmpty();
    const bool byCoRad = !f.coRadiologistId.isEmpty();
    // The chosen IDs are joined by OR. With both set, a line matches as main radiologist or as
    // either co-radiologist, and the values follow the marks: radiologist, then co-radiologist
    // twice.
    if (byRad || byCoRad) {
        QStringList alternatives;
        if (byRad) {
            alternatives << QStringLiteral("A.RadCode = ?");
            v << f.radiologistId;
        }
        if (byCoRad) {
            alternatives << QStringLiteral("A.CoRadiologist1 = ?")
                         << QStringLiteral("A.CoRadiologist2 = ?");
            v << f.coRadiologistId << f.coRadiologistId;
        }
        sql += QStringLiteral("AND (") + alternatives.join(QStringLiteral(" OR ")) +
               QStringLiteral(") ");
    }
    if (!f.allStatuses) {
        const QStringList letters = statusLetters(f);
        // The status expression is repeated here, so with ongoing results its parameter is bound
        // again, ahead of the letters.
        sql += QStringLiteral("AND (") + status + QStringLiteral(") IN (") +
               placeholders(letters.size()) + QStringLiteral(") ");
        if (f.featureOngoingResult)
            v << f.marksAliveSince;
        for (const QString& l : letters)
            v << l;
        // This is true only when Ex is the single letter, since statusLetters never returns an
        // empty list.
        const bool onlyExamsUnderWay =
            std::all_of(letters.cbegin(), letters.cend(),
                        [](const QString& l) { return l == QLatin1String("Ex"); });
        if (onlyExamsUnderWay) {
            // What the status Ex implies, written as the index of the exams under way
            // (ixRequestsDeptExamUnderWay) writes it, so that the few lines in it are read.
            sql += QStringLiteral("AND ") + QLatin1String(kExamUnderWaySql) + QStringLiteral(" ");
        } else if (f.featureOngoingExam && !f.featureOngoingResult) {
            // The ongoing exam is a pending request whose exam has begun: the request is read
            // through the index of the statuses without it (ixRequestsDeptListStatus), then told
            // apart.
            QStringList indexed;
            // Maps Ex to X and drops repeats, so [X, Ex, V] gives [X, V]. Every line listing as Ex
            // has the plain status X, so this added condition never removes a line the first one
            // keeps.
            for (const QString& l : letters) {
                const QString key = l == QLatin1String("Ex") ? QStringLiteral("X") : l;
                if (!indexed.contains(key))
                    indexed << key;
            }
            sql += QStringLiteral("AND (") + statusSqlExpression(false, false) +
                   QStringLiteral(") IN (") + placeholders(indexed.size()) + QStringLiteral(") ");
            for (const QString& key : indexed)
                v << key;
        }
    }

    const QString dir = f.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    if (f.order == WorklistFilter::Order::PatientName)
        sql += QStringLiteral("ORDER BY A.LastName") + dir + QStringLiteral(", A.FirstName") + dir +
               QStringLiteral(", A.MiddleName") + dir + QStringLiteral(", A.LineID") + dir;
    else
        sql += QStringLiteral("ORDER BY A.TransDate") + dir + QStringLiteral(", A.LineID") + dir;

    // A date range always reads up to one page. Over all dates "B" gives 50 and "C" gives 100,
    // while "A" or any other value keeps the page.
    st.limit = WorklistPageRows;
    if (f.allDates) {
        if (f.rowLimit == QLatin1String("B"))
            st.limit = 50;
        else if (f.rowLimit == QLatin1String("C"))
            st.limit = 100;
    }
    // One row more than is shown tells whether the filters select more.
    sql += QStringLiteral(" LIMIT %1").arg(st.limit + 1);
    st.sql = sql;
    return st;
}

namespace {

// Splits as worklistStatement does, so both read the same last name; ", JOHN" gives an empty one.
QString typedLastName(const WorklistFilter& f)
{
    return f.patient.trimmed().split(QLatin1Char(',')).value(0).trimmed();
}

} // namespace

std::optional<QStringList> storedLastNames(db::Connection& conn, const WorklistFilter& f)
{
    // More names than this begin alike only when few letters were typed: the newest requests
    // then soon hold enough of them.
    constexpr int kMostNames = 16;
    // Only a name search over all dates of exactly one section is looked up. Any other search
    // returns nothing and keeps the pattern match.
    if (!f.allDates || f.sections.size() != 1 || f.patient.isEmpty() || f.patient.at(0).isDigit())
        return std::nullopt;
    // An empty last name, as from ", JOHN", is still passed on; worklistStatement then ignores the
    // names because it tests the last name first.
    const QString last = typedLastName(f);
    // The section's names from the typed one on, each the next one of a name index
    // (ixRequestsDeptNameDate on SQLite, ixRequestsDeptNameKey on the server). The server's come
    // in lower case: they find every stored spelling of theirs by the list's IN, which compares
    // without regard to case.
    return db::namesBeginning(conn,
                              {QStringLiteral("DEDUVUROZ..tbDeduvurozRequests"),
                               QStringLiteral("RevenueID"), f.sections.first(),
                               QStringLiteral("LastName")},
                              last, kMostNames);
}

LastNameKeys lastNameKeys(db::Connection& conn, const WorklistFilter& f)
{
    LastNameKeys keys;
    // The stored names are tried first. The range is asked for only when they give nothing, in
    // name order over all dates, for a non-empty typed last name. In date order neither may be
    // set, and the statement uses the prefix pattern alone.
    keys.names = storedLastNames(conn, f);
    if (!keys.names && f.allDates && f.order == WorklistFilter::Order::PatientName &&
        !f.patient.isEmpty() && !f.patient.at(0).isDigit()) {
        const QString last = typedLastName(f);
        if (!last.isEmpty())
            keys.range = db::prefixRange(conn, last);
    }
    return keys;
}

namespace {

// Gives an empty text when either date is invalid. Born 1990-12-31 and seen 2015-12-30 gives 25 -
// 1 = 24, and a birth date after the visit gives 0.
QString ageText(const QDate& birth, const QDate& on)
{
    if (!birth.isValid() || !on.isValid())
        return {};
    int years = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return QString::number(std::max(years, 0));
}

// Positions of the statement's columns.
enum Field {
    // Must follow the SELECT list of worklistStatement column by column; a column added there
    // shifts every later position.
    fStatus,
    fRevenueID,
    fTransDate,
    fIdNum,
    fHospNum,
    fLastName,
    fFirstName,
    fMiddleName,
    fItemID,
    fDescription,
    fRoomID,
    fRequestDoctorCode,
    fBirthdate,
    fSex,
    fRefNum,
    fRequestNum,
    fEditedBy,
    fTranscribedBy,
    fVerifiedBy,
    fClassification,
    fVerifyDate,
    fResultDate,
    fReleased,
    fImage,
    fProcedureDate,
    fEmail
};

// Pads to two digits, so 7 gives "07"; longer numbers stay whole.
QString two(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The list's date texts, written out directly: a list of many rows formats several per row.
QString sortableDateTime(const QDateTime& d) // yyyy/MM/dd HH:mm:ss
{
    // 2014-12-31 13:45:07 gives "2014/12/31 13:45:07", whose fixed width sorts as text in time
    // order.
    const QDate day = d.date();
    const QTime t = d.time();
    return QString::number(day.year()) + QLatin1Char('/') + two(day.month()) + QLatin1Char('/') +
           two(day.day()) + QLatin1Char(' ') + two(t.hour()) + QLatin1Char(':') + two(t.minute()) +
           QLatin1Char(':') + two(t.second());
}

QString timeOfDay(const QDateTime& d) // HH:mm:ss
{
    const QTime t = d.time();
    return two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
}

QString compactDateTime(const QDateTime& d) // yyMMddHHmmss
{
    const QDate day = d.date();
    const QTime t = d.time();
    // Uses a two-digit year, so the same moment gives "141231134507".
    return two(day.year() % 100) + two(day.month()) + two(day.day()) + two(t.hour()) +
           two(t.minute()) + two(t.second());
}

QString monthDayYear(const QDate& day) // MM/dd/yyyy
{
    // December 31, 2014 gives "12/31/2014".
    return two(day.month()) + QLatin1Char('/') + two(day.day()) + QLatin1Char('/') +
           QString::number(day.year());
}

QString serverStyle(const QDateTime& d) // the server's style 100: Dec 31 2014  1:45PM
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = d.date();
    const QTime t = d.time();
    // Uses a twelve-hour clock: hour 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM. Day and hour
    // are padded with blanks, so 13:45 on Jan 5 2014 gives "Jan  5 2014  1:45PM".
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    // months is indexed by month - 1, so the only caller passes a date it has already checked as
    // valid.
    return QString::fromLatin1(months[day.month() - 1]) + QLatin1Char(' ') +
           QString::number(day.day()).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ') +
           QString::number(day.year()) + QLatin1Char(' ') +
           QString::number(hour).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(':') +
           two(t.minute()) + (t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

} // namespace

WorklistRows loadWorklist(db::Connection& conn, const WorklistFilter& filter, const QDate& today)
{
    // The statement is built as fillPrintTable builds it, but with forEmail as the screen set it.
    const WorklistStatement st = worklistStatement(filter, today, lastNameKeys(conn, filter));
    db::Recordset rs = conn.query(st.sql, st.values);
    WorklistRows out;
    const QString todayText = monthDayYear(today);
    int read = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The statement reads one row past the limit; reaching that row means more rows matched,
        // and that row is not shown.
        if (read == st.limit) {
            out.more = true;
            break;
        }
        ++read;
        const QString statusCode = rs.text(fStatus);
        // Invalid date-times leave their cells empty; each formatter is called only for a valid
        // value.
        const QDateTime trans = rs.dateTime(fTransDate);
        const QDateTime birth = rs.dateTime(fBirthdate);
        const QDateTime verified = rs.dateTime(fVerifyDate);
        const QDateTime drafted = rs.dateTime(fResultDate);
        // Trimmed, so a padded stored value still compares equal to "1" or "2".
        const QString released = rs.text(fReleased).trimmed();
        const QString requestNum = rs.text(fRequestNum);
        QStringList cells;
        cells.reserve(WorklistColumns);
        // The status code fills the first three cells alike.
        cells << statusCode << statusCode << statusCode;                  // 0 1 2
        cells << (trans.isValid() ? sortableDateTime(trans) : QString()); // 3
        cells << QLatin1Char(' ') + rs.text(fIdNum);                      // 4
        cells << rs.text(fHospNum);                                       // 5
        cells << rs.text(fLastName) + QStringLiteral(", ") + rs.text(fFirstName) +
                     QLatin1Char(' ') + rs.text(fMiddleName);                         // 6
        cells << rs.text(fItemID) << rs.text(fDescription);                           // 7 8
        cells << (trans.isValid() ? serverStyle(trans) : QString());                  // 9
        cells << rs.text(fRoomID) << rs.text(fRequestDoctorCode);                     // 10 11
        cells << (birth.isValid() ? monthDayYear(birth.date()) : QString());          // 12
        // Age at the transaction date; it is empty when either date is missing.
        cells << ageText(birth.date(), trans.date());                                 // 13
        cells << rs.text(fSex) << rs.text(fRefNum) << requestNum;                     // 14 15 16
        cells << rs.text(fRevenueID) << rs.text(fTranscribedBy);                      // 17 18
        cells << rs.text(fEditedBy) << rs.text(fVerifiedBy);                          // 19 20
        // The request number is repeated in cell 21, and cell 23 stays empty.
        cells << requestNum << rs.text(fClassification) << QString();                 // 21 22 23
        // Without the procedure-date feature this cell holds today's date, not the request's.
        cells << (filter.featureProcedureDate ? rs.text(fProcedureDate) : todayText); // 24
        cells << (verified.isValid() ? timeOfDay(verified) : QString());              // 25
        cells << (drafted.isValid() ? timeOfDay(drafted) : QString());                // 26
        // The status expression lists '2' as pending, but this cell reads both '1' and '2' as
        // released.
        cells << ((released == QLatin1String("1") || released == QLatin1String("2"))
                      ? QStringLiteral("1")
                      : QStringLiteral("0"));                            // 27
        cells << (trans.isValid() ? compactDateTime(trans) : QString()); // 28
        cells << (filter.featureEmail ? rs.text(fEmail) : QString());    // 29
        out.rows << cells;
        // One flag per row, in the same order as rows.
        out.imageFlags << rs.text(fImage);
    }
    return out;
}

RequestState readRequestState(db::Connection& conn, const QString& revenueId,
                              const QString& requestNum, const QString& hospNum,
                              const QString& itemId)
{
    RequestState state;
    // A mark left by a run that has ended reads as none.
    QVariantList values{shared::aliveCutOff(conn)};
    QString resultCode = QStringLiteral("NULL");
    // Without an item the FormType column is the literal NULL and takes no values.
    if (!itemId.isEmpty()) {
        resultCode = QStringLiteral("(SELECT FORMTYPE FROM DEDUVUROZ..tbBillExamListing "
                                    "WHERE RevenueID = ? AND ItemID = ? LIMIT 1)");
        values << revenueId << itemId;
    }
    values << revenueId << requestNum << hospNum;
    // Ordering by LineID makes the line with the lowest LineID the one read when a request has
    // several.
    const db::Recordset rs =
        conn.query(QStringLiteral("SELECT ") + statusSqlExpression(false, true) +
                       QStringLiteral(" AS Status, A.Status AS Stored, CASE WHEN ") +
                       shared::liveRunCondition(QStringLiteral("A.OngoingRun")) +
                       QStringLiteral(" THEN A.isResultOngoing ELSE '' END AS isResultOngoing, "
                                      "COALESCE(A.OngoingRun, 0) AS OngoingRun, ") +
                       resultCode +
                       QStringLiteral(" AS FormType FROM DEDUVUROZ..tbDeduvurozRequests A "
                                      "WHERE A.RevenueID = ? AND A.RequestNum = ? "
                                      "AND A.HospNum = ? ORDER BY A.LineID"),
                   values);
    // With no matching line, found stays false and every other field keeps its default.
    if (rs.Eof())
        return state;
    state.resultCode = rs.text(QStringLiteral("FormType")).trimmed();
    state.found = true;
    state.status = rs.text(QStringLiteral("Status"));
    const QString stored = rs.text(QStringLiteral("Stored")).trimmed().toUpper();
    // Any other stored status, blank included, is handed to result entry as X.
    state.entryStatus = (stored == QLatin1String("Y") || stored == QLatin1String("V"))
                            ? stored
                            : QStringLiteral("X");
    state.ongoingMark = rs.text(QStringLiteral("isResultOngoing")).trimmed();
    // The run is read only with a live mark, so ongoingRun stays 0 when the mark is absent or its
    // run has ended.
    if (!state.ongoingMark.isEmpty())
        state.ongoingRun = rs.integer(QStringLiteral("OngoingRun"));
    return state;
}

QString examResultCode(db::Connection& conn, const QString& revenueId, const QString& itemId)
{
    const db::Recordset rs = conn.query(QStringLiteral("SELECT FORMTYPE FROM "
                                                       "DEDUVUROZ..tbBillExamListing "
                                                       "WHERE RevenueID = ? AND ItemID = ?"),
                                        {revenueId, itemId});
    // With no exam row the code is empty.
    return rs.Eof() ? QString() : rs.text(QStringLiteral("FORMTYPE")).trimmed();
}

} // namespace worklist
