/*
 * Tests the search list of procedure documents with its details dialog, and the appointment list
 * of the CT section. showList queues the frmSOP handler before asking the scheduling slots to show
 * the list. The handler runs the script inside the window and unloads it if the script left it
 * open, so each modal is answered before the call returns. titles reads the title column below the
 * header row. The appointment tests select the list's one row and check the Status stored for
 * RevenueID CT.
 */
#include "SchedulingFixture.h"

#include <platform/print/Printer.h>
#include <scheduling/frmEditAppointment.h>
#include <scheduling/frmSOP.h>
#include <scheduling/frmSOPDetails.h>
#include <shared/ReportLauncher.h>
#include <support/print/PrintQueues.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>

using namespace scheduling;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class ProcedureDocumentsTest : public scheduling::tests::SchedulingFixture {
protected:
    void showList(const std::function<void(frmSOP&)>& script)
    {
        // The handler must be queued before showProcedureDocuments, because the list runs modally
        // inside that call.
        host.expectModal<frmSOP>([&](frmSOP& w) {
            script(w);
            // Unloading a window still open lets the modal call return; a script that already
            // closed it is left as it is.
            if (w.isLoaded())
                w.Unload();
        });
        department::schedulingSlots().showProcedureDocuments();
    }
    static QStringList titles(const frmSOP& w)
    {
        QStringList out;
        for (int row = 1; row < w.grid1.Rows(); ++row)
            out << w.grid1.TextMatrix(row, frmSOP::colTitle);
        return out;
    }
};

TEST_F(ProcedureDocumentsTest, TheListFollowsEachTypedCharacter)
{
    showList([&](frmSOP& w) {
        EXPECT_EQ(w.Caption(), "Search Standard Operating Procedure");
        EXPECT_EQ(titles(w).size(), 3);
        // On opening, the highlight is on row 3, the last of the three documents.
        EXPECT_EQ(w.grid1.Row(), 3); // the last document listed
        const struct {
            const char* typed;
            QStringList titles;
        } cases[] = {
            {"R", {"RADIATION SAFETY IN THE CT ROOM"}},
            {"RX", {}}, // the second character narrows the first's list
            {"p", {"PATIENT PREPARATION FOR ABDOMINAL CT"}},
            {"CT-SOP-01", {"CONTRAST MEDIA ADMINISTRATION"}},
            {"'", {}}, // an apostrophe is searched for, not pasted into the statement
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // Each case starts from an empty box, which lists all three documents again.
            w.txtSearch.setText(QString());
            EXPECT_EQ(titles(w).size(), 3);
            // The list is filtered again after each typed character, and the case checks the list
            // after the last one.
            type(w.txtSearch, QString::fromLatin1(c.typed));
            EXPECT_EQ(titles(w), c.titles);
        }
    });
}

TEST_F(ProcedureDocumentsTest, BackKeepsTheListAndCloseClosesBoth)
{
    showList([&](frmSOP& w) {
        // Down in the search box leaves the first document, row 1, highlighted.
        pressKey(w.txtSearch, vbKeyDown);
        EXPECT_EQ(w.grid1.Row(), 1);
        // The details handler is queued before Select opens the dialog.
        host.expectModal<frmSOPDetails>([&](frmSOPDetails& d) {
            EXPECT_EQ(d.txtTitle.Text(), "CONTRAST MEDIA ADMINISTRATION");
            EXPECT_EQ(d.txtSOPCode.Text(), "CT-SOP-01");
            EXPECT_EQ(d.txtSOPNo.Text(), "QP-CT-001");
            EXPECT_TRUE(d.txtDescription.Text().startsWith("Check the patient's creatinine"));
            EXPECT_FALSE(d.txtTitle.Enabled());
            click(d.cmdBack);
        });
        // Back returns to the list and keeps its highlighted row.
        click(w.cmdSelect);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.grid1.Row(), 1);

        // Close in the details closes the list as well; a double-click on the grid opens the
        // details as Select does.
        host.expectModal<frmSOPDetails>([&](frmSOPDetails& d) { click(d.cmdClose); });
        doubleClick(w.grid1);
        EXPECT_FALSE(w.isLoaded());
    });
}

