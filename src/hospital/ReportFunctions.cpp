// Scalar functions for the report templates' queries.

#include "StandInSupport.h"

#include <platform/runtime/DateTime.h>

namespace hospital::standin {

void registerReportFunctions(db::Connection& conn)
{
    // fn_ReportDate(date text, days) -> the date the text is ("mm/dd/yyyy", as the report
    // windows' date boxes hold it), at midnight, `days` later. The report windows hand most
    // templates their period as the boxes' texts; a query compares its dates with these:
    //     WHERE TransDate >= DEDUVUROZ..fn_ReportDate(@From, 0)
    //       AND TransDate < DEDUVUROZ..fn_ReportDate(@To, 1)
    // Null for an empty text; a text that is no date fails the statement.
    // The templates of the daily discharge reports read the patient and billing databases only.
    for (const QString& database :
         {QStringLiteral("DEDUVUROZ"), QStringLiteral("BILLING"), QStringLiteral("PATIENT_DATA")}) {
        conn.registerFunction(db::ScalarFunction{
            database, QStringLiteral("fn_ReportDate"), 2,
            [](db::Connection&, const QVariantList& a) -> QVariant {
                const QString typed = text(a, 0).trimmed();
                if (typed.isEmpty())
                    return {};
                const QDate day = platform::runtime::CDate(typed).date();
                return QDateTime(day.addDays(a.value(1).toLongLong()), QTime(0, 0));
            },
            QStringLiteral("CREATE OR REPLACE FUNCTION %1..fn_ReportDate(d TEXT, days INTEGER) "
                           "RETURNS timestamp(3)\n"
                           "LANGUAGE sql STABLE\n"
                           "BEGIN ATOMIC\n"
                           "    SELECT CAST(to_date(NULLIF(TRIM(d), ''), 'MM/DD/YYYY') + "
                           "days * INTERVAL '1 day' AS timestamp(3));\n"
                           "END")
                .arg(database)});
    }
    // fn_ReportMonth(date) -> its month as "yyyy/MM", which reports of a year group their sums by.
    conn.registerFunction(db::ScalarFunction{
        QStringLiteral("DEDUVUROZ"), QStringLiteral("fn_ReportMonth"), 1,
        [](db::Connection&, const QVariantList& a) -> QVariant {
            const QVariant value = a.value(0);
            if (value.isNull())
                return {};
            QDateTime when = value.toDateTime();
            if (!when.isValid())
                when = platform::runtime::CDate(value.toString());
            return when.toString(QStringLiteral("yyyy/MM"));
        },
        QStringLiteral("CREATE OR REPLACE FUNCTION DEDUVUROZ..fn_ReportMonth(d timestamp(3)) "
                       "RETURNS text\n"
                       "LANGUAGE sql IMMUTABLE\n"
                       "BEGIN ATOMIC\n"
                       "    SELECT to_char(d, 'YYYY/MM');\n"
                       "END")});
}

} // namespace hospital::standin
