/*
 * Tests the date-range report window: its default month, the rows each report code and site shows,
 * date entry and checking, and what it tells when a template is missing or a query fails. It also
 * covers the radiologist and patient-type steps, the company and exam look-ups, and what closing
 * logs. open() sets ReportCode and any switches on the form before showing it modally, runs the
 * script while it is open, and cancels it if still loaded. seen() walks a control's containers to
 * decide whether a person can see it. failingQueryMessage() lays out a broken template on its own
 * to learn the engine's error text, which the window is expected to show as is.
 */
#include "ReportsFixture.h"

#include <shared/ReportFiles.h>
#include <reports/frmDateRange.h>

#include <components/LookupHost.h>
#include <components/MasterFilePicker.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <shared/ConnectionDataSource.h>
#include <shared/HospitalComponents.h>

using namespace reports;
using namespace shared;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmDateRangeTest : public reports::tests::ReportsFixture {
protected:
    // Shows the window for `code` and runs `script` in it while it is open.
    void open(const QString& code, const std::function<void(frmDateRange&)>& script,
              const std::function<void(frmDateRange&)>& prepare = {})
    {
        frmDateRange& w = form<frmDateRange>();
        w.ReportCode = code;
        // prepare runs before Show, so switches such as setEnableSearchingByCompany are in place
        // when the window lays out its rows.
        if (prepare)
            prepare(w);
        host.expectModal<frmDateRange>([&](frmDateRange& d) {
            script(d);
            if (d.isLoaded())
                click(d.cmdCancel);
        });
        w.Show(vbModal);
    }
    // Whether a person sees the control: shown, in a shown container, within the window.
    static bool seen(frmDateRange& w, const Control& c)
    {
        // A control that is itself hidden is unseen, whatever its containers.
        if (!c.Visible())
            return false;
        // top gathers each container's Top on the way out, so it ends in window coordinates.
        int top = c.Top();
        for (const Control* in = c.Container(); in; in = in->Container()) {
            // Any hidden container hides the control. So does a container whose height is less
            // than the control's bottom, measured in the control's own container.
            if (!in->Visible() || c.Top() + c.Height() > in->Height())
                return false;
            top += in->Top();
        }
        // The bottom may lie at most 600 twips below the Ok button's bottom. With cmdOk at 4000
        // and 400 high, a control whose window-relative bottom is 5001 counts as unseen.
        return top + c.Height() <= w.cmdOk.Top() + w.cmdOk.Height() + 600;
    }
    void installPicker()
    {
        auto picker = std::make_unique<components::MasterFilePicker>();
        picker->Initialize_Classes();
        picker->setConnection(conn());
        picker->setHost(&pickerHost);
        // The picker moves into the shared components, which own it from here on. The tests choose
        // its answers through pickerHost.answer.
        shared::hospitalComponents().MasterFilePicker = std::move(picker);
    }

    // What the report engine says of the broken template `name` when it lays it out.
    QString failingQueryMessage(const QString& code)
    {
        // Only the lower-case "income" code maps to the income template; the other code used here,
        // MAMMO, maps to the mammography template.
        const QString name = code == QLatin1String("income")
                                 ? QStringLiteral("IncomeReport_Newer.rpt")
                                 : QStringLiteral("MammographyReport.rpt");
        auto report =
            platform::report::Report::openFile(platform::report::Report::resolve(folder(), name));
        // The data source and database are set as for a run, so pageCount below reaches the query.
        shared::ConnectionDataSource source(conn());
        report->setDataSource(&source);
        report->setDatabase("DEDUVUROZ");
        try {
            // pageCount lays out the report, which runs the query against the missing table and
            // throws.
            report->pageCount();
        } catch (const platform::Error& e) {
            return e.Description();
        }
        // ADD_FAILURE does not stop the test. The empty message then also fails to match the box
        // expected by the caller.
        ADD_FAILURE() << "the template did not fail";
        return {};
    }

    reports::tests::PickerHost pickerHost;
};

