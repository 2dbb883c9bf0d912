/*
 * Drives the interpretation-template window frmInterpretBuild as an administrator in the demo
 * X-ray department. It covers the list, new templates, edits, deletes, exam links, rich-text
 * files, switching departments and the second log-in. Each test registers on host the message
 * boxes, modal windows and file dialogs it expects before the click that raises them. It then
 * checks the window's fields and mode and the rows in DEDUVUROZ..tbRadInterpretations,
 * tbBuildInterpretExamCode and the audit log. A derived fixture turns the set-up's second log-in
 * on and points the acting user at its own SecondLoginComponent.
 */
#include "TemplateWindowFixture.h"

#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/frmSearch.h>
#include <results/templates/frmInterpretBuild.h>
#include <results/templates/frmNucBuildResult.h>
#include <security/ActingUser.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/Host.h>
#include <support/ui/Drive.h>
#include <results/editor/frmResultTables.h>
#include <department/DepartmentContext.h>
#include <db/Errors.h>

#include <QFile>
#include <QFileInfo>

using namespace results::templates;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmInterpretBuildTest : public TemplateWindowFixture {
protected:
    frmInterpretBuild& open()
    {
        frmInterpretBuild& w = form<frmInterpretBuild>();
        w.Show();
        return w;
    }
    // Scans grdTable from row 1 (row 0 is the heading) for the code in column 1. It returns 0 when
    // absent, which no data row can be.
    static int rowOf(frmInterpretBuild& w, const QString& code)
    {
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            if (w.grdTable.TextMatrix(row, 1) == code)
                return row;
        return 0;
    }
    // New, a description and a body; the code box as `code`.
    void writeNew(frmInterpretBuild& w, const QString& code, const QString& body)
    {
        click(w.cmdNew);
        // New puts "NEW" in the code box. It is emptied so that only the given code is in it.
        EXPECT_EQ(w.txtCode.Text(), "NEW");
        w.txtCode.setText(QString());
        type(w.txtCode, code);
        type(w.txtDescription, "SKULL, NO FRACTURE");
        type(w.txtInterpretation, body);
    }
    void edit(frmInterpretBuild& w, const QString& code)
    {
        const int row = rowOf(w, code);
        // Inside a void helper this ASSERT ends only the helper. The calling test goes on.
        ASSERT_GT(row, 0);
        w.grdTable.setRow(row);
        doubleClick(w.grdTable);
    }
};

TEST_F(frmInterpretBuildTest, OpensOnTheDepartmentsListWithItsTitle)
{
    frmInterpretBuild& w = open();
    // The title is made from the current department's name. Save stays disabled until New or Edit.
    EXPECT_EQ(w.Label6.Caption(), "X-RAY SECTION Interpretation Maintenance");
    EXPECT_EQ(w.tabBuild.Tab(), 0);
    EXPECT_GT(rowOf(w, "N1"), 0);
    EXPECT_FALSE(w.cmdSave.Enabled());
}

TEST_F(frmInterpretBuildTest, ANewTemplateIsSavedWithItsFormattingAndListed)
{
    frmInterpretBuild& w = open();
    writeNew(w, "SK1", "Intact vault");
    // Selects "Intact", the first six characters, and makes it bold. The stored RTF then carries a
    // \b.
    w.txtInterpretation.setSelStart(0);
    w.txtInterpretation.setSelLength(6);
    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons("Bold"));
    EXPECT_EQ(w.tbrFormatting.Buttons("Bold").Value(), tbrPressed);
    click(w.optMale);
    host.expectMsgBox("The entry has been saved.");
    click(w.cmdSave);

    EXPECT_EQ(stored("Description", "SK1"), "SKULL, NO FRACTURE");
    EXPECT_EQ(stored("Gender", "SK1"), "M");
    EXPECT_TRUE(stored("Interpretation", "SK1").contains("\\b"));
    // After the save, the window is back on the list tab with no entry mode, and the new row is
    // listed.
    EXPECT_EQ(w.tabBuild.Tab(), 0);
    EXPECT_EQ(w.EntryMode, "");
    EXPECT_GT(rowOf(w, "SK1"), 0);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = 'SAVE NEW INTERPRETATION'"), 1);
}

