#include <requests/outpatient/frmOutPatient.h>

#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <films/frmFilms.h>
#include <hospital/DemoData.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <QThread>

using namespace requests::outpatient;
using namespace platform::ui;
using namespace platform::ui::tests;
using shared::tests::SaveFault;

namespace {

// The counter clerk's out-patient save meeting a failing database, on each backend: a chest
// X-ray and a gauze for Miguel Castro (visit OP000203B, H000005) in the demo's X-ray department.
class OutPatientSaveFaults : public shared::tests::RequestSaveFaultTest {
protected:
    void SetUp() override
    {
        RequestSaveFaultTest::SetUp();
        if (HasFatalFailure())
            return;
        setUpRequestWindow("XR");
    }

    frmOutPatient& open()
    {
        frmOutPatient& w = form<frmOutPatient>();
        w.IdNum = "OP000203B";
        w.HospNum = "H000005";
        w.txtHospNo.setText("H000005");
        w.txtOPDNo.setText("OP000203B");
        w.txtSname.setText("Castro");
        w.txtFname.setText("Miguel");
        w.txtMname.setText("Ong");
        w.txtAccountNum.setText("H000005");
        w.Show();
        w.txtDoctorID.setText("D003");
        w.txtDoctor.setText("Mendoza, Ramon Tan");
        return w;
    }
    void enter(frmOutPatient& w, const QString& text)
    {
        if (!text.isNull()) {
            w.txtEntry.setText(QString());
            type(w.txtEntry, text);
        }
        pressKey(w.txtEntry, vbKeyReturn);
    }
    // An exam of `department` typed by `code`, its films closed untouched, then a gauze.
    void enterExamAndGauze(frmOutPatient& w, const QString& department, const QString& code)
    {
        enter(w, department);
        enter(w, code);
        enter(w, QString());
        enter(w, QString());
        host.expectModal<films::frmFilms>([](films::frmFilms& f) { click(f.cmdClose); });
        click(w.cmdFilm);
        enter(w, "cs");
        enter(w, "10001");
    }
    qlonglong slipCounter()
    {
        return conn().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0);
    }

    // What a save writes, besides the slip counters.
    const std::vector<const char*> written{"DEDUVUROZ..tbDeduvurozRequests",
                                           "BILLING..tbBillOPDailyOut", "INVENTORY..tbInvStockCard",
                                           "BUILD_FILE..tbUserUpdateLog"};
};

TEST_P(OutPatientSaveFaults, ASaveThatMeetsAFailingStatementSaysWhyAndWritesNothing)
{
    frmOutPatient& w = open();
    enterExamAndGauze(w, "XR", "XR001");
    const qlonglong counter = slipCounter();
    const auto rows = rowCounts(written);
    const double gauze = onHand("10001");
    for (const SaveFault& f : faults({{"DEDUVUROZ..tbDeduvurozRequests", "INSERT"},
                                      {"DEDUVUROZ..tbXROpd", "UPDATE"},
                                      {"BILLING..tbBillOPDailyOut", "INSERT"},
                                      {"INVENTORY..tbInvStockCard", "INSERT"},
                                      {"BUILD_FILE..tbUserUpdateLog", "INSERT"}})) {
        SCOPED_TRACE(trace(f));
        pressMeeting(f, w.cmdSave);
        ASSERT_TRUE(w.isLoaded());
        EXPECT_EQ(w.grdTable.TextMatrix(2, frmOutPatient::colCode), "10001");
        EXPECT_EQ(slipCounter(), counter);
        EXPECT_EQ(rowCounts(written), rows);
        EXPECT_DOUBLE_EQ(onHand("10001"), gauze);
    }
    expectNothingTechnicalShown();
    // The entries kept save as they stand once the database takes them.
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(slipCounter(), counter + 1);
}

// The request lands; the read that follows it in a transaction of its own (whether the
// patient's fund is a company's) fails. The clerk is told that the request was saved and what
// failed after it, the window closes, and another workstation reads the saved lines.
TEST_P(OutPatientSaveFaults, AFailureAfterTheSaveLandedIsToldAsItselfAndTheSaveStands)
{
    const auto lines = [this] {
        return anotherWorkstation()
            .query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests WHERE IdNum = 'OP000203B'")
            .integer(0);
    };
    frmOutPatient& w = open();
    enterExamAndGauze(w, "XR", "XR001");
    const qlonglong counter = slipCounter();
    const qlonglong before = lines();
    const db::tests::EngineFault fault = db::tests::engineFaults(GetParam()).at(1);
    conn().registerProcedure(
        "BILLING", "sp_Pars_CheckCompany", 1,
        [fault](db::Connection&, const QVariantList&) -> db::Recordset {
            throw db::engineError(db::errnum::Statement, fault.cause,
                                  QString::fromUtf8(fault.engineText));
        },
        db::Access::ReadOnly);
    host.expectMsgBox("The request was saved. The patient's fund (CDF) could not be looked up: " +
                      db::causeText(fault.cause))
        .icon(MsgIcon::Exclamation);
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(slipCounter(), counter + 1);
    EXPECT_EQ(conn().transactionDepth(), 0);
    EXPECT_EQ(lines(), before + 2);
    expectNothingTechnicalShown();
}

