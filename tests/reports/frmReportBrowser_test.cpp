/*
 * Tests the report browser through the shared reports fixture: each test gets the window from
 * open(), clicks its panel buttons (btnMenu1) and report buttons, and checks what is offered, the
 * heights and captions each site gets, and the codes handed to the modal date-range or report
 * window. Every modal window is checked by registering host.expectModal, and for the missing
 * template host.expectMsgBox, before the click that shows it. Tests that loop over users or sites
 * call TearDown and SetUp themselves, so each case starts from the fixture's reset setting and a
 * fresh browser. The static helpers turn the window's state into strings or lists that compare in
 * one expectation.
 */
#include "ReportsFixture.h"

#include <shared/ReportFiles.h>
#include <reports/ReportWindows.h>
#include <reports/frmDateRange.h>
#include <reports/frmReportBrowser.h>

#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <platform/ui/ControlMap.h>

using namespace reports;
using namespace shared;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmReportBrowserTest : public reports::tests::ReportsFixture {
protected:
    // The browser of a site without the hospital's inventory: the demo switches it on.
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // The row is written before LoadFeatureSettings so that the reload reads '0'; reloading
        // first would keep the value the demo data set.
        conn().execute(
            "UPDATE DEDUVUROZ..tbrissettings SET SettingValue = '0' WHERE SettingID = 42");
        department::LoadFeatureSettings();
    }
    // The browser from form<> is the one showReportBrowser loaded, so a second open() on a hidden
    // browser returns the same window with its panel and rights as they were left, which the
    // close-box test relies on.
    frmReportBrowser& open()
    {
        showReportBrowser(nullptr);
        return form<frmReportBrowser>();
    }
    // The captions of the buttons a person can use in `panel`.
    static QStringList offered(frmReportBrowser& w, const Control& panel)
    {
        // Only command buttons whose direct container is `panel` count, so buttons inside a nested
        // side panel are left out; the list keeps the order of w.Controls(), which the expected
        // lists in these tests follow.
        QStringList out;
        for (Control* c : w.Controls()) {
            if (c->Container() == &panel && dynamic_cast<CommandButton*>(c) && w.Offered(*c))
                out << static_cast<CommandButton*>(c)->Caption();
        }
        return out;
    }
    // Which panel buttons are shown and enabled, as "0123" for the indexes.
    static QString panelButtons(frmReportBrowser& w)
    {
        QString out;
        // Only indexes 0 to 5 are checked, and a button must be both visible and enabled, so
        // RAD001's rights give "02" and a user with no panels gives "".
        for (int i = 0; i <= 5; ++i) {
            if (w.btnMenu1(i).Visible() && w.btnMenu1(i).Enabled())
                out += QString::number(i);
        }
        return out;
    }
    // The panels shown, by their titles.
    static QStringList panelsShown(frmReportBrowser& w)
    {
        QStringList out;
        // Children of Picture1 are listed by Name, so one shown panel with no name gives {""}, as
        // at CurrentPanel 3 below.
        for (Control* c : w.Controls()) {
            if (c->Container() == &w.Picture1 && c->Visible())
                out << c->Name();
        }
        return out;
    }
};

