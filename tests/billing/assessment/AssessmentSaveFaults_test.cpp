#include <billing/assessment/frmAssess.h>

#include <components/StockCardComponent.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientListOPD.h>
#include <security/ActingUser.h>
#include <shared/HospitalComponents.h>
#include <support/program/SaveFaultTest.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace billing::assessment;
using namespace platform::ui;
using namespace platform::ui::test;
using shared::testing::SaveFault;

namespace {

// The counter clerk's cash assessment meeting a failing database, on each backend: two CT exams
// for the out-patient Miguel Castro (visit OP000203B, H000005), without films, readers' fees or
// the stock check, with the cashier's counter at 500.
class AssessmentSaveFaults : public shared::testing::SaveFaultTest {
protected:
    void SetUp() override
    {
        SaveFaultTest::SetUp();
        if (HasFatalFailure())
            return;
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET Film = '0', AllowZeroOnHand = '0', "
                       "ImagingReason = '0', LoginID = '0', WalkIn = '1', AutoPrintForms = '0', "
                       "CashRequestForm = '0' WHERE Department = 'CT'");
        conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 500");
        logInToDepartment(hospital::demo::ClerkCode, "CT", true);
        department::RadioSetup& setup = department::radioSetup();
        setup.SetupEnableRadioPF = false;
        shared::testing::makeLookupComponents(conn());
        shared::HospitalComponents& c = shared::hospitalComponents();
        c.StockCardComponent = std::make_unique<components::StockCardComponent>();
        ASSERT_TRUE(c.StockCardComponent->InitConnect(conn()));
        patients::installPatientListWindow();
        security::actingUser().SecondLogin = &second;
    }
    void TearDown() override
    {
        security::actingUser().SecondLogin = nullptr;
        shared::testing::releaseLookupComponents();
        SaveFaultTest::TearDown();
    }

    void enter(frmAssess& w, const QString& text)
    {
        if (!text.isNull()) {
            focus(w.txtEntry);
            w.txtEntry.setText(QString());
            type(w.txtEntry, text);
        }
        pressKey(w.txtEntry, vbKeyReturn);
    }
    void examLine(frmAssess& w, const char* code)
    {
        const int row = w.grdTable.Row();
        enter(w, "CT");
        enter(w, code);
        for (int i = 0; i < 5 && w.grdTable.Row() == row; ++i)
            enter(w, QString());
        ASSERT_EQ(w.grdTable.Row(), row + 1);
    }
    qlonglong counter()
    {
        return conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    }

    components::SecondLoginComponent second;
};

TEST_P(AssessmentSaveFaults, ASaveThatMeetsAFailingStatementSaysWhyAndWritesNothing)
{
    frmAssess& w = form<frmAssess>();
    w.Show();
    type(w.txtSname, "OP000203B");
    pressKey(w.txtSname, vbKeyReturn);
    ASSERT_EQ(w.txtHospNum.Text(), "H000005");
    w.txtDoctorID.setText("D003");
    w.txtDoctor.setText("DR. MENDOZA,RAMON TAN");
    examLine(w, "CT001");
    examLine(w, "CT002");
    const int lines = count("BILLING..tbCashAssessment");
    const int audits = count("BUILD_FILE..tbUserUpdateLog");
    for (const SaveFault& f : faults({{"BILLING..tbAssessmentNum", "UPDATE"},
                                      {"BILLING..tbCashAssessment", "INSERT"},
                                      {"BUILD_FILE..tbUserUpdateLog", "INSERT"}})) {
        SCOPED_TRACE(trace(f));
        {
            dbtest::InjectedFault injected(conn(), f.statement.table, f.statement.operation,
                                           f.fault);
            host.expectMsgBox(told(f)).icon(MsgIcon::Critical);
            click(w.cmdSave);
        }
        ASSERT_TRUE(w.isLoaded());
        EXPECT_FALSE(w.EntrySaved);
        EXPECT_EQ(counter(), 500);
        EXPECT_EQ(count("BILLING..tbCashAssessment"), lines);
        EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog"), audits);
    }
    expectNothingTechnicalShown();
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(counter(), 501);
}

RIS_DB_INSTANTIATE_BACKENDS(AssessmentSaveFaults);

} // namespace
