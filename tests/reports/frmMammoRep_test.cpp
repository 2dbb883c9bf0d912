// The mammography report menu: its site panels and the codes its buttons hand to the date-range
// window; and the report browser's button that opens it at QIRO.

#include "ReportsFixture.h"

#include <reports/ReportWindows.h>
#include <reports/frmDateRange.h>
#include <reports/frmMammoRep.h>
#include <reports/frmReportBrowser.h>

using namespace reports;
using namespace platform::ui;
using namespace platform::ui::test;

namespace {

class frmMammoRepTest : public reporttests::ReportsFixture {};

TEST_F(frmMammoRepTest, EachSiteShowsItsPanelBesideTheGrid)
{
    const struct {
        const char* site;
        bool skarn, lombix;
        int tab;
    } sites[] = {{"SKARN", true, false, 1},
                 {"LOMBIX", false, true, 0},
                 {"skarn", false, false, -1},
                 {"QIRO", false, false, -1}};
    for (const auto& s : sites) {
        SCOPED_TRACE(s.site);
        setSite(s.site);
        frmMammoRep& w = form<frmMammoRep>();
        w.Load();
        EXPECT_EQ(w.Caption(), "  Radiologic Reports");
        EXPECT_EQ(w.SSTabSKARN.Visible(), s.skarn);
        EXPECT_EQ(w.SSTabLOMBIX.Visible(), s.lombix);
        if (s.skarn) {
            EXPECT_EQ(w.SSTabSKARN.Tab(), s.tab);
        }
        if (s.lombix) {
            EXPECT_EQ(w.SSTabLOMBIX.Tab(), s.tab);
        }
        // The grid is there at every site; the daily window it would open is not built yet.
        for (CommandButton* b :
             {&w.cmdPCensus, &w.Command15, &w.Command16, &w.Command14, &w.Command18, &w.Command17})
            EXPECT_TRUE(b->Visible() && b->Enabled()) << b->Caption().toStdString();
        EXPECT_FALSE(w.cmdQIRODailySummary.Enabled());
        EXPECT_EQ(w.Command17.Caption(), "Statistical Report (Pay && Charity)");
        w.Unload();
    }
}

TEST_F(frmMammoRepTest, EachButtonHandsItsCodeToTheDateRangeWindow)
{
    setSite("SKARN");
    frmMammoRep& w = form<frmMammoRep>();
    w.Show(vbModeless);
    const struct {
        CommandButton* button;
        const char* code;
    } buttons[] = {
        {&w.cmdPCensus, "PATIENTCENSUS"},        {&w.Command15, "PENDINGRESULTS"},
        {&w.Command16, "STATISTICALPERUSER"},    {&w.Command14, "STATISTICALMODALITY"},
        {&w.Command18, "RESULTSCLASSIFICATION"}, {&w.Command17, "STATISTICALPAYCHARITY"},
        {&w.cmdIncome, "INCOME_MAMMO"},          {&w.cmdDiagnostic, "MONTHLY_MAMMO"},
        {&w.cmdProfFee, "pf_report_mammo"},      {&w.mnuMonthlyIncome, "INCOME_NEW"},
        {&w.mnuMonthlyDiagnostic, "monthly"},    {&w.mnuReportProfessional, "pf_report"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.code);
        host.expectModal<frmDateRange>([&](frmDateRange& d) {
            EXPECT_EQ(d.ReportCode, b.code);
            click(d.cmdCancel);
        });
        click(*b.button);
        host.verify();
        EXPECT_TRUE(w.isLoaded());
    }
    // The report of the pay and charity button is not settled: "&Ok" opens nothing.
    host.expectModal<frmDateRange>([](frmDateRange& d) {
        click(d.cmdOk);
        EXPECT_TRUE(d.isLoaded());
        click(d.cmdCancel);
    });
    click(w.Command17);
    // The buttons without a report do nothing.
    for (CommandButton* b : {&w.Command4, &w.Command1, &w.Command2, &w.Command3, &w.Command5})
        click(*b);
    host.verify();
    // The mammography audit closes the menu before the date-range window shows.
    host.expectModal<frmDateRange>([](frmDateRange& d) {
        EXPECT_EQ(d.ReportCode, "audit_mammo");
        click(d.cmdCancel);
    });
    click(w.cmdAudit);
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(frmMammoRepTest, AtQiroTheBrowserOpensTheMenuWhosePatientCensusRuns)
{
    setSite("DEMO");
    ShowReportBrowser(nullptr);
    frmReportBrowser& elsewhere = form<frmReportBrowser>();
    click(elsewhere.btnMenu1(0));
    EXPECT_FALSE(elsewhere.Offered(elsewhere.cmdRadReport(10)));
    elsewhere.Unload();

    setSite("QIRO");
    ShowReportBrowser(nullptr);
    frmReportBrowser& browser = form<frmReportBrowser>();
    click(browser.btnMenu1(0));
    ASSERT_TRUE(browser.Offered(browser.cmdRadReport(10)));
    host.expectModal<frmMammoRep>([&](frmMammoRep& menu) {
        host.expectModal<frmDateRange>([&](frmDateRange& d) {
            host.expectModal<shared::frmReport>([](shared::frmReport& v) {
                EXPECT_EQ(v.Caption(), "PATIENT CENSUS");
                ASSERT_TRUE(v.report());
                v.Unload();
            });
            click(d.cmdOk);
            click(d.cmdCancel);
        });
        click(menu.cmdPCensus);
        menu.Unload();
    });
    click(browser.cmdRadReport(10));
}

} // namespace
