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
using namespace platform::ui::test;

namespace {

class ReportTemplatesTest : public reporttests::ReportsBackendTest {
protected:
    // The code picker of the hospital system, choosing `doctor` from its doctors.
    void installPicker(const QString& doctor)
    {
        auto picker = std::make_unique<components::MasterFilePicker>();
        picker->Initialize_Classes();
        picker->setConnection(conn());
        picker->setHost(&pickerHost);
        pickerHost.answer = doctor;
        shared::hospitalComponents().MasterFilePicker = std::move(picker);
    }

    reporttests::PickerHost pickerHost;
};

enum class Opener { DateRange, ExamList, CensusByStation, CensusAlphabetical };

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

TEST_P(ReportTemplatesTest, EachReportPrintsAsItsReferenceAndExportsItsLines)
{
    // A bone densitometry request of the month, which the demo's departments do not have.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
                   "Description, RefNum, TransDate, IdNum, HospNum, [Patient Name], RoomID, "
                   "Quantity, Amount, Status, RadCode, EnteredBy) VALUES ('0000001', 'BM', "
                   "'BM001', 'BONE DENSITOMETRY SPINE', 'C1B', ?, 'OP000201B', 'H000003', "
                   "'Lim, Kevin Sy', 'OPD', 1, 2500, 'V', 'D005', 'CLK001')",
                   {QDateTime(QDate(2026, 12, 3), QTime(10, 0))});
    const auto ticked = [](frmDateRange& w) { w.chkSection.setValue(vbChecked); };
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
        return Case{reference, Opener::DateRange, code, site, revenue, std::move(fill), false, -1,
                    0,         std::move(excel)};
    };
    const auto logbook = [&plain](const char* reference, QStringList excel, const char* site,
                                  int patientClass) {
        Case c = plain(reference, "RADLOGBOOK", std::move(excel), site, "XR",
                       [patientClass](frmDateRange& w) { click(w.optPxType(patientClass)); });
        c.companySearch = true;
        return c;
    };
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
            plain("medicines_and_supplies", "stat", {"TOTAL"}),
            plain("statistics_room_class_lombix", "STATREPORTPERCLASS", {"OUT-PATIENT"}, "LOMBIX"),
            plain("statistics_room_class", "STATREPORTPERCLASS", {"OUT-PATIENT"}),
            plain("commission_women", "WOMEN_COMMISSION", {"CHEST PA"}),
            plain("ultrasound_fees_paid", "us_paidcommission", {"TOTAL"}),
            plain("ultrasound_fees_unpaid", "US_UNPAIDCOMMISSION", {"TOTAL"}),
            plain("ultrasound_fees", "US_COMMISSION", {"TOTAL"}),
            plain("commission_by_transaction_date", "commission_TD", {"CHEST PA"}),
            plain("commission_by_payment_date", "commission_PD", {"SKULL APL"}),
            plain("statistics_by_doctor", "statdoc", {"CHEST PA"}),
            plain("film_inventory", "FILMINVENT", {"8 X 10"}),
            plain("contribution_by_physician", "DocContribution", {"Mendoza"}),
            plain("contribution_by_procedure", "DOCCONTRIBUTIONBYPROC", {"CHEST PA"}),
            plain("contribution_by_gender", "DOCCONTRIBUTIONBYGENDER", {"Mendoza"}),
            plain("contribution_by_date", "DOCCONTRIBUTIONBYDATE", {"Mendoza"}),
            plain("contribution_by_discipline", "BYSPECIALTY", {"INTERNIST"}),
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
            plain("professional_fees_mammography", "pf_report_mammo", {"TOTAL"}, "SKARN", "MM"),
            plain("income_department", "INCOME_NEW", {"CHEST PA"}, "SKARN"),
            plain("professional_fees_department", "pf_report", {"CHEST PA"}, "SKARN"),
            plain("diagnostic_department", "monthly", {"CHEST PA"}, "SKARN"),
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        setSite(QString::fromLatin1(c.site));
        department::SelectRevenue(QString::fromLatin1(c.revenueId));
        QString text;
        QString workbook;
        const auto capture = [&](shared::frmReport& viewer) {
            ASSERT_TRUE(viewer.report());
            text = pdfTextOf(*viewer.report());
            workbook = excelRowsOf(*viewer.report());
            viewer.Unload();
        };
        switch (c.opener) {
        case Opener::DateRange: {
            frmDateRange& w = form<frmDateRange>();
            w.ReportCode = QString::fromLatin1(c.code);
            if (c.companySearch)
                w.setEnableSearchingByCompany(true);
            host.expectModal<frmDateRange>([&](frmDateRange& d) {
                if (c.fill)
                    c.fill(d);
                if (c.answer)
                    host.expectMsgBox("Do you want to include patients exam requests?", c.answer);
                if (!c.direct)
                    host.expectModal<shared::frmReport>(capture);
                if (c.userType < 0) {
                    click(d.cmdOk);
                } else {
                    click(d.cmdOk);
                    EXPECT_TRUE(d.pctPatientType.Visible());
                    click(d.optPatientType(c.userType));
                }
                if (d.isLoaded())
                    click(d.cmdCancel);
            });
            w.Show(vbModal);
            if (c.direct) {
                const QList<shared::frmReport*> viewers = Forms::loadedOf<shared::frmReport>();
                ASSERT_EQ(viewers.size(), 1);
                capture(*viewers.front());
            }
            break;
        }
        case Opener::ExamList: {
            ShowReportBrowser(nullptr);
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
        reporttests::expectMatchesReference(QString::fromLatin1(c.reference) + ".txt", text);
        for (const QString& cell : c.excel)
            EXPECT_TRUE(workbook.contains(cell)) << cell.toStdString() << " not in the workbook:\n"
                                                 << workbook.toStdString();
        host.verify();
    }
}

