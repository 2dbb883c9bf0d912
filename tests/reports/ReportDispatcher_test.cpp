// The table-driven dispatcher of the date-range window: values, rows and their conditions, the
// template test, steps, pickers, the Excel export and the launch patterns, with rows and
// templates of the tests' own.

#include "ReportsFixture.h"

#include <reports/ReportCodes.h>
#include <reports/ReportDispatcher.h>
#include <shared/ReportFiles.h>
#include <reports/frmDateRange.h>

#include <components/LookupHost.h>
#include <components/MasterFilePicker.h>
#include <components/VantorComponent.h>
#include <department/frmSearch.h>
#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>
#include <shared/HospitalComponents.h>

using namespace reports;
using namespace shared;
using namespace reports::values;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// A template that shows nothing but takes eight parameters (the fourth a date), with a
// sub-report of two.
const char kProbe[] = "report title=\"Probe\"\n"
                      "parameter @P1\nparameter @P2\nparameter @P3\n"
                      "parameter @P4 type=date\n"
                      "parameter @P5\nparameter @P6\nparameter @P7\nparameter @P8\n"
                      "parameter Title\n"
                      "section details height=300\n"
                      "field at=0,0,9000,300 = 'probe ' & @P1\n"
                      "begin subreport Part.rpt\n"
                      "parameter @S1\nparameter @S2\n"
                      "section details height=300\n"
                      "field at=0,0,9000,300 = @S1\n"
                      "end subreport\n";

// Tests the table-driven dispatcher with row tables and templates built by each test. Before every
// test the fixture writes Probe.rpt and Other.rpt, which differ only in their field text, so a
// shown report's file name tells which row ran. Each test builds a ReportRun on a freshly loaded
// frmDateRange and passes it to runReportCode or valueOf. runShown registers a handler for the
// modal viewer before the run, captures the shown report and caption, and unloads the viewer.
// installPicker puts a MasterFilePicker, wired to the fixture's connection and to pickerHost, into
// the shared hospital components; pickerHost.answer stands for the user's choice of doctor.
class ReportDispatcherTest : public reports::tests::ReportsFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the fixture's folders exist before templates are written
        // into them.
        ReportsFixture::SetUp();
        writeTemplate("Probe.rpt", kProbe);
        // Both templates share the eight parameters and the Part.rpt sub-report, so any probe row
        // can open either one.
        writeTemplate("Other.rpt", QString(kProbe).replace("'probe '", "'other '"));
    }

    frmDateRange& window()
    {
        frmDateRange& w = form<frmDateRange>();
        w.Load();
        return w;
    }

    // Runs `rows` for `code` and gives the report the viewer showed (modal viewer patterns).
    std::shared_ptr<platform::report::Report>
    runShown(const std::vector<ReportRow>& rows, const QString& code, QString* caption = nullptr)
    {
        std::shared_ptr<platform::report::Report> shown;
        // The handler must be in place before the run, because the viewer is modal and only the
        // handler ever sees it. Unload lets the run return. If no viewer opens, shown stays null,
        // and callers assert on that.
        host.expectModal<shared::frmReport>([&](shared::frmReport& v) {
            shown = v.report();
            if (caption)
                *caption = v.Caption();
            v.Unload();
        });
        ReportRun run(window(), code);
        // runReportCode returns false when no row matches the code, as the last loop of the
        // row-matching test shows.
        EXPECT_TRUE(runReportCode(rows, run));
        return shown;
    }

    void installPicker()
    {
        auto picker = std::make_unique<components::MasterFilePicker>();
        picker->Initialize_Classes();
        picker->setConnection(conn());
        picker->setHost(&pickerHost);
        // hospitalComponents takes ownership of the picker through the move. pickerHost stays a
        // fixture member, so it outlives every test's use of the picker.
        shared::hospitalComponents().MasterFilePicker = std::move(picker);
    }

    reports::tests::PickerHost pickerHost;
};