// Sections not unified: a CT scan entered in the CT department, then a gauze of the X-ray
// department's stock. The gauze's line keeps the request's department: the request saves under
// CT, its slip drawn from the CT counter, whichever line came first.
TEST_P(OutPatientSaveFaults, ASupplyLineNeverMovesTheRequestToAnotherDepartment)
{
    ASSERT_FALSE(department::radioSetup().SetupUnifiedSections);
    const auto ctSlips = [this] {
        return conn().query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0);
    };
    department::SelectRevenue("CT");
    frmOutPatient& w = open();
    enterExamAndGauze(w, "CT", "CT002");
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    const qlonglong ct = ctSlips();
    const qlonglong xray = slipCounter();
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(ctSlips(), ct + 1);
    EXPECT_EQ(slipCounter(), xray);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "IdNum = 'OP000203B' AND ItemID = 'CT002'"),
              1);
}

RIS_DB_INSTANTIATE_BACKENDS(OutPatientSaveFaults);

// The counter's save over a network that loses the answer to the save's commit, or the commit
// itself, on the server: the window looks for its save by the slip it was given, at once or, while
// the server is away, at the next press, shows it as saved when it stands and otherwise saves it
// once. Never a second slip or a second set of lines.
class OutPatientSaveOverANetwork : public OutPatientSaveFaults {
protected:
    void SetUp() override
    {
        OutPatientSaveFaults::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        reachThrough(network);
    }
    qlonglong lines()
    {
        return anotherWorkstation()
            .query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests WHERE IdNum = 'OP000203B'")
            .integer(0);
    }
    qlonglong slips()
    {
        return anotherWorkstation().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0);
    }

    db::tests::ServerProxy network;
};

TEST_P(OutPatientSaveOverANetwork, ASaveWhoseCommitWentUnansweredIsLookedUpAndNeverSavedTwice)
{
    using Lost = db::tests::ServerProxy::Lost;
    const QString stillUnknown =
        "The database server cannot be reached, and whether the save was kept is not known yet. "
        "The next save looks for it first: it is never saved twice.";
    const struct {
        const char* name;
        Lost lost;
        bool thenAway;
        // What the first press says (nothing: the save stands and the window closes).
        QString first;
        // The next press is "Send for Payment", which finds the save and sends nothing.
        bool thenSend = false;
    } kCases[] = {
        {"the answer lost, the save looked up at once", Lost::Answer, false, {}},
        {"the commit lost, looked up at once", Lost::Request, false,
         "The connection to the database server was lost before the save was kept. Nothing was "
         "saved."},
        {"the answer lost, the server away until the next press", Lost::Answer, true, stillUnknown},
        {"the answer lost, the server away, then Send for Payment", Lost::Answer, true,
         stillUnknown, true},
    };
    const qlonglong lastLine =
        anotherWorkstation()
            .query("SELECT COALESCE(MAX(LineID), 0) FROM DEDUVUROZ..tbDeduvurozRequests")
            .integer(0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frmOutPatient& w = open();
        enterExamAndGauze(w, "XR", "XR001");
        const qlonglong counter = slips();
        const qlonglong before = lines();
        loseAtTheNextCommit(c.lost, c.thenAway);
        // The clerk reads the message while the server comes back, long enough for the
        // connection to look for it again.
        if (!c.first.isEmpty())
            host.expectMsgBox(c.first).icon(MsgIcon::Critical).whileShown([this, &c] {
                if (c.thenAway) {
                    network.comeBack();
                    QThread::msleep(2100);
                }
            });
        click(w.cmdSave);
        const qlonglong assessments =
            anotherWorkstation().query("SELECT COUNT(*) FROM BILLING..tbCashAssessment").integer(0);
        if (!c.first.isEmpty()) {
            ASSERT_TRUE(w.isLoaded());
            EXPECT_TRUE(w.cmdSave.Enabled());
            if (c.thenSend) {
                host.expectMsgBox("Payment will be made first in the cashier before the patient "
                                  "will undergo this exam or procedure. Do you want to proceed?",
                                  vbYes);
                host.expectMsgBox("The entries were already saved: they were not sent for payment.")
                    .icon(MsgIcon::Information);
            }
            click(c.thenSend ? w.cmdSendPayment : w.cmdSave);
        }
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(slips(), counter + 1);
        EXPECT_EQ(lines(), before + 2);
        EXPECT_EQ(
            anotherWorkstation().query("SELECT COUNT(*) FROM BILLING..tbCashAssessment").integer(0),
            assessments);
        EXPECT_EQ(conn().transactionDepth(), 0);
        if (w.isLoaded())
            w.Unload();
        // The next case charges the visit afresh.
        anotherWorkstation().execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests "
                                     "WHERE IdNum = 'OP000203B' AND LineID > ?",
                                     {lastLine});
    }
    expectNothingTechnicalShown();
}

INSTANTIATE_TEST_SUITE_P(Server, OutPatientSaveOverANetwork,
                         ::testing::Values(db::BackendKind::Postgres), db::tests::backendName);

} // namespace
