// Every report of the report windows run on the demo data of both backends, as a person runs
// it: the text of its PDF is compared with a checked-in reference text (a change of layout or
// data shows), and its Excel workbook holds the report's lines and numbers.

#include "ReportsFixture.h"

#include <reports/frmCensus.h>
#include <reports/frmDateRange.h>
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
            plain("contribution_by_specialty", "BYSPECIALTY", {"INTERNIST"}),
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
            plain("film_wastage", "XRAY-WASTE", {"CHEST PA-LATERAL"}),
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

RIS_DB_INSTANTIATE_BACKENDS(ReportTemplatesTest);

} // namespace
