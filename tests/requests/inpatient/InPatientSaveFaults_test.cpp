#include <requests/inpatient/frmInPatient.h>

#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <films/frmFilms.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientListOPD.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

using namespace requests::inpatient;
using namespace platform::ui;
using namespace platform::ui::tests;
using shared::tests::SaveFault;

namespace {

// The counter clerk's in-patient save meeting a failing database, on each backend: a CT scan and
// a gauze for the admitted Andres Bautista (admission 2026000104) in the demo's CT department,
// whose papers are not printed at once.
class InPatientSaveFaults : public shared::tests::RequestSaveFaultTest {
protected:
    void SetUp() override
    {
        RequestSaveFaultTest::SetUp();
        if (HasFatalFailure())
            return;
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET AutoPrintForms = '0'");
        setUpRequestWindow("CT");
    }

    // The window with Andres Bautista picked from the admitted patients.
    frmInPatient& openForBautista()
    {
        frmInPatient& w = form<frmInPatient>();
        w.Show();
        host.expectModal<patients::frmPatientListOPD>([](patients::frmPatientListOPD& l) {
            for (int r = 1; r < l.grdTable.Rows(); ++r)
                if (l.grdTable.TextMatrix(r, 1) == "2026000104")
                    l.grdTable.setRow(r);
            click(l.cmdSelect);
        });
        type(w.txtSname, "BAUTISTA");
        pressKey(w.txtSname, vbKeyReturn);
        return w;
    }

    void enter(frmInPatient& w, const QString& text)
    {
        if (!text.isNull()) {
            w.txtEntry.setText(QString());
            type(w.txtEntry, text);
        }
        pressKey(w.txtEntry, vbKeyReturn);
    }
    qlonglong slipCounter()
    {
        return conn().query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0);
    }

    // What a save writes, besides the slip counters.
    const std::vector<const char*> written{"DEDUVUROZ..tbDeduvurozRequests",
                                           "BILLING..tbBillDailyBill", "INVENTORY..tbInvStockCard",
                                           "BUILD_FILE..tbUserUpdateLog"};
};

TEST_P(InPatientSaveFaults, ASaveThatMeetsAFailingStatementSaysWhyAndWritesNothing)
{
    frmInPatient& w = openForBautista();
    // The gauze first: the department of a supply line becomes the current one, and the CT exam
    // after it makes CT current again, under whose slip both lines go.
    enter(w, "CS");
    enter(w, "10001");
    enter(w, "2");
    enter(w, "CT");
    enter(w, "CT001");
    enter(w, QString());
    enter(w, QString());
    host.expectModal<films::frmFilms>([](films::frmFilms& f) { click(f.cmdClose); });
    click(w.cmdFilm);
    const qlonglong counter = slipCounter();
    const auto rows = rowCounts(written);
    for (const SaveFault& f : faults({{"DEDUVUROZ..tbDeduvurozRequests", "INSERT"},
                                      {"DEDUVUROZ..tbCTOpd", "UPDATE"},
                                      {"BILLING..tbBillDailyBill", "INSERT"},
                                      {"INVENTORY..tbInvStockCard", "INSERT"},
                                      {"BUILD_FILE..tbUserUpdateLog", "INSERT"}})) {
        SCOPED_TRACE(trace(f));
        pressMeeting(f, w.cmdSave);
        ASSERT_TRUE(w.isLoaded());
        EXPECT_EQ(w.grdTable.TextMatrix(1, frmInPatient::colCode), "10001");
        EXPECT_EQ(w.grdTable.TextMatrix(2, frmInPatient::colCode), "CT001");
        EXPECT_EQ(slipCounter(), counter);
        EXPECT_EQ(rowCounts(written), rows);
    }
    expectNothingTechnicalShown();
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(slipCounter(), counter + 1);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests"),
              rows.at("DEDUVUROZ..tbDeduvurozRequests") + 2);
}

// Sections not unified: the gauze of the X-ray department's stock entered after the CT scan
// keeps the request's department, CT, and the request saves under it, whichever line came first.
TEST_P(InPatientSaveFaults, ASupplyLineNeverMovesTheRequestToAnotherDepartment)
{
    ASSERT_FALSE(department::radioSetup().SetupUnifiedSections);
    frmInPatient& w = openForBautista();
    enter(w, "CT");
    enter(w, "CT001");
    enter(w, QString());
    enter(w, QString());
    host.expectModal<films::frmFilms>([](films::frmFilms& f) { click(f.cmdClose); });
    click(w.cmdFilm);
    enter(w, "CS");
    enter(w, "10001");
    enter(w, "2");
    enter(w, QString());
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    const qlonglong ctSlips = slipCounter();
    const qlonglong xraySlips = conn().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0);
    const int lines = count("DEDUVUROZ..tbDeduvurozRequests");
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(slipCounter(), ctSlips + 1);
    EXPECT_EQ(conn().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0), xraySlips);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests"), lines + 2);
}

RIS_DB_INSTANTIATE_BACKENDS(InPatientSaveFaults);

} // namespace