TEST_F(ReportDispatcherTest, EachValueIsWhatTheWindowAndTheProgramHoldWhenTheRunBegins)
{
    frmDateRange& w = window();
    // Dates are typed as mm/dd/yyyy; the cases below read them back either as typed or
    // reformatted.
    w.mskRange1.setText("12/05/2026");
    w.mskRange2.setText("12/31/2026");
    w.RevID = "xr";
    w.PatientType = "OC";
    w.ReportSubCode = "3";
    w.ReportTitle = "A title";
    w.ReportMonthName = "December";
    w.SelectedCode = "D005";
    w.txtCode.setText("XR002");
    // The code is given in lower case; the run upper-cases it, as the next check shows.
    ReportRun run(w, "probe");
    run.answer = "1";
    EXPECT_EQ(run.code, "PROBE");
    // The run keeps the section heading it began with.
    department::SelectRevenue("CT");

    const struct {
        const char* name;
        ReportValue value;
        QVariant expected;
    } cases[] = {
        {"literal", text("RESULTS"), QString("RESULTS")},
        {"number", number(0), 0},
        {"boolean", boolean(false), false},
        {"from date as typed", FromDate, QString("12/05/2026")},
        {"to date as typed", ToDate, QString("12/31/2026")},
        {"from date formatted", fromDate("mmmm dd, yyyy"), QString("December 05, 2026")},
        {"to date formatted", toDate("MM/DD/YYYY"), QString("12/31/2026")},
        {"month name", toDate("mmmm"), QString("December")},
        {"hospital", SiteCompany, QString("Demo General Hospital")},
        {"address", SiteAddress, QString("1 Hospital Road, Demo City")},
        {"site title", SiteTitle, QString()},
        {"department now", RevenueID, QString("CT")},
        {"section at the start", SectionName, QString("X-RAY SECTION")},
        {"form now", RevenueForm, QString("CTSCAN")},
        {"department title", DepartmentTitle, QString()},
        {"RevID", RevID, QString("xr")},
        {"RevID upper-cased", upper(RevID), QString("XR")},
        {"patient type", PatientType, QString("OC")},
        {"sub-code", ReportSubCode, QString("3")},
        {"title", ReportTitle, QString("A title")},
        {"month", ReportMonthName, QString("December")},
        {"selected code", SelectedCode, QString("D005")},
        {"employee code", EmployeeCode, QString("ADMIN")},
        {"employee name", EmployeeName, QString("ADMIN NAME")},
        {"procedure box", box(&frmDateRange::txtCode), QString("XR002")},
        {"grouping off", SectionFlag, QString("0")},
        {"answer", Answer, QString("1")},
    };
    // The type is checked as well as the value. number(0) must come back as an int and
    // boolean(false) as a bool, not as text, and fromDate("mmmm dd, yyyy") turns 12/05/2026 into
    // the string "December 05, 2026".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant v = valueOf(c.value, run);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(v.typeId(), c.expected.typeId());
    }
    w.chkSection.setValue(vbChecked);
    // SectionFlag is read from the check box each time valueOf is called, so ticking it after the
    // run began turns "0" into "1".
    EXPECT_EQ(valueOf(SectionFlag, run), "1");
    // textOf joins its parts in order; DepartmentTitle is empty here, so only the literal text
    // remains.
    EXPECT_EQ(textOf({DepartmentTitle, text(" Audit Report")}, run), " Audit Report");

    // A date box that holds no date cannot be formatted; as typed it passes.
    w.mskRange1.setText("");
    // With the box emptied, a formatted read throws platform::Error, while the as-typed read
    // returns the empty text unchanged.
    EXPECT_THROW(valueOf(fromDate("mm/dd/yyyy"), run), platform::Error);
    EXPECT_EQ(valueOf(FromDate, run), w.mskRange1.Text());
}

TEST_F(ReportDispatcherTest, TheFirstRowOfTheCodeWhoseConditionHoldsRunsAndNoOtherCodeMatches)
{
    // Both PROBE rows share a code. The ZOR-conditioned row comes first, so it wins at ZOR, and
    // the unconditioned row catches every other site.
    const std::vector<ReportRow> rows = {
        {.code = "PROBE",
         .when = whenAtSite(department::Site::ZOR),
         .file = "Other.rpt",
         .caption = "At ZOR"},
        {.code = "PROBE", .file = "Probe.rpt", .caption = "Elsewhere"},
        {.code = "REFERRAL SUMMARY", .file = "Other.rpt", .caption = "Referral"},
    };
    const struct {
        const char* site;
        const char* code;
        const char* file;
        const char* caption;
    } cases[] = {
        {"DEMO", "probe", "Probe.rpt", "Elsewhere"},
        {"ZOR", "Probe", "Other.rpt", "At ZOR"},
        {"zor", "PROBE", "Probe.rpt", "Elsewhere"}, // sites compare with their case
        {"DEMO", "referral summary", "Other.rpt", "Referral"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.code);
        setSite(c.site);
        QString caption;
        const auto shown = runShown(rows, c.code, &caption);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->fileName().endsWith(c.file)) << shown->fileName().toStdString();
        EXPECT_EQ(caption, c.caption);
        // The run leaves the chosen template's full path in the window's ReportPath.
        EXPECT_EQ(form<frmDateRange>().ReportPath, reportPath(c.file));
    }
    // Codes that no row has open nothing and say nothing.
    for (const char* code : {"", "REFERRAL_SUMMARY", "REFERRALSUMMARY", "PROBES"}) {
        SCOPED_TRACE(code);
        ReportRun run(window(), code);
        EXPECT_FALSE(runReportCode(rows, run));
    }
}