// A save into a database file that was moved away under the program is refused with the
// database's message; the window keeps what was typed, and saves it once the file is back.
TEST_F(frmInterpretBuildTest, ASaveIntoAMovedDatabaseFileIsRefusedAndTheWindowKeepsItsText)
{
    frmInterpretBuild& w = open();
    writeNew(w, "SK1", "Intact vault");
    const QString moved = QFileInfo(databasePath()).absolutePath() + "/moved.db";
    ASSERT_TRUE(QFile::rename(databasePath(), moved));
    // The message names the absolute path of the database file as it was opened.
    host.expectMsgBox("The database file " + QFileInfo(databasePath()).absoluteFilePath() +
                      " is no longer where it was opened: it was moved, renamed or removed. "
                      "Nothing was saved.")
        .icon(MsgIcon::Critical);

    click(w.cmdSave);
    host.verify();
    EXPECT_TRUE(w.isLoaded());
    // Entry mode stays NEW, so the next click of Save tries the insert again.
    EXPECT_EQ(w.EntryMode, "NEW");
    EXPECT_EQ(w.txtCode.Text(), "SK1");
    EXPECT_EQ(w.txtDescription.Text(), "SKULL, NO FRACTURE");
    EXPECT_EQ(w.txtInterpretation.Text().trimmed(), "Intact vault");

    ASSERT_TRUE(QFile::rename(moved, databasePath()));
    host.expectMsgBox("The entry has been saved.");
    click(w.cmdSave);
    EXPECT_EQ(stored("Description", "SK1"), "SKULL, NO FRACTURE");
}

TEST_F(frmInterpretBuildTest, ATakenCodeIsToldOnLeavingTheBox)
{
    frmInterpretBuild& w = open();
    click(w.cmdNew);
    w.txtCode.setText(QString());
    type(w.txtCode, "N1");
    host.expectMsgBox("Code already existed...").title("Message");
    // Leaving the code box with a taken code reports it and puts the focus back in the code box.
    focus(w.txtDescription);
    EXPECT_EQ(w.ActiveControl(), &w.txtCode);
}

