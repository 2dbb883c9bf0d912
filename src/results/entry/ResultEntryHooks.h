#pragma once

#include <QString>

#include <functional>

namespace results::entry {

class frmResultEntry;

// What the result window needs of windows that modules above it own (program-wide state). The
// program fills it at start; a member left empty does nothing.
struct ResultEntryHooks {
    // The shortcut-key window, shown modally on its result-entry tab.
    std::function<void()> showShortcutKeys;
    // The films used and wasted, and the films released, of a request, each shown modally and
    // working in the request's department, whatever department is current.
    struct FilmRequest {
        QString RequestNum;
        QString RevenueID; // the request's department, its group type and its form
        QString Gtype;
        QString Form;
    };
    std::function<void(const FilmRequest&)> showFilmInventory;
    std::function<void(const FilmRequest&)> showFilmsReleased;
    // Searches the worklist again after a draft or a verification (when the workstation's
    // automatic search is on).
    std::function<void()> refreshPatientList;
    // Prints the result of a window whose verification asked for printing ("Verify && Print"),
    // through the result print service, before the window closes. Left unset, the
    // verification saves without printing.
    std::function<void(frmResultEntry& window)> printVerifiedResult;
    // The saved versions of the request's result, shown modally ("Draft History").
    struct DraftHistory {
        QString HospNum;
        QString PatientName;
        QString DraftVerified;
        QString RequestNum;
        QString RevenueID; // the request's department
    };
    std::function<void(const DraftHistory&)> showDraftHistory;
    // The patient's earlier results, shown modeless beside the result windows.
    std::function<void(const QString& hospNum, const QString& patientName)> showPreviousResults;
};

ResultEntryHooks& resultEntryHooks();

// Makes every call of department::resultEntryWindows().showResultEntry open a new result window
// for the request, modeless.
void installResultEntryWindows();

// Makes a verification that asked for printing print through the result print service.
void installResultPrinting();

} // namespace results::entry