// For RES001, TEC001 and CLK001 the panel string is "", so button 0 is never enabled and their
// empty report lists are never compared.
TEST_F(frmReportBrowserTest, EachDemoUserIsOfferedThePanelsAndReportsOfHisRights)
{
    const struct {
        const char* user;
        const char* panels;
        QStringList deduvuroz; // offered in "Deduvuroz Reports" when it can be shown
    } users[] = {
        {"ADMIN",
         "0123",
         {"List of Exams", "Film Transactions", "Logbook", "Radiologist Patient List",
          "Adjustment/Cancellation Report"}},
        {"RAD001",
         "02",
         {"List of Exams", "Film Transactions", "Logbook", "Radiologist Patient List",
          "Adjustment/Cancellation Report"}},
        {"RES001", "", {}},
        {"TEC001", "", {}},
        {"CLK001", "", {}},
    };
    for (const auto& u : users) {
        SCOPED_TRACE(u.user);
        // TearDown then SetUp before logging in, so the previous user's log-in and browser do not
        // carry into the next case.
        TearDown();
        SetUp();
        logInAs(u.user);
        frmReportBrowser& w = open();
        EXPECT_EQ(panelButtons(w), u.panels);
        EXPECT_EQ(w.Caption(), "Demo General Hospital -  Report Browser");
        EXPECT_FALSE(w.btnMenu1(4).Visible()); // the inventory switch is off
        EXPECT_FALSE(w.btnMenu1(5).Visible());
        if (w.btnMenu1(0).Enabled()) {
            click(w.btnMenu1(0));
            EXPECT_EQ(offered(w, w.mnuOtherReports), u.deduvuroz);
        }
    }
}

TEST_F(frmReportBrowserTest, TheReportsOfEachPanelAreOffered)
{
    frmReportBrowser& w = open();
    // Panel 3 holds the financial reports; on the default site its offered list matches the DEMO
    // row of the site test.
    click(w.btnMenu1(3));
    EXPECT_EQ(offered(w, w.pctFinancialReport),
              (QStringList{"&Assessment Reports...", "&Audit Report", "&Income Report",
                           "Commission Report", "Efficiency Report"}));
    click(w.btnMenu1(1));
    // The daily window's census buttons are offered.
    EXPECT_EQ(
        offered(w, w.pctDailyCensus),
        (QStringList{"In-Patient Daily Census", "Out-Patient Daily Census", "Census Report"}));
    // Applying the rights again keeps them on.
    applyBrowserCommands();
    EXPECT_TRUE(w.cmdRadReport(14).Enabled());
}

// The buttons that README names as enabled, at their sites: each is offered and hands its code
// (and sub-code) to the date-range window.
TEST_F(frmReportBrowserTest, TheButtonsTheReadmeCallsEnabledAreOfferedAtTheirSites)
{
    const struct {
        const char* site;
        int panel;
        bool otherStatistics; // under "Other Statistical Reports >"
        const char* caption;
        const char* code;
        const char* subCode;
    } cases[] = {
        {"GRONT", 1, false, "Inpatient && OutPatient Census Report", "OutpatientList", ""},
        {"QIRO", 2, true, "Result Releasing Staff", "RESULTRELEASING", ""},
        {"QIRO", 2, true, "All Procedure Report", "ALLPROCEDUREREPORT", ""},
        {"QIRO", 2, true, "Statistics Per Consultant", "PERCONSULTANT", ""},
        {"QIRO", 2, true, "Procedure Report", "PROCEDUREREPORTDETAILED", ""},
        {"QIRO", 2, true, "Receptionist", "OTHERSTATISCALREPORTS", "1"},
        {"QIRO", 2, true, "Consultant/Radiologist", "OTHERSTATISCALREPORTS", "4"},
        {"QIRO", 2, true, "Technologist", "OTHERSTATISCALREPORTS", "2"},
        {"QIRO", 2, true, "Resident/Draft", "OTHERSTATISCALREPORTS", "3"},
    };
    // Each case gets a fresh fixture, because the site is set before open() and the browser is
    // built for that site.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.caption);
        TearDown();
        SetUp();
        setSite(c.site);
        frmReportBrowser& w = open();
        click(w.btnMenu1(c.panel));
        // The "Other Statistical Reports" buttons are only reached through cmdStatisticalReports,
        // so it must be offered and clicked before the search.
        if (c.otherStatistics) {
            ASSERT_TRUE(w.Offered(w.cmdStatisticalReports));
            click(w.cmdStatisticalReports);
        }
        CommandButton* button = nullptr;
        // All controls are scanned, not one panel, and the last offered button with that caption
        // is the one clicked; the ASSERT ends only this case's iteration of the test body.
        for (Control* control : w.Controls()) {
            auto* b = dynamic_cast<CommandButton*>(control);
            if (b && b->Caption() == c.caption && w.Offered(*b))
                button = b;
        }
        ASSERT_TRUE(button) << "not offered";
        host.expectModal<frmDateRange>([&](frmDateRange& d) {
            EXPECT_EQ(d.ReportCode, c.code);
            // An empty subCode means the case does not check ReportSubCode, so a leftover value in
            // it is not compared.
            if (*c.subCode) {
                EXPECT_EQ(d.ReportSubCode, c.subCode);
            }
            click(d.cmdCancel);
        });
        click(*button);
    }
}

