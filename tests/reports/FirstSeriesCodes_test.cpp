// The first series of the date-range window's report codes as a table: in their order, each
// code (and site variant) gives its template, launcher, database, viewer flag, parameters,
// sub-reports and caption from the window's values; and the runs of the window that end before
// a report opens.

#include "ReportsFixture.h"

#include <reports/ReportCodes.h>
#include <reports/ReportDispatcher.h>
#include <reports/frmDateRange.h>

#include <components/MasterFilePicker.h>
#include <department/frmSearch.h>
#include <platform/settings/Settings.h>
#include <shared/HospitalComponents.h>

using namespace reports;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Adds nothing to DateRangeFixture. window(), setSite, form, host, conn, folder and removeTemplate
// all come from the fixture.
class FirstSeriesCodesTest : public reports::tests::DateRangeFixture {};

// Pins the first series in its order and checks that reportCodes() begins with exactly those rows.
// The codes are compared in this order, so a row's position affects which row a code reaches.
TEST_F(FirstSeriesCodesTest, TheCodesAreComparedInTheirOrderBeforeTheSecondSeries)
{
    const QStringList expected = {"STATISTICALPERUSER",
                                  "RESULTSCLASSIFICATION",
                                  "STATISCALREPORTS",
                                  "STATISTICALMODALITY",
                                  "PENDINGRESULTS",
                                  "PATIENTCENSUS",
                                  "MONTH",
                                  "AUDIT",
                                  "BMDAUDIT",
                                  "MAMMO",
                                  "INCOME",
                                  "PROCEDURE",
                                  "ADJUSTMENT",
                                  "LOGBOOK",
                                  "TURN AROUND TIME - SUMMARY",
                                  "TURN AROUND TIME - DETAILED",
                                  "PAIDASSESSMENT",
                                  "UNPAIDASSESSMENT",
                                  "STAT",
                                  "STATREPORTPERCLASS",
                                  "WOMEN_COMMISSION",
                                  "US_PAIDCOMMISSION",
                                  "US_UNPAIDCOMMISSION",
                                  "US_COMMISSION",
                                  "COMMISSION_TD",
                                  "COMMISSION_PD",
                                  "STATDOC",
                                  "FILMINVENT",
                                  "DOCCONTRIBUTION",
                                  "DOCCONTRIBUTIONBYPROC",
                                  "DOCCONTRIBUTIONBYGENDER",
                                  "DOCCONTRIBUTIONBYDATE",
                                  "BYSPECIALTY",
                                  "SUMMARY",
                                  "FILMWASTE",
                                  "XRAY-FILM",
                                  "CENSUSPERITEM",
                                  "REBATE",
                                  "CENSUS",
                                  "CENSUSPERSECTION",
                                  "CENSUSV2",
                                  "TOPDOCHMO",
                                  "XRAY-WASTE",
                                  "WEEKLYRADS",
                                  "REQNORES",
                                  "RADIOLOGISTPATIENTLIST",
                                  "DAILY CENSUS REPORT",
                                  "RAD-TECH ON CALL REPORT",
                                  "RADLOGBOOK",
                                  "AUDIT_MAMMO",
                                  "INCOME_MAMMO",
                                  "MONTHLY_MAMMO",
                                  "PF_REPORT_MAMMO",
                                  "INCOME_NEW",
                                  "PF_REPORT",
                                  "MONTHLY"};
    // codeOrder maps the rows to their codes; the expected list keeps the table's own spellings as
    // they stand.
    EXPECT_EQ(reports::tests::codeOrder(firstSeriesCodes()), expected);
    // The whole table holds the first series first.
    const std::vector<ReportRow>& all = reportCodes();
    const std::vector<ReportRow> first = firstSeriesCodes();
    // Guards the index loop below against a table shorter than the series.
    ASSERT_GE(all.size(), first.size());
    // Compares position by position, so a row inserted ahead of the first series shifts every
    // later index and fails here.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(all[i].code, first[i].code) << i;
}