// The reports of the daily window and of the procedure and doctor windows, as a person runs them
// from those windows.
TEST_P(ReportTemplatesTest, EachDailyAndProcedureReportPrintsAsItsReferenceAndExportsItsLines)
{
    enum class Window { Daily, Procedure, Doctor };
    // A radiation-oncology department, which the demo's departments do not have, with a
    // treatment of an in-patient and a simulation of an out-patient this month.
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues (RevenueID, Form, Gtype, "
                   "SectionName, Description, Active) VALUES ('RO', 'RADONCO', 10, 'RADONCO', "
                   "'RADIATION ONCOLOGY', '1')");
    const struct {
        const char *requestNum, *item, *exam, *idNum, *hospNum, *name, *room;
        double amount;
    } treatments[] = {{"0000001", "RO001", "DAILY TREATMENT", "2026000101", "H000001",
                       "Dela Cruz, Juan Perez", "101", 2500},
                      {"0000002", "RO002", "CT SIMULATION", "OP000201B", "H000003", "Lim, Kevin Sy",
                       "OPD", 8000}};
    for (const auto& t : treatments)
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                       "ItemID, Description, RefNum, TransDate, IdNum, HospNum, [Patient Name], "
                       "RoomID, Quantity, Amount, Status, EnteredBy) VALUES (?, 'RO', ?, ?, ?, ?, "
                       "?, ?, ?, ?, 1, ?, 'X', 'CLK001')",
                       {t.requestNum, t.item, t.exam, QString("C%1R").arg(t.requestNum + 6),
                        QDateTime(QDate(2026, 12, 12), QTime(9, 15)), t.idNum, t.hospNum, t.name,
                        t.room, t.amount});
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        setSite(QString::fromLatin1(c.site));
        department::SelectRevenue(QStringLiteral("XR"));
        QString text;
        QString workbook;
        const auto capture = [&](shared::frmReport& viewer) {
            ASSERT_TRUE(viewer.report());
            text = pdfTextOf(*viewer.report());
            workbook = excelRowsOf(*viewer.report());
            viewer.Unload();
        };
        switch (c.window) {
        case Window::Daily:
            host.expectModal<frmDaily>([&](frmDaily& w) {
                w.mskRange1.setText(QString::fromLatin1(c.date));
                if (c.ticked)
                    w.chkSection.setValue(vbChecked);
                if (c.answer)
                    host.expectMsgBox("Do you want to include patients exam requests?", c.answer);
                host.expectModal<shared::frmReport>(capture);
                click(w.cmdOk);
                if (c.option >= 0) {
                    EXPECT_TRUE(w.pctPatientType.Visible());
                    click(w.optPatientType(c.option));
                }
                click(w.cmdCancel);
            });
            ShowDailyReport(nullptr, QString::fromLatin1(c.code));
            break;
        case Window::Procedure: {
            frmDateRangeProcedure& w = form<frmDateRangeProcedure>();
            w.ReportCode = QString::fromLatin1(c.code);
            host.expectModal<frmDateRangeProcedure>([&](frmDateRangeProcedure& d) {
                d.cmbSearch.setListIndex(c.option);
                host.expectModal<shared::frmReport>(capture);
                click(d.cmdOk);
                click(d.cmdCancel);
            });
            w.Show(vbModal);
            break;
        }
        case Window::Doctor:
            host.expectModal<frmDateRangeWithID>([&](frmDateRangeWithID& d) {
                d.txtDoctorID.setText(QString::fromLatin1(c.doctor));
                host.expectModal<shared::frmReport>(capture);
                click(d.cmdOk);
                click(d.cmdCancel);
            });
            ShowDoctorPFReport(nullptr);
            break;
        }
        reporttests::expectMatchesReference(QString::fromLatin1(c.reference) + ".txt", text);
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
    utility->reportOpener = [](const QString& path, const QString& caption, const QString& database,
                               const QVariantList& parameters) {
        shared::OpenAndShowReport(database, path, caption, false, parameters);
    };
    shared::hospitalComponents().VantorComponent = std::move(utility);
    // Supplies issued on today's X-ray slips: the cannula is consignment stock, the gauze the
    // hospital's own.
    conn().execute("INSERT INTO DEDUVUROZ..tbInvConsignList (ItemCode, Description) "
                   "VALUES ('10002', 'IV CANNULA G22')");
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        setSite(QString::fromLatin1(c.site));
        department::SelectRevenue(QString::fromLatin1(c.revenueId));
        QString text;
        QString workbook;
        frmDateRange& w = form<frmDateRange>();
        w.ReportCode = QString::fromLatin1(c.code);
        w.ReportSubCode = QString::fromLatin1(c.subCode);
        host.expectModal<frmDateRange>([&](frmDateRange& d) {
            d.chkSection.setValue(c.ticked ? vbChecked : vbUnchecked);
            host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
                ASSERT_TRUE(viewer.report());
                text = pdfTextOf(*viewer.report());
                workbook = excelRowsOf(*viewer.report());
                viewer.Unload();
            });
            click(d.cmdOk);
            click(d.cmdCancel);
        });
        w.Show(vbModal);
        reporttests::expectMatchesReference(QString::fromLatin1(c.reference) + ".txt", text);
        for (const QString& cell : c.excel)
            EXPECT_TRUE(workbook.contains(cell)) << cell.toStdString() << " not in the workbook:\n"
                                                 << workbook.toStdString();
        host.verify();
    }
    form<frmDateRange>().ReportSubCode.clear();
    shared::hospitalComponents().VantorComponent.reset();
}

RIS_DB_INSTANTIATE_BACKENDS(ReportTemplatesTest);

} // namespace
