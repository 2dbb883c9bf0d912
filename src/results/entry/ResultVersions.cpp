/*
 * Reads a result's verified versions from its department's history table and formats them for the
 * window. historyTable picks the table; versionList and resultVersion query it with the request
 * bound; verifyDateText renders verify dates for the list. joinCategories and splitCategories turn
 * the reason-category boxes into their stored pipe-joined text and back. The table name is
 * concatenated into the SQL, so it only ever comes from the department row or the fixed list here.
 */
#include "ResultVersions.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Values.h>
#include <platform/runtime/Conversion.h>

#include <QLocale>

namespace results::entry {

QString historyTable(const ResultDepartment& dept)
{
    // A name in the department row wins, trimmed and prefixed with the database; it is not checked
    // against the list below.
    if (!dept.historyTable.trimmed().isEmpty())
        return QStringLiteral("DEDUVUROZ..") + dept.historyTable.trimmed();
    static const std::pair<const char*, const char*> byForm[] = {
        {"XRAY", "tbXrResultHistory"},     {"ULTRA", "tbUltraResultHistory"},
        {"CTSCAN", "tbCTResultHistory"},   {"MRI", "tbMRIResultHistory"},
        {"MAMMO", "tbMAMMOResultHistory"}, {"OBULTRA", "tbOBResultHistory"},
        {"NUCLEAR", "tbNUCResultHistory"}};
    for (const auto& [form, table] : byForm) {
        // Case-insensitive, so "ctscan" finds the CT table.
        if (dept.form.compare(QLatin1String(form), Qt::CaseInsensitive) == 0)
            return QStringLiteral("DEDUVUROZ..") + QLatin1String(table);
    }
    // Every other form, an empty one included, shares this table.
    return QStringLiteral("DEDUVUROZ..tbRadioResultHistory");
}

QString verifyDateText(const QDateTime& date)
{
    // An invalid date, such as a null VerifyDate, gives empty text.
    if (!date.isValid())
        return {};
    const QLocale c = QLocale::c();
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = date.time().hour() % 12 == 0 ? 12 : date.time().hour() % 12;
    // The day and hour are padded with a blank and the minute with a zero: day 3 at 09:05 reads
    // "Mar  3 " then the year, then "  9:05AM".
    return c.monthName(date.date().month(), QLocale::ShortFormat) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(date.date().day(), 2) + QLatin1Char(' ') +
           QString::number(date.date().year()) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(hour12, 2) + QLatin1Char(':') +
           QStringLiteral("%1").arg(date.time().minute(), 2, 10, QLatin1Char('0')) +
           (date.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// DISTINCT over version, verify date and verifier, ordered by version and then date, so a version
// stored twice with the same stamp lists once.
db::Recordset versionList(db::Connection& conn, const ResultDepartment& dept,
                          const QString& requestNum)
{
    // The table name is the department's, never typed text; the request is bound.
    db::Recordset rows =
        conn.query(QStringLiteral("SELECT DISTINCT COALESCE(Version, 0), VerifyDate, "
                                  "DEDUVUROZ..fn_GetEmployeeName(VerifybyID) FROM ") +
                       historyTable(dept) + QStringLiteral(" WHERE RequestNum = ? ORDER BY 1, 2"),
                   {requestNum});
    // A recordset built in memory with the display headers; the query's rows are copied in,
    // formatted.
    db::Recordset list(
        {QStringLiteral("Version"), QStringLiteral("Verify Date"), QStringLiteral("Verified By")});
    // The version is written without decimals; a null version was already coalesced to 0.
    for (int r = 0; r < rows.rowCount(); ++r)
        list.addRow({QString::number(qlonglong(db::Recordset::toNumber(rows.at(r, 0)))),
                     verifyDateText(db::Recordset::toDateTime(rows.at(r, 1))),
                     db::Recordset::toText(rows.at(r, 2))});
    return list;
}

std::optional<ResultVersion> resultVersion(db::Connection& conn, const ResultDepartment& dept,
                                           const QString& requestNum, const QString& version)
{
    bool number = false;
    // A version that is not a whole number, such as "v2" or "", finds nothing without a query.
    const qlonglong wanted = version.trimmed().toLongLong(&number);
    if (!number)
        return std::nullopt;
    // LIMIT 1 because several history rows may share one version; the query does not order them,
    // so which one comes back is not fixed.
    db::Recordset row =
        conn.query(QStringLiteral("SELECT Version, VerifyDate, Interpretation, "
                                  "DEDUVUROZ.dbo.fn_GetDoctorsName(RadCode), COALESCE(Reason, ''), "
                                  "COALESCE(ReasonCategory, '') FROM ") +
                       historyTable(dept) +
                       QStringLiteral(" WHERE RequestNum = ? AND COALESCE(Version, 0) = ? LIMIT 1"),
                   {requestNum, wanted});
    if (row.Eof())
        return std::nullopt;
    // The preview formats the date apart from the list: month/day/year, with seconds and AM/PM.
    const QDateTime verified = db::Recordset::toDateTime(row.value(1));
    // Interpretation and reason are stored with grave accents for apostrophes; fromStored turns
    // them back, and the other columns show as read.
    return ResultVersion{
        row.text(0),
        verified.isValid() ? verified.toString(QStringLiteral("MM/dd/yyyy h:mm:ss AP")) : QString(),
        db::fromStored(row.text(2)),
        row.text(3),
        db::fromStored(row.text(4)),
        row.text(5)};
}

// One piece per box in order, unpadded: {1,0,2} gives "1|0|2", and an empty list gives "".
QString joinCategories(const QList<int>& values)
{
    QStringList pieces;
    for (int value : values)
        pieces << QString::number(value);
    return pieces.join(QLatin1Char('|'));
}

// Returns exactly `boxes` values, whatever the stored list holds.
QList<int> splitCategories(const QString& list, int boxes)
{
    const QStringList pieces = list.split(QLatin1Char('|'));
    QList<int> values;
    for (int i = 0; i < boxes; ++i) {
        // Pieces past `boxes` are ignored: "1|x|3" for four boxes gives 1,0,0,0, because x reads
        // 0, 3 is out of range and the fourth piece is missing.
        const int value =
            i < pieces.size() ? int(platform::runtime::Val(pieces.at(i).trimmed())) : 0;
        values << (value >= 0 && value <= 2 ? value : 0);
    }
    return values;
}

} // namespace results::entry
