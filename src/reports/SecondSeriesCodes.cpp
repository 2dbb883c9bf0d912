// The second series of the date-range window's report codes, compared after the first.

#include "ReportCodes.h"

namespace reports {

using namespace values;

std::vector<ReportRow> secondSeriesCodes()
{
    return {
        {.code = "AUDITQIRO", .launch = Launch::Routine, .routine = "PrintAuditQIRO"},
        {.code = "INCOMEQIRO", .launch = Launch::Routine, .routine = "PrintIncomeQIRO"},
        {.code = "PROFFEES",
         .before = {requireRadiologist()},
         .launch = Launch::Routine,
         .routine = "PrintDailyProfFees"},
        {.code = "UNPROFFEES", .launch = Launch::Routine, .routine = "PrintUnsettledProfFees"},
        {.code = "DIAGNOSTICLOG", .launch = Launch::Routine, .routine = "PrintDiagnosticLog"},
    };
}

} // namespace reports