// For each code, and for each site that has its own variant, checks the row against the window's
// values set below. The row's template file, launcher, database, viewer flag, parameter values,
// caption and sub-reports are all compared. Codes without a site variant are tried at DEMO.
TEST_F(FirstSeriesCodesTest, EachCodeGivesItsTemplateLauncherParametersAndCaption)
{
    // h, a, f, t and r are the hospital name, address, period bounds and revenue code the window
    // is expected to supply. The expected parameter lists are built from them in the order each
    // template takes them.
    const QString h = "Demo General Hospital";
    const QString a = "1 Hospital Road, Demo City";
    const QString f = "12/01/2026";
    const QString t = "12/31/2026";
    const QString r = "XR";
    const QString sec = "X-RAY SECTION";
    const QString dept = "DEDUVUROZ DEPARTMENT";
    const QString ddv = "DEDUVUROZ";
    const QString mixed = ddv;
    // Parameter lists shared by several codes. For example, every doctors' contribution template
    // and REBATE take the same five values in the same order.
    const QVariantList contribution = {h, a, f, t, r};
    const QVariantList openAndShow = {f, t, r, a, h};
    const QVariantList sectionPeriod = {f, t, r};
    const QVariantList commission = {f, t, h, dept};
    // The parameters of each sub-report: revenue code, the period and "1".
    const QVariantList turnaround = {r, f, t, "1"};
    // These titled layouts leave the third and seventh values empty and carry the report title as
    // a value.
    const QVariantList titled = {f, t, "", h, a, "DAILY CENSUS REPORT", ""};
    const QString censusCaption = "Monthly Commission Census of Doctors";
    const struct {
        const char* code;
        const char* site;
        const char* file;
        Launch launch;
        QString database;
        bool viewerFlag;
        QVariantList parameters;
        QString caption;
        // Defaults to 0, so rows without sub-reports can leave it out.
        int subreports = 0;
    } cases[] = {
        {"RESULTSCLASSIFICATION",
         "DEMO",
         "ResultType.rpt",
         Launch::Viewer,
         ddv,
         false,
         {h, a, "RESULTS", f, t, r},
         "RESULTS"},
        {"STATISCALREPORTS",
         "DEMO",
         "Deduvuroz_StatiscalReports.rpt",
         Launch::Viewer,
         ddv,
         false,
         {h, a, "2", sec, r, f, t},
         "STATISTICAL REPORT"},
        {"STATISTICALMODALITY",
         "DEMO",
         "Deduvuroz_StatisticalReportPerModality.rpt",
         Launch::Viewer,
         ddv,
         false,
         {h, a, "ADMIN", f, t},
         "STATISTICAL SUMMARY REPORT"},
        {"PENDINGRESULTS",
         "DEMO",
         "PendingReaderReport.rpt",
         Launch::Viewer,
         ddv,
         false,
         {h, a, "PATIENT CENSUS", f, t, r, "D005"},
         "RESULTS"},
        {"PATIENTCENSUS",
         "DEMO",
         "PatientCensus.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, h, a, "PATIENT CENSUS", r},
         "PATIENT CENSUS"},
        {"MONTH",
         "DEMO",
         "XRMonth.rpt",
         Launch::Viewer,
         ddv,
         false,
         {"December", f, t, r, h, a, "ADMIN"},
         "Monthly Report"},
        {"AUDIT",
         "DEMO",
         "RadioAudit.rpt",
         Launch::Viewer,
         ddv,
         false,
         {h, a, " Audit Report", r, f, t},
         "Audit Report"},
        {"PROCEDURE",
         "DEMO",
         "RadioProcedure.rpt",
         Launch::Viewer,
         ddv,
         false,
         {h, a, sec, r, f, t},
         "Procedure Report"},
        {"ADJUSTMENT",
         "DEMO",
         "CancellationReport.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, h, a, " Adjustment Report", r},
         "Cancellation Report"},
        {"LOGBOOK", "DEMO", "LogbookReport.rpt", Launch::Viewer, ddv, false, sectionPeriod,
         "Logbook Report"},
        {"TURN AROUND TIME - SUMMARY",
         "DEMO",
         "Report_TurnAroundTime_Summary.rpt",
         Launch::Viewer,
         ddv,
         false,
         {r, f, t, "1", h, a, sec},
         "TURN AROUND TIME - SUMMARY",
         2},
        {"TURN AROUND TIME - DETAILED",
         "DEMO",
         "Report_TurnAroundTime_detailed.rpt",
         Launch::Viewer,
         ddv,
         false,
         {r, f, t, "1", h, a},
         "TURN AROUND TIME - DETAILED"},
        {"PAIDASSESSMENT",
         "DEMO",
         "ReportAssessmentPaid.rpt",
         Launch::Viewer,
         ddv,
         false,
         {"1", f, t, r, h, a},
         "LIST OF ASSESSMENTS"},
        {"UNPAIDASSESSMENT",
         "DEMO",
         "ReportAssessmentUnPaid.rpt",
         Launch::Viewer,
         ddv,
         false,
         {"X", f, t, r, h, a},
         "LIST OF ASSESSMENTS"},
        {"STAT",
         "DEMO",
         "Report_inventory.rpt",
         Launch::Viewer,
         ddv,
         false,
         {r, f, t, h, a},
         "Inventory Report"},
        {"STATREPORTPERCLASS",
         "LOMBIX",
         "RadioStatisticalNew.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         {f, t, r, h, a},
         "Statistical Report"},
        {"STATREPORTPERCLASS",
         "LOMBIXX",
         "StatisticalReport_perRoomClass.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, h, a, r},
         "Statistical Report per room Report"},
        {"WOMEN_COMMISSION",
         "DEMO",
         "UltrasoundProfessionalFeeReportWomenCentre.rpt",
         Launch::Viewer,
         mixed,
         false,
         {f, t, r, a, h},
         "X-RAY SECTION Commission Report"},
        {"US_PAIDCOMMISSION", "DEMO", "UltrasoundProfessionalFeeReportPaid.rpt", Launch::Viewer,
         mixed, false, commission, censusCaption},
        {"US_UNPAIDCOMMISSION", "DEMO", "UltrasoundProfessionalFeeReportUnpaid.rpt", Launch::Viewer,
         mixed, false, commission, censusCaption},
        {"US_COMMISSION", "DEMO", "UltrasoundProfessionalFeeReport.rpt", Launch::Viewer, mixed,
         false, commission, censusCaption},
        {"COMMISSION_TD",
         "DEMO",
         "DoctorsCommisionReport.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, r, h, a, "ADMIN NAME"},
         censusCaption},
        {"COMMISSION_PD",
         "DEMO",
         "DoctorsCommisionPaid.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, r, h, a, "ADMIN NAME"},
         censusCaption},
        {"STATDOC",
         "DEMO",
         "RadioStatDoc.rpt",
         Launch::Viewer,
         ddv,
         false,
         {h, a, r, f, t},
         "Statistical Report by Referring Doctor"},
        {"FILMINVENT",
         "DEMO",
         "FilmInventory.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, a, h, dept, r},
         "Film Inventory Report"},
        {"DOCCONTRIBUTION", "DEMO", "Report_DoctorsContribution.rpt", Launch::Viewer, ddv, false,
         contribution, "Doctors Contribution"},
        {"DOCCONTRIBUTIONBYPROC", "DEMO", "Report_DoctorsContribution_ByProcedure.rpt",
         Launch::Viewer, ddv, false, contribution, "Doctors Contribution"},
        {"DOCCONTRIBUTIONBYGENDER", "DEMO", "Report_DoctorsContribution_ByGender.rpt",
         Launch::Viewer, ddv, false, contribution, "Doctors Contribution By Gender"},
        {"DOCCONTRIBUTIONBYDATE", "DEMO", "Report_DoctorsContribution_ByDate.rpt", Launch::Viewer,
         ddv, false, contribution, "Doctors Contribution By Date"},
        {"BYSPECIALTY", "DEMO", "Report_DoctorsContribution_Specialty.rpt", Launch::Viewer, ddv,
         false, contribution, "Doctors Contribution By Specialty"},
        {"SUMMARY", "DEMO", "Report_DoctorsContribution_SUMMARY.rpt", Launch::Viewer, ddv, false,
         contribution, "Doctors Contribution"},
        {"FILMWASTE",
         "DEMO",
         "RadioSpoilageReport.rpt",
         Launch::Viewer,
         ddv,
         false,
         {"Spoilage Report", false, f, t, h, a},
         "Spoilage Report"},
        {"XRAY-FILM",
         "DEMO",
         "RadioDailyFilm.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, h, a, "ADMIN NAME", r, t},
         "Radio Daily Film"},
        {"CENSUSPERITEM", "ZOR", "Rad-CardioRefferal.rpt", Launch::Viewer, ddv, true, sectionPeriod,
         "Logbook Report"},
        {"CENSUSPERITEM", "VUD", "MonthlyReportQuorvanel.rpt", Launch::Viewer, ddv, true,
         sectionPeriod, "Logbook Report"},
        {"CENSUSPERITEM",
         "zor",
         "CensusReportPerItem.rpt",
         Launch::Viewer,
         ddv,
         true,
         {h, a, f, t, r, "XR002"},
         "Census Report Per Item"},
        {"REBATE", "DEMO", "RebateReport.rpt", Launch::Viewer, ddv, true, contribution,
         "Rebate Report"},
        {"CENSUS",
         "DEMO",
         "Deduvuroz_CensusReport.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, r, h, a, "X-RAY SECTION Section Patient Census"},
         "Census Report"},
        {"CENSUSPERSECTION", "DEMO", "RadioCensusV2.rpt", Launch::Viewer, ddv, true, sectionPeriod,
         "Logbook Report"},
        {"CENSUSV2", "DEMO", "RadioCensusV2Count.rpt", Launch::Viewer, ddv, true, sectionPeriod,
         "Logbook Report"},
        {"TOPDOCHMO",
         "DEMO",
         "Report_DoctorsContribution_HMOType.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, r, h, a},
         "Doctors' Contribution Report"},
        {"XRAY-WASTE",
         "DEMO",
         "RadioDaily.rpt",
         Launch::Viewer,
         ddv,
         false,
         {"XRAY-FILM WASTAGE REPORT", "As of December 01, 2026", h, a, "ADMIN", "ADMIN NAME"},
         "Daily Report"},
        {"WEEKLYRADS",
         "DEMO",
         "RadioWeeklyRadiologists.rpt",
         Launch::Viewer,
         ddv,
         false,
         {h, a, " Radiologists Report", r, f, t, "OC"},
         "Audit Report"},
        {"REQNORES",
         "DEMO",
         "RadioCanceledRequests.rpt",
         Launch::Viewer,
         ddv,
         false,
         {"Requests With No Results", "As of December 01, 2026", h, a, "ADMIN", "ADMIN NAME", f, t,
          r},
         "Doctors' Contribution Report"},
        {"RADIOLOGISTPATIENTLIST",
         "DEMO",
         "RadiologistPatientList.rpt",
         Launch::Viewer,
         ddv,
         false,
         {"D005", f, t, r, h, a},
         "Radiologist Patient List REPORT"},
        {"DAILY CENSUS REPORT", "DEMO", "DailyCensus_BRIX.rpt", Launch::Viewer, ddv, false, titled,
         "DAILY CENSUS REPORT"},
        {"RAD-TECH ON CALL REPORT",
         "DEMO",
         "OnCallReports.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, "", h, a, "Rad-Tech On-Call Report", ""},
         "RAD-TECH ON CALL REPORT"},
        {"RADLOGBOOK",
         "LOMBIX",
         "LogbookReport.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, r, h, a, "XRAY Logbook Report"},
         "Logbook Report"},
        {"RADLOGBOOK",
         "TOQ",
         "LogbookReport.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, r, h, a, "XRAY Logbook Report"},
         "Logbook Report"},
        {"RADLOGBOOK",
         "ZEL",
         "LogbookReportZEL.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, r, h, a, "XRAY Logbook Report", "C001", "XR001", "ADMIN NAME", "A"},
         "Logbook Report"},
        {"RADLOGBOOK",
         "DEMO",
         "LogbookReport.rpt",
         Launch::Viewer,
         ddv,
         false,
         {f, t, r, "C001", "A", h, a, "XRAY Logbook Report", "ADMIN NAME"},
         "Logbook Report"},
        {"INCOME_MAMMO", "DEMO", "ReportIncome_Mammo.rpt", Launch::OpenAndShow, mixed, false,
         openAndShow, "Income Report"},
        {"MONTHLY_MAMMO", "DEMO", "ReportStatistical_Mammo.rpt", Launch::OpenAndShow, mixed, false,
         openAndShow, "Statistical Report"},
        {"PF_REPORT_MAMMO", "DEMO", "ReportRadioPF_Mammo.rpt", Launch::OpenAndShow, mixed, false,
         openAndShow, "PF Report"},
        {"INCOME_NEW", "DEMO", "ReportIncome.rpt", Launch::OpenAndShow, mixed, false, openAndShow,
         "Statistical Report"},
        {"PF_REPORT", "DEMO", "ReportRadioPF.rpt", Launch::OpenAndShow, mixed, false, openAndShow,
         "PF Report"},
        {"MONTHLY", "DEMO", "ReportStatistical.rpt", Launch::OpenAndShow, mixed, false, openAndShow,
         "Statistical Report"},
    };
    // One copy of the first series serves every case; the row is looked up again for each run.
    const std::vector<ReportRow> rows = firstSeriesCodes();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " at " + c.site);
        // Set before the window is filled, since the site picks among a code's variant rows.
        // LOMBIX and LOMBIXX give different templates and launchers. Lower-case "zor" gets the
        // plain CENSUSPERITEM row, while "ZOR" gets its own.
        setSite(QString::fromLatin1(c.site));
        frmDateRange& w = window();
        // Values that some parameter lists read: sub-code "2" for STATISCALREPORTS, patient type
        // "OC" for WEEKLYRADS, and doctor "D005" for PENDINGRESULTS and RADIOLOGISTPATIENTLIST.
        w.ReportSubCode = "2";
        w.PatientType = "OC";
        w.SelectedCode = "D005";
        // XR002 ends the zor CENSUSPERITEM list; company C001 and exam XR001 feed the ZEL and DEMO
        // RADLOGBOOK lists.
        w.txtCode.setText("XR002");
        w.txtCompID.setText("C001");
        w.txtExamID.setText("XR001");
        // A run pairs the window with the code text, and findRow picks the row for that code at
        // the current site.
        ReportRun run(w, QString::fromLatin1(c.code));
        const ReportRow* row = findRow(rows, run);
        ASSERT_TRUE(row);
        // The steps that ask nobody run as the window runs them: titles, month names, patient
        // class, preparing statements.
        const QString code = run.code;
        // These two ask the user for a doctor in their before-steps, through a picker or a search
        // window as the last tests show. Here those steps are skipped, and SelectedCode already
        // holds D005.
        if (code != "PENDINGRESULTS" && code != "RADIOLOGISTPATIENTLIST") {
            for (const Step& step : row->before)
                EXPECT_TRUE(step(run));
        }
        EXPECT_EQ(row->file, c.file);
        EXPECT_EQ(row->launch, c.launch);
        EXPECT_EQ(row->database, c.database);
        EXPECT_EQ(row->viewerFlag, c.viewerFlag);
        // Every row here tells the user when its template is missing; the missing-template test
        // below shows the message.
        EXPECT_EQ(row->check, FileCheck::Told);
        // Compared as text, so a parameter held as a bool or a date still matches its expected
        // text, such as FILMWASTE's false.
        EXPECT_EQ(reports::tests::valueTexts(valuesOf(row->parameters, run)),
                  reports::tests::valueTexts(c.parameters));
        // The caption is worked out from the run, so captions built from the section name, such as
        // "X-RAY SECTION Commission Report", are checked too.
        EXPECT_EQ(textOf(row->caption, run), c.caption);
        // Only the turnaround summary row expects sub-reports, two of them.
        ASSERT_EQ(int(row->subreports.size()), c.subreports);
        // Each sub-report gets the same four turnaround values.
        for (const Subreport& sub : row->subreports)
            EXPECT_EQ(reports::tests::valueTexts(valuesOf(sub.parameters, run)),
                      reports::tests::valueTexts(turnaround))
                << sub.name.toStdString();
        // Closes the window before the next case changes the site and fills the window again.
        w.Unload();
    }
}

