// A counter workstation's day in one process, on each backend: the administrator prints a report,
// the clerk saves and prints an out-patient request, the radiologist drafts and verifies its
// result and prints it, the administrator prints the report again for another department, locks
// the window and prints once more. Each user comes after a log-off of the one before, and every
// print comes out as pages.
#include "StartupFixture.h"

#include <app/frmStandBy.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <films/frmFilms.h>
#include <patients/frmPatientListOPD.h>
#include <platform/print/Printer.h>
#include <platform/report/Report.h>
#include <reports/frmDateRange.h>
#include <reports/frmReportBrowser.h>
#include <requests/outpatient/frmOutPatient.h>
#include <results/entry/frmResultEntry.h>
#include <results/printing/frmPreview.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>
#include <support/db/DbTest.h>
#include <support/hospital/ReadyDatabase.h>
#include <support/program/PrintDialogScript.h>
#include <support/report/OutputFiles.h>
#include <worklist/frmStatusPatientList.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace app::tests {
namespace {

using requests::outpatient::frmOutPatient;
using results::entry::frmResultEntry;

const QString kFindings = QStringLiteral("No fracture. Heart and lungs within normal limits.");

// The program folder as installed (the report templates and the resources beside it), every
// print going to a PDF file of its own, and the hospital database on the backend of the case:
// a copy of the demo file, or a database of the test's own on the test server made from the
// ready demo template, which the log-in dialog is given by its address.
class WorkstationDayOnBothBackends : public StartupTest,
                                     public ::testing::WithParamInterface<db::BackendKind> {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        if (GetParam() == db::BackendKind::Postgres) {
            m_server = std::make_unique<db::tests::TestDatabase>(
                db::BackendKind::Postgres,
                hospital::tests::readyOrigin(db::BackendKind::Postgres,
                                             hospital::tests::Ready::Demo));
            m_path = m_server->info().where;
        }
        const QString resources = QStringLiteral(RIS_RESOURCES_DIR);
        QFile::link(resources + "/Reports", m_folder.filePath("Reports"));
        QFile::link(resources, m_folder.filePath("resources"));
        platform::system::setProgramFolder(m_folder.path());
        shared::reportHooks().printer = [this] {
            auto printer =
                std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
            printer->setOutputFileName(paper(++m_printed));
            return printer;
        };
    }
    void TearDown() override
    {
        platform::system::setProgramFolder(QString());
        StartupTest::TearDown();
        m_server.reset();
    }

    // Works on the hospital database through a connection of its own.
    void onDb(const std::function<void(db::Connection&)>& work)
    {
        if (!m_server) {
            onFile(work);
            return;
        }
        db::Connection conn;
        hospital::tests::prepareConnection(conn);
        m_server->open(conn);
        hospital::tests::learnSchema(conn);
        work(conn);
    }
    QString text(const QString& sql, const QVariantList& values = {})
    {
        QString value;
        onDb([&](db::Connection& c) { value = c.query(sql, values).text(0); });
        return value;
    }

    QString paper(int n) const { return m_folder.filePath(QStringLiteral("printed%1.pdf").arg(n)); }
    // The text of the last paper printed, which must have pages.
    QString lastPaper()
    {
        if (m_printed == 0) {
            ADD_FAILURE() << "nothing was printed";
            return {};
        }
        EXPECT_GT(platform::report::tests::pdfPageCount(paper(m_printed)), 0)
            << paper(m_printed).toStdString();
        return platform::report::tests::pdfText(paper(m_printed));
    }

    // The next user logs in after "Log Off".
    void logOffFor(frmMain& w, const QString& code, const QString& password)
    {
        expectLogIn(code, password);
        click(w.cmdLogOff);
        host.verify();
        ASSERT_FALSE(w.ProgramEnded());
        ASSERT_EQ(prog().UserComponent().employeecode, code);
    }

