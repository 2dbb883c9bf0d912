#include "ReportHooks.h"

#include "DepartmentContext.h"
#include "DepartmentQueries.h"
#include "SiteRecord.h"

#include <shared/ReportLauncher.h>

namespace department {

void installReportHooks()
{
    shared::ReportHooks& hooks = shared::reportHooks();
    hooks.hospitalName = [] { return siteRecord().SiteCompany; };
    hooks.hospitalAddress = [] { return siteRecord().SiteAddress; };
    hooks.siteCode = [] { return siteRecord().SiteCode; };
    hooks.resultTable = [] { return departmentContext().CurrentResultTable; };
    hooks.revenueForm = [] { return departmentContext().CurrentRevenueForm; };
    hooks.markReleased = [](const QString& requestNum, const QString& hospNum,
                            const QString& resultTable) {
        return MarkReleased(requestNum, hospNum, resultTable);
    };
}

} // namespace department