TEST_F(frmDateRangeTest, ThePeriodIsTheWorkstationsMonth)
{
    const struct {
        QDate today;
        const char* from;
        const char* to;
    } cases[] = {
        {QDate(2026, 12, 12), "12/01/2026", "12/31/2026"},
        {QDate(2024, 2, 10), "02/01/2024", "02/29/2024"},
        {QDate(2025, 1, 31), "01/01/2025", "01/31/2025"},
        {QDate(2023, 2, 28), "02/01/2023", "02/28/2023"},
    };
    // The cases are a 31-day month, a leap February (29 days in 2024), the last day of January and
    // a 28-day February.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const QDateTime now(c.today, QTime(23, 59));
        // setClock returns the clock in force, which is put back after each case. 23:59 shows that
        // a late hour still gives the same day.
        const auto previous = platform::runtime::setClock([now] { return now; });
        open("MONTH", [&](frmDateRange& w) {
            EXPECT_EQ(w.mskRange1.Text(), c.from);
            EXPECT_EQ(w.mskRange2.Text(), c.to);
            // The caption is a single space.
            EXPECT_EQ(w.Caption(), " ");
        });
        platform::runtime::setClock(previous);
    }
}

TEST_F(frmDateRangeTest, EachCodeAndSiteGetsTheRowsItNeedsUnderThePeriodAndAboveTheButtons)
{
    // Each flag says whether its row is seen. searching is passed to setEnableSearchingByCompany
    // before the window loads.
    const struct {
        const char* code;
        const char* site;
        bool searching;
        bool company, procedure, exam, grouping, radiologist, line;
    } cases[] = {
        {"MONTH", "DEMO", false, false, false, false, false, false, true},
        {"income", "DEMO", false, false, false, false, true, false, true},
        {"INCOME", "ZEL", false, false, false, true, false, false, false},
        {"RADLOGBOOK", "ZEL", true, true, false, true, false, false, false},
        {"RADLOGBOOK", "DEMO", true, true, false, false, false, false, true},
        {"PROFFEES", "DEMO", false, false, false, false, false, true, true},
        {"proffees", "DEMO", false, false, false, false, false, true, true},
        {"CENSUSPERITEM", "DEMO", false, false, true, false, false, false, true},
        {"MONTH", "DEMO", false, false, false, false, false, false, true}, // the switch reset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.site);
        setSite(c.site);
        open(
            c.code,
            [&](frmDateRange& w) {
                EXPECT_TRUE(seen(w, w.mskRange1));
                EXPECT_TRUE(seen(w, w.mskRange2));
                // The company row is checked through two controls: its name box and the third
                // patient-type option.
                EXPECT_EQ(seen(w, w.txtCompName), c.company);
                EXPECT_EQ(seen(w, w.optPxType(2)), c.company);
                EXPECT_EQ(seen(w, w.txtProcedure), c.procedure);
                EXPECT_EQ(seen(w, w.txtExamID), c.exam);
                // The exam box and IncomeReport are expected to appear together.
                EXPECT_EQ(seen(w, w.IncomeReport), c.exam);
                EXPECT_EQ(seen(w, w.chkSection), c.grouping);
                EXPECT_EQ(seen(w, w.txtRadioID), c.radiologist);
                EXPECT_EQ(seen(w, w.cmdRadio), c.radiologist);
                // Line1 is judged by its own Visible only, not through seen.
                EXPECT_EQ(w.Line1.Visible(), c.line);
                // Nothing overlaps the buttons, which the window shows whole.
                for (Control* row :
                     {static_cast<Control*>(&w.txtExamID), static_cast<Control*>(&w.Picture3),
                      static_cast<Control*>(&w.txtRadioID)}) {
                    // Hidden rows are skipped; only shown ones must end above the buttons.
                    if (row->Visible()) {
                        EXPECT_LE(row->Top() + row->Height(), w.cmdOk.Top());
                    }
                }
                EXPECT_LE(w.Picture1.Top() + w.Picture1.Height(), w.cmdOk.Top());
                // The buttons must end within the window's height.
                EXPECT_LE(w.cmdOk.Top() + w.cmdOk.Height(), w.Height());
                EXPECT_FALSE(w.pctPatientType.Visible());
            },
            [&](frmDateRange& w) { w.setEnableSearchingByCompany(c.searching); });
    }
    // The exams' switch gives the company layout as well.
    open(
        "MONTH", [](frmDateRange& w) { EXPECT_TRUE(w.txtCompName.Visible()); },
        [](frmDateRange& w) { w.setEnableSearchingByExams(true); });
}

