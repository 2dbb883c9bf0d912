// The daily report window and the procedure and doctor windows: what they refuse before anything
// runs, and what they tell when a template is missing.

#include "ReportsFixture.h"

#include <shared/ReportFiles.h>
#include <reports/ReportWindows.h>
#include <reports/frmDateRange.h>
#include <reports/frmDaily.h>
#include <reports/frmDateRangeFilter.h>
#include <platform/ui/Screen.h>

using namespace reports;
using shared::reportPath;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Helpers that open the daily report and doctor PF windows through their show functions. The
// expected modal window is registered first, because showing blocks.
class frmDailyTest : public reports::tests::ReportsFixture {
protected:
    void daily(const QString& code, const std::function<void(frmDaily&)>& script)
    {
        host.expectModal<frmDaily>([&](frmDaily& w) {
            script(w);
            // Cancel is clicked only when the script left the window loaded.
            if (w.isLoaded())
                click(w.cmdCancel);
        });
        showDailyReport(nullptr, code);
    }
    void doctor(const std::function<void(frmDateRangeWithID&)>& script)
    {
        host.expectModal<frmDateRangeWithID>([&](frmDateRangeWithID& w) {
            script(w);
            click(w.cmdCancel);
        });
        showDoctorPFReport(nullptr);
    }
    // "1 = 1" counts every row, of any user and kind.
    int preparedRows() { return count("DEDUVUROZ..tbRadioDailyReport", "1 = 1", {}); }
};

TEST_F(frmDailyTest, OpensCentredOnTheScreenAtEitherHeight)
{
    // OUT and FILMWASTE are checked as the two heights. With a screen 15360 twips wide and a
    // window 6000 wide, Left should be 4680, give or take 15.
    for (const char* code : {"OUT", "FILMWASTE"}) {
        SCOPED_TRACE(code);
        daily(code, [](frmDaily& w) {
            // Within the one pixel (15 twips) a window's place is rounded to.
            EXPECT_NEAR(w.Left(), (Screen.Width() - w.Width()) / 2, 15);
            EXPECT_NEAR(w.Top(), (Screen.Height() - w.Height()) / 2, 15);
        });
    }
}

TEST_F(frmDailyTest, ABlankOrImpossibleDateIsToldBeforeAnyStatementRuns)
{
    const struct {
        const char* site;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"DEMO", "", "", "Please enter the beginning date (mm/dd/yyyy)."},
        {"DEMO", "02/30/2026", "", "Invalid date 02/30/2026."},
        {"DEMO", "13/45/2026", "", "Invalid date 13/45/2026."},
        // At ZUMB the census is of a period: its end is checked as well.
        {"ZUMB", "12/01/2026", "", "Please enter the ending date (mm/dd/yyyy)."},
        {"ZUMB", "12/10/2026", "12/01/2026",
         "The ending date must be equal or greater than ending date."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        setSite(c.site);
        // Every case uses code "IN", the in-patients' census.
        daily("IN", [&](frmDaily& w) {
            w.mskRange1.setText(c.from);
            w.mskRange2.setText(c.to);
            host.expectMsgBox(c.message);
            click(w.cmdOk);
            EXPECT_EQ(w.MousePointer(), vbDefault);
        });
        // No prepared rows means the date check stopped each case before the census statement.
        EXPECT_EQ(preparedRows(), 0);
    }
}

