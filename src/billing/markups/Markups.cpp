/*
 * Adapts the shared pricing routines to the assessment window, passing
 * pricing::RequestWindow::Assessment or the assessment grid columns at each step. readDayFacts
 * gathers the clock and holiday state, evaluateDay turns them and the settings into day
 * conditions, and reprice applies the conditions to the grid. reprice walks the exam grid from row
 * 1, reprices each coded row whose price and quantity are numbers, writes it back, and reports the
 * rows it skipped and the total of unknown operators.
 */
#include "Markups.h"

#include <db/Connection.h>
#include <department/Holiday.h>
#include <department/RadioSetup.h>
#include <platform/controls/FlexGrid.h>
#include <platform/runtime/Conversion.h>

namespace billing::markups {

namespace rt = platform::runtime;

namespace {

// A price or quantity the re-pricing can use: a number, nothing else.
bool usableNumber(const QString& cell)
{
    // Trimmed first, so " 12 " counts while a blank or spaces-only cell is rejected.
    const QString t = cell.trimmed();
    return !t.isEmpty() && rt::IsNumeric(QVariant(t));
}

} // namespace

pricing::ExamGridColumns assessmentColumns()
{
    return pricing::ExamGridColumns::Assessment();
}

std::optional<Settings> readSettings(db::Connection& connection, const QString& revenueId)
{
    return pricing::GetMarkUps(connection, revenueId);
}

QString missingSettingsText(const QString& revenueId)
{
    return QStringLiteral("There was a problem loading markup values under revenue '") + revenueId +
           QStringLiteral("' .Please contact IT Department for setting assistance.");
}

void copyAssessmentSetupFlags(const Settings& settings, department::SetupSwitches& setup)
{
    pricing::copySetupFlags(settings, setup);
    // Set after copySetupFlags, so this ER-rate value is the one kept.
    setup.SetupAllowERRate = settings.AllowERRate;
}

DayFacts readDayFacts(db::Connection& connection, const QString& revenueForm)
{
    DayFacts f;
    // Reads the server clock and holiday state once, so evaluateDay works from plain values.
    f.ServerNow = connection.serverNow();
    f.HolidayMarkUpActive = department::HolidayMarkUpActive();
    f.RevenueForm = revenueForm;
    return f;
}

DayConditions evaluateDay(const Settings& settings, const DayFacts& facts)
{
    pricing::OpeningFacts opening;
    opening.ServerNow = facts.ServerNow;
    opening.HolidayMarkUpActive = facts.HolidayMarkUpActive;
    opening.RevenueForm = facts.RevenueForm;
    const pricing::OpeningMarkUps open =
        pricing::evaluateOpening(settings, opening, pricing::RequestWindow::Assessment);
    // Only three opening results are kept: the holiday tick, beyond-regular-hours and the setup
    // error.
    return {open.TickHoliday, open.BeyondRegHrsActive, open.SetupError};
}

RowResult repriceRow(pricing::ExamRowCells& row, const Settings& settings,
                     const pricing::MarkUpConditions& conditions)
{
    // A blank code, or a price or quantity that is not a number, returns a default RowResult with
    // Priced false and leaves the cells untouched.
    if (row.Code.trimmed().isEmpty())
        return {};
    if (!usableNumber(row.Price) || !usableNumber(row.Quantity))
        return {};
    const pricing::RepriceOutcome out =
        pricing::InitMarkUps(row, settings, conditions, pricing::RequestWindow::Assessment);
    return {true, out.UnknownOperators};
}

RepriceResult reprice(platform::ui::FlexGrid& grid, const Settings& settings,
                      const pricing::MarkUpConditions& conditions)
{
    const pricing::ExamGridColumns columns = assessmentColumns();
    RepriceResult result;
    // Row 0 is the header. Rows without a code are skipped and not listed, while coded rows that
    // fail the number checks go into SkippedRows; for example, a coded row with price "abc" is
    // listed.
    for (int row = 1; row < grid.Rows(); ++row) {
        pricing::ExamRowCells cells = pricing::readExamRow(grid, row, columns);
        if (cells.Code.trimmed().isEmpty())
            continue;
        const RowResult r = repriceRow(cells, settings, conditions);
        if (!r.Priced) {
            result.SkippedRows.append(row);
            continue;
        }
        // Unknown operators are summed over the priced rows. Only those rows are written back, so
        // skipped rows keep their cells.
        result.UnknownOperators += r.UnknownOperators;
        pricing::writeExamRow(grid, row, columns, cells, pricing::RequestWindow::Assessment);
    }
    return result;
}

} // namespace billing::markups
