// Every report of the report windows run on the demo data of both backends, as a person runs
// it: the text of its PDF is compared with a checked-in reference text (a change of layout or
// data shows), and its Excel workbook holds the report's lines and numbers.

#include "ReportsFixture.h"

#include <reports/frmCensus.h>
#include <reports/frmDateRange.h>
#include <reports/frmReportBrowser.h>

#include <reports/ReportWindows.h>

using namespace reports;
using namespace platform::ui;
using namespace platform::ui::test;

namespace {

class ReportTemplatesTest : public reporttests::ReportsBackendTest {};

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
    const Case cases[] = {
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