TEST_F(frmInterpretBuildTest, SaveRefusesACodeTakenMeanwhileAndKeepsTheStoredTemplate)
{
    frmInterpretBuild& w = open();
    click(w.cmdNew);
    type(w.txtDescription, "SOMETHING ELSE");
    type(w.txtInterpretation, "Something else");
    // Another workstation's template of the same code, saved after the code was checked.
    w.txtCode.setText("N1");
    host.expectMsgBox("Code already existed...").title("Message");
    // Save checks the code again itself. It refuses the code, leaves N1's stored row alone and
    // keeps the edit tab open.
    click(w.cmdSave);
    EXPECT_EQ(stored("Description", "N1"), "NORMAL CHEST");
    EXPECT_EQ(w.tabBuild.Tab(), 1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = 'SAVE NEW INTERPRETATION'"), 0);
}

TEST_F(frmInterpretBuildTest, EditLoadsTheTemplateAndAnUnchangedSaveWritesNothing)
{
    frmInterpretBuild& w = open();
    edit(w, "N1");
    EXPECT_EQ(w.EntryMode, "EDIT");
    EXPECT_EQ(w.tabBuild.Tab(), 1);
    EXPECT_EQ(w.txtDescription.Text(), "NORMAL CHEST");
    EXPECT_EQ(w.txtExamID.Text(), "XR001");
    EXPECT_EQ(w.txtExamName.Text(), "CHEST PA");
    EXPECT_EQ(w.txtEquipment.Text(), "DR-1");
    // Option 0 matches the demo's stored Normal value. Clicking option 1 below saves Normal as
    // "0".
    EXPECT_TRUE(w.optClassification(0).Value());
    EXPECT_TRUE(w.optNoData.Value());
    EXPECT_FALSE(w.txtInterpretation.Text().isEmpty());

    click(w.optClassification(1));
    host.expectMsgBox("The entry has been saved.");
    click(w.cmdSave);
    EXPECT_EQ(stored("Normal", "N1"), "0");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = 'SAVE EDITED INTERPRETATION'"), 1);

    // Saved again as loaded: nothing is written and nothing is said to be saved.
    edit(w, "N1");
    EXPECT_TRUE(w.optClassification(1).Value());
    // Saving again as loaded changes no column, so no audit row is added.
    host.expectMsgBox("Nothing was changed; nothing was saved.");
    click(w.cmdSave);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = 'SAVE EDITED INTERPRETATION'"), 1);
}

TEST_F(frmInterpretBuildTest, InEditTheCodeCannotChangeSoTheSaveKeepsToTheLoadedTemplate)
{
    frmInterpretBuild& w = open();
    edit(w, "X2");
    ASSERT_EQ(w.txtCode.Text(), "X2");
    // The locked code box ignores the typed N1, so the save can only update X2.
    EXPECT_TRUE(w.txtCode.Locked());
    w.txtCode.SetFocus();
    type(w.txtCode, "N1");
    EXPECT_EQ(w.txtCode.Text(), "X2");
    w.txtDescription.setText("PNEUMONIA, BOTH LOWER LOBES");
    host.expectMsgBox("The entry has been saved.");
    click(w.cmdSave);
    EXPECT_EQ(stored("Description", "X2"), "PNEUMONIA, BOTH LOWER LOBES");
    EXPECT_EQ(stored("Description", "N1"), "NORMAL CHEST");
    // A new template's code is typed again.
    click(w.cmdNew);
    EXPECT_FALSE(w.txtCode.Locked());
}

TEST_F(frmInterpretBuildTest, ResultEntryOpensTheValueTablesOutsideNuclearMedicine)
{
    frmInterpretBuild& w = open();
    ASSERT_EQ(department::departmentContext().CurrentRevenueID, "XR");
    ASSERT_TRUE(w.Command1.Visible());
    // Outside nuclear medicine, Command1 opens the result tables. In NU it opens frmNucBuildResult
    // instead.
    host.expectModal<results::editor::frmResultTables>(
        [](results::editor::frmResultTables& tables) {
            EXPECT_EQ(tables.Caption(), "Result Tables");
            closeBox(tables);
        });
    click(w.Command1);
}

TEST_F(frmInterpretBuildTest, SaveAfterDeleteNeitherBringsBackNorWritesAnything)
{
    frmInterpretBuild& w = open();
    edit(w, "N1");
    // Answered Yes. The delete then clears the code box and the entry mode.
    host.expectMsgBox("Are you sure to Delete the Coded Result? ", vbYes);
    host.expectMsgBox("Record Successfully Deleted!");
    click(w.cmdDelete);
    EXPECT_EQ(count("DEDUVUROZ..tbRadInterpretations", "Code = 'N1'"), 0);
    EXPECT_EQ(w.txtCode.Text(), "");
    EXPECT_EQ(w.EntryMode, "");

    // The deleted template's code typed again without New: nothing comes back.
    w.tabBuild.setTab(1);
    type(w.txtCode, "N1");
    type(w.txtInterpretation, "Typed after the delete");
    // Save finds no N1 row and refuses, rather than storing the typed text as a new template.
    host.expectMsgBox("The interpretation N1 does not exist any more; nothing was saved.");
    click(w.cmdSave);
    EXPECT_EQ(count("DEDUVUROZ..tbRadInterpretations", "Code = 'N1'"), 0);
}

TEST_F(frmInterpretBuildTest, AnEmptyCodeIsAskedForBeforeAnythingElse)
{
    frmInterpretBuild& w = open();
    click(w.cmdNew);
    w.txtCode.setText(QString());
    focus(w.txtCode);
    // An empty code is reported when the box is left, and the window stays the active form.
    host.expectMsgBox("Please enter a valid code.");
    focus(w.txtDescription);
    EXPECT_EQ(ui::Forms::activeForm(), &w);
}

TEST_F(frmInterpretBuildTest, TheExamIsPickedFromTheDepartmentsListAndLinked)
{
    frmInterpretBuild& w = open();
    edit(w, "N1");
    host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
        // The picker is titled from the department and searches its exams. "SKULL" selects XR003.
        EXPECT_EQ(pick.lblSTitle.Caption(), "X-Ray Exams");
        type(pick.txtSearchStr, "SKULL");
        click(pick.cmdSelect);
    });
    w.txtExamID.setText(QString());
    click(w.cmdExam);
    EXPECT_EQ(w.txtExamID.Text(), "XR003");
    EXPECT_EQ(w.txtExamName.Text(), "SKULL APL");

    host.expectMsgBox("Data successfully saved.");
    click(w.cmdSaveExam);
    // Saving the same link twice still leaves a single row.
    host.expectMsgBox("Data successfully saved.");
    click(w.cmdSaveExam);
    EXPECT_EQ(count("DEDUVUROZ..tbBuildInterpretExamCode",
                    "ItemID = 'XR003' AND InterpretCode = 'N1' AND RevenueID = 'XR'"),
              1);
    host.expectMsgBox("Data successfully deleted.");
    click(w.cmdExamDel);
    // Counts the whole table: after the delete no link row is left.
    EXPECT_EQ(count("DEDUVUROZ..tbBuildInterpretExamCode"), 0);
}

