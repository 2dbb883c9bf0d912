/*
 * Opens the report windows for their callers: each function takes the window's single instance
 * through ui::form, sets the fields that window reads, and shows it owned by the given window.
 */
#include "ReportWindows.h"

#include "frmCensus.h"
#include "frmDaily.h"
#include "frmDateRangeFilter.h"
#include "frmReportBrowser.h"

namespace reports {

void showReportBrowser(platform::ui::Form* owner)
{
    ui::form<frmReportBrowser>().Show(ui::vbModeless, owner);
}

void applyBrowserCommands()
{
    // Only a browser already loaded: asking for the window would make one.
    for (frmReportBrowser* browser : ui::Forms::loadedOf<frmReportBrowser>())
        browser->ApplyCommandMap();
}

void showCensus(platform::ui::Form* owner)
{
    ui::form<frmCensus>().Show(ui::vbModal, owner);
}

void showDailyReport(platform::ui::Form* owner, const QString& code)
{
    frmDaily& daily = ui::form<frmDaily>();
    daily.DailyReportCode = code;
    // Cleared on every call, so a group type left by an earlier caller does not carry into this
    // census.
    daily.GroupType.clear();
    daily.Show(ui::vbModal, owner);
}

void showDoctorPFReport(platform::ui::Form* owner)
{
    frmDateRangeWithID& window = ui::form<frmDateRangeWithID>();
    window.ReportCode = QStringLiteral("DOCTORPF");
    window.Show(ui::vbModal, owner);
}

} // namespace reports
