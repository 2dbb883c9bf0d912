#include "RequestStatusList.h"

#include <db/Connection.h>
#include <db/PrefixRange.h>
#include <db/Statement.h>
#include <db/Values.h>

#include <QDate>

#include <limits>

namespace requests::status {

namespace {

// A stored date and time ("yyyy-MM-dd ..." as the recordset gives a date column's text) as
// its date; invalid when the text is no date.
QDate storedDate(const QString& stored)
{
    if (stored.size() < 10 || stored.at(4) != QLatin1Char('-') || stored.at(7) != QLatin1Char('-'))
        return {};
    bool y = false, m = false, d = false;
    const QDate date(QStringView(stored).left(4).toInt(&y), QStringView(stored).mid(5, 2).toInt(&m),
                     QStringView(stored).mid(8, 2).toInt(&d));
    return y && m && d ? date : QDate();
}

QVariant dateText(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QVariant completedYears(const QDate& born, const QDate& today)
{
    if (!born.isValid())
        return {};
    int years = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --years;
    return std::max(years, 0);
}

} // namespace

db::Recordset requestStatusList(db::Connection& conn, const RequestStatusFilter& filter,
                                const QDate& today)
{
    const bool feeRevenue = QStringList({QStringLiteral("RS"), QStringLiteral("RD"),
                                         QStringLiteral("SN"), QStringLiteral("MD")})
                                .contains(filter.revenueId.trimmed(), Qt::CaseInsensitive);
    const QString typedName = db::toStored(filter.lastName);
    const std::optional<db::PrefixRange> names =
        filter.lastName.isEmpty() ? std::nullopt : db::prefixRange(conn, typedName);
    // A resulted line is V once a result of its request in the department has a verify date.
    const QString sql =
        QStringLiteral(
            "SELECT A.HospNum, A.IdNum, "
            "COALESCE(A.LastName, '') || ', ' || COALESCE(A.FirstName, '') || ' ' || "
            "COALESCE(A.MiddleName, ''), A.ItemID, A.Description, A.TransDate, "
            "CASE WHEN A.swfin = 'X' THEN 'X' "
            "WHEN A.swfin = 'Y' THEN CASE WHEN (SELECT MAX(R.VerifyDate) "
            "FROM DEDUVUROZ..tbDeduvurozResults R WHERE R.RequestNum = A.RequestNum "
            "AND R.RevenueID = A.RevenueID) IS NULL THEN 'Y' ELSE 'V' END "
            "WHEN A.swfin IS NULL THEN 'S' ELSE 'R' END, "
            "CASE WHEN A.RoomID = 'OPD' THEN CASE WHEN C.ERNum IS NOT NULL "
            "THEN 'OPD/ER' ELSE 'OPD' END ELSE A.RoomID END, "
            "A.RequestDoctorCode, A.Birthdate, A.Sex, A.RefNum, A.RequestNum, A.RevenueID, "
            "COALESCE(A.AccessNum, ''), A.LastName, A.FirstName, A.MiddleName, A.Payment "
            "FROM DEDUVUROZ..tbDeduvurozRequests A "
            "JOIN DEDUVUROZ..tbDeduvurozRevenues B ON A.RevenueID = B.RevenueID "
            "LEFT JOIN PATIENT_DATA..tbOutPatient C "
            "ON A.IdNum = C.IdNum AND A.HospNum = C.HospNum "
            "WHERE A.RevenueID = :rev ") +
        // The doctor-fee revenues list nothing: told here rather than compared on every line.
        (feeRevenue ? QStringLiteral("AND 1 = 0 ") : QString()) +
        // Without a name the list reads the department's dates through their index; a name
        // condition that matches every name would lead the planner to the name index instead.
        // The name's pattern is bound whole, so that the planner may read the name index.
        // Its beginning is also one range of an index of the names (on the server, of the
        // names in lower case: ixRequestsDeptNameKey), which the server reads so.
        (filter.lastName.isEmpty() ? QString() : QStringLiteral("AND A.LastName LIKE :name ")) +
        (names ? QStringLiteral("AND ") +
                     names->condition(QStringLiteral("A.LastName"), QStringLiteral("name")) +
                     QLatin1Char(' ')
               : QString()) +
        (filter.allDates ? QString()
                         : QStringLiteral("AND A.TransDate >= :from AND A.TransDate < :to ")) +
        QStringLiteral("ORDER BY A.TransDate, A.RequestNum, A.LineID");
    db::Statement& statement = conn.cached(DB_HERE, sql);
    statement.bind(u"rev", filter.revenueId.trimmed());
    if (!filter.lastName.isEmpty())
        statement.bind(u"name", typedName + QLatin1Char('%'));
    if (names)
        statement.bind(u"nameFrom", names->from).bind(u"nameBelow", names->below);
    if (!filter.allDates)
        statement.bind(u"from", QDateTime(filter.from, QTime(0, 0)))
            .bind(u"to", QDateTime(filter.to.addDays(1), QTime(0, 0)));
    db::Recordset rows = statement.query();

    QStringList columns{"Hosp #",
                        "Reg. #",
                        "Patient Name",
                        "Item Code",
                        "Item Description",
                        "Transaction Date",
                        "Request Status",
                        "RoomID",
                        "RequestDoctorCode",
                        "Birthdate",
                        "Age",
                        "Sex",
                        "refnum",
                        "requestnum",
                        "RevenueID"};
    if (filter.siteColumns)
        columns << "AccessNum"
                << "LastName"
                << "FirstName"
                << "MiddleName"
                << "Payment";
    db::Recordset out(columns);
    out.reserveRows(rows.rowCount());
    // The cells are copied as read; only the dates and the age are made anew.
    const int copied = filter.siteColumns ? 19 : 14;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QDate born = storedDate(rows.textAt(r, 9));
        for (int c = 0; c <= 4; ++c)
            out.appendCellOf(rows, r, c);
        out.appendValue(dateText(storedDate(rows.textAt(r, 5))));
        for (int c = 6; c <= 8; ++c)
            out.appendCellOf(rows, r, c);
        out.appendValue(dateText(born));
        out.appendValue(completedYears(born, today));
        for (int c = 10; c < copied; ++c)
            out.appendCellOf(rows, r, c);
    }
    return out;
}

std::optional<QString> NextRefNum(const QString& refNum)
{
    if (refNum.size() < 3)
        return std::nullopt;
    const QString middle = refNum.mid(1, refNum.size() - 2);
    for (const QChar c : middle) {
        if (!c.isDigit())
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong number = middle.toULongLong(&ok);
    if (!ok || number == std::numeric_limits<qulonglong>::max())
        return std::nullopt;
    return refNum.left(1) +
           QStringLiteral("%1").arg(number + 1, int(middle.size()), 10, QLatin1Char('0')) +
           refNum.right(1);
}

std::optional<quint32> statusColor(const QString& letter)
{
    const QString l = letter.trimmed();
    if (l == QLatin1String("R"))
        return 255;
    if (l == QLatin1String("X"))
        return 0xFF0000;
    if (l == QLatin1String("Y"))
        return 0xFF00FF;
    if (l == QLatin1String("V"))
        return 0xC000;
    return std::nullopt;
}

} // namespace requests::status