TEST_F(frmReportBrowserTest, AReportButtonHandsItsCodeToTheDateRangeWindow)
{
    frmReportBrowser& w = open();
    click(w.btnMenu1(3));
    // The date-range window taken here is the same one the button shows, so RevID set before the
    // click is still there when the modal opens.
    frmDateRange& range = form<frmDateRange>();
    range.RevID = "US";
    host.expectModal<frmDateRange>([](frmDateRange& d) {
        EXPECT_EQ(d.ReportCode, "income");
        EXPECT_TRUE(d.chkSection.Visible());
        // A property the button does not set stays as the earlier caller left it.
        EXPECT_EQ(d.RevID, "US");
        click(d.cmdCancel);
    });
    click(w.cmdRadReport(14));
}

TEST_F(frmReportBrowserTest, ThePanelButtonsSwitchPanelsAndTheShownOneKeepsItsSidePanels)
{
    frmReportBrowser& w = open();
    // Before any panel button is clicked no panel is current and none of Picture1's children is
    // shown.
    EXPECT_EQ(w.CurrentPanel, -1);
    EXPECT_TRUE(panelsShown(w).isEmpty());
    click(w.btnMenu1(3));
    EXPECT_EQ(w.CurrentPanel, 3);
    EXPECT_EQ(panelsShown(w), QStringList{""});
    EXPECT_TRUE(w.pctFinancialReport.Visible());
    EXPECT_EQ(w.pctFinancialReport.Height(), 3540);
    // Button 12 is the "&Assessment Reports..." button; it opens the assessment side panel next to
    // the financial one.
    click(w.cmdRadReport(12));
    EXPECT_TRUE(w.pctAssessmentReport.Visible());
    // The first argument is the button index; the other four are passed only as mouse state and
    // position. A button with no long description gives just its caption and a line break.
    w.cmdRadReport.MouseMove(14, 0, 0, 10, 10);
    EXPECT_EQ(w.txtDescription.Text(), "Income Report\r\n");
    EXPECT_FALSE(w.pctAssessmentReport.Visible()); // a button without a side panel closes them
    // The side panel is opened again so the next click can show that repeating the current panel
    // button leaves it in place.
    click(w.cmdRadReport(12));
    // The same panel button again: nothing hides.
    click(w.btnMenu1(3));
    EXPECT_TRUE(w.pctAssessmentReport.Visible());
    EXPECT_TRUE(w.pctFinancialReport.Visible());
    // Another one: the first panel, its side panels and the description go.
    click(w.btnMenu1(0));
    EXPECT_TRUE(w.mnuOtherReports.Visible());
    EXPECT_FALSE(w.pctFinancialReport.Visible());
    EXPECT_FALSE(w.pctAssessmentReport.Visible());
    EXPECT_EQ(w.txtDescription.Text(), "");
}

