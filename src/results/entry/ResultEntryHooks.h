#pragma once

#include <QString>

#include <functional>

namespace results::entry {

// What the result window needs of windows that modules above it own (program-wide state). The
// program fills it at start; a member left empty does nothing.
struct ResultEntryHooks {
    // The shortcut-key window, shown modally on its result-entry tab.
    std::function<void()> showShortcutKeys;
    // The films used and wasted, and the films released, of a request, each shown modally.
    std::function<void(const QString& requestNum)> showFilmInventory;
    std::function<void(const QString& requestNum)> showFilmsReleased;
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

} // namespace results::entry
