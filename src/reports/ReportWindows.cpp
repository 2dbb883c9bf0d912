#include "ReportWindows.h"

#include "frmCensus.h"
#include "frmReportBrowser.h"

namespace reports {

void ShowReportBrowser(platform::ui::Form* owner)
{
    ui::form<frmReportBrowser>().Show(ui::vbModeless, owner);
}

void ApplyBrowserCommands()
{
    frmReportBrowser& browser = ui::form<frmReportBrowser>();
    if (browser.isLoaded())
        browser.ApplyCommandMap();
}

void ShowCensus(platform::ui::Form* owner)
{
    ui::form<frmCensus>().Show(ui::vbModal, owner);
}

} // namespace reports
