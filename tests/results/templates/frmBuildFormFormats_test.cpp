/*
 * Drives the format-building window frmBuildFormFormats through its controls in the demo X-ray
 * department. It checks the dialogs the window raises and the rows it writes to tbBillExamListing
 * and tbRadioFormFormats. Each expected message box or modal window is registered on host before
 * the click that raises it, and the host answers it as given. The tests cover choosing a format
 * for an exam, the checks Save makes, adding and editing formats, and opening the window from the
 * template slots.
 */
#include "TemplateWindowFixture.h"

#include <department/TemplateSlots.h>
#include <department/frmSearch.h>
#include <results/templates/TemplateWindows.h>
#include <results/templates/frmBuildFormFormats.h>
#include <results/templates/frmSearchFormFormats.h>
#include <support/ui/Drive.h>

using namespace results::templates;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's formats: CTB (CT), XRC (X-ray) and USA (ultrasound), all active.
class frmBuildFormFormatsTest : public TemplateWindowFixture {
protected:
    frmBuildFormFormats& open()
    {
        frmBuildFormFormats& w = form<frmBuildFormFormats>();
        w.Show();
        return w;
    }
    // Reads the exam's format code straight from the XR exam listing.
    QString examFormat(const char* exam)
    {
        return conn()
            .query("SELECT FORMTYPE FROM DEDUVUROZ..tbBillExamListing "
                   "WHERE RevenueID = 'XR' AND ItemID = ?",
                   {QString::fromLatin1(exam)})
            .text(0);
    }
};

TEST_F(frmBuildFormFormatsTest, AnExamGetsAFormatChosenFromThePicker)
{
    frmBuildFormFormats& w = open();
    type(w.txtExamID, "XR002");
    // Return in the exam box loads the exam's name. XR002 has no format yet, so the format box
    // stays empty.
    pressKey(w.txtExamID, vbKeyReturn);
    EXPECT_EQ(w.txtExam.Text(), "CHEST PA-LATERAL");
    EXPECT_EQ(w.txtFormatID.Text(), "");

    // The picker lists only the department's formats: a heading row plus XRC, without CTB or USA.
    // A double-click takes the row.
    host.expectModal<frmSearchFormFormats>([](frmSearchFormFormats& pick) {
        EXPECT_EQ(pick.grdDispWindow.Rows(), 2);
        EXPECT_EQ(pick.grdDispWindow.TextMatrix(1, 2), "XRC");
        doubleClick(pick.grdDispWindow);
    });
    click(w.cmdFormat);
    EXPECT_EQ(w.txtFormatID.Text(), "XRC");
    EXPECT_EQ(w.txtFormat.Text(), "CHEST X-RAY CHECKLIST");

    host.expectMsgBox("Record Saved.").title("Message");
    click(w.cmdSave);
    EXPECT_EQ(examFormat("XR002"), "XRC");

    // Read back by the exam search; a cancelled picker keeps the boxes.
    w.txtFormatID.setText(QString());
    w.txtExamID.setText(QString());
    type(w.txtExamID, "XR002");
    click(w.cmdSearch);
    EXPECT_EQ(w.txtFormatID.Text(), "XRC");
    host.expectModal<frmSearchFormFormats>(
        [](frmSearchFormFormats& pick) { click(pick.cmdCancel); });
    // The cancelled picker leaves the format box as it was.
    click(w.cmdFormat);
    EXPECT_EQ(w.txtFormatID.Text(), "XRC");
}

