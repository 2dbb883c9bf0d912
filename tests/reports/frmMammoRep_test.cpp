// The mammography report menu: its site panels and the codes its buttons hand to the date-range
// window; and the report browser's button that opens it at QIRO.

#include "ReportsFixture.h"

#include <reports/ReportWindows.h>
#include <reports/frmDaily.h>
#include <reports/frmDateRange.h>
#include <reports/frmMammoRep.h>
#include <reports/frmReportBrowser.h>

using namespace reports;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmMammoRepTest : public reports::tests::ReportsFixture {};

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
        // The grid is there at every site.
        for (CommandButton* b : {&w.cmdPCensus, &w.Command15, &w.Command16, &w.Command14,
                                 &w.Command18, &w.Command17, &w.cmdQIRODailySummary})
            EXPECT_TRUE(b->Visible() && b->Enabled()) << b->Caption().toStdString();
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
        int tab; // the SKARN panel's tab the button is on; -1 the grid
        CommandButton* button;
        const char* code;
    } buttons[] = {
        {-1, &w.cmdPCensus, "PATIENTCENSUS"},        {-1, &w.Command15, "PENDINGRESULTS"},
        {-1, &w.Command16, "STATISTICALPERUSER"},    {-1, &w.Command14, "STATISTICALMODALITY"},
        {-1, &w.Command18, "RESULTSCLASSIFICATION"}, {-1, &w.Command17, "STATISTICALPAYCHARITY"},
        {0, &w.cmdIncome, "INCOME_MAMMO"},           {0, &w.cmdDiagnostic, "MONTHLY_MAMMO"},
        {0, &w.cmdProfFee, "pf_report_mammo"},       {1, &w.mnuMonthlyIncome, "INCOME_NEW"},
        {1, &w.mnuMonthlyDiagnostic, "monthly"},     {1, &w.mnuReportProfessional, "pf_report"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.code);
        if (b.tab >= 0)
            w.SSTabSKARN.setTab(b.tab);
        host.expectModal<frmDateRange>([&](frmDateRange& d) {
            EXPECT_EQ(d.ReportCode, b.code);
            click(d.cmdCancel);
        });
        click(*b.button);
        host.verify();
        EXPECT_TRUE(w.isLoaded());
    }
    // "Daily Summary" opens the daily window on the summary by patient type.
    host.expectModal<frmDaily>([](frmDaily& d) {
        EXPECT_EQ(d.DailyReportCode, "DailySummaryPatientType");
        d.Unload();
    });
    click(w.cmdQIRODailySummary);
    host.verify();
    EXPECT_TRUE(w.isLoaded());
    // The report of the pay and charity button is not settled: "&Ok" opens nothing.
    host.expectModal<frmDateRange>([](frmDateRange& d) {
        click(d.cmdOk);
        EXPECT_TRUE(d.isLoaded());
        click(d.cmdCancel);
    });
    click(w.Command17);
    // The other sections' audit has no report: it does nothing.
    w.SSTabSKARN.setTab(1);
    click(w.Command4);
    host.verify();
    // The mammography audit closes the menu before the date-range window shows.
    w.SSTabSKARN.setTab(0);
    host.expectModal<frmDateRange>([&](frmDateRange& d) {
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(d.ReportCode, "audit_mammo");
        click(d.cmdCancel);
    });
    click(w.cmdAudit);
    EXPECT_FALSE(w.isLoaded());

    // LOMBIX's buttons have no report either.
    setSite("LOMBIX");
    frmMammoRep& lombix = form<frmMammoRep>();
    lombix.Show(vbModeless);
    lombix.SSTabLOMBIX.setTab(1);
    for (CommandButton* b :
         {&lombix.Command1, &lombix.Command2, &lombix.Command3, &lombix.Command5})
        click(*b);
    host.verify();
    lombix.Unload();
}

TEST_F(frmMammoRepTest, AtQiroTheBrowserOpensTheMenuWhosePatientCensusRuns)
{
    setSite("DEMO");
    showReportBrowser(nullptr);
    frmReportBrowser& elsewhere = form<frmReportBrowser>();
    click(elsewhere.btnMenu1(0));
    EXPECT_FALSE(elsewhere.Offered(elsewhere.cmdRadReport(10)));
    elsewhere.Unload();

    setSite("QIRO");
    showReportBrowser(nullptr);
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
