/*
 * Exercises the patient ledger window: finding a patient through the patient list, then viewing
 * either the section's ledger or, with payments included, a statement of account. openOn() sets a
 * name, queues a handler that searches the modal patient list, makes the row with the given
 * admission number current and confirms, then clicks Search. The plain ledger opens a modeless
 * viewer and closes the window. Because that viewer outlives the window, TearDown unloads every
 * viewer still loaded.
 */
#include <billing/followup/frmLedger.h>

#include "FollowUpWindowFixture.h"

#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientList.h>
#include <platform/report/Report.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/WindowClasses.h>
#include <shared/frmReport.h>
#include <support/report/OutputFiles.h>
#include <support/ui/Drive.h>

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace billing::followup;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The title the window gives its refusal messages, compared verbatim.
const QString kLedgerTitle = "Raraderizi Vozevuv Uderav";

// Juan Dela Cruz's first admission 2024000342: X-ray C9342X (chest PA, skull), ultrasound
// C9343U, Dr. Reyes's fee, and 800.00 paid at the cashier (OR-090342).
class frmLedgerTest : public billing::followup::tests::FollowUpWindowFixture {
protected:
    void TearDown() override
    {
        // A modeless viewer left loaded would carry over into the next test.
        for (shared::frmReport* viewer : Forms::loadedOf<shared::frmReport>())
            viewer->Unload();
        FollowUpWindowFixture::TearDown();
    }
    frmLedger& openOn(const QString& idNum)
    {
        frmLedger& w = form<frmLedger>();
        w.Show();
        w.txtSearch.setText("dela");
        host.expectModal<patients::frmPatientList>([&](patients::frmPatientList& p) {
            // Pins the option value the ledger window opens the list with.
            EXPECT_EQ(p.ListOption, 3);
            p.chkCurrentt.setValue(0);
            click(p.cmdSearch);
            // The last row whose first column matches becomes current; with no match, the list's
            // own current row stays.
            for (int row = 1; row < p.flexMSHList.Rows(); ++row)
                if (p.flexMSHList.TextMatrix(row, 0) == idNum)
                    p.flexMSHList.setRow(row);
            click(p.cmdOK);
        });
        click(w.cmdSearch);
        return w;
    }
    QTemporaryDir m_dir;
};

TEST_F(frmLedgerTest, TheDepartmentLedgerOpensInAViewerOfItsOwnAndTheWindowCloses)
{
    frmLedger& w = openOn("2024000342");
    EXPECT_EQ(w.txtIDNum.Text(), "2024000342");
    EXPECT_EQ(w.txtLastName.Text(), "Dela Cruz, Juan Perez");
    EXPECT_EQ(w.txtCompany.Text(), "H000001");
    click(w.cmdView);
    // The window closes as soon as the ledger opens.
    EXPECT_FALSE(w.isLoaded());
    const QList<shared::frmReport*> viewers = Forms::loadedOf<shared::frmReport>();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->Caption(), "PATIENT'S LEDGER");
    // This viewer is modeless, unlike the statement of account's.
    EXPECT_FALSE(viewers[0]->shownModally());
    const QString file = m_dir.filePath("ledger.pdf");
    viewers[0]->report()->exportPdf(file);
    const QString text = platform::report::tests::pdfText(file);
    for (const char* expected : {"PATIENT'S X-RAY", "LEDGER", "Dela Cruz, Juan Perez", "PERSONAL",
                                 "2024000342", "C9342X", "CHEST PA", "SKULL APL", "800.00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    // The other sections' charges are not the X-ray section's ledger.
    EXPECT_FALSE(text.contains("KUB ULTRASOUND"));
    // The footer gives the day the ledger was printed once, then the time.
    static const QRegularExpression printed(
        QStringLiteral("Printed \\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d:\\d\\d [AP]M"));
    EXPECT_TRUE(printed.match(text).hasMatch()) << text.toStdString();
    // Preparing the ledger writes two rows to the ledger table under the logged-in clerk.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioLedger", "UserID = ?", {hospital::demo::ClerkCode}), 2);
}

TEST_F(frmLedgerTest, IncludePaymentShowsTheStatementOfAccountAndTheWindowStays)
{
    frmLedger& w = openOn("2024000342");
    click(w.chkPayment);
    const QString file = m_dir.filePath("soa.pdf");
    host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
        EXPECT_EQ(viewer.Caption(), "Patient Ledger");
        viewer.report()->exportPdf(file);
        viewer.Unload();
    });
    click(w.cmdView);
    // With payments included, the viewer is modal and the window stays open afterwards.
    EXPECT_TRUE(w.isLoaded());
    const QString text = platform::report::tests::pdfText(file);
    EXPECT_TRUE(text.contains(department::siteRecord().SiteCompany)) << text.toStdString();
    for (const char* expected :
         {"STATEMENT OF ACCOUNT", "HOSPITAL BILL", "KUB ULTRASOUND", "SKULL APL", "MEDICAL FEES",
          "DR. Maria Reyes", "300.00", "PAYMENTS", "OR-090342", "800.00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST_F(frmLedgerTest, WithoutTheNumbersNothingIsPrepared)
{
    frmLedger& w = form<frmLedger>();
    w.Show();
    // Without an admission number the first check refuses; with the number but no hospital number
    // the second check refuses, in that order.
    host.expectMsgBox("There was a problem retrieving patient's registration number. "
                      "Unable to continue.")
        .title(kLedgerTitle)
        .icon(MsgIcon::Information);
    click(w.cmdView);
    w.txtIDNum.setText("2024000342");
    host.expectMsgBox("There was a problem retrieving patient's hospital number. "
                      "Unable to continue.")
        .title(kLedgerTitle)
        .icon(MsgIcon::Information);
    click(w.cmdView);
    // Neither refusal wrote a ledger row or left a viewer open.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioLedger"), 0);
    EXPECT_TRUE(Forms::loadedOf<shared::frmReport>().isEmpty());
}

} // namespace
