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
    const QString t = cell.trimmed();
    return !t.isEmpty() && rt::IsNumeric(QVariant(t));
}

} // namespace

pricing::ExamGridColumns AssessmentColumns()
{
    return pricing::ExamGridColumns::Assessment();
}

std::optional<Settings> ReadSettings(db::Connection& connection, const QString& revenueId)
{
    return pricing::GetMarkUps(connection, revenueId);
}

QString MissingSettingsText(const QString& revenueId)
{
    return QStringLiteral("There was a problem loading markup values under revenue '") + revenueId +
           QStringLiteral("' .Please contact IT Department for setting assistance.");
}

void CopyAssessmentSetupFlags(const Settings& settings, department::SetupSwitches& setup)
{
    pricing::CopySetupFlags(settings, setup);
    setup.SetupAllowERRate = settings.AllowERRate;
}

DayFacts ReadDayFacts(db::Connection& connection, const QString& revenueForm)
{
    DayFacts f;
    f.ServerNow = connection.serverNow();
    f.HolidayMarkUpActive = department::HolidayMarkUpActive();
    f.RevenueForm = revenueForm;
    return f;
}

DayConditions EvaluateDay(const Settings& settings, const DayFacts& facts)
{
    pricing::OpeningFacts opening;
    opening.ServerNow = facts.ServerNow;
    opening.HolidayMarkUpActive = facts.HolidayMarkUpActive;
    opening.RevenueForm = facts.RevenueForm;
    const pricing::OpeningMarkUps open =
        pricing::EvaluateOpening(settings, opening, pricing::RequestWindow::Assessment);
    return {open.TickHoliday, open.BeyondRegHrsActive, open.SetupError};
}

RowResult RepriceRow(pricing::ExamRowCells& row, const Settings& settings,
                     const pricing::MarkUpConditions& conditions)
{
    if (row.Code.trimmed().isEmpty())
        return {};
    if (!usableNumber(row.Price) || !usableNumber(row.Quantity))
        return {};
    const pricing::RepriceOutcome out =
        pricing::InitMarkUps(row, settings, conditions, pricing::RequestWindow::Assessment);
    return {true, out.UnknownOperators};
}

RepriceResult Reprice(platform::ui::FlexGrid& grid, const Settings& settings,
                      const pricing::MarkUpConditions& conditions)
{
    const pricing::ExamGridColumns columns = AssessmentColumns();
    RepriceResult result;
    for (int row = 1; row < grid.Rows(); ++row) {
        pricing::ExamRowCells cells = pricing::ReadExamRow(grid, row, columns);
        if (cells.Code.trimmed().isEmpty())
            continue;
        const RowResult r = RepriceRow(cells, settings, conditions);
        if (!r.Priced) {
            result.SkippedRows.append(row);
            continue;
        }
        result.UnknownOperators += r.UnknownOperators;
        pricing::WriteExamRow(grid, row, columns, cells, pricing::RequestWindow::Assessment);
    }
    return result;
}

} // namespace billing::markups
