/*
 * Reads, checks and stores an exam's turnaround targets for a department. turnaroundTargetProblem
 * works on the box texts alone, so the window can refuse bad input before any database call.
 * isDepartmentExam lets the window confirm the exam code before saveTurnaroundTarget passes the
 * trimmed texts to the save procedure.
 */
#include "TurnaroundTargets.h"

#include <db/Connection.h>
#include <department/ExamListing.h>
#include <hospital/names/Databases.h>

namespace masters::exams {
namespace {

// A box's text as a whole number no larger than `highest`; empty text is none and passes.
bool wholeUpTo(const QString& text, qlonglong highest)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // Only ASCII digits pass, so signs, decimal points and inner blanks fail: " 45 " passes, while
    // "4 5" and "-1" fail.
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok);
    // A digit string too long for 64 bits makes toLongLong fail, and the text is refused.
    return ok && value <= highest;
}

} // namespace

std::optional<TurnaroundTarget> readTurnaroundTarget(db::Connection& conn, const QString& revenueId,
                                                     const QString& examCode)
{
    const db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT InHours, InMinutes, OutHours, OutMinutes, "
                                            "Active FROM DEDUVUROZ..tbBuildTAT "
                                            "WHERE itemid = ? AND revenueid = ?"))
            .bindAll({examCode, revenueId})
            .query();
    if (rs.Eof())
        return std::nullopt;
    return TurnaroundTarget{rs.text(u"InHours"), rs.text(u"InMinutes"), rs.text(u"OutHours"),
                            rs.text(u"OutMinutes"),
                            rs.text(u"Active").trimmed() == QLatin1String("1")};
}

std::optional<QString> turnaroundTargetProblem(const TurnaroundTarget& t)
{
    // Each box is first tested against the 32-bit limit, and only then are minutes tested against
    // 59. So "75" gets the minutes message, while "99999999999" in a minutes box gets the digits
    // message.
    for (const QString* hours : {&t.OutHours, &t.InHours}) {
        if (!wholeUpTo(*hours, 2147483647))
            return QString::fromLatin1(TargetDigitsText);
    }
    for (const QString* minutes : {&t.OutMinutes, &t.InMinutes}) {
        if (!wholeUpTo(*minutes, 2147483647))
            return QString::fromLatin1(TargetDigitsText);
        if (!wholeUpTo(*minutes, 59))
            return QString::fromLatin1(TargetMinutesText);
    }
    return std::nullopt;
}

bool isDepartmentExam(db::Connection& conn, const QString& revenueId, const QString& examCode)
{
    // Only the exam code is trimmed for the lookup; the department is used as given.
    return !department::examMasterRecord(conn, revenueId, examCode.trimmed()).Eof();
}

void saveTurnaroundTarget(db::Connection& conn, const QString& revenueId, const QString& examCode,
                          const TurnaroundTarget& t, const QString& employee)
{
    // Empty boxes are sent as empty texts; Active is sent as "1" or "0".
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_Save_TAT"),
              {revenueId, examCode.trimmed(), t.InHours.trimmed(), t.InMinutes.trimmed(),
               t.OutHours.trimmed(), t.OutMinutes.trimmed(),
               t.Active ? QStringLiteral("1") : QStringLiteral("0"), employee});
}

} // namespace masters::exams
