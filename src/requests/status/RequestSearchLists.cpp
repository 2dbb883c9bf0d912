/*
 * Wraps the request search, pick list and master list as stored-procedure calls and one plain
 * query, each returning rows. searchRequestPage and newestMasterList ask for one row more than
 * they show, to learn whether the list was cut. newestMasterList then stable-sorts the indices of
 * the kept rows by name. It copies those rows in that order into a new recordset.
 * loggedInRadiologist joins the doctor file to the password table.
 */
#include "RequestSearchLists.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace requests::status {

RequestListPage searchRequestPage(db::Connection& conn, const RequestListQuery& query,
                                  const QString& type, const QString& text, int most)
{
    // One more than shown tells whether the list was cut.
    RequestListPage page;
    // The typed text is bound in its stored form; the row limit is sent as text.
    page.rows = conn.call(query.procedure.database, query.procedure.name,
                          {type, query.revenueId, db::toStored(text), QString::number(most + 1)});
    // With most 500 and 501 rows back, cut is true and keepRows trims the list to 500; with 500 or
    // fewer, cut is false.
    page.cut = page.rows.rowCount() > most;
    page.rows.keepRows(most);
    return page;
}

db::Recordset searchRequests(db::Connection& conn, const RequestSearchProcedure& procedure,
                             const QString& mode, const QString& revenueId, const QString& number)
{
    return conn.call(procedure.database, procedure.name, {mode, revenueId, db::toStored(number)});
}

db::Recordset requestMasterList(db::Connection& conn, const RequestMasterFilter& filter)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_RequestMaster_New"),
                     {filter.revenueId, db::toStored(filter.search.trimmed()), filter.radCode,
                      filter.verified ? QStringLiteral("1") : QStringLiteral("0"),
                      filter.patientType,
                      filter.most > 0 ? QString::number(filter.most) : QString()});
}

MasterList newestMasterList(db::Connection& conn, RequestMasterFilter filter, int most)
{
    // One more than shown tells whether the list was cut.
    filter.most = most + 1;
    const db::Recordset newest = requestMasterList(conn, filter);
    MasterList list;
    list.cut = newest.rowCount() > most;
    // The min covers a short result: 3 rows with most 500 keep 3, not 500.
    const int kept = std::min(newest.rowCount(), most);
    // By last name, first name, hospital number and request number, as the whole list is; each
    // row's key is read once.
    std::vector<std::array<QString, 4>> keys;
    keys.reserve(size_t(kept));
    for (int row = 0; row < kept; ++row)
        keys.push_back({newest.textAt(row, 1), newest.textAt(row, 2), newest.textAt(row, 0),
                        newest.textAt(row, 4)});
    std::vector<int> order(size_t(kept), 0);
    // The indices start as 0 to kept - 1 and are sorted instead of the rows, so each row's cells
    // are copied once, already in place.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int x, int y) { return keys[size_t(x)] < keys[size_t(y)]; });
    list.rows = db::Recordset(newest.columnNames());
    // The date columns are carried over so the new rows treat the same columns as dates.
    list.rows.setDateColumns(newest.dateColumns());
    list.rows.reserveRows(kept);
    for (int row : order) {
        for (int column = 0; column < newest.fieldCount(); ++column)
            list.rows.appendCellOf(newest, row, column);
    }
    // The cursor is put on the first row for callers that read through the current row.
    list.rows.MoveFirst();
    return list;
}

db::Recordset requestFile(db::Connection& conn, const QString& hospNum, const QString& revenueId)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_RequestFile"),
                     {hospNum, revenueId});
}

db::Recordset radiologistList(db::Connection& conn, const QString& text)
{
    // Mode "3" is passed with the trimmed text.
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearchRadiologists"),
                     {QStringLiteral("3"), text.trimmed()});
}

std::optional<Radiologist> loggedInRadiologist(db::Connection& conn, const QString& employeeCode)
{
    // The WHERE condition on p.EmployeeID drops rows without a password match; ORDER BY with LIMIT
    // 1 picks the lowest DoctorID when the user has several radiologist records.
    db::Recordset row =
        conn.cached(DB_HERE,
                    "SELECT b.DoctorID, b.LastName, b.FirstName "
                    "FROM BUILD_FILE..tbCoDoctor b "
                    "LEFT OUTER JOIN PASSWORD..tbPasswordMain p ON b.UserID = p.EmployeeID "
                    "WHERE b.Radiologist = 'Y' AND p.EmployeeID = ? "
                    "ORDER BY b.DoctorID LIMIT 1")
            .bind(1, employeeCode)
            .query();
    if (row.Eof())
        return std::nullopt;
    return Radiologist{row.text(0), row.text(1), row.text(2)};
}

} // namespace requests::status
