#include "OutPatientWindowFixture.h"

#include <department/ChargeSlip.h>
#include <department/RadioSetup.h>
#include <shared/HospitalComponents.h>

namespace requests::outpatient::tests {
namespace {

// Under unified sections the clerk's X-ray window takes a CT exam too, whose entry makes the CT
// department current. Every department prints its papers at once, the charge slip alone.
class frmOutPatientSectionsTest : public frmOutPatientTest {
protected:
    void SetUp() override
    {
        frmOutPatientTest::SetUp();
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1', "
                       "AutoPrintForms = '1', OPDRequestForm = '0'");
        department::LoadRadioSetup(conn(), "XR");
        ctBefore = ctCounter();
    }
    qlonglong ctCounter()
    {
        return conn().query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0);
    }
    // Department, code, and Enter on price and quantity of a CT exam; its film button, where
    // the cursor then stands, passes on to the next line.
    void ctLine(frmOutPatient& w, const char* code)
    {
        const int row = w.grdTable.Row();
        enter(w, "CT");
        enter(w, code);
        enter(w, QString()); // price
        enter(w, QString()); // quantity
        ASSERT_TRUE(w.cmdFilm.Visible());
        host.expectModal<films::frmFilms>([](films::frmFilms& f) { click(f.cmdClose); });
        click(w.cmdFilm);
        ASSERT_EQ(w.grdTable.Row(), row + 1);
    }
    QString refOf(const char* code)
    {
        return conn()
            .query("SELECT RefNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE IDNum = 'OP000203B' "
                   "AND ItemID = ?",
                   {code})
            .text(0);
    }
    static QString current() { return department::departmentContext().CurrentRevenueID; }

    qlonglong ctBefore = 0;
};

TEST_F(frmOutPatientSectionsTest, EachDepartmentsExamsGoUnderASlipOfItsOwnAndEachSlipPrints)
{
    shared::tests::PrintedPapers papers(RIS_SOURCE_DIR, {"ChargeSlip_NewFormat.rpt"});
    frmOutPatient& w = open();
    setDoctor(w);
    examLine(w, "XR001");
    ctLine(w, "CT002");
    ASSERT_EQ(current(), "CT");
    click(w.cmdPrint);
    ASSERT_FALSE(w.isLoaded());
    const QString xr = slip(slipBefore);
    const QString ct = QString("C%1S").arg(ctBefore);
    EXPECT_EQ(refOf("XR001"), xr);
    EXPECT_EQ(refOf("CT002"), ct);
    EXPECT_EQ(counter(), slipBefore + 1);
    EXPECT_EQ(ctCounter(), ctBefore + 1);
    // The department stays as the clerk had it at the click.
    EXPECT_EQ(current(), "CT");
    ASSERT_EQ(papers.count(), 2);
    for (int n : {1, 2}) {
        const QString paper = papers.text(n);
        const bool ctSlip = paper.contains(ct);
        EXPECT_NE(ctSlip, paper.contains(xr)) << paper.toStdString();
        EXPECT_EQ(ctSlip, paper.contains("CT SCAN WHOLE ABDOMEN")) << paper.toStdString();
    }
}

TEST_F(frmOutPatientSectionsTest, AFailedSaveLeavesTheDepartmentAsTheClerkHadIt)
{
    frmOutPatient& w = open();
    setDoctor(w);
    // The gauze of the central supply, which the X-ray department keeps.
    enter(w, "cs");
    enter(w, "10001");
    for (int i = 0; i < 3 && w.grdTable.Row() == 1; ++i)
        enter(w, QString());
    ASSERT_EQ(w.grdTable.Row(), 2);
    ctLine(w, "CT002");
    ASSERT_EQ(current(), "CT");
    // The stock card goes away: the gauze cannot leave the stock.
    shared::hospitalComponents().StockCardComponent.reset();
    host.expectMsgBox("The stock card is not available: the supplies cannot be taken out of "
                      "stock. Nothing was saved.");
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(current(), "CT");
    EXPECT_EQ(counter(), slipBefore);
    EXPECT_EQ(ctCounter(), ctBefore);
}

} // namespace
} // namespace requests::outpatient::tests
