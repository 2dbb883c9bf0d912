/*
 * Chains two modal lists held in program-wide window slots: the requests master list picks a
 * patient, then that patient's results or requests list picks a code. Each picker answers
 * Unavailable when a slot it needs is not installed, Cancelled when either list closes without a
 * choice, and Picked with the chosen code otherwise.
 */
#include "PatientResultPicker.h"

#include <shared/Program.h>

namespace department {

ResultPickerWindows& resultPickerWindows()
{
    return shared::prog().state<ResultPickerWindows>();
}

QString requestMasterTitle()
{
    return QStringLiteral("Requests Master File");
}

QString resultsFileTitle()
{
    return QStringLiteral("Patient's Result Files");
}

PatientResultPick PickPatientResult(const QString& searchText)
{
    const ResultPickerWindows& windows = resultPickerWindows();
    // Both slots are checked before anything is shown, so the person never picks a patient for a
    // second list that cannot open.
    if (!windows.showRequestMaster || !windows.showResultsFile)
        return {PatientResultPick::Unavailable, {}};

    const std::optional<RequestMasterChoice> patient =
        windows.showRequestMaster(searchText, requestMasterTitle());
    if (!patient)
        return {PatientResultPick::Cancelled, {}};

    const std::optional<QString> result = windows.showResultsFile(
        {patient->HospNum, patient->PatientName, patient->RadCode, resultsFileTitle()});
    if (!result)
        return {PatientResultPick::Cancelled, {}};
    return {PatientResultPick::Picked, *result};
}

PatientResultPick PickPatientRequest()
{
    const ResultPickerWindows& windows = resultPickerWindows();
    if (!windows.showRequestMaster || !windows.showRequestFile)
        return {PatientResultPick::Unavailable, {}};

    const std::optional<RequestMasterChoice> patient =
        windows.showRequestMaster(std::nullopt, requestMasterTitle());
    if (!patient)
        return {PatientResultPick::Cancelled, {}};

    const std::optional<QString> request =
        windows.showRequestFile({patient->HospNum, patient->PatientName});
    if (!request)
        return {PatientResultPick::Cancelled, {}};
    return {PatientResultPick::Picked, *request};
}

} // namespace department
