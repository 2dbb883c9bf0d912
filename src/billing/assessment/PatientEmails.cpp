/*
 * Reads a patient's stored e-mail addresses in their sort order, for the assessment window's three
 * address boxes.
 */
#include "PatientEmails.h"

#include <db/Connection.h>

namespace billing::assessment {

QStringList readPatientEmails(db::Connection& conn, const QString& hospNum)
{
    QStringList addresses;
    // Both the query's LIMIT and the loop stop at three, so the list holds zero to three
    // addresses, and a patient with none gets an empty list.
    for (db::Recordset rs = conn.cached(DB_HERE, "SELECT EmailAddress, HospNum FROM "
                                                 "DEDUVUROZ..tbRISPatientEmailAddresses "
                                                 "WHERE HospNum = ? ORDER BY SortOrder LIMIT 3")
                                .bind(1, hospNum)
                                .query();
         !rs.Eof() && addresses.size() < 3; rs.MoveNext())
        addresses << rs.text(u"EmailAddress");
    return addresses;
}

} // namespace billing::assessment