TEST_F(ReportDispatcherTest, AMissingTemplateIsToldAsTheRowSaysAndNothingOpens)
{
    // The check field decides how a missing template is reported. Left unset it shows the critical
    // message, Silent shows nothing, and None skips the check, so the later open reports the file
    // with a shorter message.
    const std::vector<ReportRow> rows = {
        {.code = "TOLD", .file = "Gone.rpt"},
        {.code = "SILENT", .file = "Gone.rpt", .check = FileCheck::Silent},
        {.code = "UNCHECKED", .file = "Gone.rpt", .check = FileCheck::None},
        {.code = "CUSTOMISED", .file = "Customised.rpt"},
    };
    // Only TOLD and UNCHECKED register an expected box; the SILENT run between them registers
    // none.
    host.expectMsgBox("The file " + reportPath("Gone.rpt") +
                      " does not exists. Please inform Technical Support.")
        .icon(MsgIcon::Critical)
        .title(titleWithVersion());
    ReportRun told(window(), "TOLD");
    runReportCode(rows, told);
    ReportRun silent(window(), "SILENT");
    runReportCode(rows, silent);
    host.expectMsgBox("Gone.rpt not exists. Please contact IT Department.")
        .title("Raraderizi Vozevuv Uderav");
    ReportRun unchecked(window(), "UNCHECKED");
    runReportCode(rows, unchecked);

    // A template only in the customised folder is found, and opened from there.
    writeTemplate("customised/Customised.rpt", kProbe);
    const auto shown = runShown(rows, "CUSTOMISED");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->fileName().contains("/customised/"));
}

TEST_F(ReportDispatcherTest, StepsRunInOrderBeforeTheTemplateTestAndOneThatRefusesEndsTheRun)
{
    QVariantList prepared;
    // The stub takes three arguments and keeps them, so the test can see what the step passed and
    // that the step ran.
    conn().registerProcedure("DEDUVUROZ", "spTest_PrepareRows", 3,
                             [&](db::Connection&, const QVariantList& a) {
                                 prepared = a;
                                 return db::Recordset();
                             });
    bool refuse = false;
    // A step returns whether the run may go on; returning false ends the run at that step.
    const Step refusing = [&](ReportRun&) { return !refuse; };
    const std::vector<ReportRow> rows = {
        {.code = "PREPARED",
         .before = {setTitle({DepartmentTitle, text(" Audit Report")}), setMonthName(),
                    runProcedure("DEDUVUROZ", "spTest_PrepareRows",
                                 {fromDate("mm/dd/yyyy"), EmployeeCode, toDate("mm/dd/yyyy")}),
                    refusing},
         .file = "Gone.rpt",
         .check = FileCheck::Silent},
    };
    frmDateRange& w = window();
    w.mskRange1.setText("02/01/2024");
    w.mskRange2.setText("02/15/2024");
    ReportRun run(w, "PREPARED");
    runReportCode(rows, run);
    // The statement ran before the template was found missing.
    EXPECT_EQ(prepared, (QVariantList{"02/01/2024", "ADMIN", "02/15/2024"}));
    EXPECT_EQ(w.ReportTitle, " Audit Report");
    EXPECT_EQ(w.ReportMonthName, "February");
    EXPECT_EQ(w.ReportPath, reportPath("Gone.rpt"));

    refuse = true;
    // ReportPath is cleared so that, if it is still empty afterwards, the refusing step ended the
    // run before any template was named.
    w.ReportPath.clear();
    ReportRun refused(w, "PREPARED");
    runReportCode(rows, refused);
    EXPECT_EQ(w.ReportPath, ""); // ended before the template was named
}

