#pragma once

#include "ReportRow.h"

#include <shared/ReportLauncher.h>

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace platform::ui {
class WaitCursor;
}

namespace reports {

class frmDateRange;

// One run of a report from the date-range window: the window it reads, the code compared and
// what the steps of the run set.
struct ReportRun {
    ReportRun(frmDateRange& w, const QString& reportCode);

    frmDateRange& window;
    QString code;                // the report code, upper case
    QString sectionName;         // the current department's section heading when the run began
    QString answer;              // "1" or "0" once a question of the run was answered
    shared::OpenedReport report; // the report a Viewer row opened, for its afterOpen steps
    // The window's hourglass while the run lasts, if it shows one: a step puts it back before
    // a message.
    platform::ui::WaitCursor* busy = nullptr;
};

// The value as the run builds it: texts for most, a number or a Boolean where the row says.
// A date formatted from a box whose text is no date throws platform::Error (type mismatch).
QVariant valueOf(const ReportValue& value, const ReportRun& run);
QVariantList valuesOf(const std::vector<ReportValue>& values, const ReportRun& run);
// The pieces joined as text.
QString textOf(const Caption& caption, const ReportRun& run);

// The first row of `rows` whose code is the run's code and whose condition holds; nullptr when
// none is.
const ReportRow* findRow(const std::vector<ReportRow>& rows, const ReportRun& run);

// Runs one row: its steps, the template's test, its parameters and its launcher (or its routine
// or panel). A step that ends the run, or a template that is missing, opens nothing. Errors of
// the database, the report and the components are thrown as platform::Error for the window to
// show.
void runRow(const ReportRow& row, ReportRun& run);

// Runs the window's routine `name` (ownRoutines), the row of the site it is run at. Throws
// platform::Error when there is no such routine.
void runRoutine(const QString& name, ReportRun& run);

// Runs the row of the run's code in `rows` (the report codes): nothing at all for a code no row
// has. Returns whether a row ran.
bool runReportCode(const std::vector<ReportRow>& rows, ReportRun& run);

} // namespace reports