TEST_F(frmDateRangeTest, TheDateBoxesTakeDatesOnlyAndEnterMovesOn)
{
    open("MONTH", [&](frmDateRange& w) {
        // focus returns false when the current control will not let go, as the bad dates below
        // show.
        ASSERT_TRUE(focus(w.mskRange1));
        pressKey(w, vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.mskRange2);
        EXPECT_EQ(w.mskRange1.Text(), "12/01/2026");

        for (const char* bad : {"13/45/2024", "02/30/2026"}) {
            SCOPED_TRACE(bad);
            w.mskRange2.setText(bad);
            // The message is expected before focus moves, since leaving the box raises it.
            host.expectMsgBox(QString("Invalid date ") + bad + ".").icon(MsgIcon::Critical);
            // A bad date keeps focus in the ending box.
            EXPECT_FALSE(focus(w.mskRange1));
            EXPECT_EQ(w.ActiveControl(), &w.mskRange2);
        }
        // 29 February 2024 exists, so leaving now succeeds.
        w.mskRange2.setText("02/29/2024");
        EXPECT_TRUE(focus(w.mskRange1));
    });
}

TEST_F(frmDateRangeTest, ABadPeriodIsToldBeforeAnythingRuns)
{
    const struct {
        const char* from;
        const char* to;
        const char* message;
        MsgIcon icon;
        // fromBox marks the cases where focus goes back to the beginning box after the message.
        bool fromBox;
    } cases[] = {
        {"12/31/2026", "12/01/2026", "The ending date must be equal or greater than ending date.",
         MsgIcon::Exclamation, false},
        {"", "12/01/2026", "Please enter the beginning date (mm/dd/yyyy).", MsgIcon::Critical,
         true},
        {"12/01/2026", "", "Please enter the ending date (mm/dd/yyyy).", MsgIcon::Critical, false},
        {"02/30/2026", "03/01/2026", "Invalid date 02/30/2026.", MsgIcon::Critical, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        open("income", [&](frmDateRange& w) {
            w.mskRange1.setText(c.from);
            w.mskRange2.setText(c.to);
            // The mask's text after setText is kept, so it can be compared after the click to show
            // nothing changed it.
            const QString typed = w.mskRange1.Text();
            host.expectMsgBox(c.message).icon(c.icon);
            w.cmdOk.Click(); // as the button's access key presses it, without leaving the box
            // Nothing ran: no viewer was shown, the values stay.
            EXPECT_EQ(w.mskRange1.Text(), typed);
            EXPECT_EQ(w.MousePointer(), vbDefault);
            if (c.fromBox) {
                EXPECT_EQ(w.ActiveControl(), &w.mskRange1);
            }
        });
    }
    // A date typed only in part is no date.
    open("income", [&](frmDateRange& w) {
        w.mskRange1.setText("");
        // Six digits fill the mask only in part. The expected message quotes the box's text as it
        // stands.
        type(w.mskRange1, "120120");
        host.expectMsgBox("Invalid date " + w.mskRange1.Text() + ".").icon(MsgIcon::Critical);
        w.cmdOk.Click();
    });
    // One day is a period.
    open("income", [&](frmDateRange& w) {
        w.mskRange1.setText("12/12/2026");
        w.mskRange2.setText("12/12/2026");
        // The viewer's caption has two spaces between its words.
        host.expectModal<shared::frmReport>([](shared::frmReport& v) {
            EXPECT_EQ(v.Caption(), "Income  Report");
            v.Unload();
        });
        click(w.cmdOk);
    });
}

TEST_F(frmDateRangeTest, AMissingTemplateOrAFailingQueryIsToldAndTheWindowKeepsItsValues)
{
    removeTemplate("IncomeReport_Newer.rpt");
    open("income", [&](frmDateRange& w) {
        w.mskRange1.setText("12/05/2026");
        host.expectMsgBox("The file " + reportPath("IncomeReport_Newer.rpt") +
                          " does not exists. Please inform Technical Support.")
            .icon(MsgIcon::Critical)
            .title(titleWithVersion());
        click(w.cmdOk);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.mskRange1.Text(), "12/05/2026");
        EXPECT_EQ(w.MousePointer(), vbDefault);
    });

    // A query that fails: its error is shown, the window stays with what was typed.
    writeTemplate("IncomeReport_Newer.rpt", "parameter @A\n"
                                            "query\nSELECT Nothing FROM DEDUVUROZ..tbNoSuchTable\n"
                                            "end query\n"
                                            "section details height=300\n"
                                            "field at=0,0,2000,300 = Nothing\n");
    // Both templates declare a parameter and read from a table that does not exist, so laying them
    // out fails.
    writeTemplate("MammographyReport.rpt", "parameter Hospital\n"
                                           "query\nSELECT Nothing FROM DEDUVUROZ..tbNoSuchTable\n"
                                           "end query\n"
                                           "section details height=300\n"
                                           "field at=0,0,2000,300 = Nothing\n");
    for (const char* code : {"income", "MAMMO"}) {
        SCOPED_TRACE(code);
        open(code, [&](frmDateRange& w) {
            w.mskRange1.setText("12/05/2026");
            // The expected text is the engine's own error, taken from laying out the template
            // alone.
            host.expectMsgBox(failingQueryMessage(code));
            click(w.cmdOk);
            EXPECT_TRUE(w.isLoaded());
            EXPECT_EQ(w.mskRange1.Text(), "12/05/2026");
            // ReportCode keeps the case it was given.
            EXPECT_EQ(w.ReportCode, code);
            EXPECT_EQ(w.MousePointer(), vbDefault);
            EXPECT_TRUE(Forms::loadedOf<shared::frmReport>().isEmpty());
        });
    }
}

