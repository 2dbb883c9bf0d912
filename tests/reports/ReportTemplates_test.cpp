// Every report of the report windows run on the demo data of both backends, as a person runs
// it: the text of its PDF is compared with a checked-in reference text (a change of layout or
// data shows), and its Excel workbook holds the report's lines and numbers.

#include "ReportsFixture.h"

#include <components/VantorComponent.h>
#include <shared/HospitalComponents.h>

#include <reports/frmCensus.h>
#include <reports/frmDateRange.h>
#include <reports/frmDateRangeFilter.h>
#include <reports/frmDaily.h>
#include <reports/frmReportBrowser.h>

#include <reports/ReportWindows.h>

#include <components/MasterFilePicker.h>
#include <department/frmSearch.h>
#include <shared/HospitalComponents.h>

using namespace reports;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Fixture for every test below. The tests use it to run reports against the backend's data. It can
// also install the hospital system's code picker, so a report that asks for a reader gets a fixed
// doctor without a person choosing one.
class ReportTemplatesTest : public reports::tests::ReportsBackendTest {
protected:
    // The code picker of the hospital system, choosing `doctor` from its doctors.
    void installPicker(const QString& doctor)
    {
        // The picker is built and its classes initialized, then it is given this test's connection
        // and the fixture's host. Moving it into hospitalComponents() replaces any picker the
        // shared components held. Every later use of the shared picker in this test gets this one,
        // until another is installed.
        auto picker = std::make_unique<components::MasterFilePicker>();
        picker->Initialize_Classes();
        picker->setConnection(conn());
        picker->setHost(&pickerHost);
        // The answer is stored on the host, not the picker. The picker only holds the host's
        // address, so a later call with another doctor also changes what an already installed
        // picker answers.
        pickerHost.answer = doctor;
        shared::hospitalComponents().MasterFilePicker = std::move(picker);
    }

    // Owned by the fixture, while the installed picker keeps only its address. The picker in the
    // shared components must not be used once the fixture that owns this host is gone.
    reports::tests::PickerHost pickerHost;
};

// How a case reaches its report: the date-range window by report code, the report browser's exam
// list, or the census window in one of its two orders.
enum class Opener { DateRange, ExamList, CensusByStation, CensusAlphabetical };

// One report run of the first test. The braced lists fill the fields in declaration order, so a
// field added anywhere but after excel shifts every positional row and the plain helper. userType
// -1 means no user-type option is clicked. answer 0 means no message box is expected.
struct Case {
    const char* reference; // data/<reference>.txt
    Opener opener;
    const char* code;
    const char* site;
    const char* revenueId;
    std::function<void(frmDateRange&)> fill; // the window's inputs beyond the month's dates
    bool direct;                             // shown in its own viewer after the window closed
    int userType = -1;                       // the user-type option chosen
    int answer = 0;                          // the answer to the run's question, if one is asked
    QStringList excel;                       // cells the workbook holds
    bool companySearch = false;              // opened with the company search, as the browser does
};

