#pragma once

#include <QString>

#include <functional>

namespace department {

// What a window hands to a new result-entry window before it shows it: the public properties the
// result-entry window's load reads.
struct ResultEntryProperties {
    QString propRequestnum;
    QString propRevenueID;
    QString propGType;
    QString PropHospNum;
    QString PropRequestStatus;
    QString PropProcedureDate;
};

// The result-entry window as other windows open it (program-wide state). Installed by the result
// windows' module at start; every call opens a new modeless window. Unset, nothing opens.
struct ResultEntryWindows {
    std::function<void(const ResultEntryProperties&)> showResultEntry;
};

ResultEntryWindows& resultEntryWindows();

} // namespace department