    // The Logbook from the open report browser through the date-range window, printed from
    // the viewer through the print dialog; the date-range window is closed afterwards.
    void printLogbook(reports::frmReportBrowser& browser)
    {
        const int before = m_printed;
        click(browser.btnMenu1(0));
        host.expectModal<reports::frmDateRange>([this](reports::frmDateRange& d) {
            EXPECT_EQ(d.ReportCode, "RADLOGBOOK");
            host.expectModal<shared::frmReport>([this](shared::frmReport& v) {
                EXPECT_GT(v.report()->pageCount(), 0);
                shared::tests::expectPrintDialog(host);
                click(v.cmdPrint);
                click(v.cmdClose);
            });
            click(d.cmdOk);
            if (d.isLoaded())
                click(d.cmdCancel);
        });
        click(browser.cmdRadReport(2));
        EXPECT_EQ(m_printed, before + 1);
    }

    std::unique_ptr<db::tests::TestDatabase> m_server;
    QTemporaryDir m_folder;
    int m_printed = 0;
};

TEST_P(WorkstationDayOnBothBackends, EachUserPrintsAfterTheLastOnesLogOff)
{
    // Unified sections (the report browser offers each of the user's departments), and the
    // request papers printed at once: the charge slip alone.
    onDb([](db::Connection& c) {
        c.execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1', "
                  "AutoPrintForms = '1', OPDRequestForm = '0'");
    });

    // The administrator prints the Logbook of his department.
    expectAdmin();
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());
    click(w.cmdMain(3));
    auto& browser = form<reports::frmReportBrowser>();
    ASSERT_NE(department::departmentContext().CurrentRevenueID, "XR");
    const QString firstDepartment = department::departmentContext().CurrentRevenueForm;
    printLogbook(browser);
    QString logbook = lastPaper();
    EXPECT_TRUE(logbook.contains(firstDepartment + " Logbook Report", Qt::CaseInsensitive))
        << logbook.toStdString();
    click(browser.cmdClose);

    // The clerk saves an out-patient request for Miguel Castro with "Save&Print": the slip
    // prints.
    logOffFor(w, "CLK001", "clerk");
    host.expectModal<patients::frmPatientListOPD>([](patients::frmPatientListOPD& l) {
        for (int r = 1; r < l.grdTable.Rows(); ++r)
            if (l.grdTable.TextMatrix(r, 1) == "OP000203B")
                l.grdTable.setRow(r);
        click(l.cmdSelect);
    });
    host.expectModal<frmOutPatient>([this](frmOutPatient& o) {
        o.txtDoctorID.setText("D003");
        o.txtDoctor.setText("Mendoza, Ramon Tan");
        // The department and the exam typed; the price and the quantity as offered.
        for (const char* entry : {"XR", "XR001", "", ""}) {
            if (*entry) {
                o.txtEntry.setText(QString());
                type(o.txtEntry, entry);
            }
            pressKey(o.txtEntry, vbKeyReturn);
        }
        ASSERT_TRUE(o.cmdFilm.Visible());
        host.expectModal<films::frmFilms>([](films::frmFilms& f) { click(f.cmdClose); });
        click(o.cmdFilm);
        click(o.cmdPrint);
        EXPECT_FALSE(o.isLoaded());
    });
    click(w.mnuOutPatient);
    const QString requestNum =
        text("SELECT RequestNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE IDNum = 'OP000203B' "
             "AND ItemID = 'XR001' AND RevenueID = 'XR'");
    ASSERT_FALSE(requestNum.isEmpty());
    const QString slip = text("SELECT RefNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE "
                              "RequestNum = ? AND RevenueID = 'XR'",
                              {requestNum});
    EXPECT_TRUE(lastPaper().contains(slip)) << slip.toStdString();

    // The radiologist drafts the result from the worklist, then verifies it and prints it.
    logOffFor(w, "RAD001", "radio");
    click(w.cmdMain(0));
    auto& worklist = form<worklist::frmStatusPatientList>();
    // Under unified sections the worklist lists the departments ticked: he ticks the X-ray one.
    for (int i = 1; i <= worklist.chkRevenues.UBound(); ++i)
        if (worklist.chkRevenues(i).Tag() == "XR" && worklist.chkRevenues(i).Value() != vbChecked)
            click(worklist.chkRevenues(i));
    const auto openRequest = [&]() -> frmResultEntry* {
        click(worklist.cmdSearchPatients);
        for (int r = 1; r < worklist.grdRequest.Rows(); ++r) {
            if (worklist.grdRequest.TextMatrix(r, worklist::colRequestNum) == requestNum &&
                worklist.grdRequest.TextMatrix(r, worklist::colSection) == "XR") {
                worklist.grdRequest.setRow(r);
                worklist.grdRequest.setRowSel(r);
            }
        }
        doubleClick(worklist.grdRequest);
        const QList<frmResultEntry*> open = Forms::loadedOf<frmResultEntry>();
        return open.isEmpty() ? nullptr : open.last();
    };
    frmResultEntry* result = openRequest();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->propRequestnum, requestNum);
    result->txtInterpretation.setText(kFindings);
    result->txtRadTechID.setText("TEC001");
    result->txtRadTech.setText("Ana Dela Garcia");
    click(result->cmdSave);
    EXPECT_EQ(text("SELECT Status FROM DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = ? "
                   "AND RevenueID = 'XR'",
                   {requestNum}),
              "Y");
    if (result->isLoaded())
        result->Unload();
    result = openRequest();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->propRequestnum, requestNum);
    host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& d) {
        type(d.txtEmployeeCode, "RAD001");
        type(d.txtPassword, "radio");
        click(d.cmdOK);
    });
    click(result->cmdPrintVerify);
    EXPECT_EQ(text("SELECT Status FROM DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = ? "
                   "AND RevenueID = 'XR'",
                   {requestNum}),
              "V");
    auto& preview = form<results::printing::frmPreview>();
    ASSERT_TRUE(preview.isLoaded());
    const int before = m_printed;
    host.expectMsgBox("Do you want to Print this to PDF?", vbNo);
    click(preview.btnPreview(0));
    ASSERT_EQ(m_printed, before + 1);
    EXPECT_TRUE(lastPaper().contains("No fracture."));
    EXPECT_EQ(text("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozResults WHERE RequestNum = ? "
                   "AND RevenueID = 'XR'",
                   {requestNum}),
              "1");

    // The administrator prints the Logbook of the X-ray department, which he chooses in the
    // report browser: the clerk's request is on it, verified.
    logOffFor(w, "ADMIN", "admin");
    click(w.cmdMain(3));
    const int xray = department::departmentButtonOf(browser.optDepartment, "XR");
    ASSERT_GT(xray, 0);
    click(browser.optDepartment(xray));
    ASSERT_EQ(department::departmentContext().CurrentRevenueID, "XR");
    printLogbook(browser);
    logbook = lastPaper();
    EXPECT_TRUE(logbook.contains("XRAY Logbook Report", Qt::CaseInsensitive))
        << logbook.toStdString();
    const QStringList lines = logbook.split('\n').filter(QRegularExpression("\\b" + slip + "\\b"));
    ASSERT_EQ(lines.size(), 1) << logbook.toStdString();
    EXPECT_TRUE(lines.first().contains("Castro, Miguel")) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains("VERIFIED")) << lines.first().toStdString();

    // He locks the window and unlocks it himself: his report browser is as he left it, and
    // prints again.
    host.expectModal<frmStandBy>([this](frmStandBy& lock) {
        expectAdmin();
        click(lock.cmdOk);
    });
    click(w.mnuLock);
    ASSERT_FALSE(w.ProgramEnded());
    ASSERT_TRUE(browser.Visible());
    printLogbook(browser);
    logbook = lastPaper();
    EXPECT_TRUE(logbook.contains("XRAY Logbook Report", Qt::CaseInsensitive))
        << logbook.toStdString();
    click(browser.cmdClose);
    EXPECT_EQ(m_printed, 5);
    EXPECT_TRUE(host.runTimeErrors().isEmpty()) << runTimeErrorsText();
}

RIS_DB_INSTANTIATE_BACKENDS(WorkstationDayOnBothBackends);

} // namespace
} // namespace app::tests