// Each case sets its site and revenue and queues what the run will show. It drives the window to
// OK, then compares the captured PDF text with data/<reference>.txt and looks for each expected
// cell in the workbook text.
TEST_P(ReportTemplatesTest, EachReportPrintsAsItsReferenceAndExportsItsLines)
{
    // A bone densitometry request of the month, which the demo's departments do not have.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
                   "Description, RefNum, TransDate, IdNum, HospNum, [Patient Name], RoomID, "
                   "Quantity, Amount, Status, RadCode, EnteredBy) VALUES ('0000001', 'BM', "
                   "'BM001', 'BONE DENSITOMETRY SPINE', 'C1B', ?, 'OP000201B', 'H000003', "
                   "'Lim, Kevin Sy', 'OPD', 1, 2500, 'V', 'D005', 'CLK001')",
                   {QDateTime(QDate(2026, 12, 3), QTime(10, 0))});
    // Ticks the section box of the window, which the second test's case table names "Group by Exam
    // Section". Only the grouped X-ray income row uses it.
    const auto ticked = [](frmDateRange& w) { w.chkSection.setValue(vbChecked); };
    // Each positional row reads: reference, opener, code, site, revenue, fill, direct, userType,
    // answer, excel. Codes keep the case they are written in, so "income" and "INCOME", and
    // "proffees" and "PROFFEES", each get a run. The two per-user rows pick options 0 and 4 after
    // OK. The two professional-fee rows answer vbYes and vbNo to the same question.
    std::vector<Case> cases = {
        {"income_xray",
         Opener::DateRange,
         "income",
         "DEMO",
         "XR",
         {},
         false,
         -1,
         0,
         {"CHEST PA", "TOTAL"}},
        {"income_xray_grouped",
         Opener::DateRange,
         "income",
         "DEMO",
         "XR",
         ticked,
         false,
         -1,
         0,
         {"Exam section 2", "Section total"}},
        {"income_zel_one_exam",
         Opener::DateRange,
         "INCOME",
         "ZEL",
         "XR",
         [](frmDateRange& w) { w.txtExamID.setText("XR001"); },
         false,
         -1,
         0,
         {"XR001"}},
        {"audit_bmd",
         Opener::DateRange,
         "BMDAUDIT",
         "DEMO",
         "XR",
         {},
         true,
         -1,
         0,
         {"BONE DENSITOMETRY SPINE", "2500"}},
        {"audit_mammography",
         Opener::DateRange,
         "MAMMO",
         "DEMO",
         "XR",
         {},
         true,
         -1,
         0,
         {"BILATERAL MAMMOGRAPHY"}},
        {"audit_mammo_department",
         Opener::DateRange,
         "audit_mammo",
         "DEMO",
         "MM",
         {},
         true,
         -1,
         0,
         {"BILATERAL MAMMOGRAPHY"}},
        {"audit_qiro",
         Opener::DateRange,
         "AUDITQIRO",
         "QIRO",
         "CT",
         {},
         true,
         -1,
         0,
         {"CT SCAN BRAIN PLAIN", "CANCELLED"}},
        {"income_qiro",
         Opener::DateRange,
         "INCOMEQIRO",
         "QIRO",
         "CT",
         {},
         true,
         -1,
         0,
         {"CT SCAN BRAIN PLAIN"}},
        {"professional_fees_with_requests",
         Opener::DateRange,
         "PROFFEES",
         "DEMO",
         "XR",
         [](frmDateRange& w) { w.txtRadioID.setText("D001"); },
         false,
         -1,
         vbYes,
         {"Navarro, Grace Yap"}},
        {"professional_fees_by_day",
         Opener::DateRange,
         "proffees",
         "DEMO",
         "XR",
         [](frmDateRange& w) { w.txtRadioID.setText("D001"); },
         false,
         -1,
         vbNo,
         {"TOTAL"}},
        {"unsettled_professional_fees",
         Opener::DateRange,
         "UNPROFFEES",
         "DEMO",
         "XR",
         {},
         false,
         -1,
         0,
         {"CHEST PA"}},
        {"diagnostic_log",
         Opener::DateRange,
         "DIAGNOSTICLOG",
         "DEMO",
         "XR",
         {},
         false,
         -1,
         0,
         {"VERIFIED", "NO RESULT"}},
        {"per_user_consultants",
         Opener::DateRange,
         "STATISTICALPERUSER",
         "DEMO",
         "XR",
         {},
         false,
         0,
         0,
         {"D001"}},
        {"per_user_receptionists",
         Opener::DateRange,
         "STATISTICALPERUSER",
         "DEMO",
         "XR",
         {},
         false,
         4,
         0,
         {"CLK001"}},
        {"list_of_exams",
         Opener::ExamList,
         "",
         "DEMO",
         "XR",
         {},
         false,
         -1,
         0,
         {"CHEST PA-LATERAL", "500"}},
        {"census_by_station",
         Opener::CensusByStation,
         "",
         "DEMO",
         "XR",
         {},
         false,
         -1,
         0,
         {"Dela Cruz, Juan Perez", "ICU"}},
        {"census_alphabetical",
         Opener::CensusAlphabetical,
         "",
         "DEMO",
         "XR",
         {},
         false,
         -1,
         0,
         {"Bautista, Andres Cruz"}},
    };
    // The first series of report codes, each on the data it reads.
    const auto plain = [](const char* reference, const char* code, QStringList excel,
                          const char* site = "DEMO", const char* revenue = "XR",
                          std::function<void(frmDateRange&)> fill = {}) {
        // A case from this helper never opens directly, picks no user type and expects no message
        // box. Site and revenue default to DEMO and XR. An empty fill leaves the window with only
        // its dates.
        return Case{reference, Opener::DateRange, code, site, revenue, std::move(fill), false, -1,
                    0,         std::move(excel)};
    };
    // Builds a RADLOGBOOK case that clicks optPxType(patientClass) inside the window and opens the
    // window with searching by company turned on. Three rows below pass 2 for three sites, and one
    // passes 0 for the in-patients.
    const auto logbook = [&plain](const char* reference, QStringList excel, const char* site,
                                  int patientClass) {
        // The fill lambda copies patientClass by value, since it runs inside the modal handler
        // long after this helper has returned.
        Case c = plain(reference, "RADLOGBOOK", std::move(excel), site, "XR",
                       [patientClass](frmDateRange& w) { click(w.optPxType(patientClass)); });
        c.companySearch = true;
        return c;
    };
    // Appended after the positional rows, so these run later in the loop. Each reads the demo data
    // plus the bone densitometry request inserted at the top of this test.
    cases.insert(
        cases.end(),
        {
            plain("results_readings", "RESULTSCLASSIFICATION", {"CHEST PA", "RELEASED"}),
            plain("statistics_admission_type", "STATISCALREPORTS", {"IN-PATIENT", "OUT-PATIENT"},
                  "DEMO", "XR", [](frmDateRange& w) { w.ReportSubCode = "1"; }),
            plain("statistics_classification", "STATISCALREPORTS", {"PAY"}, "DEMO", "XR",
                  [](frmDateRange& w) { w.ReportSubCode = "2"; }),
            plain("statistics_account_type", "STATISCALREPORTS", {"PERSONAL"}, "DEMO", "XR",
                  [](frmDateRange& w) { w.ReportSubCode = "3"; }),
            plain("statistics_per_modality", "STATISTICALMODALITY", {"X-RAY SECTION"}),
            plain("pending_reader", "PENDINGRESULTS", {"DRAFTED"}, "DEMO", "XR",
                  [this](frmDateRange&) { installPicker("D001"); }),
            plain("patient_census", "PATIENTCENSUS", {"CHEST PA"}),
            plain("film_transactions", "MONTH", {"8 X 10"}),
            plain("audit", "audit", {"CANCELLED", "CHEST PA"}),
            plain("procedure", "PROCEDURE", {"SKULL APL"}),
            plain("adjustment", "ADJUSTMENT", {"CHEST PA-LATERAL"}),
            plain("logbook", "LOGBOOK", {"CHEST PA", "Reyes"}),
            plain("turnaround_summary", "TURN AROUND TIME - SUMMARY", {"CHEST PA", "LATE"}),
            plain("turnaround_detailed", "turn around time - detailed", {"ON TIME", "LATE"}),
            plain("assessments_paid", "PAIDASSESSMENT", {"OR-100202"}),
            plain("assessments_unpaid", "UNPAIDASSESSMENT", {"CHEST PA"}),
            plain("statistics_room_class_lombix", "STATREPORTPERCLASS", {"OUT-PATIENT"}, "LOMBIX"),
            plain("statistics_room_class", "STATREPORTPERCLASS", {"OUT-PATIENT"}),
            plain("commission_women", "WOMEN_COMMISSION", {"CHEST PA"}),
            plain("commission_by_transaction_date", "commission_TD", {"CHEST PA"}),
            plain("commission_by_payment_date", "commission_PD", {"SKULL APL"}),
            plain("statistics_by_doctor", "statdoc", {"CHEST PA"}),
            plain("film_inventory", "FILMINVENT", {"8 X 10"}),
            plain("contribution_by_physician", "DocContribution", {"Mendoza"}),
            plain("contribution_by_procedure", "DOCCONTRIBUTIONBYPROC", {"CHEST PA"}),
            plain("contribution_by_gender", "DOCCONTRIBUTIONBYGENDER", {"Mendoza"}),
            plain("contribution_by_date", "DOCCONTRIBUTIONBYDATE", {"Mendoza"}),
            plain("contribution_by_field_of_practice", "BYSPECIALTY", {"INTERNIST"}),
            plain("contribution_top_ten", "SUMMARY", {"Mendoza"}),
            plain("film_spoilage", "FILMWASTE", {"CHEST PA-LATERAL"}),
            plain("daily_film", "XRAY-FILM", {"8 X 10"}),
            plain("census_per_item_zor", "CENSUSPERITEM", {"Mendoza"}, "ZOR"),
            plain("census_per_item_vud", "CENSUSPERITEM", {"CHEST PA"}, "VUD"),
            plain("census_per_item", "CENSUSPERITEM", {"SKULL APL"}, "DEMO", "XR",
                  [](frmDateRange& w) { w.txtCode.setText("XR003"); }),
            plain("rebate", "REBATE", {"Mendoza"}, "ZEL"),
            plain("census", "CENSUS", {"TOTAL"}),
            plain("census_demographics", "CENSUSPERSECTION", {"CHEST PA"}),
            plain("census_detailed", "CENSUSV2", {"CHEST PA"}),
            plain("contribution_by_account_type", "TOPDOCHMO", {"PERSONAL"}),
            plain("film_wastage_period", "XRAY-WASTE", {"CHEST PA-LATERAL"}),
            plain("radiologists_admitted", "WEEKLYRADS", {"CHEST PA"}, "DEMO", "XR",
                  [](frmDateRange& w) { w.PatientType = "I"; }),
            plain("requests_without_results", "REQNORES", {"CHEST PA"}),
            plain("radiologist_patient_list", "RadiologistPatientList", {"PAID", "NOT PAID"},
                  "DEMO", "XR",
                  [this](frmDateRange&) {
                      // Queued inside fill, which runs before cmdOk. The search handler therefore
                      // waits ahead of the viewer handler that the case loop queues after fill,
                      // matching the order in which the run opens them. It types REYES and
                      // selects.
                      host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
                          type(pick.txtSearchStr, "REYES");
                          click(pick.cmdSelect);
                      });
                  }),
            plain("daily_census", "DAILY CENSUS REPORT", {"XR", "CT"}),
            plain("rad_tech_on_call", "RAD-TECH ON CALL REPORT", {"EXAMS DONE"}),
            logbook("logbook_lombix", {"CHEST PA"}, "LOMBIX", 2),
            logbook("logbook_zel", {"CHEST PA"}, "ZEL", 2),
            logbook("logbook_both", {"CHEST PA", "SKULL APL"}, "DEMO", 2),
            logbook("logbook_inpatients", {"CHEST PA"}, "DEMO", 0),
            plain("income_mammography", "INCOME_MAMMO", {"BILATERAL MAMMOGRAPHY"}, "SKARN", "MM"),
            plain("diagnostic_mammography", "MONTHLY_MAMMO", {"BILATERAL MAMMOGRAPHY"}, "SKARN",
                  "MM"),
            plain("income_department", "INCOME_NEW", {"CHEST PA"}, "SKARN"),
            plain("professional_fees_department", "pf_report", {"CHEST PA"}, "SKARN"),
            plain("diagnostic_department", "monthly", {"CHEST PA"}, "SKARN"),
        });
    // All cases share one fixture. A value a case leaves on a shared form or component can reach
    // the next case, so each case first sets its own site and revenue.
    for (const Case& c : cases) {
        // The trace names the reference file, so any failing assertion below says which report it
        // came from.
        SCOPED_TRACE(c.reference);
        setSite(QString::fromLatin1(c.site));
        department::SelectRevenue(QString::fromLatin1(c.revenueId));
        // Both strings stay empty when no viewer is captured. That empty text then fails the
        // reference comparison rather than passing silently.
        QString text;
        QString workbook;
        // Reads the viewer's report as PDF text and as workbook rows, then unloads the viewer.
        // ASSERT_TRUE inside a lambda returns only from the lambda, so a viewer without a report
        // leaves both strings empty and the case goes on to fail on its reference.
        const auto capture = [&](shared::frmReport& viewer) {
            ASSERT_TRUE(viewer.report());
            text = pdfTextOf(*viewer.report());
            workbook = excelRowsOf(*viewer.report());
            viewer.Unload();
        };
        switch (c.opener) {
        case Opener::DateRange: {
            // The report code selects which report the shared date-range form runs. It is set
            // before Show, the call that opens the window modally.
            frmDateRange& w = form<frmDateRange>();
            w.ReportCode = QString::fromLatin1(c.code);
            // Only the logbook rows open the window with company search, as the report browser
            // does for them.
            if (c.companySearch)
                w.setEnableSearchingByCompany(true);
            // Queued before Show, because Show(vbModal) returns only after the window has closed.
            // Everything done inside the window happens in this handler. Handlers for what the run
            // opens are queued in the order the run shows them: first whatever fill queues, then
            // the question, then the viewer.
            host.expectModal<frmDateRange>([&](frmDateRange& d) {
                if (c.fill)
                    c.fill(d);
                if (c.answer)
                    host.expectMsgBox("Do you want to include patients exam requests?", c.answer);
                // A direct report shows its viewer outside the window's run. No modal viewer is
                // queued for it, and it is captured after Show returns.
                if (!c.direct)
                    host.expectModal<shared::frmReport>(capture);
                // With userType -1, OK alone is expected to run the report. Otherwise OK must
                // bring up the patient-type panel, and clicking the chosen option runs it. For
                // example, 4 is the option for the receptionists' per-user statistics.
                if (c.userType < 0) {
                    click(d.cmdOk);
                } else {
                    click(d.cmdOk);
                    EXPECT_TRUE(d.pctPatientType.Visible());
                    click(d.optPatientType(c.userType));
                }
                // The window may already have closed itself after the run. Cancel is clicked only
                // while it is still loaded, so that the modal Show can return.
                if (d.isLoaded())
                    click(d.cmdCancel);
            });
            w.Show(vbModal);
            // A direct report must leave exactly one loaded viewer, checked before capture.
            // Capture unloads it, so the next direct case again finds a single viewer.
            if (c.direct) {
                const QList<shared::frmReport*> viewers = Forms::loadedOf<shared::frmReport>();
                ASSERT_EQ(viewers.size(), 1);
                capture(*viewers.front());
            }
            break;
        }
        case Opener::ExamList: {
            // The browser is opened with no parent and then reached through
            // form<frmReportBrowser>(). The viewer handler is queued between the two clicks, so it
            // is in place when cmdRadReport(0) runs the report chosen by btnMenu1(0). The browser
            // is hidden afterwards.
            showReportBrowser(nullptr);
            frmReportBrowser& browser = form<frmReportBrowser>();
            click(browser.btnMenu1(0));
            host.expectModal<shared::frmReport>(capture);
            click(browser.cmdRadReport(0));
            browser.Hide();
            break;
        }
        case Opener::CensusByStation:
        case Opener::CensusAlphabetical: {
            frmCensus& census = form<frmCensus>();
            host.expectModal<frmCensus>([&](frmCensus& w) {
                // Only the by-station case clicks optCensus(1). The alphabetical case keeps the
                // option the window opens with. cmdView runs the report into the queued viewer,
                // and cmdClose ends the modal so census.Show returns.
                if (c.opener == Opener::CensusByStation)
                    click(w.optCensus(1));
                host.expectModal<shared::frmReport>(capture);
                click(w.cmdView);
                click(w.cmdClose);
            });
            census.Show(vbModal);
            break;
        }
        }
        // The reference file is named after the case, e.g. income_xray.txt. A change of layout, or
        // of the rows the report reads, changes this text.
        reports::tests::expectMatchesReference(QString::fromLatin1(c.reference) + ".txt", text);
        // Each expected cell is looked up as a substring of the whole workbook text, not matched
        // against a single cell. A miss prints the cell and then the full workbook, so the failing
        // output shows what was exported.
        for (const QString& cell : c.excel)
            EXPECT_TRUE(workbook.contains(cell)) << cell.toStdString() << " not in the workbook:\n"
                                                 << workbook.toStdString();
        // Closes the case on the host before the next case sets its site, so whatever the host
        // checks is tied to this report.
        host.verify();
    }
}

