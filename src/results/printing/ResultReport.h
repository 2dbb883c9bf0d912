#pragma once

#include <QString>

// The result through report templates: "RadioResult.rpt" from the user's print buffer row with
// the radiologist's and the technologist's signature sub-reports, and the narrative
// "RadioResult_Formatted.rpt". Each decides from the result's verification and the user's
// rights whether the viewer may print, then prints at once or shows the viewer as the
// workstation's preferences say; printing a verified result from the viewer releases it.
namespace results::printing {

// What the result window gives of the request.
struct ResultReportRequest {
    QString requestNum;     // txtTransNo
    QString hospNum;        // txtHospNo
    QString idNum;          // txtAdmNo: selects the buffer row with the user
    QString groupType;      // propGType
    QString revenueId;      // propRevenueID
    QString radiologistId;  // txtRadioID
    QString technologistId; // txtRadTechID
    QString birthDate;      // PatientBirthDate
    QString version;        // SelectedVersion
};

// The viewer's mode and caption for a result.
struct ReportMode {
    QString mode; // "PRINTRESULT", "VIEWRESULTONLY" or empty for an unverified result
    QString title;
};
ReportMode resultReportMode(bool verified, bool userMayPrint);

// "RadioResult.rpt" of the buffer row the caller filled (the acting user's).
void PrintResultCrystal(const ResultReportRequest& request);
// "RadioResult_Formatted.rpt" of the stored result; nothing is printed before the rights and
// the preferences have decided.
void PrintResultFormatted(const ResultReportRequest& request);

} // namespace results::printing