// The codes that hand the run to the window: its panel or its routines.
TEST_F(FirstSeriesCodesTest, TheRoutineCodesRunTheWindowsRoutines)
{
    // Code matching ignores case here: "audit_mammo" reaches the row that runs PrintAuditMammo.
    // The panel code names no routine, hence its empty name.
    const struct {
        const char* code;
        Launch launch;
        const char* routine;
    } cases[] = {{"STATISTICALPERUSER", Launch::Panel, ""},
                 {"BMDAUDIT", Launch::Routine, "PrintBMDAudit"},
                 {"MAMMO", Launch::Routine, "PrintMammographyAudit"},
                 {"INCOME", Launch::Routine, "PrintIncomeReport"},
                 {"audit_mammo", Launch::Routine, "PrintAuditMammo"}};
    const std::vector<ReportRow> rows = firstSeriesCodes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ReportRun run(window(), QString::fromLatin1(c.code));
        const ReportRow* row = findRow(rows, run);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->launch, c.launch);
        // Only the launcher and the routine's name are checked; the routine itself is not run.
        EXPECT_EQ(row->routine, c.routine);
    }
}

// A missing template is told at every site, the variants that once ended silently included.
TEST_F(FirstSeriesCodesTest, AMissingTemplateIsToldAtEverySite)
{
    // Each case pairs a code and site with the template its row would open; that file is then
    // removed, so the window has to report it.
    const struct {
        const char* code;
        const char* site;
        const char* file;
    } cases[] = {{"STATREPORTPERCLASS", "LOMBIX", "RadioStatisticalNew.rpt"},
                 {"CENSUSPERITEM", "ZOR", "Rad-CardioRefferal.rpt"},
                 {"CENSUSPERITEM", "VUD", "MonthlyReportQuorvanel.rpt"},
                 {"FILMWASTE", "DEMO", "RadioSpoilageReport.rpt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        setSite(QString::fromLatin1(c.site));
        // Deletes the template from the report folder before the window opens.
        removeTemplate(QString::fromLatin1(c.file));
        // The window is shown modally, so its script must be registered before Show.
        frmDateRange& w = form<frmDateRange>();
        w.ReportCode = QString::fromLatin1(c.code);
        // Runs inside the modal window. It expects a critical message naming the full template
        // path, presses OK to raise it, then Cancel to close the window.
        host.expectModal<frmDateRange>([&](frmDateRange& d) {
            host.expectMsgBox("The file " + reportPath(QString::fromLatin1(c.file)) +
                              " does not exists. Please inform Technical Support.")
                .icon(MsgIcon::Critical);
            click(d.cmdOk);
            click(d.cmdCancel);
        });
        // Blocks until the scripted Cancel closes the window.
        w.Show(vbModal);
        // Fails if an expected modal window or message never appeared.
        host.verify();
    }
}

// PENDINGRESULTS asks the installed master-file picker for a doctor. Without one, the window shows
// "Invalid Doctor Code." and opens no report. It also stays usable, with its entered date and the
// normal pointer.
TEST_F(FirstSeriesCodesTest, ThePendingReaderReportWithoutADoctorOpensNothing)
{
    // The host the picker talks to; its lists count is checked after OK.
    reports::tests::PickerHost pickerHost;
    auto picker = std::make_unique<components::MasterFilePicker>();
    picker->Initialize_Classes();
    picker->setConnection(conn());
    picker->setHost(&pickerHost);
    // Installs the picker in the shared hospital components, where the window's PENDINGRESULTS
    // step reaches it; ownership of the picker moves there.
    shared::hospitalComponents().MasterFilePicker = std::move(picker);
    frmDateRange& w = form<frmDateRange>();
    w.ReportCode = "PENDINGRESULTS";
    host.expectModal<frmDateRange>([&](frmDateRange& d) {
        d.mskRange1.setText("12/05/2026");
        host.expectMsgBox("Invalid Doctor Code.").icon(MsgIcon::Information);
        click(d.cmdOk);
        // The picker listed exactly once for the one OK.
        EXPECT_EQ(pickerHost.lists, 1);
        // The entered start date survives the failed run, and the busy pointer has been reset.
        EXPECT_EQ(d.mskRange1.Text(), "12/05/2026");
        EXPECT_EQ(d.MousePointer(), vbDefault);
        click(d.cmdCancel);
    });
    w.Show(vbModal);
}

// The period is checked before the preparing statement runs; a good period prepares the lines
// of the user who runs the report, and only his.
TEST_F(FirstSeriesCodesTest, TheWastageLinesArePreparedOnlyForAGoodPeriodAndForTheUser)
{
    // Counts the rows of tbRadioDailyRepWaste that belong to one user.
    const auto linesOf = [this](const QString& user) {
        return conn()
            .query("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioDailyRepWaste WHERE UserID = ?", {user})
            .value(0)
            .toInt();
    };
    // A row of another user, which both runs must leave alone; it is checked after the window
    // closes.
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioDailyRepWaste (UserID, RevenueID, Cancelled, "
                   "Resulted) VALUES ('CLK001', 'XR', '0', '0')");
    frmDateRange& w = form<frmDateRange>();
    // A lower-case code still reaches its row, because matching ignores case.
    w.ReportCode = "xray-waste";
    host.expectModal<frmDateRange>([&](frmDateRange& d) {
        // A start after the end is refused with a message.
        d.mskRange1.setText("12/31/2026");
        d.mskRange2.setText("12/01/2026");
        host.expectMsgBox("The ending date must be equal or greater than ending date.");
        click(d.cmdOk);
        // The refusal came before the preparing statement, so ADMIN still has no rows.
        EXPECT_EQ(linesOf("ADMIN"), 0);

        d.mskRange1.setText("12/01/2026");
        d.mskRange2.setText("12/31/2026");
        // A good period prepares ADMIN's lines and opens the report viewer, which the script then
        // closes.
        host.expectModal<shared::frmReport>([](shared::frmReport& v) {
            EXPECT_EQ(v.Caption(), "Daily Report");
            v.Unload();
        });
        click(d.cmdOk);
        const int lines = linesOf("ADMIN");
        EXPECT_GT(lines, 0);
        // Run again, the user's lines are replaced, not added to.
        host.expectModal<shared::frmReport>([](shared::frmReport& v) { v.Unload(); });
        click(d.cmdOk);
        EXPECT_EQ(linesOf("ADMIN"), lines);
        click(d.cmdCancel);
    });
    w.Show(vbModal);
    // The other user's row survived both runs.
    EXPECT_EQ(linesOf("CLK001"), 1);
}

// The radiologist's patient list asks before it writes its workbook into the program's folder,
// then shows the report.
TEST_F(FirstSeriesCodesTest, TheRadiologistPatientListExportsItsWorkbookAfterItsQuestion)
{
    // Turns exporting on in the stored settings; the export question below appears with this
    // setting on.
    platform::settings::SaveSetting("VANTORDEDUVUROZ", "REPORTING", "EXPORTENABLE", "True");
    // The workbook name carries the fixture clock's time stamp as
    // year.month.day.hour.minute.second.
    const QString file = folder() + "/RadiologisPatientList_2026.12.12.09.30.00.xlsx";
    frmDateRange& w = form<frmDateRange>();
    w.ReportCode = "RadiologistPatientList";
    host.expectModal<frmDateRange>([&](frmDateRange& d) {
        // A radiologist is picked through the search window: the script types a name and selects
        // it.
        host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
            type(pick.txtSearchStr, "REYES");
            click(pick.cmdSelect);
        });
        // Answering Yes writes the workbook and confirms its path before the report is shown.
        host.expectMsgBox("Do you want to export the file?", vbYes).icon(MsgIcon::Information);
        host.expectMsgBox("Report was successfully exported to " + file).title("Information");
        host.expectModal<shared::frmReport>([](shared::frmReport& v) {
            EXPECT_EQ(v.Caption(), "Radiologist Patient List REPORT");
            v.Unload();
        });
        click(d.cmdOk);
        click(d.cmdCancel);
    });
    w.Show(vbModal);
    // The workbook lands in the program's folder and holds the fixture's patient rows with their
    // paid status.
    ASSERT_TRUE(QFile::exists(file));
    const QString rows = platform::report::tests::xlsxRows(file);
    EXPECT_TRUE(rows.contains("Castro, Miguel Ong")) << rows.toStdString();
    EXPECT_TRUE(rows.contains("PAID")) << rows.toStdString();
}

} // namespace