TEST_F(frmDateRangeTest, TheProfessionalFeesNeedARadiologistWhoseRowIsShown)
{
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(typed);
        open("PROFFEES", [&](frmDateRange& w) {
            ASSERT_TRUE(w.txtRadioID.Visible());
            w.txtRadioID.setText(typed);
            // This message carries no icon, unlike the date messages.
            host.expectMsgBox("Provide criteria for Radiologist field.").icon(MsgIcon::None);
            click(w.cmdOk);
            EXPECT_EQ(w.ActiveControl(), &w.txtRadioID);
            EXPECT_EQ(w.MousePointer(), vbDefault);
        });
    }
    // A radiologist's code typed and Enter: found at once, his name beside it; the report asks
    // its question only then, and a missing template is told after the answer.
    removeTemplate("DailyProfessionalFeesRevenuePatient.rpt");
    open("PROFFEES", [&](frmDateRange& w) {
        // Typed in lower case. Enter looks the code up, upper-cases the box and fills the name
        // beside it.
        type(w.txtRadioID, "d005");
        pressKey(w.txtRadioID, vbKeyReturn);
        EXPECT_EQ(w.txtRadioID.Text(), "D005");
        EXPECT_EQ(w.txtRadio.Text(), "Carlos Villanueva");
        // Answered No on a Yes/No box whose second button is the default. The two boxes are
        // expected in this order: the question comes before the template is looked for.
        host.expectMsgBox("Do you want to include patients exam requests?", vbNo)
            .icon(MsgIcon::Exclamation)
            .buttons(vbYesNo)
            .defaultButton(2);
        host.expectMsgBox("The file " + reportPath("DailyProfessionalFeesRevenuePatient.rpt") +
                          " does not exists. Please inform Technical Support.");
        click(w.cmdOk);
    });
}

TEST_F(frmDateRangeTest, TheUserTypePanelRunsTheReportOfTheTypeChosen)
{
    open("statisticalperuser", [&](frmDateRange& w) {
        EXPECT_FALSE(w.pctPatientType.Visible());
        // For this code Ok opens the patient-type panel at the window's left edge instead of
        // running a report.
        click(w.cmdOk);
        ASSERT_TRUE(w.pctPatientType.Visible());
        EXPECT_EQ(w.pctPatientType.Left(), 0);
        const struct {
            int index;
            const char* letter;
        } types[] = {{0, "A"}, {1, "C"}, {2, "B"}, {3, "D"}, {4, "E"}, {5, "F"}};
        // The letters do not follow option order: option 1 gives "C" and option 2 gives "B". Each
        // letter becomes both SelectedCode and the viewer's parameter 5.
        for (const auto& t : types) {
            SCOPED_TRACE(t.letter);
            host.expectModal<shared::frmReport>([&](shared::frmReport& v) {
                EXPECT_EQ(v.Caption(), "RESULTS");
                EXPECT_EQ(v.report()->parameterValue(5), t.letter);
                v.Unload();
            });
            click(w.optPatientType(t.index));
            EXPECT_EQ(w.SelectedCode, t.letter);
            // The panel stays open after each report, so another type can be chosen at once.
            EXPECT_TRUE(w.pctPatientType.Visible());
        }
        // Clicking Image2 hides the panel.
        click(w.Image2);
        EXPECT_FALSE(w.pctPatientType.Visible());
    });
}

