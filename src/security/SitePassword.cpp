/*
 * Reads the out-patient password from the first row of the hospital info table, or none when there
 * is no row or the value is Null.
 */
#include "SitePassword.h"

#include <db/Connection.h>

namespace security {

std::optional<QString> siteOPDPassword(db::Connection& conn)
{
    const db::Recordset site =
        conn.query(QStringLiteral("SELECT OPDPassword FROM PATIENT_DATA..tbHospitalInfo"));
    if (site.Eof() || site.isNull(u"OPDPassword"))
        return std::nullopt;
    return site.text(u"OPDPassword");
}

} // namespace security
