#include "ReportWindows.h"

#include "frmCensus.h"
#include "frmDaily.h"
#include "frmDateRangeFilter.h"
#include "frmReportBrowser.h"

namespace reports {

void ShowReportBrowser(platform::ui::Form* owner)
{
    ui::form<frmReportBrowser>().Show(ui::vbModeless, owner);
}

void ApplyBrowserCommands()
{
    // Only a browser already loaded: asking for the window would make one.
    for (frmReportBrowser* browser : ui::Forms::loadedOf<frmReportBrowser>())
        browser->ApplyCommandMap();
}

void ShowCensus(platform::ui::Form* owner)
{
    ui::form<frmCensus>().Show(ui::vbModal, owner);
}

void ShowDailyReport(platform::ui::Form* owner, const QString& code)
{
    frmDaily& daily = ui::form<frmDaily>();
    daily.DailyReportCode = code;
    daily.GroupType.clear();
    daily.Show(ui::vbModal, owner);
}

void ShowDoctorPFReport(platform::ui::Form* owner)
{
    frmDateRangeWithID& window = ui::form<frmDateRangeWithID>();
    window.ReportCode = QStringLiteral("DOCTORPF");
    window.Show(ui::vbModal, owner);
}

} // namespace reports