TEST_F(ReportDispatcherTest, TheDoctorPickerEndsTheRunWhenNoDoctorIsChosen)
{
    installPicker();
    const std::vector<ReportRow> rows = {
        {.code = "PICKED",
         .before = {pickDoctor()},
         .file = "Probe.rpt",
         .parameters = {SelectedCode}},
    };
    frmDateRange& w = window();
    w.SelectedCode = "OLD";
    // pickerHost.answer is not set yet, so no doctor is chosen. The run shows this message and
    // leaves SelectedCode at OLD.
    host.expectMsgBox("Invalid Doctor Code.").icon(MsgIcon::Information);
    ReportRun cancelled(w, "PICKED");
    runReportCode(rows, cancelled);
    EXPECT_EQ(w.SelectedCode, "OLD");

    // With an answer, the picker's code is stored in SelectedCode and then passed as the report's
    // first parameter.
    pickerHost.answer = "D003";
    const auto shown = runShown(rows, "PICKED");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->parameterValue(0), "D003");
    EXPECT_EQ(w.SelectedCode, "D003");
}

TEST_F(ReportDispatcherTest, TheRadiologistPickRunsTheReportEvenWithoutAChoice)
{
    const std::vector<ReportRow> rows = {
        {.code = "RADIOLOGIST",
         .before = {pickRadiologist()},
         .file = "Probe.rpt",
         .parameters = {SelectedCode}},
    };
    frmDateRange& w = window();
    const struct {
        bool choose;
        const char* code;
    } cases[] = {{true, "D005"}, {false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        // SelectedCode is reset to OLD for each case. The no-choice case expects "", so the
        // radiologist pick clears the old code instead of keeping it, and the report still opens.
        w.SelectedCode = "OLD";
        host.expectModal<department::frmSearch>([&](department::frmSearch& pick) {
            if (c.choose) {
                // Searching VILLA and selecting is expected to yield D005 from the fixture's data.
                type(pick.txtSearchStr, "VILLA");
                click(pick.cmdSelect);
            } else {
                pick.Unload();
            }
        });
        const auto shown = runShown(rows, "RADIOLOGIST");
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->parameterValue(0), c.code);
    }
}