TEST_F(frmInterpretBuildTest, ARichTextFileWithACapitalExtensionKeepsItsFormatting)
{
    frmInterpretBuild& w = open();
    edit(w, "N1");
    w.txtInterpretation.setSelStart(0);
    w.txtInterpretation.setSelLength(3);
    w.txtInterpretation.setSelBold(true);
    // An upper-case .RTF extension. The file written starts with "{\rtf", so it was saved as rich
    // text, not plain text.
    const QString path = databasePath() + ".TEMPLATE.RTF";
    host.expectFileDialog(path);
    click(w.mnuSaveas);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("{\\rtf"));
    EXPECT_EQ(w.CurrentFilePath, path);

    // A cancelled open changes nothing.
    const QString before = w.txtInterpretation.TextRTF();
    // std::nullopt answers the file dialog as cancelled. The body's RTF must stay the same.
    host.expectFileDialog(std::nullopt);
    click(w.open);
    EXPECT_EQ(w.txtInterpretation.TextRTF(), before);
}

} // namespace

namespace {

TEST_F(frmInterpretBuildTest, WithUnifiedSectionsAnOptionSwitchesTheProgramsDepartment)
{
    // Set before the window opens, so it can show the department options.
    department::radioSetup().SetupUnifiedSections = true;
    frmInterpretBuild& w = open();
    int nuclear = 0;
    // Finds the visible option captioned NU among options 1 to 11.
    for (int i = 1; i <= 11; ++i)
        if (w.optDepartment(i).Visible() && w.optDepartment(i).Caption() == "NU")
            nuclear = i;
    ASSERT_GT(nuclear, 0);
    EXPECT_TRUE(w.Command1.Visible());
    // The click switches the program's current department, then retitles the window and reloads
    // the list, whose first row is T1.
    click(w.optDepartment(nuclear));
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "NU");
    EXPECT_EQ(w.Label6.Caption(), "NUCLEAR SECTION Interpretation Maintenance");
    EXPECT_EQ(w.grdTable.TextMatrix(1, 1), "T1");
    ASSERT_TRUE(w.Command1.Visible());
    host.expectModal<frmNucBuildResult>([](frmNucBuildResult& values) { closeBox(values); });
    click(w.Command1);
}

} // namespace

namespace {

// With the set-up's second log-in on, Save and Delete wait for it and the audit names the
// confirmed employee.
class frmInterpretBuildLoginTest : public frmInterpretBuildTest {
protected:
    void SetUp() override
    {
        frmInterpretBuildTest::SetUp();
        // Turns the second log-in on and points the acting user at this fixture's component.
        department::radioSetup().SetupLoginID = true;
        security::actingUser().SecondLogin = &second;
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so the acting user no longer points at the member
        // second once the fixture is destroyed.
        security::actingUser().SecondLogin = nullptr;
        frmInterpretBuildTest::TearDown();
    }
    void confirm(const char* code, const char* password)
    {
        // A null code answers the log-in window with Escape, a refusal. Otherwise the code and
        // password are typed and Return confirms. The answer is registered before the click that
        // asks for it.
        host.expectModal<components::frmSecondLogin>([=](components::frmSecondLogin& l) {
            if (!code) {
                pressKey(l, vbKeyEscape);
                return;
            }
            type(l.txtEmployeeCode, code);
            type(l.txtPassword, password);
            pressKey(l, vbKeyReturn);
        });
    }
    components::SecondLoginComponent second;
};

TEST_F(frmInterpretBuildLoginTest, ARefusalSavesNothingAndAConfirmationIsAudited)
{
    frmInterpretBuild& w = open();
    writeNew(w, "SK1", "Intact vault");
    confirm(nullptr, nullptr);
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.cmdSave);
    // The refusal writes no template row.
    EXPECT_EQ(count("DEDUVUROZ..tbRadInterpretations", "Code = 'SK1'"), 0);

    confirm(hospital::demo::RadiologistCode, "radio");
    host.expectMsgBox("The entry has been saved.");
    click(w.cmdSave);
    // The audit row names the radiologist who confirmed, not the administrator who is logged in.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'SAVE NEW INTERPRETATION' AND EmployeeID = ?",
                    {hospital::demo::RadiologistCode}),
              1);
}

} // namespace
