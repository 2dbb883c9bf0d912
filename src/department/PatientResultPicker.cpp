#include "PatientResultPicker.h"

#include <shared/Program.h>

namespace department {

ResultPickerWindows& resultPickerWindows()
{
    return shared::prog().state<ResultPickerWindows>();
}

QString RequestMasterTitle()
{
    return QStringLiteral("Requests Master File");
}

QString ResultsFileTitle()
{
    return QStringLiteral("Patient's Result Files");
}

PatientResultPick PickPatientResult(const QString& searchText)
{
    const ResultPickerWindows& windows = resultPickerWindows();
    if (!windows.showRequestMaster || !windows.showResultsFile)
        return {PatientResultPick::Unavailable, {}};

    const std::optional<RequestMasterChoice> patient =
        windows.showRequestMaster(searchText, RequestMasterTitle());
    if (!patient)
        return {PatientResultPick::Cancelled, {}};

    const std::optional<QString> result = windows.showResultsFile(
        {patient->HospNum, patient->PatientName, patient->RadCode, ResultsFileTitle()});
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
        windows.showRequestMaster(std::nullopt, RequestMasterTitle());
    if (!patient)
        return {PatientResultPick::Cancelled, {}};

    const std::optional<QString> request =
        windows.showRequestFile({patient->HospNum, patient->PatientName});
    if (!request)
        return {PatientResultPick::Cancelled, {}};
    return {PatientResultPick::Picked, *request};
}

} // namespace department
