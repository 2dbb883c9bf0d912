/*
 * Searches billed patients and turns the list's fields into what the window shows: a
 * stored-procedure search, mappings from civil status and sex codes to option indexes, and an age
 * that falls back to a laboratory lookup by birth date.
 */
#include "BilledPatients.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>

namespace billing::receivables {

db::Recordset SearchBilledPatients(db::Connection& conn, const QString& search)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spGlobal_BilledPatients"),
                     {db::toStored(search)});
}

std::optional<int> civilStatusOption(const QString& code)
{
    const QString c = code.trimmed();
    // Only a single character from '0' to '5' is accepted after trimming: " 3 " gives 3, while
    // "12" or "6" give nullopt.
    if (c.size() == 1 && c.at(0) >= u'0' && c.at(0) <= u'5')
        return c.at(0).digitValue();
    return std::nullopt;
}

std::optional<int> sexOption(const QString& sex)
{
    const QString s = sex.trimmed().toUpper();
    if (s == QLatin1String("M"))
        return 0;
    if (s == QLatin1String("F"))
        return 1;
    return std::nullopt;
}

QString billedPatientAge(db::Connection& conn, const QString& age, const QString& birthDate)
{
    // Any age text that converts to a number other than zero is returned trimmed, so "35" stays
    // "35"; "", "0" or text that is no number goes to Lab_GetAge instead.
    if (platform::runtime::Val(age) != 0)
        return age.trimmed();
    db::Recordset rs =
        conn.call(hospital::Database::Laboratory, QStringLiteral("Lab_GetAge"), {birthDate});
    return rs.Eof() ? QStringLiteral("0") : rs.text(u"Age");
}

} // namespace billing::receivables
