#include <requests/outpatient/frmOutPatient.h>

#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <films/frmFilms.h>
#include <hospital/DemoData.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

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

// Sections not unified: a CT scan entered in the CT department, then a gauze, which makes X-ray
// current. A save under X-ray has nowhere to write the CT scan: it is refused before anything is
// drawn or written, naming the line, and the entries stay.
TEST_P(OutPatientSaveFaults, AnExamOfADepartmentNoLongerCurrentIsRefusedWithNothingWritten)
{
    ASSERT_FALSE(department::radioSetup().SetupUnifiedSections);
    department::SelectRevenue("CT");
    frmOutPatient& w = open();
    enterExamAndGauze(w, "CT", "CT002");
    ASSERT_EQ(department::departmentContext().CurrentRevenueID, "XR");
    const qlonglong ctSlips = conn().query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0);
    const qlonglong xraySlips = slipCounter();
    const auto rows = rowCounts(written);
    host.expectMsgBox("These lines cannot be posted under department XR: " +
                      w.grdTable.TextMatrix(1, frmOutPatient::colExam).trimmed() +
                      " (CT). Only a department's own exams, doctors' fees and items issued from "
                      "stock are posted under it. Remove the lines or save them with their own "
                      "department current. Nothing was saved.")
        .icon(MsgIcon::Exclamation);
    click(w.cmdSave);
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(w.grdTable.TextMatrix(1, frmOutPatient::colCode), "CT002");
    EXPECT_EQ(w.grdTable.TextMatrix(2, frmOutPatient::colCode), "10001");
    EXPECT_EQ(conn().query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0), ctSlips);
    EXPECT_EQ(slipCounter(), xraySlips);
    EXPECT_EQ(rowCounts(written), rows);
}

RIS_DB_INSTANTIATE_BACKENDS(OutPatientSaveFaults);

} // namespace