TEST_F(frmReportBrowserTest, PointingAtAReportButtonDescribesIt)
{
    frmReportBrowser& w = open();
    click(w.btnMenu1(0));
    // A described button gives its caption, a line break, then its text, as for button 7 here.
    w.cmdRadReport.MouseMove(7, 0, 0, 10, 10);
    EXPECT_EQ(w.txtDescription.Text(),
              "Radiologist Patient List\r\nDetermines which patient has already paid charges by "
              "separating the list of patients that has partial, full payment or has never made "
              "payments yet. Also discounts have been deducted from original price of items.\r\n"
              "Generate results are filtered by radiologists and given date range.");
    w.cmdRadReport.MouseMove(3, 0, 0, 10, 10);
    EXPECT_EQ(w.txtDescription.Text(), "Adjustment/Cancellation Report\r\n");
}

TEST_F(frmReportBrowserTest, EachSiteGetsItsPanelsHeightsAndCaptions)
{
    const struct {
        const char* site;
        // Columns in order: deduvuroz is the height of mnuOtherReports, census of pctDailyCensus,
        // statistical of pctDeduvurozReport and financial of pctFinancialReport.
        int deduvuroz, census, statistical, financial;
        bool outpatientCensus, rebate, inventoryButton;
        const char* efficiency;
        const char* referral;
        QStringList financialOffered;
    } sites[] = {
        {"DEMO",
         4260,
         2535,
         6255,
         3540,
         false,
         false,
         false,
         "Efficiency Report",
         "Refferal Fee Report",
         {"&Assessment Reports...", "&Audit Report", "&Income Report", "Commission Report",
          "Efficiency Report"}},
        {"GRONT",
         4260,
         4095,
         6255,
         3540,
         true,
         false,
         false,
         "Efficiency Report",
         "Refferal Fee Report",
         {"&Assessment Reports...", "&Audit Report", "&Income Report", "Commission Report",
          "Efficiency Report"}},
        {"VUD",
         4860,
         2535,
         6255,
         3540,
         false,
         false,
         false,
         "Efficiency Report",
         "DAILY TRANSMITAL",
         {"&Assessment Reports...", "&Audit Report", "&Income Report", "Commission Report",
          "Efficiency Report"}},
        {"ZOR",
         3780,
         2535,
         6255,
         5355,
         false,
         false,
         true,
         "Accounts Recivable Report",
         "Referral Fee Report",
         {"&Assessment Reports...", "&Audit Report", "&Income Report", "Commission Report",
          "Accounts Recivable Report", "Referral Fee Report", "Monthly Referral Fee Report",
          "Referral Summary"}},
        {"ZEL",
         4260,
         2535,
         6255,
         4170,
         false,
         true,
         false,
         "Efficiency Report",
         "Refferal Fee Report",
         {"&Assessment Reports...", "&Audit Report", "&Income Report", "Commission Report",
          "Efficiency Report", "Rebate Report", "Refferal Fee Report"}},
        {"QIRO",
         4260,
         2535,
         6945,
         3540,
         false,
         false,
         false,
         "Efficiency Report",
         "Refferal Fee Report",
         {"&Assessment Reports...", "&Audit Report", "&Income Report", "Commission Report",
          "Efficiency Report"}},
        {"TARVO",
         4260,
         2535,
         6285,
         3540,
         false,
         false,
         false,
         "Efficiency Report",
         "Refferal Fee Report",
         {"&Assessment Reports...", "&Audit Report", "&Income Report", "Commission Report",
          "Efficiency Report"}},
        {"ZUMB",
         3630,
         2535,
         6255,
         3540,
         false,
         false,
         false,
         "Efficiency Report",
         "Refferal Fee Report",
         {"&Assessment Reports...", "&Audit Report", "&Income Report", "Commission Report"}},
    };
    for (const auto& s : sites) {
        SCOPED_TRACE(s.site);
        TearDown();
        SetUp();
        setSite(s.site);
        frmReportBrowser& w = open();
        // Only the financial panel is shown, yet the heights of all four panels are checked, so
        // each height is set whatever panel is current.
        click(w.btnMenu1(3));
        EXPECT_EQ(w.mnuOtherReports.Height(), s.deduvuroz);
        EXPECT_EQ(w.pctDailyCensus.Height(), s.census);
        EXPECT_EQ(w.pctDeduvurozReport.Height(), s.statistical);
        EXPECT_EQ(w.pctFinancialReport.Height(), s.financial);
        EXPECT_EQ(w.cmdOutpatientCensus.Visible(), s.outpatientCensus);
        EXPECT_EQ(w.cmdRadReport(22).Visible(), s.rebate);
        EXPECT_EQ(w.btnMenu1(4).Visible(), s.inventoryButton);
        EXPECT_EQ(w.cmdRadReport(17).Caption(), s.efficiency);
        EXPECT_EQ(w.cmdRadReport(21).Caption(), s.referral);
        EXPECT_EQ(offered(w, w.pctFinancialReport), s.financialOffered);
        // "Reports From Old Module" is shown at QIRO only.
        EXPECT_EQ(w.cmdRadReport(10).Visible(), QString(s.site) == "QIRO");
    }
    // ZUMB's monthly census captions and the report buttons it hides.
    TearDown();
    SetUp();
    setSite("ZUMB");
    frmReportBrowser& w = open();
    EXPECT_EQ(w.cmdInDaily.Caption(), "In-Patient Monthly Census");
    EXPECT_EQ(w.cmdOutDaily.Caption(), "Out-Patient Monthly Census");
    EXPECT_FALSE(w.cmdRadReport(17).Visible());
    EXPECT_FALSE(w.cmdRadReport(20).Visible());
    // ZOR: panel button 4 opens the cardiology panel, named after it.
    TearDown();
    SetUp();
    setSite("ZOR");
    frmReportBrowser& zor = open();
    // Button 4 must be enabled here, though the fixture's setting hides it at the other sites.
    ASSERT_TRUE(zor.btnMenu1(4).Enabled());
    EXPECT_EQ(zor.btnMenu1(4).ToolTipText(), "Cardiology Reports");
    click(zor.btnMenu1(4));
    EXPECT_TRUE(zor.pctCardio.Visible());
    EXPECT_FALSE(zor.pctInventory.Visible());
}