// The reports of the daily window and of the procedure and doctor windows, as a person runs them
// from those windows.
TEST_P(ReportTemplatesTest, EachDailyAndProcedureReportPrintsAsItsReferenceAndExportsItsLines)
{
    // Which window opens the report: the daily window for a code, the procedure date-range window,
    // or the doctor window for the doctor PF report.
    enum class Window { Daily, Procedure, Doctor };
    // A radiation-oncology department, which the demo's departments do not have, with a
    // treatment of an in-patient and a simulation of an out-patient this month.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues (RevenueID, Form, Gtype, "
                   "SectionName, Description, Active) VALUES ('RO', 'RADONCO', 10, 'RADONCO', "
                   "'RADIATION ONCOLOGY', '1')");
    // Two requests of the radiation-oncology department inserted above: one for an in-patient in
    // room 101 and one for an OPD out-patient. Both are entered by CLK001 with quantity 1.
    const struct {
        const char *requestNum, *item, *exam, *idNum, *hospNum, *name, *room;
        double amount;
    } treatments[] = {{"0000001", "RO001", "DAILY TREATMENT", "2026000101", "H000001",
                       "Dela Cruz, Juan Perez", "101", 2500},
                      {"0000002", "RO002", "CT SIMULATION", "OP000201B", "H000003", "Lim, Kevin Sy",
                       "OPD", 8000}};
    // The RefNum comes from the request number's pointer advanced six characters, which leaves its
    // last digit. "0000001" gives "C1R" and "0000002" gives "C2R".
    for (const auto& t : treatments)
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                       "ItemID, Description, RefNum, TransDate, IdNum, HospNum, [Patient Name], "
                       "RoomID, Quantity, Amount, Status, EnteredBy) VALUES (?, 'RO', ?, ?, ?, ?, "
                       "?, ?, ?, ?, 1, ?, 'X', 'CLK001')",
                       {t.requestNum, t.item, t.exam, QString("C%1R").arg(t.requestNum + 6),
                        QDateTime(QDate(2026, 12, 12), QTime(9, 15)), t.idNum, t.hospNum, t.name,
                        t.room, t.amount});
    // date is typed into the daily window's first box; the procedure and doctor rows leave it
    // empty. A non-zero answer expects the question. option -1 clicks no patient type in the daily
    // window; the procedure window uses option as its list index, and every procedure row gives 0.
    // doctor serves only the doctor window, and ticked only the daily window.
    const struct {
        const char* reference;
        Window window;
        const char* code;
        const char* site;
        const char* date;   // the (first) date box; the month's first day in the other windows
        int answer;         // the answer to the window's question, if one is asked
        int option;         // the account option or the procedure chosen, or -1
        const char* doctor; // the doctor window's ID
        bool ticked;        // "Group by Exam Section"
        QStringList excel;
    } cases[] = {
        {"daily_census_in",
         Window::Daily,
         "IN",
         "DEMO",
         "12/12/2026",
         0,
         -1,
         "",
         false,
         {"CHEST PA", "IN-PATIENT DAILY CENSUS"}},
        {"daily_census_out_by_section",
         Window::Daily,
         "OUT",
         "DEMO",
         "12/12/2026",
         0,
         -1,
         "",
         true,
         {"SKULL APL", "X-RAY SECTION"}},
        {"monthly_census_zumb",
         Window::Daily,
         "IN",
         "ZUMB",
         "12/01/2026",
         0,
         -1,
         "",
         false,
         {"CHEST PA"}},
        {"film_consumption",
         Window::Daily,
         "XRAY-FILM",
         "DEMO",
         "12/12/2026",
         0,
         -1,
         "",
         false,
         {"14 X 17", "TOTAL FILMS"}},
        {"film_wastage",
         Window::Daily,
         "XRAY-WASTE",
         "DEMO",
         "12/11/2026",
         0,
         -1,
         "",
         false,
         {"10 X 12"}},
        {"dips_report",
         Window::Daily,
         "DIPS-REPORT",
         "DEMO",
         "12/12/2026",
         0,
         -1,
         "",
         false,
         {"CHEST PA", "TOTAL"}},
        {"film_24_hours",
         Window::Daily,
         "24HOURS",
         "DEMO",
         "12/12/2026",
         0,
         -1,
         "",
         false,
         {"SKULL APL"}},
        {"daily_summary_hmo",
         Window::Daily,
         "DailySummaryPatientType",
         "DEMO",
         "12/12/2026",
         0,
         0,
         "",
         false,
         {"DEMO HEALTH PLAN (HMO)"}},
        {"daily_professional_fees",
         Window::Daily,
         "DAILYPROFFEES",
         "DEMO",
         "12/12/2026",
         vbYes,
         -1,
         "",
         false,
         {"TOTAL"}},
        {"daily_discharge_list",
         Window::Daily,
         "DAILYDISCHARGE",
         "DEMO",
         "12/06/2026",
         0,
         -1,
         "",
         false,
         {"TOTAL DISCHARGES"}},
        {"discharge_notices",
         Window::Daily,
         "DISCHARGENOTICE",
         "DEMO",
         "12/06/2026",
         0,
         -1,
         "",
         false,
         {"TOTAL NOTICES"}},
        {"radonco_inpatients",
         Window::Procedure,
         "radoncoreport",
         "DEMO",
         "",
         0,
         0,
         "",
         false,
         {"DAILY TREATMENT"}},
        // The out-patients' treatments: Lim's CT simulation alone, 8,000.00.
        {"radonco_outpatients",
         Window::Procedure,
         "RADONCOREPORT_OUT",
         "DEMO",
         "",
         0,
         0,
         "",
         false,
         {"CT SIMULATION", "8000"}},
        {"radonco_statistical",
         Window::Procedure,
         "RADONCOREPORTSTATISTICAL",
         "DEMO",
         "",
         0,
         0,
         "",
         false,
         {"CT SIMULATION", "8000"}},
        {"doctor_professional_fees",
         Window::Doctor,
         "DOCTORPF",
         "DEMO",
         "",
         0,
         -1,
         "D001",
         false,
         {"TOTAL"}},
    };
    // Every row selects revenue XR, the radiation-oncology rows included. Those rows differ only
    // by their report code and window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        setSite(QString::fromLatin1(c.site));
        department::SelectRevenue(QStringLiteral("XR"));
        QString text;
        QString workbook;
        // Same capture as in the first test. A viewer without a report returns from the lambda and
        // leaves both strings empty.
        const auto capture = [&](shared::frmReport& viewer) {
            ASSERT_TRUE(viewer.report());
            text = pdfTextOf(*viewer.report());
            workbook = excelRowsOf(*viewer.report());
            viewer.Unload();
        };
        switch (c.window) {
        case Window::Daily:
            // Queued before showDailyReport below opens the daily window for the row's code. All
            // the row's inputs and clicks happen inside this handler.
            host.expectModal<frmDaily>([&](frmDaily& w) {
                w.mskRange1.setText(QString::fromLatin1(c.date));
                if (c.ticked)
                    w.chkSection.setValue(vbChecked);
                // Only the daily professional-fees row answers, with yes. The question is queued
                // before OK, which is when the run asks it.
                if (c.answer)
                    host.expectMsgBox("Do you want to include patients exam requests?", c.answer);
                host.expectModal<shared::frmReport>(capture);
                click(w.cmdOk);
                // After OK, the daily summary row's option 0 must find the patient-type panel
                // visible. Clicking the option runs the report into the viewer queued above.
                if (c.option >= 0) {
                    EXPECT_TRUE(w.pctPatientType.Visible());
                    click(w.optPatientType(c.option));
                }
                // Cancel closes the window once the run is done, so the call that opened it can
                // return to the loop.
                click(w.cmdCancel);
            });
            showDailyReport(nullptr, QString::fromLatin1(c.code));
            break;
        case Window::Procedure: {
            // Fetched and given its report code before Show, as the date-range window is in the
            // first test.
            frmDateRangeProcedure& w = form<frmDateRangeProcedure>();
            w.ReportCode = QString::fromLatin1(c.code);
            host.expectModal<frmDateRangeProcedure>([&](frmDateRangeProcedure& d) {
                // The search list index is set before OK. Every procedure row sets index 0.
                d.cmbSearch.setListIndex(c.option);
                host.expectModal<shared::frmReport>(capture);
                click(d.cmdOk);
                click(d.cmdCancel);
            });
            w.Show(vbModal);
            break;
        }
        case Window::Doctor:
            // The doctor's ID is typed before OK runs the report; the one doctor row types D001.
            // Cancel then closes the window.
            host.expectModal<frmDateRangeWithID>([&](frmDateRangeWithID& d) {
                d.txtDoctorID.setText(QString::fromLatin1(c.doctor));
                host.expectModal<shared::frmReport>(capture);
                click(d.cmdOk);
                click(d.cmdCancel);
            });
            showDoctorPFReport(nullptr);
            break;
        }
        // The reference file and the workbook cells are checked just as in the first test.
        reports::tests::expectMatchesReference(QString::fromLatin1(c.reference) + ".txt", text);
        for (const QString& cell : c.excel)
            EXPECT_TRUE(workbook.contains(cell)) << cell.toStdString() << " not in the workbook:\n"
                                                 << workbook.toStdString();
        host.verify();
    }
}

