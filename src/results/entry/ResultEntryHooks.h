#pragma once

#include <department/WindowSlot.h>

#include <QString>

#include <functional>

namespace results::entry {

class frmResultEntry;

// What the result window needs of windows that modules above it own (program-wide state). The
// program fills it at start; a member left empty does nothing.
struct ResultEntryHooks : department::WindowSlotHolder<ResultEntryHooks> {
    // The shortcut-key window, shown modally on its result-entry tab.
    department::WindowSlot<void()> showShortcutKeys{"result window: shortcut keys"};
    // The films used and wasted, and the films released, of a request, each shown modally and
    // working in the request's department, whatever department is current.
    struct FilmRequest {
        QString RequestNum;
        QString RevenueID; // the request's department, its group type and its form
        QString Gtype;
        QString Form;
    };
    department::WindowSlot<void(const FilmRequest&)> showFilmInventory{
        "result window: film inventory"};
    department::WindowSlot<void(const FilmRequest&)> showFilmsReleased{
        "result window: films released"};
    // Searches the worklist again after a draft or a verification (when the workstation's
    // automatic search is on).
    department::WindowSlot<void()> refreshPatientList{"result window: refresh worklist"};
    // Prints the result of a window whose verification asked for printing ("Verify && Print"),
    // through the result print service, before the window closes. Left unset, the
    // verification saves without printing.
    department::WindowSlot<void(frmResultEntry& window)> printVerifiedResult{
        "result window: print verified"};
    // The saved versions of the request's result, shown modally ("Draft History").
    struct DraftHistory {
        QString HospNum;
        QString PatientName;
        QString DraftVerified;
        QString RequestNum;
        QString RevenueID; // the request's department
    };
    department::WindowSlot<void(const DraftHistory&)> showDraftHistory{
        "result window: draft history"};
    // The patient's earlier results, shown modeless beside the result windows.
    department::WindowSlot<void(const QString& hospNum, const QString& patientName)>
        showPreviousResults{"result window: previous results"};
};

ResultEntryHooks& resultEntryHooks();

// Makes every call of department::resultEntrySlots().showResultEntry open a new result window
// for the request, modeless.
void installResultEntryWindows();

// Makes a verification that asked for printing print through the result print service.
void installResultPrinting();

} // namespace results::entry
