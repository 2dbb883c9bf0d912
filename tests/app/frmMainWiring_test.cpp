#include "StartupFixture.h"

#include <department/AssessmentWindows.h>
#include <department/CancelResultWindow.h>
#include <department/CashRequestWindows.h>
#include <department/FormFormatWindows.h>
#include <department/LookupWindows.h>
#include <department/ResultEntryWindows.h>
#include <department/SchedulingWindows.h>
#include <department/WardRequestWindows.h>
#include <patients/clsAssessInfo.h>
#include <results/entry/ResultEntryHooks.h>

namespace app::test {
namespace {

// After the start-up every slot through which one window opens another is filled: a slot left
// empty would make its button do nothing, without a word.
TEST_F(StartupTest, TheStartUpFillsEveryWindowSlot)
{
    expectAdmin();
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());

    const department::CashRequestWindows& cash = department::cashRequestWindows();
    const department::SchedulingWindows& scheduling = department::schedulingWindows();
    const results::entry::ResultEntryHooks& result = results::entry::resultEntryHooks();
    const struct {
        const char* slot;
        bool filled;
    } kSlots[] = {
        {"cash request: walk-in", bool(cash.LoadWalkInCashRequest)},
        {"cash request: out-patient", bool(cash.LoadOutPatientCashRequest)},
        {"cash request: in-patient", bool(cash.LoadInPatientCashRequest)},
        {"cash request: show", bool(cash.showRequestWindow)},
        {"form formats", bool(department::formFormatWindows().showFormFormats)},
        {"patient list", bool(department::lookupWindows().showPatientList)},
        {"result entry: show", bool(department::resultEntryWindows().showResultEntry)},
        {"result entry: closed", bool(department::resultEntryWindows().closed)},
        {"scheduling: exam", bool(scheduling.scheduleExam)},
        {"scheduling: procedure documents", bool(scheduling.showProcedureDocuments)},
        {"nursing requests", bool(department::wardRequestWindows().showNursingRequests)},
        {"cancel result: show", bool(department::cancelResultWindow().show)},
        {"cancel result: log off", bool(department::cancelResultWindow().logOff)},
        {"result window: shortcut keys", bool(result.showShortcutKeys)},
        {"result window: film inventory", bool(result.showFilmInventory)},
        {"result window: films released", bool(result.showFilmsReleased)},
        {"result window: refresh worklist", bool(result.refreshPatientList)},
        {"result window: print verified", bool(result.printVerifiedResult)},
        {"result window: draft history", bool(result.showDraftHistory)},
        {"result window: previous results", bool(result.showPreviousResults)},
        {"assessment: paid assessment", bool(department::assessmentWindows().showPaidAssessment)},
        {"assessment: walk-in", bool(patients::assessmentWindow().receiveWalkIn)},
    };
    for (const auto& s : kSlots)
        EXPECT_TRUE(s.filled) << s.slot << " is not installed at start-up";
}

} // namespace
} // namespace app::test