// The second series of report codes run from the date-range window on the demo data.
TEST_P(ReportTemplatesTest, EachSecondSeriesReportPrintsAsItsReferenceAndExportsItsLines)
{
    // The utility component opens its templates through the launcher, as the main window has it.
    auto utility = std::make_unique<components::VantorComponent>();
    // Forwards the template to OpenAndShowReport with the database first: (database, path,
    // caption, false, parameters). This is not the order in which the opener receives them.
    utility->reportOpener = [](const QString& path, const QString& caption, const QString& database,
                               const QVariantList& parameters) {
        shared::OpenAndShowReport(database, path, caption, false, parameters);
    };
    // The shared components own the utility component until it is reset after the loop.
    shared::hospitalComponents().VantorComponent = std::move(utility);
    // Supplies issued on today's X-ray slips: the cannula is consignment stock, the gauze the
    // hospital's own.
    conn().execute("INSERT INTO DEDUVUROZ..tbInvConsignList (ItemCode, Description) "
                   "VALUES ('10002', 'IV CANNULA G22')");
    // Three issues under revenue CS at location 117: a cannula on C3X, and gauze and two cannulas
    // on C4X. Item 10002 is the one put on the consignment list. Its rows add up to 1 + 2 = 3
    // units for 35 + 70 = 105; the gauze row is 4 units for 32.
    const struct {
        const char *refNum, *hospNum, *idNum, *item;
        double quantity, amount;
    } issues[] = {{"C3X", "H000004", "OP000202B", "10002", 1, 35},
                  {"C4X", "H000005", "OP000203B", "10001", 4, 32},
                  {"C4X", "H000005", "OP000203B", "10002", 2, 70}};
    for (const auto& i : issues)
        conn().execute("INSERT INTO INVENTORY..tbInvStockCard (RefNum, ItemID, RevenueID, "
                       "LocationID, Quantity, Amount, TransDate, HospNum, IdNum, UserID, "
                       "TransType, InventoryCode) VALUES (?, ?, 'CS', '117', ?, ?, ?, ?, ?, "
                       "'CLK001', 'I', 'CS')",
                       {i.refNum, i.item, i.quantity, i.amount,
                        QDateTime(QDate(2026, 12, 12), QTime(11, 0)), i.hospNum, i.idNum});
    // subCode is copied into ReportSubCode on every pass, so an empty one clears what the previous
    // row set. ticked sets the section box both ways.
    const struct {
        const char* reference;
        const char* code;
        const char* site;
        const char* revenueId;
        const char* subCode;
        bool ticked;
        QStringList excel;
    } cases[] = {
        {"stat_grouped", "STATGROUPED", "DEMO", "XR", "", false, {"CHEST PA", "TOTAL"}},
        {"stat_grouped_exams", "STATGROUPEDEXAMS", "DEMO", "XR", "", false, {"SKULL APL"}},
        {"stat_velqora", "STATVELQORA", "DEMO", "XR", "", false, {"SKULL APL"}},
        {"professional_services", "PROFESSIONAL", "QIRO", "XR", "", false, {"X-RAY SECTION"}},
        {"gross_income", "GROSSINCOME", "QIRO", "XR", "", false, {"C.T. SCAN SECTION"}},
        {"daily_charges_opd", "DAILYSUMMARY_OPD", "QIRO", "XR", "", false, {"SKULL APL"}},
        {"stat_qiro", "STATQIRO", "QIRO", "XR", "", false, {"CHEST PA-LATERAL"}},
        {"stat_by_doctor_qiro", "STATDOCQIRO", "QIRO", "XR", "", false, {"CHEST PA"}},
        {"doctors_contribution_qiro", "DOCTORCONTRIBUTION", "QIRO", "XR", "", false, {"TOTAL"}},
        {"other_statistics_receptionists",
         "OTHERSTATISCALREPORTS",
         "DEMO",
         "XR",
         "1",
         false,
         {"CLK001"}},
        {"efficiency_consultants", "EFFICIENCY", "DEMO", "XR", "4", false, {"D001"}},
        {"accounts_receivable_zor",
         "EFFICIENCY",
         "ZOR",
         "XR",
         "",
         false,
         {"DEMO HEALTH PLAN (HMO)"}},
        {"released_results", "RESULTRELEASING", "DEMO", "XR", "", false, {"CHEST PA"}},
        {"referral_summary", "REFERRAL SUMMARY", "DEMO", "XR", "", false, {"X-RAY SECTION"}},
        {"referral_fee_zor", "PORTABLE_EXAMS", "ZOR", "XR", "", false, {"CHEST PA"}},
        {"outpatient_list", "OUTPATIENTLIST", "DEMO", "XR", "", false, {"SKULL APL"}},
        {"all_procedures", "ALLPROCEDUREREPORT", "DEMO", "XR", "", false, {"CT SCAN BRAIN PLAIN"}},
        {"inventory_summary",
         "INVENTORYSUMMARY",
         "DEMO",
         "XR",
         "",
         false,
         {"IV CANNULA G22", "CONSIGNMENT"}},
        {"inventory_consignment",
         "INVENTORYDETAILED",
         "DEMO",
         "XR",
         "4",
         false,
         {"IV CANNULA G22"}},
        {"per_consultant", "PERCONSULTANT", "DEMO", "XR", "", false, {"CHEST PA"}},
        {"pet_ct", "PETCTSCANREPORT", "DEMO", "P4", "", false, {"PET-CT WHOLE BODY"}},
        {"procedures_detailed", "PROCEDUREREPORTDETAILED", "DEMO", "XR", "", false, {"CHEST PA"}},
        {"turnaround_time", "TURNAROUNDTIME", "DEMO", "XR", "", false, {"CHEST PA"}},
        {"inventory_non_consignment",
         "INVENTORYDETAILEDCONSIGN",
         "DEMO",
         "XR",
         "4",
         false,
         {"GAUZE PAD 4X4 STERILE"}},
        {"income_summary_yearly_by_section",
         "INCOMESUMMARYYEARLY",
         "DEMO",
         "XR",
         "",
         true,
         {"TOTAL"}},
        {"census_by_requesting_physician",
         "REQUESTINGPHYSICIAN",
         "DEMO",
         "XR",
         "",
         false,
         {"CHEST PA"}},
        {"cardiology_logbook", "CARDIOLOGBOOK", "ZOR", "XR", "", false, {"CHEST PA"}},
    };
    // Runs each row through the same date-range form. Its code, sub code and section box are all
    // rewritten at the start of each pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        setSite(QString::fromLatin1(c.site));
        department::SelectRevenue(QString::fromLatin1(c.revenueId));
        QString text;
        QString workbook;
        // The form's report code and sub code are set before Show opens it modally.
        frmDateRange& w = form<frmDateRange>();
        w.ReportCode = QString::fromLatin1(c.code);
        w.ReportSubCode = QString::fromLatin1(c.subCode);
        host.expectModal<frmDateRange>([&](frmDateRange& d) {
            // Unchecked is set explicitly too. Otherwise the tick from the yearly income row would
            // stay on for the two rows after it.
            d.chkSection.setValue(c.ticked ? vbChecked : vbUnchecked);
            // The viewer is captured inline as in the other tests. If the report is missing, the
            // lambda returns with both strings empty.
            host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
                ASSERT_TRUE(viewer.report());
                text = pdfTextOf(*viewer.report());
                workbook = excelRowsOf(*viewer.report());
                viewer.Unload();
            });
            // OK runs the report into the queued viewer, and cancel closes the window so Show can
            // return.
            click(d.cmdOk);
            click(d.cmdCancel);
        });
        w.Show(vbModal);
        reports::tests::expectMatchesReference(QString::fromLatin1(c.reference) + ".txt", text);
        for (const QString& cell : c.excel)
            EXPECT_TRUE(workbook.contains(cell)) << cell.toStdString() << " not in the workbook:\n"
                                                 << workbook.toStdString();
        host.verify();
    }
    // Leaves no sub code on the shared date-range form. Tests that use the form afterwards then
    // start without one.
    form<frmDateRange>().ReportSubCode.clear();
    // Removes the utility component installed at the start of this test, along with its report
    // opener.
    shared::hospitalComponents().VantorComponent.reset();
}