// On the default department the exam list gets X-RAY SECTION and XR as parameters 0 and 2, and "0"
// as parameter 3.
TEST_F(frmReportBrowserTest, TheExamListPrintsTheCurrentDepartmentsExamsOrTellsOfItsTemplate)
{
    frmReportBrowser& w = open();
    click(w.btnMenu1(0));
    host.expectModal<shared::frmReport>([](shared::frmReport& v) {
        EXPECT_EQ(v.Caption(), "LIST OF ASSESSMENTS");
        const platform::report::Report& report = *v.report();
        EXPECT_EQ(report.database(), "BUILD_FILE");
        EXPECT_EQ(report.parameterValue(0), "X-RAY SECTION");
        EXPECT_EQ(report.parameterValue(2), "XR");
        EXPECT_EQ(report.parameterValue(3), "0");
        v.Unload();
    });
    click(w.cmdRadReport(0));

    // Only a customised copy: found there.
    removeTemplate("ListExams.rpt", true);
    host.expectModal<shared::frmReport>([](shared::frmReport& v) {
        EXPECT_TRUE(v.report()->fileName().contains("/customised/"));
        v.Unload();
    });
    click(w.cmdRadReport(0));
    // With both copies gone, the critical message names the main template's path, not the
    // customised one, and carries the versioned title.
    removeTemplate("customised/ListExams.rpt");
    host.expectMsgBox("The file " + reportPath("ListExams.rpt") +
                      " does not exists. Please inform Technical Support.")
        .icon(MsgIcon::Critical)
        .title(titleWithVersion());
    click(w.cmdRadReport(0));
}

