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
    // Only a browser already loaded: asking for the window would make one.
    for (frmReportBrowser* browser : ui::Forms::loadedOf<frmReportBrowser>())
        browser->ApplyCommandMap();
}

void ShowCensus(platform::ui::Form* owner)
{
    ui::form<frmCensus>().Show(ui::vbModal, owner);
}

} // namespace reports