// The reports whose rows the demo data lacks, each on a few rows of the test's own: ultrasound and
// mammography readings, supplies and medicines charged, the catheterization laboratory's issues,
// a heart station's exams, the ward's portable requests, a radiologist's readings at FELDOR and a
// patient discharged today. The figures of the references follow from these rows alone, as the
// comment at each group of rows works out.
TEST_P(ReportTemplatesTest, EachReportPrintsTheFiguresOfTheTestsOwnRows)
{
    // Midnight of the day all of this test's rows carry. at() counts hours and minutes from it.
    const QDateTime today(QDate(2026, 12, 12), QTime(0, 0));
    // For example, at(10, 30) adds 10 * 3600 + 30 * 60 = 37800 seconds, giving half past ten on
    // that day.
    const auto at = [&today](int hour, int minute = 0) {
        return today.addSecs(hour * 3600 + minute * 60);
    };
    // One request row. The fields follow the column order of the insert below, except when, which
    // fills TransDate as the sixth value.
    struct Line {
        const char *requestNum, *revenueId, *itemId, *exam, *refNum, *idNum, *hospNum, *name, *room;
        double quantity, amount;
        const char *status, *radCode, *doctor, *swfin, *supply;
        QDateTime when;
    };
    // Binds each line to the placeholders in column order, with when placed after refNum.
    // EnteredBy is always CLK001. The heart-station and catheterization rows leave radCode empty
    // and use swfin "X".
    const auto insert = [this](const Line& l) {
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
                       "Description, RefNum, TransDate, IdNum, HospNum, [Patient Name], RoomID, "
                       "Quantity, Amount, Status, RadCode, RequestDoctorCode, swfin, issupply, "
                       "EnteredBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "'CLK001')",
                       {l.requestNum, l.revenueId, l.itemId, l.exam, l.refNum, l.when, l.idNum,
                        l.hospNum, l.name, l.room, l.quantity, l.amount, l.status, l.radCode,
                        l.doctor, l.swfin, l.supply});
    };
    // Two departments the demo lacks: the heart station and the catheterization laboratory.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues (RevenueID, Form, Gtype, "
                   "SectionName, Description, Active) VALUES ('HS', 'CARDIO', 11, "
                   "'HEART STATION', 'HEART STATION', '1')");
    // Added like the heart station above, with Form CATHLAB and Gtype 12.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues (RevenueID, Form, Gtype, "
                   "SectionName, Description, Active) VALUES ('CL', 'CATHLAB', 12, "
                   "'CATHETERIZATION LAB', 'CATHETERIZATION LABORATORY', '1')");
    // The cancelled rows are those whose swfin is "C". Traced to the checked cells: all readers
    // 225 + 135 + 150 = 510, and unpaid 135 + 150 = 285. Supplies add to 32 + 16 + 35 + 65 = 148,
    // and the heart station to 500 + 3000 + 2500 = 6000. Request numbers repeat across
    // departments; 0000101 appears under US, WH, MM and CT.
    const Line lines[] = {
        // Ultrasound readings (the reader's fee is the exam's ProfFeeA, 15% of its rate): Reyes
        // (D001) read Navarro's whole abdomen, 1,500.00 with 225.00, paid at the cashier, and
        // O'Brien's pelvis (an OB ultrasound), 1,000.00 with 150.00; Villanueva (D005) Castro's
        // KUB, 900.00 with 135.00, whose assessment waits. Lim's KUB was cancelled. All readers:
        // 3,400.00 and 510.00; paid: 1,500.00 and 225.00; unpaid: 1,900.00 and 285.00.
        {"0000101", "US", "US001", "WHOLE ABDOMEN ULTRASOUND", "C2U", "OP000202B", "H000004",
         "Navarro, Grace Yap", "OPD", 1, 1500, "V", "D001", "D003", "Y", "0", at(10)},
        {"0000102", "US", "US002", "KUB ULTRASOUND", "C3U", "OP000203B", "H000005",
         "Castro, Miguel Ong", "OPD", 1, 900, "Y", "D005", "D003", "Y", "0", at(11)},
        {"0000103", "US", "US002", "KUB ULTRASOUND", "C4U", "OP000201B", "H000003", "Lim, Kevin Sy",
         "OPD", 1, 900, "V", "D001", "D003", "C", "0", at(12)},
        {"0000101", "WH", "OB001", "PELVIC ULTRASOUND", "C2W", "OP000204B", "H000006",
         "O`Brien, Patricia Lee", "OPD", 1, 1000, "V", "D001", "D003", "Y", "0", at(13)},
        // Mammograms, 2,000.00 each with a fee of 300.00: Lim's read by Reyes, Navarro's by
        // Villanueva; 4,000.00 and 600.00 in all.
        {"0000101", "MM", "MM001", "BILATERAL MAMMOGRAPHY", "C2M", "OP000201B", "H000003",
         "Lim, Kevin Sy", "OPD", 1, 2000, "V", "D001", "D003", "Y", "0", at(10, 30)},
        {"0000102", "MM", "MM001", "BILATERAL MAMMOGRAPHY", "C3M", "OP000202B", "H000004",
         "Navarro, Grace Yap", "OPD", 1, 2000, "Y", "D005", "D003", "Y", "0", at(14)},
        // Supplies and a medicine charged on X-ray slips: gauze 4 for 32.00 and 2 for 16.00 (6,
        // 48.00), one cannula 35.00, one lidocaine 65.00; 8 items, 148.00.
        {"0000201", "XR", "10001", "GAUZE PAD 4X4 STERILE", "C3X", "OP000202B", "H000004",
         "Navarro, Grace Yap", "ER", 4, 32, "X", "", "", "X", "1", at(10)},
        {"0000202", "XR", "10002", "IV CANNULA G22", "C4X", "OP000203B", "H000005",
         "Castro, Miguel Ong", "OPD", 1, 35, "X", "", "", "X", "1", at(11)},
        {"0000203", "XR", "10001", "GAUZE PAD 4X4 STERILE", "C5X", "OP000204B", "H000006",
         "O`Brien, Patricia Lee", "OPD", 2, 16, "X", "", "", "X", "1", at(12)},
        {"0000204", "XR", "20001", "LIDOCAINE 2% 5 ML", "C4X", "OP000203B", "H000005",
         "Castro, Miguel Ong", "OPD", 1, 65, "X", "", "", "X", "1", at(11, 30)},
        // Two coronary angiograms of the catheterization laboratory, whose issues follow.
        {"0000001", "CL", "CL001", "CORONARY ANGIOGRAM", "C1L", "2026000101", "H000001",
         "Dela Cruz, Juan Perez", "101", 1, 45000, "X", "", "D003", "X", "0", at(9)},
        {"0000002", "CL", "CL001", "CORONARY ANGIOGRAM", "C2L", "2026000104", "H000101",
         "Bautista, Andres Cruz", "201", 1, 45000, "X", "", "D003", "X", "0", at(13)},
        // The heart station: Dela Cruz's ECG 500.00 (ward, company account) and Ramos's 2D echo
        // 3,000.00 (ICU, HMO), both in-patients; Lim's treadmill test 2,500.00, an out-patient
        // paying himself; Castro's ECG was cancelled. Income: 3 exams, 2 in, 1 out, 6,000.00.
        // Receivables: the HMO 3,000.00 and the company 500.00, 3,500.00. Referrals: Aquino
        // (D004) 3,000.00, Mendoza (D003) 500.00 and 2,500.00, 3,000.00; 6,000.00 in all.
        {"0000001", "HS", "HS001", "ELECTROCARDIOGRAM", "C1H", "2026000101", "H000001",
         "Dela Cruz, Juan Perez", "101", 1, 500, "X", "", "D003", "X", "0", at(8, 30)},
        {"0000002", "HS", "HS002", "2D ECHOCARDIOGRAM", "C2H", "2026000102", "H000002",
         "Ramos, Elena Torres", "ICU1", 1, 3000, "X", "", "D004", "X", "0", at(9, 45)},
        {"0000003", "HS", "HS003", "TREADMILL STRESS TEST", "C3H", "OP000201B", "H000003",
         "Lim, Kevin Sy", "OPD", 1, 2500, "X", "", "D003", "X", "0", at(10, 15)},
        {"0000004", "HS", "HS001", "ELECTROCARDIOGRAM", "C4H", "OP000203B", "H000005",
         "Castro, Miguel Ong", "OPD", 1, 500, "X", "", "D003", "C", "0", at(11, 30)},
        // Villanueva read two X-rays at FELDOR, whose readers' fee list is his alone: Bautista's
        // chest PA-lateral (fee 75.00) and Lim's skull (67.50); 142.50.
        {"0000301", "XR", "XR002", "CHEST PA-LATERAL", "C9X", "2026000104", "H000101",
         "Bautista, Andres Cruz", "201", 1, 500, "V", "D005", "D003", "Y", "0", at(11)},
        {"0000302", "XR", "XR003", "SKULL APL", "C10X", "OP000201B", "H000003", "Lim, Kevin Sy",
         "OPD", 1, 450, "V", "D005", "D003", "Y", "0", at(12)},
        // Ramos, discharged today at four, had a brain CT read by Villanueva (fee 525.00) besides
        // the demo's chest PA read by Reyes (52.50); 2 exams, 577.50.
        {"0000101", "CT", "CT001", "CT SCAN BRAIN PLAIN", "C9S", "2026000102", "H000002",
         "Ramos, Elena Torres", "ICU1", 1, 3500, "V", "D005", "D004", "Y", "0", at(11)},
    };
    // All request rows go in before the assessments, issues, portable requests and bills below,
    // and before any report runs.
    for (const Line& l : lines)
        insert(l);
    // Navarro's ultrasound is paid; Castro's waits at the cashier.
    const struct {
        // A paid assessment has status "1" and an OR number; the waiting one leaves both empty.
        // Both rows share refnum A-0001, revenue US and quantity 1.
        const char *idNum, *hospNum, *name, *itemId, *status, *orNumber;
        double amount;
    } assessments[] = {
        {"OP000202B", "H000004", "Navarro, Grace Yap", "US001", "1", "OR-200101", 1500},
        {"OP000203B", "H000005", "Castro, Miguel Ong", "US002", "", "", 900},
    };
    // Both assessments are dated at(9, 30), before any report of the day runs.
    for (const auto& a : assessments)
        conn().execute(
            "INSERT INTO BILLING..tbCashAssessment (refnum, Name, HospNum, IDNum, ItemID, "
            "RevenueID, Quantity, Amount, RecordStatus, TransDate, ORNumber, UserID) "
            "VALUES ('A-0001', ?, ?, ?, ?, 'US', 1, ?, ?, ?, ?, "
            "'CLK001')",
            {a.name, a.hospNum, a.idNum, a.itemId, a.amount, a.status, at(9, 30), a.orNumber});
    // The laboratory's issues: on Dela Cruz's slip a consigned catheter (1, 3,500.00) and the
    // hospital's gauze (5, 40.00); on Bautista's consigned cannulas (2, 70.00) and lidocaine (1,
    // 65.00). Consignment: 2 lines, 3 items, 3,570.00; the hospital's own: 2 lines, 6, 105.00.
    const struct {
        // The lab's issues on slips C1L and C2L, each at two in the afternoon. The checked cell
        // "3570" is 3500 + 70, and "105" is 40 + 65.
        const char *refNum, *hospNum, *idNum, *item;
        double quantity, amount;
    } issues[] = {{"C1L", "H000001", "2026000101", "CATH-6F", 1, 3500},
                  {"C1L", "H000001", "2026000101", "10001", 5, 40},
                  {"C2L", "H000101", "2026000104", "10002", 2, 70},
                  {"C2L", "H000101", "2026000104", "20001", 1, 65}};
    // Stock-card issues use revenue CS, location 117 and transaction type 'I', as in the third
    // test.
    for (const auto& i : issues)
        conn().execute("INSERT INTO INVENTORY..tbInvStockCard (RefNum, ItemID, RevenueID, "
                       "LocationID, Quantity, Amount, TransDate, HospNum, IdNum, UserID, "
                       "TransType, InventoryCode) VALUES (?, ?, 'CS', '117', ?, ?, ?, ?, ?, "
                       "'CLK001', 'I', 'CS')",
                       {i.refNum, i.item, i.quantity, i.amount, at(14), i.hospNum, i.idNum});
    // The ward asked for Dela Cruz's and Ramos's chest PA at the bedside: the demo's C1X and C7X,
    // 350.00 each; 700.00.
    for (const char* idNum : {"2026000101", "2026000102"})
        conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                       "RevenueID, Quantity, Amount, RequestDate, RecordStatus, Stat, StationID, "
                       "Remarks, isPortable) VALUES (?, 'XR001', 'XR000201', 'XR', 1, 350, ?, "
                       "'', 'N', 'NUR', 'Portable', 1)",
                       {idNum, at(7)});
    // Ramos goes home today at four; the billing gave his notice at two.
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, BillingDate = ? "
                   "WHERE IDNum = '2026000102'",
                   {at(16), at(14)});
    // His bill: the chest PA 350.00 and the brain CT 3,500.00; the notice lists 3,850.00.
    for (const auto& [refNum, revenueId, itemId, amount] :
         {std::tuple{"C7X", "XR", "XR001", 350.0}, std::tuple{"C9S", "CT", "CT001", 3500.0}})
        conn().execute("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, HospNum, RevenueID, "
                       "ItemID, Quantity, Amount, TransDate, UserID) VALUES ('2026000102', ?, "
                       "'H000002', ?, ?, 1, ?, ?, 'CLK001')",
                       {refNum, revenueId, itemId, amount, at(11)});

    // The date-range window for a report code, or the daily window for its code.
    enum class Window { DateRange, Daily };
    // A non-empty radiologist expects the search window first, then the question if answer is
    // non-zero, then the viewer. Checked cells traced: "142.5" is 75 + 67.5, "577.5" is 525 +
    // 52.5, "3850" is 350 + 3500, "700" is two bedside requests of 350, and "3500" is 3000 + 500.
    const struct {
        const char* reference;
        Window window;
        const char* code;
        const char* site;
        const char* revenueId;
        int answer;              // the answer to the window's question, if one is asked
        const char* radiologist; // typed into the radiologist list, if one is asked
        QStringList excel;
    } cases[] = {
        {"ultrasound_fees",
         Window::DateRange,
         "US_COMMISSION",
         "DEMO",
         "XR",
         0,
         "",
         {"KUB ULTRASOUND", "510"}},
        {"ultrasound_fees_paid",
         Window::DateRange,
         "us_paidcommission",
         "DEMO",
         "XR",
         0,
         "",
         {"WHOLE ABDOMEN ULTRASOUND", "225"}},
        {"ultrasound_fees_unpaid",
         Window::DateRange,
         "US_UNPAIDCOMMISSION",
         "DEMO",
         "XR",
         0,
         "",
         {"PELVIC ULTRASOUND", "285"}},
        {"professional_fees_mammography",
         Window::DateRange,
         "pf_report_mammo",
         "SKARN",
         "MM",
         0,
         "",
         {"BILATERAL MAMMOGRAPHY", "600"}},
        {"medicines_and_supplies",
         Window::DateRange,
         "stat",
         "DEMO",
         "XR",
         0,
         "",
         {"LIDOCAINE 2% 5 ML", "148"}},
        {"cath_lab_consignment",
         Window::DateRange,
         "CATHCONSIGN",
         "DEMO",
         "XR",
         0,
         "",
         {"Dela Cruz, Juan Perez", "3570"}},
        {"cath_lab_non_consignment",
         Window::DateRange,
         "CATHNONCONS",
         "DEMO",
         "XR",
         0,
         "",
         {"Bautista, Andres Cruz", "105"}},
        {"cardiology_income",
         Window::DateRange,
         "CARDIOINCOME",
         "ZOR",
         "XR",
         0,
         "",
         {"2D ECHOCARDIOGRAM", "6000"}},
        {"cardiology_accounts_receivable",
         Window::DateRange,
         "ACCOUNTSRECIVABLEREPORTCARDIO",
         "ZOR",
         "XR",
         0,
         "",
         {"DEMO HEALTH PLAN (HMO)", "3500"}},
        {"cardiology_monthly_referral_fees",
         Window::DateRange,
         "MONTHLYCARDIOREFFFEE",
         "ZOR",
         "XR",
         0,
         "",
         {"TREADMILL STRESS TEST", "6000"}},
        {"cardiology_referral_fees",
         Window::DateRange,
         "CARDIOREFFFEEE",
         "ZOR",
         "XR",
         0,
         "",
         {"2D ECHOCARDIOGRAM", "6000"}},
        {"portable_requests",
         Window::DateRange,
         "PORTABLE_EXAMS",
         "DEMO",
         "XR",
         0,
         "",
         {"Ramos, Elena Torres", "700"}},
        {"readers_fee_feldor",
         Window::DateRange,
         "OUTPATIENTLIST",
         "FELDOR",
         "XR",
         0,
         "VILLA",
         {"SKULL APL", "142.5"}},
        {"discharged_professional_fees",
         Window::Daily,
         "DAILYDISCHARGEPF",
         "DEMO",
         "XR",
         vbYes,
         "",
         {"CT SCAN BRAIN PLAIN", "577.5"}},
        {"daily_discharges_of_the_day",
         Window::Daily,
         "DAILYDISCHARGE",
         "DEMO",
         "XR",
         0,
         "",
         {"Ramos, Elena Torres"}},
        {"discharge_notices_of_the_day",
         Window::Daily,
         "DISCHARGENOTICE",
         "DEMO",
         "XR",
         0,
         "",
         {"Ramos, Elena Torres", "3850"}},
    };
    // Each row is run through its window with the run's windows queued by expectRun. It is then
    // checked against its reference and its workbook cells.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        setSite(QString::fromLatin1(c.site));
        department::SelectRevenue(QString::fromLatin1(c.revenueId));
        QString text;
        QString workbook;
        // Same capture as the other tests. Unloading the viewer keeps it from lingering into the
        // next row.
        const auto capture = [&](shared::frmReport& viewer) {
            ASSERT_TRUE(viewer.report());
            text = pdfTextOf(*viewer.report());
            workbook = excelRowsOf(*viewer.report());
            viewer.Unload();
        };
        // What the run asks, in its order, and the viewer.
        const auto expectRun = [&] {
            // Converted once and copied into the search handler, which runs only when the report
            // opens the search window, after this lambda has returned.
            const QString radiologist = QString::fromLatin1(c.radiologist);
            // Only the FELDOR row types a name; the search window gets "VILLA" and the selection
            // is confirmed.
            if (!radiologist.isEmpty())
                host.expectModal<department::frmSearch>([radiologist](department::frmSearch& pick) {
                    type(pick.txtSearchStr, radiologist);
                    click(pick.cmdSelect);
                });
            // Only the discharged professional-fees row answers the question, with yes.
            if (c.answer)
                host.expectMsgBox("Do you want to include patients exam requests?", c.answer);
            // Queued last, matching the order the run shows them: search, question, then the
            // viewer.
            host.expectModal<shared::frmReport>(capture);
        };
        // Both branches call expectRun inside the window's handler, before OK starts the run.
        switch (c.window) {
        case Window::DateRange: {
            // Given its report code before Show, as in the other date-range runs.
            frmDateRange& w = form<frmDateRange>();
            w.ReportCode = QString::fromLatin1(c.code);
            host.expectModal<frmDateRange>([&](frmDateRange& d) {
                // The run's windows are queued inside the window's handler, after it has opened
                // and before OK.
                expectRun();
                click(d.cmdOk);
                click(d.cmdCancel);
            });
            w.Show(vbModal);
            break;
        }
        case Window::Daily:
            host.expectModal<frmDaily>([&](frmDaily& w) {
                // Every daily row types the same day, the one the test's own rows carry, including
                // the discharge set for four o'clock and the notice at two.
                w.mskRange1.setText(QStringLiteral("12/12/2026"));
                expectRun();
                click(w.cmdOk);
                click(w.cmdCancel);
            });
            // Opens the daily window for the row's code. The handler queued above drives it and
            // closes it.
            showDailyReport(nullptr, QString::fromLatin1(c.code));
            break;
        }
        // The reference text of these rows follows only from the rows inserted above, as their
        // comments work out.
        reports::tests::expectMatchesReference(QString::fromLatin1(c.reference) + ".txt", text);
        for (const QString& cell : c.excel)
            EXPECT_TRUE(workbook.contains(cell)) << cell.toStdString() << " not in the workbook:\n"
                                                 << workbook.toStdString();
        // Closes the case on the host before the next row sets its site and revenue.
        host.verify();
    }
}

// Instantiates the fixture's TEST_P cases over the backend parameters. Each of the four case lists
// then runs on each backend's data.
RIS_DB_INSTANTIATE_BACKENDS(ReportTemplatesTest);

} // namespace
