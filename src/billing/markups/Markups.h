#pragma once

// The assessment window's mark-ups, built on the one pricing of the request windows
// (src/pricing/): the same settings record, the same opening facts (server time, the one holiday
// service) and the same mark-up arithmetic, with the assessment's own rules for stacking the kinds
// and folding them into the amount. How frmAssess calls it:
//
//   Load (EvaluateMarkUps), after the grid is set up:
//       const auto loaded = readSettings(db, CurrentRevenueID);
//       if (!loaded) { MsgBox(missingSettingsText(CurrentRevenueID)); close; return; }
//       settings = *loaded; copyAssessmentSetupFlags(settings, department::radioSetup());
//       disable the boxes whose pricing::boxesEnabled(settings) flag is false (never enable one
//       again); const DayConditions day = evaluateDay(settings, readDayFacts(db)); when
//       day.SetupError: MsgBox it (information) and disable the grid and the saves; tick "&Holiday"
//       when day.TickHoliday (its click re-prices); BeyondRegHrs = day.BeyondRegHrs; then reprice.
//   Grid cell entry into a line with an empty department: readSettings again (the settings follow
//       the current department); no row leaves the window's settings as they were.
//   InitMarkUps (box clicks, a new item, a changed price or quantity):
//       const RepriceResult r = reprice(grdTable, settings, {chkStat, chkERPatient, chkHoliday,
//                                                            chkPortable ticked, BeyondRegHrs});
//       MsgBox(pricing::MarkUpOperatorMessage) r.UnknownOperators times; then the totals.
//       r.SkippedRows lists the coded lines whose price or quantity is empty or no number: they
//       keep their amount and the totals still run.

#include <pricing/ExamGrid.h>
#include <pricing/MarkUpAmounts.h>
#include <pricing/MarkUpSettings.h>

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace db {
class Connection;
}
namespace department {
struct SetupSwitches;
}
namespace platform::ui {
class FlexGrid;
}

namespace billing::markups {

// The settings of the assessment window: the request windows' set-up copy (its AllowERRate is
// copied into the set-up switches by the assessment's loader only).
using Settings = pricing::MarkUpSettings;

// The 29 columns of the assessment item grid that pricing reads and writes.
pricing::ExamGridColumns assessmentColumns();

// GetMarkUps: the mark-up settings of department `revenueId` (Sp_RadioSetup '1'); nullopt when
// the department has no set-up row. Database errors go to the caller.
std::optional<Settings> readSettings(db::Connection& connection, const QString& revenueId);
// The message shown when readSettings finds no row; the window then closes.
QString missingSettingsText(const QString& revenueId);
// Copies the ten set-up flags the assessment's loader refreshes into the set-up switches.
void copyAssessmentSetupFlags(const Settings& settings, department::SetupSwitches& setup);
// Which boxes a zero rate disables ("Portable", "ER Patient", "&Holiday", "Stat"):
// pricing::boxesEnabled(settings).

// What the window's load decides from the server's clock and the holiday service.
struct DayFacts {
    QDateTime ServerNow;
    bool HolidayMarkUpActive = false; // today is a listed holiday and the mark-up is not off
    QString RevenueForm;              // names the department in SetupError
};
DayFacts readDayFacts(db::Connection& connection, const QString& revenueForm);

struct DayConditions {
    bool TickHoliday = false;  // a Sunday or a holiday: tick "&Holiday" even when disabled
    bool BeyondRegHrs = false; // at or before the start, or at or after the end, of the hours
    std::optional<QString> SetupError; // the regular hours are not set: the window cannot price
};
DayConditions evaluateDay(const Settings& settings, const DayFacts& facts);

// One line's re-pricing (InitMarkUps of one row): Amount from price x quantity, every active
// kind's mark-up, the limit mark-up in place of two or more stacked kinds that are not exempt,
// and the fold into the Amount (skipped on a line with a stock location). A "MD" line keeps its
// price and takes no mark-up unless a limit applies. A line with a blank code is left as it is.
// False (the line untouched) when the price or the quantity is empty or not a number.
struct RowResult {
    bool Priced = false;
    int UnknownOperators = 0;
};
RowResult repriceRow(pricing::ExamRowCells& row, const Settings& settings,
                     const pricing::MarkUpConditions& conditions);

struct RepriceResult {
    int UnknownOperators = 0;
    QVector<int> SkippedRows; // coded lines left as they were (price or quantity unusable)
};
// InitMarkUps over every line of the assessment grid.
RepriceResult reprice(platform::ui::FlexGrid& grid, const Settings& settings,
                      const pricing::MarkUpConditions& conditions);

} // namespace billing::markups