// The period is checked at each choice of a user type, as "&Ok" checks it: a period turned or
// emptied after the panel opened is refused before the report runs, and the same type may be
// chosen again once the period is mended.
TEST_F(frmDateRangeTest, AUserTypeChosenOverABadPeriodIsRefusedBeforeTheReportRuns)
{
    const struct {
        const char* from;
        const char* to;
        const char* message;
        MsgIcon icon;
    } cases[] = {
        {"12/31/2026", "12/01/2026", "The ending date must be equal or greater than ending date.",
         MsgIcon::Exclamation},
        {"12/01/2026", "", "Please enter the ending date (mm/dd/yyyy).", MsgIcon::Critical},
        {"02/30/2026", "12/31/2026", "Invalid date 02/30/2026.", MsgIcon::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        open("STATISTICALPERUSER", [&](frmDateRange& w) {
            click(w.cmdOk);
            ASSERT_TRUE(w.pctPatientType.Visible());
            w.mskRange1.setText(c.from);
            w.mskRange2.setText(c.to);
            host.expectMsgBox(c.message).icon(c.icon);
            click(w.optPatientType(4)); // a viewer shown here fails the test
            EXPECT_TRUE(w.pctPatientType.Visible());
            // The refused option is left unselected, so clicking it again after the period is
            // mended fires once more.
            EXPECT_FALSE(w.optPatientType(4).Value());

            w.mskRange1.setText("12/01/2026");
            w.mskRange2.setText("12/31/2026");
            host.expectModal<shared::frmReport>([](shared::frmReport& v) {
                // Parameter 3 carries the beginning date, and parameter 5 the letter of option 4.
                EXPECT_EQ(v.report()->parameterValue(3), "12/01/2026");
                EXPECT_EQ(v.report()->parameterValue(5), "E");
                v.Unload();
            });
            click(w.optPatientType(4));
        });
    }
}

TEST_F(frmDateRangeTest, TheCompanyAndExamLookUpsFillTheirRows)
{
    installPicker();
    open(
        "RADLOGBOOK",
        [&](frmDateRange& w) {
            // pickerHost.answer is what the picker returns. The name box then shows code and name
            // joined by " : ".
            pickerHost.answer = "C-0001";
            click(w.cmdSearchAccount);
            EXPECT_EQ(w.txtCompID.Text(), "C-0001");
            EXPECT_EQ(w.txtCompName.Text(), "C-0001 : DEMO TRADING CORPORATION");
            // One Backspace empties the code and the name.
            pressKey(w.txtCompName, vbKeyBack);
            EXPECT_EQ(w.txtCompID.Text(), "");
            EXPECT_EQ(w.txtCompName.Text(), "");
            // Nothing chosen: nothing changes.
            pickerHost.answer.reset();
            // With no answer set, Enter in the name box leaves the code empty.
            pressKey(w.txtCompName, vbKeyReturn);
            EXPECT_EQ(w.txtCompID.Text(), "");
        },
        [](frmDateRange& w) { w.setEnableSearchingByCompany(true); });

    // The exam of the procedure row comes from the X-ray section's master.
    open("CENSUSPERITEM", [&](frmDateRange& w) {
        // The procedure look-up fills both the code box and the procedure's name.
        ASSERT_TRUE(w.txtProcedure.Visible());
        pickerHost.answer = "XR002";
        click(w.cmdProcedure);
        EXPECT_EQ(w.txtCode.Text(), "XR002");
        EXPECT_EQ(w.txtProcedure.Text(), "CHEST PA-LATERAL");
    });
}

TEST_F(frmDateRangeTest, ClosingLogsTheExitAndForgetsTheSearchLayout)
{
    // A login row is inserted and its sequence made the session's, so the exit note is written to
    // that row.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvuroz_UserLogin (EmployeeID, LogInDate, Remarks) "
                   "VALUES ('ADMIN', ?, 'LogIn:')",
                   {QDateTime(QDate(2026, 12, 12), QTime(9, 0))});
    shared::loginSession().LogSequence =
        conn().query("SELECT MAX(LogSequence) FROM DEDUVUROZ..tbDeduvuroz_UserLogin").integer(0);
    open(
        "RADLOGBOOK", [](frmDateRange& w) { EXPECT_TRUE(w.txtCompName.Visible()); },
        [](frmDateRange& w) { w.setEnableSearchingByCompany(true); });
    // Closing appends "Exit Verification of Result; " to the row's existing "LogIn:" remark.
    EXPECT_EQ(conn()
                  .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                         "WHERE LogSequence = ?",
                         {shared::loginSession().LogSequence})
                  .text(0),
              "LogIn:Exit Verification of Result; ");
    // The caller's properties stay as they were set; the search layout does not.
    frmDateRange& w = form<frmDateRange>();
    // Closing leaves ReportCode as the caller set it.
    EXPECT_EQ(w.ReportCode, "RADLOGBOOK");
    // The search layout is cleared at close, so a later MONTH window hides the company row.
    open("MONTH", [](frmDateRange& d) { EXPECT_FALSE(d.txtCompName.Visible()); });
}

} // namespace
