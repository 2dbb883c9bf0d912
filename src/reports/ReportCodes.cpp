/*
 * Joins both series into one cached table, and answers whether a code in any case has a row.
 */
#include "ReportCodes.h"

namespace reports {

const std::vector<ReportRow>& reportCodes()
{
    static const std::vector<ReportRow> rows = [] {
        std::vector<ReportRow> all = firstSeriesCodes();
        for (ReportRow& row : secondSeriesCodes())
            all.push_back(std::move(row));
        return all;
    }();
    return rows;
}

bool isReportCode(const QString& code)
{
    // Site conditions are ignored here, so a code counts even when no variant applies at this
    // site.
    const QString upper = code.toUpper();
    for (const ReportRow& row : reportCodes()) {
        if (row.code == upper)
            return true;
    }
    return false;
}

} // namespace reports
