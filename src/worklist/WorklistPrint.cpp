/*
 * Writes one printout of the worklist into a shared print table and clears it again.
 * fillPrintTable reads the list's own statement, built from the screen's filter. In one
 * transaction it then replaces this print key's rows with the selected rows, numbered from 1.
 * clearPrintTable deletes them afterwards.
 */
#include "WorklistPrint.h"

#include <db/Connection.h>
#include <db/Transaction.h>

namespace worklist {

int printSortCode(const WorklistFilter& filter)
{
    // Request-date order gives 1 or 2 and patient-name order gives 3 or 4; descending adds one, so
    // name descending gives 3 + 1 = 4.
    const int base = filter.order == WorklistFilter::Order::PatientName ? 3 : 1;
    return base + (filter.descending ? 1 : 0);
}

PrintFill fillPrintTable(db::Connection& conn, const WorklistFilter& screenFilter,
                         const QDate& today, const QString& printKey)
{
    // The printout lists what the filters select, without the screen's e-mail narrowing.
    WorklistFilter filter = screenFilter;
    filter.forEmail = false;
    const WorklistStatement st = worklistStatement(filter, today, lastNameKeys(conn, filter));
    // The rows are read before the transaction opens; only the delete and the inserts run inside
    // it.
    const db::Recordset rows = conn.query(st.sql, st.values);
    const int written = db::withImmediateTransaction(conn, [&] {
        // This key's earlier rows are deleted first, so printing again replaces them instead of
        // adding to them.
        conn.execute(QStringLiteral("DELETE FROM DEDUVUROZ..tbRadio_PatientsMonitring "
                                    "WHERE PrintKey = ?"),
                     {printKey});
        int written = 0;
        db::Recordset rs = rows;
        // The loop stops at the limit, so the extra row the statement reads past it is never
        // written.
        for (rs.MoveFirst(); !rs.Eof() && written < st.limit; rs.MoveNext()) {
            const QDateTime trans = rs.dateTime(QStringLiteral("TransDate"));
            const QDateTime birth = rs.dateTime(QStringLiteral("Birthdate"));
            QString age;
            if (birth.isValid() && trans.isValid()) {
                // Whole years at the transaction date: born 2000-06-15 and seen 2024-06-14 gives
                // 24 - 1 = 23; with either date invalid the age stays empty.
                int years = trans.date().year() - birth.date().year();
                if (trans.date().month() < birth.date().month() ||
                    (trans.date().month() == birth.date().month() &&
                     trans.date().day() < birth.date().day()))
                    --years;
                age = QString::number(std::max(0, years));
            }
            // The count goes up before the insert, so RowNo runs 1, 2, 3 and so on.
            ++written;
            conn.execute(
                QStringLiteral("INSERT INTO DEDUVUROZ..tbRadio_PatientsMonitring ([HospNum], "
                               "[Patient Name], [Procedure Name], [Transaction Date], [Age], "
                               "[Transcribedby], [Verifiedby], [Time Verified], PrintKey, RowNo) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {rs.value(QStringLiteral("HospNum")),
                 rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") +
                     rs.text(QStringLiteral("FirstName")) + QStringLiteral(" ") +
                     rs.text(QStringLiteral("MiddleName")),
                 rs.value(QStringLiteral("Description")), rs.value(QStringLiteral("TransDate")),
                 age, rs.value(QStringLiteral("transcribedby")),
                 rs.value(QStringLiteral("verifiedby")), rs.value(QStringLiteral("VerifyDate")),
                 printKey, written});
        }
        return written;
    });
    // The statement reads one row more than the limit when there are more.
    return PrintFill{written, rows.RecordCount() > st.limit};
}

void clearPrintTable(db::Connection& conn, const QString& printKey)
{
    conn.execute(
        QStringLiteral("DELETE FROM DEDUVUROZ..tbRadio_PatientsMonitring WHERE PrintKey = ?"),
        {printKey});
}

} // namespace worklist