TEST_F(ReportDispatcherTest, TheExcelExportIsOfferedOnlyWhereTheWorkstationAllowsIt)
{
    const std::vector<ReportRow> rows = {
        {.code = "EXPORTED",
         .file = "Probe.rpt",
         .parameters = {text("x")},
         .afterOpen = {exportToExcel("RadiologisPatientList_")},
         .caption = "Radiologist Patient List REPORT"},
    };
    // The expected file sits in the fixture's folder and is named with the step's prefix, a dotted
    // date-time stamp and .xlsx.
    const QString file = folder() + "/RadiologisPatientList_2026.12.12.09.30.00.xlsx";
    // No setting: no question.
    runShown(rows, "EXPORTED");
    platform::settings::SaveSetting("VANTORDEDUVUROZ", "REPORTING", "EXPORTENABLE", "True");
    // Answering No leaves no file behind; the next run answers Yes and gets the confirmation with
    // the path.
    host.expectMsgBox("Do you want to export the file?", vbNo)
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Information)
        .buttons(vbYesNo);
    runShown(rows, "EXPORTED");
    EXPECT_FALSE(QFile::exists(file));

    host.expectMsgBox("Do you want to export the file?", vbYes);
    host.expectMsgBox("Report was successfully exported to " + file).title("Information");
    runShown(rows, "EXPORTED");
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(ReportDispatcherTest, EachLaunchPatternOpensTheTemplateWithItsValues)
{
    std::vector<QVariant> utility;
    auto component = std::make_unique<components::VantorComponent>();
    // reportOpener captures the Utility launch's path, caption, database and values instead of
    // opening anything.
    component->reportOpener = [&](const QString& path, const QString& caption,
                                  const QString& database, const QVariantList& parameters) {
        utility = {path, caption, database, parameters};
    };
    shared::hospitalComponents().VantorComponent = std::move(component);
    const std::vector<ReportRow> rows = {
        {.code = "VIEWER",
         .file = "Probe.rpt",
         .viewerFlag = true,
         .parameters = {text("a"), FromDate, ToDate, FromDate},
         .subreports = {{"Part.rpt", {text("s1"), EmployeeCode}}},
         .caption = {SectionName, text(" Commission Report")}},
        {.code = "OPENANDSHOW",
         .file = "Probe.rpt",
         .launch = Launch::OpenAndShow,
         .parameters = {text("a"), FromDate, ToDate, FromDate},
         .caption = "Shown"},
        {.code = "UTILITY",
         .file = "Probe.rpt",
         .launch = Launch::Utility,
         .database = "",
         .parameters = {text("a"), number(0)},
         .caption = "Inventory Report"},
        {.code = "DIRECT",
         .file = "Probe.rpt",
         .launch = Launch::Direct,
         .named = {{"@P1", {text("direct")}}, {"@P4", {FromDate}}, {"Title", {text(" Audit")}}},
         .caption = "Audit Report"},
    };
    QString caption;
    auto shown = runShown(rows, "VIEWER", &caption);
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, "X-RAY SECTION Commission Report");
    // The viewer pattern hands the texts over as typed; its sub-report gets its own values.
    EXPECT_EQ(shown->parameterValue(3).typeId(), QMetaType::QString);
    EXPECT_EQ(shown->openSubreport("Part.rpt").parameterValue(1), "ADMIN");

    shown = runShown(rows, "OPENANDSHOW");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->parameterValue(3), QDate(2026, 12, 1));

    ReportRun viaUtility(window(), "UTILITY");
    runReportCode(rows, viaUtility);
    ASSERT_EQ(utility.size(), 4u);
    EXPECT_EQ(utility[0], reportPath("Probe.rpt"));
    EXPECT_EQ(utility[1], "Inventory Report");
    EXPECT_EQ(utility[2], ""); // False: the template's own database
    // number(0) reaches the opener as the int 0, next to the text "a".
    EXPECT_EQ(utility[3], (QVariantList{"a", 0}));

    // The direct pattern closes the window and leaves the report in a viewer of its own.
    frmDateRange& w = window();
    // The direct pattern passes values by parameter name. @P1 is index 0, @P4 index 3, and Title,
    // the ninth parameter declared after @P1 to @P8, is index 8.
    ReportRun direct(w, "DIRECT");
    runReportCode(rows, direct);
    EXPECT_FALSE(w.isLoaded());
    const QList<shared::frmReport*> viewers = Forms::loadedOf<shared::frmReport>();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->Caption(), "Audit Report");
    EXPECT_FALSE(viewers[0]->shownModally());
    EXPECT_EQ(viewers[0]->report()->parameterValue(0), "direct");
    EXPECT_EQ(viewers[0]->report()->parameterValue(3), QDate(2026, 12, 1));
    EXPECT_EQ(viewers[0]->report()->parameterValue(8), " Audit");
    // The modeless viewer stays loaded after the run, so it is unloaded here.
    viewers[0]->Unload();
}

TEST_F(ReportDispatcherTest, EveryRowOfTheTablesRunsARoutineThatExistsOrNamesATemplate)
{
    // Both tables are walked. A Routine row must name a code in ownRoutines, a Panel row needs
    // nothing, and every other row's file must exist as a template.
    for (const std::vector<ReportRow>* table : {&reportCodes(), &ownRoutines()}) {
        for (const ReportRow& row : *table) {
            SCOPED_TRACE(row.code.toStdString());
            if (row.launch == Launch::Routine) {
                const bool found =
                    std::any_of(ownRoutines().begin(), ownRoutines().end(),
                                [&](const ReportRow& r) { return r.code == row.routine; });
                EXPECT_TRUE(found) << row.routine.toStdString();
            } else if (row.launch != Launch::Panel) {
                EXPECT_TRUE(templateExists(row.file)) << row.file.toStdString();
            }
        }
    }
    // Run codes are upper-cased when a run begins, as the value test shows, so row codes are held
    // to upper case as well.
    for (const ReportRow& row : reportCodes())
        EXPECT_EQ(row.code, row.code.toUpper()) << row.code.toStdString();
    // isReportCode accepts the lower-case "income" and refuses "MONTH_" although MONTH is a row
    // code, so one extra character is enough to fail.
    EXPECT_TRUE(isReportCode("income"));
    EXPECT_FALSE(isReportCode("MONTH_"));
}

} // namespace
