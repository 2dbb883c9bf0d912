#pragma once

#include "WindowSlot.h"

#include <QString>

#include <functional>
#include <optional>

namespace department {

// The patient chosen in the requests master list.
struct RequestMasterChoice {
    QString HospNum;     // the list's ResultCode
    QString PatientName; // its RecordName
    QString RadCode;     // the radiologist code typed in the list
};

// What the result-file list is shown for.
struct ResultsFileRequest {
    QString HospNum;
    QString PatientName;
    QString RadCode;
    QString FormTitle;
};

// What the request-file list is shown for: one patient of the current department.
struct RequestFileRequest {
    QString HospNum;
    QString PatientName;
};

// The windows the two pickers chain (program-wide state). Each shows its window modally and
// answers the choice, or nullopt when the person closed it without one. The master list starts
// from `searchCriteria`, or from the text it was last given when that is nullopt. Installed by
// the windows' own subsystems; until they are, the pickers answer Unavailable.
struct ResultPickerWindows : WindowSlotHolder<ResultPickerWindows> {
    WindowSlot<std::optional<RequestMasterChoice>(const std::optional<QString>& searchCriteria,
                                                  const QString& title)>
        showRequestMaster{"result picker: requests master"};
    WindowSlot<std::optional<QString>(const ResultsFileRequest&)> showResultsFile{
        "result picker: results file"};
    WindowSlot<std::optional<QString>(const RequestFileRequest&)> showRequestFile{
        "result picker: request file"};
};

ResultPickerWindows& resultPickerWindows();

struct PatientResultPick {
    enum Outcome { Picked, Cancelled, Unavailable };
    Outcome outcome = Cancelled;
    QString resultCode; // the chosen result; "" unless Picked
};

// The titles the two lists show.
QString requestMasterTitle();
QString resultsFileTitle();

// Lets the person choose a patient in the requests master list (starting from searchText) and
// then one of that patient's earlier results. Cancelled when either list closes without a choice.
PatientResultPick PickPatientResult(const QString& searchText);

// Lets the person choose a patient in the requests master list (starting from the text it was
// last given) and then one of that patient's requests in the current department; resultCode is
// the chosen request number.
PatientResultPick PickPatientRequest();

} // namespace department
