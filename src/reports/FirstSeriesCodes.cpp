// The first series of the date-range window's report codes, compared before the second.

#include "ReportCodes.h"

namespace reports {

using namespace values;

std::vector<ReportRow> firstSeriesCodes()
{
    return {
        {.code = "STATISTICALPERUSER", .launch = Launch::Panel},
        {.code = "BMDAUDIT", .launch = Launch::Routine, .routine = "PrintBMDAudit"},
        {.code = "MAMMO", .launch = Launch::Routine, .routine = "PrintMammographyAudit"},
        {.code = "INCOME", .launch = Launch::Routine, .routine = "PrintIncomeReport"},
        {.code = "AUDIT_MAMMO", .launch = Launch::Routine, .routine = "PrintAuditMammo"},
    };
}

} // namespace reports