TEST_F(frmBuildFormFormatsTest, SaveTakesOnlyTheDepartmentsFormatsAndAnEmptyOneRemovesIt)
{
    frmBuildFormFormats& w = open();
    EXPECT_TRUE(w.lblFormatNote.Caption().contains("external result window"));
    // Save first needs an exam in the box.
    host.expectMsgBox("Please choose the exam first.").title("Message");
    click(w.cmdSave);
    // An inactive format of this department, to be refused like the other department's and an
    // unknown one.
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFormFormats (FormType, FormDescription, "
                   "Active, DepartmentID) VALUES ('XRO', 'OLD CHECKLIST', '0', 'XR')");
    const struct {
        const char* format;
        const char* refusal;
    } refused[] = {
        {"CTB", "CTB is not an active result format of this department; nothing was saved."},
        {"XRO", "XRO is not an active result format of this department; nothing was saved."},
        {"NOPE", "NOPE is not an active result format of this department; nothing was saved."},
    };
    w.txtExamID.setText("XR001");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.format);
        w.txtFormatID.setText(c.format);
        host.expectMsgBox(c.refusal).title("Message").icon(MsgIcon::Exclamation);
        click(w.cmdSave);
        // Each refused save leaves the exam without a format.
        EXPECT_EQ(examFormat("XR001"), "");
    }
    w.txtFormatID.setText("XRC");
    // A valid format with an unknown exam is refused too.
    w.txtExamID.setText("NOSUCH");
    host.expectMsgBox("The exam NOSUCH is not in the department's exam list; nothing was saved.")
        .title("Message");
    click(w.cmdSave);
    EXPECT_EQ(examFormat("XR001"), "");

    w.txtExamID.setText("XR001");
    host.expectMsgBox("Record Saved.").title("Message");
    click(w.cmdSave);
    EXPECT_EQ(examFormat("XR001"), "XRC");

    // An empty format takes the exam's format away, once the user agrees.
    w.txtFormatID.setText(QString());
    const QString question = "Remove the result format of the exam XR001? Its results will then "
                             "be entered in the program's result entry.";
    // Answered No: the exam keeps XRC. The same click, answered Yes, then removes it.
    host.expectMsgBox(question, vbNo).title("Message").icon(MsgIcon::Question);
    click(w.cmdSave);
    EXPECT_EQ(examFormat("XR001"), "XRC");
    host.expectMsgBox(question, vbYes);
    host.expectMsgBox("Record Saved.").title("Message");
    click(w.cmdSave);
    EXPECT_EQ(examFormat("XR001"), "");
}

TEST_F(frmBuildFormFormatsTest, AFormatCodeIsUniqueAcrossDepartments)
{
    frmBuildFormFormats& w = open();
    // cmdView shows the add frame and lists the formats in grdExam, with XRC in row 1.
    click(w.cmdView);
    EXPECT_TRUE(w.fmeAdd.Visible());
    EXPECT_EQ(w.grdExam.TextMatrix(1, 2), "XRC");
    click(w.cmdAdd);
    // CTB belongs to CT, yet it is refused here, so format codes are checked across all
    // departments.
    type(w.txtNewFormatID, "CTB");
    type(w.txtNewFormat, "ANOTHER");
    host.expectMsgBox("Format Already Exist.").title("MESSAGE");
    click(w.cmdSave2);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFormFormats", "FormType = 'CTB'"), 1);

    w.txtNewFormatID.setText(QString());
    type(w.txtNewFormatID, "XRS");
    host.expectMsgBox("Saving Completed.").title("Notification");
    click(w.cmdSave2);
    // A new format is saved under the current department and as active.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFormFormats",
                    "FormType = 'XRS' AND DepartmentID = 'XR' AND Active = '1'"),
              1);
    // After a save, cmdSave2 stays disabled until another Add.
    EXPECT_FALSE(w.cmdSave2.Enabled());

    // Editing a listed format: its code is fixed, the description and flag change.
    w.grdExam.setRow(2);
    click(w.grdExam);
    EXPECT_EQ(w.txtNewFormatID.Text(), "XRS");
    EXPECT_FALSE(w.txtNewFormatID.Enabled());
    // The click turns the new format's flag off, and the update writes Active '0'.
    click(w.chkActive);
    host.expectMsgBox("Saving Completed.").title("Notification");
    click(w.cmdUpdate);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFormFormats", "FormType = 'XRS' AND Active = '0'"), 1);
}

TEST_F(frmBuildFormFormatsTest, F10OfTheRightsWindowsOpensIt)
{
    // Registers the template windows so the department slot has a window to open. The slot opens
    // it modally, and the handler closes it.
    installTemplateWindows();
    host.expectModal<frmBuildFormFormats>([](frmBuildFormFormats& w) { click(w.cmdClose); });
    department::templateSlots().showFormFormats();
}

} // namespace