TEST_F(frmDailyTest, TheCensusOfADayIsPreparedForTheUserAndAMissingTemplateIsTold)
{
    removeTemplate("DailyReportUngroup.rpt");
    daily("anything", [&](frmDaily& w) {
        EXPECT_FALSE(w.mskRange2.Visible()); // one day, away from ZUMB
        EXPECT_FALSE(w.Picture3.Visible());  // the grouping is offered for IN and OUT only
        w.mskRange1.setText("12/12/2026");
        host.expectMsgBox("The file " + reportPath("DailyReportUngroup.rpt") +
                          " does not exists. Please inform Technical Support.")
            .icon(MsgIcon::Critical)
            .title(titleWithVersion());
        // The census is prepared before the template is looked for, so rows exist although the
        // file is missing, as the counts below show.
        click(w.cmdOk);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.mskRange1.Text(), "12/12/2026");
    });
    // Any code but "IN" runs the out-patients' census; the rows are the user's own.
    EXPECT_GT(count("DEDUVUROZ..tbRadioDailyReport", "Kind = 'O' AND UserID = ?",
                    {shared::loginSession().CurrentEmployeeCode}),
              0);
    // "anything" is not "IN", so no in-patient rows are written.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioDailyReport", "Kind = 'I'", {}), 0);
}

TEST_F(frmDailyTest, TheDoctorReportIsRefusedWithoutAKnownDoctorOrWithAPeriodThatEndsFirst)
{
    // Blank, spaces only, an unknown code and a code carrying quotes all get the same refusal and
    // no viewer.
    for (const char* id : {"", "   ", "NOSUCH", "D001' OR '1' = '1"}) {
        SCOPED_TRACE(id);
        doctor([&](frmDateRangeWithID& w) {
            EXPECT_EQ(w.Caption(), "Doctor PF Report");
            w.txtDoctorID.setText(id);
            host.expectMsgBox("Invalid Doctor Code.");
            click(w.cmdOk);
            EXPECT_TRUE(Forms::loadedOf<shared::frmReport>().isEmpty());
        });
    }
    // A known doctor with a reversed period passes the code check and is then refused for the
    // period, with the exclamation icon.
    doctor([&](frmDateRangeWithID& w) {
        w.txtDoctorID.setText("D001");
        w.mskRange1.setText("12/31/2026");
        w.mskRange2.setText("12/01/2026");
        host.expectMsgBox("The ending date must be equal or greater than ending date.")
            .icon(MsgIcon::Exclamation);
        click(w.cmdOk);
    });
}

TEST_F(frmDailyTest, TheProcedureWindowOpensOnlyItsOwnCodesForTheWholeMonth)
{
    frmDateRangeProcedure& w = form<frmDateRangeProcedure>();
    // ReportCode is set on the form before Show, so the window opens for that code.
    w.ReportCode = "DOCTORPF";
    host.expectModal<frmDateRangeProcedure>([&](frmDateRangeProcedure& d) {
        EXPECT_EQ(d.mskRange1.Text(), "12/01/2026");
        EXPECT_EQ(d.mskRange2.Text(), "12/31/2026");
        EXPECT_EQ(d.cmbSearch.Text(), "All Procedures");
        // Seven choices are offered, with "All Procedures" selected.
        EXPECT_EQ(d.cmbSearch.ListCount(), 7);
        click(d.cmdOk); // a code of the other window: nothing
        EXPECT_TRUE(Forms::loadedOf<shared::frmReport>().isEmpty());
        EXPECT_EQ(d.MousePointer(), vbDefault);
        click(d.cmdCancel);
    });
    w.Show(vbModal);
}

// The cardiology and ZOR reports of the second series tell of a missing template as the others do.
TEST_F(frmDailyTest, ASecondSeriesReportWithoutItsTemplateIsTold)
{
    removeTemplate("RadCardioLogbook.rpt");
    frmDateRange& w = form<frmDateRange>();
    // The mixed-case code still reaches the CARDIOLOGBOOK row of the second series, whose template
    // was removed above.
    w.ReportCode = "CardioLogbook";
    host.expectModal<frmDateRange>([&](frmDateRange& d) {
        host.expectMsgBox("The file " + reportPath("RadCardioLogbook.rpt") +
                          " does not exists. Please inform Technical Support.")
            .icon(MsgIcon::Critical)
            .title(titleWithVersion());
        click(d.cmdOk);
        EXPECT_TRUE(Forms::loadedOf<shared::frmReport>().isEmpty());
        click(d.cmdCancel);
    });
    w.Show(vbModal);
}

} // namespace
