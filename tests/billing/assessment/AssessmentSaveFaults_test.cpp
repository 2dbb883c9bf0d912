#include "AssessmentDriving.h"

#include <billing/assessment/frmAssess.h>

#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/print/Printer.h>
#include <shared/ReportLauncher.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <QThread>

using namespace billing::assessment;
using namespace billing::assessment::tests;
using namespace platform::ui;
using namespace platform::ui::tests;
using shared::tests::SaveFault;

namespace {

// The counter clerk's cash assessment meeting a failing database, on each backend: two CT exams
// for the out-patient Miguel Castro (visit OP000203B, H000005), without films, readers' fees or
// the stock check, with the cashier's counter at 500.
class AssessmentSaveFaults : public shared::tests::RequestSaveFaultTest {
protected:
    void SetUp() override
    {
        RequestSaveFaultTest::SetUp();
        if (HasFatalFailure())
            return;
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET Film = '0', AllowZeroOnHand = '0', "
                       "ImagingReason = '0', LoginID = '0', WalkIn = '1', AutoPrintForms = '0', "
                       "CashRequestForm = '0' WHERE Department = 'CT'");
        conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 500");
        setUpRequestWindow("CT");
        department::RadioSetup& setup = department::radioSetup();
        setup.SetupEnableRadioPF = false;
    }

    qlonglong counter()
    {
        return conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    }
};

TEST_P(AssessmentSaveFaults, ASaveThatMeetsAFailingStatementSaysWhyAndWritesNothing)
{
    frmAssess& w = form<frmAssess>();
    w.Show();
    findCastro(w);
    examLine(w, "CT001");
    examLine(w, "CT002");
    const std::vector<const char*> written{"BILLING..tbCashAssessment",
                                           "BUILD_FILE..tbUserUpdateLog"};
    const auto rows = rowCounts(written);
    for (const SaveFault& f : faults({{"BILLING..tbAssessmentNum", "UPDATE"},
                                      {"BILLING..tbCashAssessment", "INSERT"},
                                      {"BUILD_FILE..tbUserUpdateLog", "INSERT"}})) {
        SCOPED_TRACE(trace(f));
        pressMeeting(f, w.cmdSave);
        ASSERT_TRUE(w.isLoaded());
        EXPECT_FALSE(w.EntrySaved);
        EXPECT_EQ(counter(), 500);
        EXPECT_EQ(rowCounts(written), rows);
    }
    expectNothingTechnicalShown();
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(counter(), 501);
}

// "Save/&Print" lands the assessment; its charge slip then cannot be printed (the printer
// refuses the job). The clerk is told that the assessment was saved and why its papers were not
// printed, the window closes, and another workstation reads the saved lines.
TEST_P(AssessmentSaveFaults, PapersThatFailAfterTheSaveLandedAreToldAsThemselves)
{
    shared::tests::PrintedPapers papers(RIS_SOURCE_DIR, {"ChargeSlip_NewFormat.rpt"});
    shared::reportHooks().printer = [&papers] {
        auto printer =
            std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
        // A folder that does not exist: the printer cannot start the job.
        printer->setOutputFileName(papers.folder() + "/none/slip.pdf");
        return printer;
    };
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET AutoPrintForms = '1' "
                   "WHERE Department = 'CT'");
    department::radioSetup().SetupAutoPrintForms = true;
    frmAssess& w = form<frmAssess>();
    w.Show();
    findCastro(w);
    examLine(w, "CT001");
    examLine(w, "CT002");
    host.expectMsgBox(QString("The assessment was saved as CT500. Its papers could not be "
                              "printed: The printer %1 could not start the document")
                          .arg(platform::print::kMicrosoftPrintToPdf))
        .icon(MsgIcon::Exclamation);
    click(w.cmdPrint);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(counter(), 501);
    EXPECT_EQ(conn().transactionDepth(), 0);
    EXPECT_EQ(anotherWorkstation()
                  .query("SELECT COUNT(*) FROM BILLING..tbCashAssessment "
                         "WHERE refnum = 'CT500' AND IDNum = 'OP000203B'")
                  .integer(0),
              2);
}

RIS_DB_INSTANTIATE_BACKENDS(AssessmentSaveFaults);

// The cash assessment's save over a network that loses the answer to its commit while the server
// goes away: the clerk is told that the save is not known yet, and the next press finds it by its
// number and shows it as saved. One assessment number, one set of the cashier's lines.
class AssessmentSaveOverANetwork : public AssessmentSaveFaults {
protected:
    void SetUp() override
    {
        AssessmentSaveFaults::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        reachThrough(network);
    }
    db::tests::ServerProxy network;
};

// The next press is "Save" again, or "Request Quotation", which must not make a quotation of
// (revoke) the assessment that stands.
TEST_P(AssessmentSaveOverANetwork, ASaveWhoseCommitWentUnansweredIsFoundByItsNumber)
{
    struct Case {
        const char* next;
        const char* told;
    };
    const Case cases[] = {
        {"Save", nullptr},
        {"Request Quotation",
         "The entries were already saved as assessment CT%1: no quotation was made of them."},
    };
    // The site that offers quotations.
    department::siteRecord().SiteCode = "QIRO";
    qlonglong number = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        frmAssess& w = form<frmAssess>();
        w.Show();
        findCastro(w);
        examLine(w, "CT001");
        examLine(w, "CT002");
        const int lines =
            anotherWorkstation().query("SELECT COUNT(*) FROM BILLING..tbCashAssessment").integer(0);
        loseAtTheNextCommit(db::tests::ServerProxy::Lost::Answer, true);
        host.expectMsgBox("The database server cannot be reached, and whether the save was kept "
                          "is not known yet. The next save looks for it first: it is never saved "
                          "twice.")
            .icon(MsgIcon::Critical)
            .whileShown([this] {
                network.comeBack();
                QThread::msleep(2100);
            });
        click(w.cmdSave);
        ASSERT_TRUE(w.isLoaded());
        if (c.told)
            host.expectMsgBox(QString::fromLatin1(c.told).arg(number)).icon(MsgIcon::Information);
        click(c.told ? w.cmdRequestQuotation : w.cmdSave);
        EXPECT_FALSE(w.isLoaded());
        EXPECT_TRUE(w.EntrySaved);
        EXPECT_EQ(counter(), ++number);
        EXPECT_EQ(anotherWorkstation()
                      .query("SELECT COUNT(*) FROM BILLING..tbCashAssessment "
                             "WHERE refnum = ? AND COALESCE(RecordStatus, '') = ''",
                             {QString("CT%1").arg(number - 1)})
                      .integer(0),
                  2);
        EXPECT_EQ(
            anotherWorkstation().query("SELECT COUNT(*) FROM BILLING..tbCashAssessment").integer(0),
            lines + 2);
        host.verify();
    }
}

INSTANTIATE_TEST_SUITE_P(Server, AssessmentSaveOverANetwork,
                         ::testing::Values(db::BackendKind::Postgres), db::tests::backendName);

} // namespace
