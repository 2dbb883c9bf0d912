#include "ReportsFixture.h"

#include <reports/ReportWindows.h>
#include <reports/frmDateRange.h>
#include <reports/frmReportBrowser.h>

#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <platform/ui/ControlMap.h>

using namespace reports;
using namespace platform::ui;
using namespace platform::ui::test;

namespace {

class frmReportBrowserTest : public reporttests::ReportsFixture {
protected:
    frmReportBrowser& open()
    {
        ShowReportBrowser(nullptr);
        return form<frmReportBrowser>();
    }
    // The captions of the buttons a person can use in the panel that `panel` shows.
    static QStringList offered(frmReportBrowser& w, const Control& panel)
    {
        QStringList out;
        for (Control* c : w.Controls()) {
            if (c->Container() == &panel && dynamic_cast<CommandButton*>(c) && w.Offered(*c))
                out << static_cast<CommandButton*>(c)->Caption();
        }
        return out;
    }
};

TEST_F(frmReportBrowserTest, TheAdministratorIsOfferedTheReportsTheProgramHas)
{
    frmReportBrowser& w = open();
    click(w.btnMenu1(0));
    EXPECT_EQ(offered(w, w.mnuOtherReports), QStringList{"List of Exams"});
    click(w.btnMenu1(3));
    EXPECT_EQ(offered(w, w.pctFinancialReport),
              (QStringList{"&Assessment Reports...", "&Income Report"}));
}

} // namespace