TEST_F(frmReportBrowserTest, TheCloseBoxHidesTheBrowserWhichComesBackAsItWasLeft)
{
    logInAs("RAD001");
    frmReportBrowser& w = open();
    click(w.btnMenu1(2));
    w.cmdRadReport.MouseMove(0, 0, 0, 10, 10);
    // The close box hides the browser and leaves it loaded, as cmdClose does below.
    closeBox(w);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.Visible());
    open();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.CurrentPanel, 2);
    EXPECT_TRUE(w.pctDeduvurozReport.Visible());
    EXPECT_EQ(panelButtons(w), "02"); // the rights as they were, not the design's six
    click(w.cmdClose);
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(w.isLoaded());

    // A log-in of another user applies that user's rights to the browser, shown or not.
    logInAs("ADMIN");
    applyBrowserCommands();
    EXPECT_EQ(panelButtons(w), "0123");
}

TEST_F(frmReportBrowserTest, TheDepartmentRowSwitchesTheDepartmentOnlyWhenOneIsChosen)
{
    // Without unified sections there is no row.
    frmReportBrowser& w = open();
    // Without unified sections all eleven department options stay hidden and the section label
    // shows its placeholder.
    for (int i = 1; i <= 11; ++i)
        EXPECT_FALSE(w.optDepartment(i).Visible()) << i;
    EXPECT_EQ(w.lblLabel(11).Caption(), "(Section Name)");
    w.Hide();

    // P4's section is given the name PETCTSCAN, which later gives P4 the PetCT panel button.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET SectionName = 'PETCTSCAN' "
                   "WHERE RevenueID = 'P4'");
    // XR is selected and unified sections switched on before open(), so the row is built with XR's
    // option set.
    department::SelectRevenue("XR");
    department::radioSetup().SetupUnifiedSections = true;
    open();
    QStringList shown;
    int selected = 0;
    for (int i = 1; i <= 11; ++i) {
        if (w.optDepartment(i).Visible())
            shown << w.optDepartment(i).Caption();
        if (w.optDepartment(i).Value())
            selected = i;
    }
    // Eight revenues are shown in this order, and the selected option is the current department,
    // XR.
    EXPECT_EQ(shown, (QStringList{"CT", "XR", "US", "RI", "MM", "WH", "NU", "P4"}));
    ASSERT_GT(selected, 0);
    EXPECT_EQ(w.optDepartment(selected).Caption(), "XR");
    EXPECT_EQ(w.optDepartment(1).ToolTipText(), "C.T. SCAN SECTION");
    // Showing, activating and resizing the browser switch nothing.
    w.Hide();
    open();
    // Move resizes the browser to 12000 by 9000; after hiding, reopening and resizing, the current
    // revenue is still XR.
    w.Move(0, 0, 12000, 9000);
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "XR");

    // A choice switches the program's department, with its set-up.
    department::radioSetup().SetupUnifiedSections = true;
    click(w.optDepartment(1));
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    EXPECT_EQ(w.lblLabel(11).Caption(), "(C.T. SCAN SECTION)");
    EXPECT_FALSE(department::radioSetup().SetupUnifiedSections); // CT's own set-up was read
    // Button 5 stays hidden for CT and appears only once P4 is chosen.
    EXPECT_FALSE(w.btnMenu1(5).Visible());

    // The Pet CT section offers its panel button and report.
    click(w.optDepartment(8));
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "P4");
    ASSERT_TRUE(w.btnMenu1(5).Visible());
    EXPECT_EQ(w.lblLabel(14).Caption(), "PetCT");
    EXPECT_EQ(w.btnMenu1(5).ToolTipText(), "PetCT");
    click(w.btnMenu1(5));
    EXPECT_TRUE(w.pctRadAndPet.Visible());
    EXPECT_TRUE(w.cmdPetCT.Visible());
    EXPECT_FALSE(w.cmdRadOnco.Visible());
    // The panel for P4 shows the PetCT button, not the radiation oncology one, at a height of
    // 1410.
    EXPECT_EQ(w.pctRadAndPet.Height(), 1410);
}

} // namespace
