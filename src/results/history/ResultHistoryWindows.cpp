/*
 * Fills the hook slots that the result window, the result picker and the department's history
 * slots call, so that they open this module's forms. Each hook copies the request into the form's
 * public fields and shows the form. The modal hooks return after the window closes, while the
 * previous-results window stays open beside its caller.
 */
#include "ResultHistoryWindows.h"

#include "frmPrevious.h"
#include "frmRequestNumEntry.h"
#include "frmResultHistory.h"
#include "frmResultsFile.h"

#include <department/PatientResultPicker.h>
#include <department/ResultHistorySlots.h>
#include <results/entry/ResultEntryHooks.h>

namespace results::history {

void installResultHistoryWindows()
{
    auto& hooks = results::entry::resultEntryHooks();
    hooks.showDraftHistory = [](const results::entry::ResultEntryHooks::DraftHistory& request) {
        frmResultHistory& w = ui::form<frmResultHistory>();
        w.HospNum = request.HospNum;
        w.PatientName = request.PatientName;
        w.DraftVerified = request.DraftVerified;
        w.RequestNum = request.RequestNum;
        w.RevenueID = request.RevenueID;
        w.Show(ui::vbModal);
    };
    hooks.showPreviousResults = [](const QString& hospNum, const QString& patientName) {
        frmPrevious& w = ui::form<frmPrevious>();
        // isLoaded is read before the fields change. A window not yet loaded lists the patient in
        // its own Form_Load, so only an open one is refreshed here.
        const bool open = w.isLoaded();
        w.HospNum = hospNum;
        w.PatientName = patientName;
        // An open window follows the patient of the result window that asks.
        if (open)
            w.ShowPatient();
        w.Show(ui::vbModeless);
    };
    department::resultPickerWindows().showResultsFile =
        [](const department::ResultsFileRequest& request) -> std::optional<QString> {
        frmResultsFile& w = ui::form<frmResultsFile>();
        w.HospNum = request.HospNum;
        w.PatientName = request.PatientName;
        w.RadCode = request.RadCode;
        w.FormTitle = request.FormTitle;
        w.Show(ui::vbModal);
        // A window closed without a valid pick gives no value; otherwise the picked result code
        // goes back to the picker.
        if (!w.Valid)
            return std::nullopt;
        return w.ResultCode;
    };
    department::resultHistorySlots().showCancelResult = [](const QString& employee) {
        frmRequestNumEntry& w = ui::form<frmRequestNumEntry>();
        // When the employee is empty, the cancellation later falls back to the logged-in user's
        // employee code.
        w.Employee = employee;
        w.Show(ui::vbModal);
    };
}

} // namespace results::history
