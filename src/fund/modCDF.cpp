/*
 * Answers two fund questions: whether the billing database's company check returns any row for the
 * patient, and whether the site's switch text reads as on.
 */
#include "modCDF.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>

namespace fund {

bool CheckCDFCompany(db::Connection& connection, const QString& patientNumber)
{
    return !connection
                .call(hospital::Database::Billing, QStringLiteral("sp_Pars_CheckCompany"),
                      {patientNumber})
                .Eof();
}

bool fundSwitchOn(const QString& sitePDAF)
{
    const QString text = sitePDAF.trimmed();
    // Example: "2" and "true" turn the switch on, while "0" and "yes" do not.
    if (platform::runtime::IsNumeric(text))
        return platform::runtime::Val(text) != 0;
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace fund