TEST_F(ProcedureDocumentsTest, PrintAndClosePrintsTheDocumentAtOnce)
{
    // The job count and the job text come from the PDF print queue, so without one the test cannot
    // check anything.
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    shared::tests::PrintedPapers papers(RIS_SOURCE_DIR, {"SOP.rpt"});
    shared::reportHooks().printer = nullptr; // the workstation's default queue
    // Jobs are counted from this point, so jobs already on the queue do not matter.
    const int before = platform::print::tests::jobsSent();
    showList([&](frmSOP& w) {
        // Typing "pat" narrows the list to the patient-preparation document, which Select then
        // opens.
        type(w.txtSearch, "pat");
        // Print in the details prints at once and closes both windows, since the list is unloaded
        // afterwards.
        host.expectModal<frmSOPDetails>([&](frmSOPDetails& d) { click(d.cmdPrint); });
        click(w.cmdSelect);
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(platform::print::tests::jobsSent(), before + 1);
    const QString text = platform::print::tests::lastJobText();
    // The job text must hold the report heading and the document's title, number and description.
    for (const char* expected :
         {"STANDARD OPERATING PROCEDURE", "PATIENT PREPARATION FOR ABDOMINAL CT", "QP-CT-002",
          "Nothing by mouth for six hours"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

class AppointmentListTest : public scheduling::tests::SchedulingFixture {
protected:
    QString status()
    {
        // The CT appointment's status is read, and COALESCE turns a null status into an empty
        // string.
        return conn()
            .query("SELECT COALESCE(Status, '') FROM DEDUVUROZ..tbUltraAppointment "
                   "WHERE RevenueID = 'CT'")
            .text(0);
    }
};

TEST_F(AppointmentListTest, PresentMarksTheSelectedPatientAndClosesTheList)
{
    host.expectModal<frmEditAppointment>([&](frmEditAppointment& w) {
        ASSERT_EQ(w.lstAppointment.itemCount(), 1);
        EXPECT_EQ(w.lstAppointment.ListItems(1).SubItems(1), "CASTRO, MIGUEL ONG");
        EXPECT_EQ(w.lstAppointment.ListItems(1).SubItems(4), today.toString("MM/dd/yyyy"));
        // No message is queued because Present does nothing without a selected item.
        click(w.cmdPresent); // nothing selected: nothing happens
        w.lstAppointment.setSelectedItem(&w.lstAppointment.ListItems(1));
        // Cancel on the confirmation keeps the window open; only the OK answer below writes status
        // P.
        host.expectMsgBox("Are you sure this Patient is present?", vbCancel)
            .title("Message Alert")
            .icon(MsgIcon::Critical);
        click(w.cmdPresent);
        EXPECT_TRUE(w.isLoaded());
        host.expectMsgBox("Are you sure this Patient is present?", vbOK);
        click(w.cmdPresent);
        EXPECT_FALSE(w.isLoaded());
    });
    // showAppointments runs the list modally, and the handler queued above answers it.
    showAppointments(nullptr);
    EXPECT_EQ(status(), "P");
}

TEST_F(AppointmentListTest, RevokeMarksTheAppointmentAndListsAgain)
{
    host.expectModal<frmEditAppointment>([&](frmEditAppointment& w) {
        w.lstAppointment.setSelectedItem(&w.lstAppointment.ListItems(1));
        // Both messages are queued in order: the confirmation is answered OK, then the notice
        // follows.
        host.expectMsgBox("Are you sure you want to revoke appointment?", vbOK);
        host.expectMsgBox("Appointment has been revoked.").title("Message Alert");
        click(w.cmdRevoke);
        EXPECT_TRUE(w.isLoaded());
        // After the revoke the list is filled again: it is empty, but its seven column headers
        // stay.
        EXPECT_EQ(w.lstAppointment.itemCount(), 0);
        EXPECT_EQ(w.lstAppointment.columnHeaderCount(), 7);
        // The window stays open after a revoke, so the handler unloads it itself.
        w.Unload();
    });
    showAppointments(nullptr);
    EXPECT_EQ(status(), "R");
}

} // namespace
