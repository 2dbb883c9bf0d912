/*
 * Checks the exam maintenance window, which lists the department's exams in a grid with an
 * as-you-type search. An exam opens on the build tab with fourteen rate boxes, supplies, quantity
 * limits and film. Choosing a build type reloads the rate boxes, and a percentage panel can fill
 * in reader fees. The tests also cover saving, refusals, a failing save step, the format picker
 * and switching department. edit() picks a grid row and presses Edit. codes() and rates() read
 * back the listed exam codes and the fourteen rate boxes. written() counts rows in each table a
 * save touches, so a test can prove that nothing was written.
 */
#include "ExamWindowFixture.h"

#include <masters/exams/frmExamBuild.h>
#include <platform/runtime/Error.h>
#include <results/templates/frmSearchFormFormats.h>
#include <support/ui/Drive.h>

#include <functional>

using namespace masters::exams;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmExamBuildTest : public ExamWindowFixture {
protected:
    frmExamBuild& open()
    {
        // Show runs the form's loading of the exam list before the test works the grid.
        frmExamBuild& w = form<frmExamBuild>();
        w.Show();
        return w;
    }
    // Opens the exam of list row `row` with "&Edit".
    void edit(frmExamBuild& w, int row)
    {
        // Grid rows count from 1, because row 0 is the header.
        w.grdTable.setRow(row);
        click(w.cmdEdit);
    }
    static void fill(TextBox& box, const QString& text)
    {
        box.setText(QString());
        type(box, text);
    }
    static QStringList codes(frmExamBuild& w)
    {
        QStringList listed;
        // Row 0, the header, is skipped; column 1 holds the exam code.
        for (int row = 1; row < w.grdTable.Rows(); ++row)
            listed << w.grdTable.TextMatrix(row, 1);
        return listed;
    }
    static QStringList rates(frmExamBuild& w)
    {
        QStringList boxes;
        // The fourteen boxes are indexed 0 to 13, and the rate letters A to N follow that order,
        // so rateBox(0) is rate A and rateBox(13) is rate N.
        for (int i = 0; i < 14; ++i)
            boxes << w.rateBox(i).Text();
        return boxes;
    }
    QVariant listed(const char* column, const char* code)
    {
        // The column name is put into the query text; the exam code is bound as a value.
        return conn()
            .query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbBillExamListing "
                                  "WHERE RevenueID = 'CT' AND ItemID = ?")
                       .arg(QLatin1String(column)),
                   {code})
            .value(0);
    }
    // The rows the save writes, whatever their exam.
    QList<int> written()
    {
        // Whole tables are counted, so a write to any row changes a count.
        return {count("DEDUVUROZ..tbBillExamListing"), count("BUILD_FILE..tbCoCTExam"),
                count("DEDUVUROZ..tbRadioBuildSupplies"), count("DEDUVUROZ..tbInvDefaultFilm"),
                count("BUILD_FILE..tbUserUpdateLog")};
    }
};

TEST_F(frmExamBuildTest, TheDepartmentsExamsAreListedAndSearchedAsTyped)
{
    // The extra exam is stored with Status 'I' so the test can show it stays off the list until
    // inactive exams are included.
    conn().execute("INSERT INTO DEDUVUROZ..tbBillExamListing (RevenueID, ItemID, Description, "
                   "Status) VALUES ('CT', 'CT090', 'CT SCAN OLD PROTOCOL', 'I')");
    frmExamBuild& w = open();
    EXPECT_EQ(w.lblTitle.Caption(), "Examination/Charge Maintenance     ");
    // CT090 is missing because it is inactive.
    EXPECT_EQ(codes(w), (QStringList{"CT001", "CT002"}));
    EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "CT SCAN BRAIN PLAIN");
    EXPECT_EQ(w.grdTable.ColWidth(2), 5500);
    // The box turns the text into capitals, and each keystroke searches again, so "CT SCAN W"
    // keeps only CT002.
    type(w.txtSearch, "ct scan w");
    EXPECT_EQ(w.txtSearch.Text(), "CT SCAN W");
    EXPECT_EQ(codes(w), QStringList{"CT002"});
    pressKey(w.txtSearch, vbKeyBack);
    // Two backspaces leave "CT SCAN", and the search on each key brings CT001 back.
    pressKey(w.txtSearch, vbKeyBack);
    EXPECT_EQ(codes(w), (QStringList{"CT001", "CT002"}));
    // A change made by the program does not search.
    w.txtSearch.setText("CT SCAN O");
    EXPECT_EQ(codes(w), (QStringList{"CT001", "CT002"}));
    // With inactive exams included, typing L makes "CT SCAN OL", which only CT090's description
    // matches.
    click(w.chkInActive);
    type(w.txtSearch, "L");
    EXPECT_EQ(codes(w), QStringList{"CT090"});
}

TEST_F(frmExamBuildTest, AWorkstationWithoutPriceUpdatesOpensNoExamByAnyRoad)
{
    allowPriceUpdates(false);
    frmExamBuild& w = open();
    // With price updates off, New, Edit and Save are all disabled.
    EXPECT_FALSE(w.cmdNew.Enabled());
    EXPECT_FALSE(w.cmdEdit.Enabled());
    EXPECT_FALSE(w.cmdSave.Enabled());
    w.grdTable.setRow(1);
    // Neither a double-click nor Enter on a row opens the exam: the tab stays 0 and the code box
    // stays empty.
    doubleClick(w.grdTable);
    pressKey(w.grdTable, vbKeyReturn);
    EXPECT_EQ(w.tabBuild.Tab(), 0);
    EXPECT_EQ(w.txtExamID.Text(), "");
}

TEST_F(frmExamBuildTest, AnExamOpensWithItsRatesSuppliesQuantitiesAndFilm)
{
    // A default film row for CT001 shows up as supply 1 with its description when the exam opens.
    conn().execute("INSERT INTO DEDUVUROZ..tbInvDefaultFilm (ItemID, DepartmentID, RevenueID, "
                   "FilmCode) VALUES ('CT001', 'CT', 'CS', '1')");
    // These flags make the quantity and supply boxes open ticked, with a maximum quantity of 4.
    conn().execute("UPDATE BUILD_FILE..tbCoCTExam SET OpenQuantity = '1', MaxQty = 4, "
                   "isSupply = '1' WHERE CTExamID = 'CT001'");
    frmExamBuild& w = open();
    w.grdTable.setRow(1);
    // Enter on a grid row opens that exam on tab 1.
    pressKey(w.grdTable, vbKeyReturn);
    EXPECT_EQ(w.tabBuild.Tab(), 1);
    EXPECT_EQ(w.txtExamID.Text(), "CT001");
    EXPECT_EQ(w.txtExam.Text(), "CT SCAN BRAIN PLAIN");
    EXPECT_EQ(w.txtSectionID.Text(), "1");
    EXPECT_EQ(w.txtSection.Text(), "C.T. SCAN SECTION");
    EXPECT_EQ(w.chkActive.Value(), vbChecked);
    EXPECT_TRUE(w.optClass(0).Value());
    EXPECT_EQ(rates(w), (QStringList{"3500", "4200", "4375", "5250", "3500", "3150", "3325", "3850",
                                     "3500", "3500", "3500", "3500", "3500", "3500"}));
    EXPECT_EQ(w.chkQuantity.Value(), vbChecked);
    EXPECT_EQ(w.txtMaxQty.Text(), "4");
    EXPECT_EQ(w.chkIsSupply.Value(), vbChecked);
    EXPECT_EQ(w.txtSupplyID.Text(), "1");
    EXPECT_EQ(w.txtSupplyDesc.Text(), "14 X 17 CT");
    // The supplies grid lists the exam's stored supply, and its header row names the quantity
    // column.
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 2), "10002");
    EXPECT_EQ(w.grdSupplies.TextMatrix(0, 4), "Quantity");

    // An exam kept with the HMO reader fees opens on them; one without details opens plain.
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET Classification = 'D', "
                   "HMOReaderFeeB = NULL WHERE ItemID = 'CT002'");
    // With no tbCoCTExam row, CT002 opens with quantity unticked, a maximum quantity of 1 that
    // cannot be edited, and no supply.
    conn().execute("DELETE FROM BUILD_FILE..tbCoCTExam WHERE CTExamID = 'CT002'");
    // Saved as it was opened, the exam keeps its flags.
    host.expectMsgBox("The entry has been saved.");
    click(w.cmdSave);
    // The save of CT001 writes its quantity and supply flags back as they were loaded.
    EXPECT_EQ(count("BUILD_FILE..tbCoCTExam",
                    "CTExamID = 'CT001' AND isSupply = '1' AND OpenQuantity = '1' AND MaxQty = 4"),
              1);
    // Row 2 is CT002, which is opened after the database changes above.
    edit(w, 2);
    EXPECT_TRUE(w.optClass(3).Value());
    EXPECT_EQ(w.txtRateA.Text(), "780");
    EXPECT_EQ(w.txtRateB.Text(), "0");
    EXPECT_EQ(w.chkQuantity.Value(), vbUnchecked);
    EXPECT_EQ(w.txtMaxQty.Text(), "1");
    EXPECT_FALSE(w.txtMaxQty.Enabled());
    EXPECT_EQ(w.chkIsSupply.Value(), vbUnchecked);
    EXPECT_EQ(w.txtSupplyID.Text(), "");
    EXPECT_EQ(w.grdSupplies.Rows(), 2);
}

TEST_F(frmExamBuildTest, BuildTypesReloadTheBoxesAndSetRFFillsEveryFee)
{
    // A NULL rate and a rate with cents set up the zero and fraction cases below.
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET RateC = NULL, RateD = 123.45 "
                   "WHERE ItemID = 'CT001'");
    frmExamBuild& w = open();
    edit(w, 1);
    // The typed 200 is dropped when another build type is clicked, because that reloads every box
    // from the stored values.
    fill(w.txtRateB, "200");
    click(w.optClass(2));
    EXPECT_EQ(w.txtRateB.Text(), "4060"); // HMORateB: 1.16 x 3500
    // The reader-fee percentage panel is not offered for build type 2.
    EXPECT_FALSE(w.setRFpercentage.Visible());
    click(w.optClass(0));
    EXPECT_EQ(w.txtRateB.Text(), "4200"); // what was typed is dropped
    // The NULL RateC loads as 0.
    EXPECT_EQ(w.txtRateC.Text(), "0");

    click(w.optClass(1));
    // Build type 1 shows the percentage panel.
    ASSERT_TRUE(w.setRFpercentage.Visible());
    fill(w.RFratepercentage, "12.5.x");
    // The second dot and the letter are refused as typed, which leaves "12.5".
    EXPECT_EQ(w.RFratepercentage.Text(), "12.5");
    click(w.setRFpercentage);
    // Each fee is 12.5% of its rate: 12.5% of 3500 is 437.5, 12.5% of 0 is 0, and 12.5% of 123.45
    // is 15.43125.
    EXPECT_EQ(w.txtRateA.Text(), "437.5");
    EXPECT_EQ(w.txtRateC.Text(), "0");
    EXPECT_EQ(w.txtRateD.Text(), "15.43125"); // not rounded to cents
    EXPECT_EQ(w.txtRateN.Text(), "437.5");    // every letter, J to N included
    // The panel hid while its boxes were written; the button keeps the focus.
    EXPECT_EQ(w.ActiveControl(), &w.setRFpercentage);

    w.RFratepercentage.setText(QString());
    // An empty percentage is refused with this message, every box is set to 0, and the rates frame
    // stays visible.
    host.expectMsgBox("Please enter a valid numeric percentage.").icon(MsgIcon::None);
    click(w.setRFpercentage);
    EXPECT_EQ(rates(w), QStringList(14, "0"));
    EXPECT_TRUE(w.fraRates.Visible());

    // A renamed build type keeps its columns.
    host.expectInputBox("Caption", QString("HMO"));
    doubleClick(w.optClass(2));
    EXPECT_EQ(w.optClass(2).Caption(), "HMO");
    click(w.optClass(2));
    EXPECT_EQ(w.txtRateB.Text(), "4060");
}

TEST_F(frmExamBuildTest, ANewExamSavedWithItsRatesThenItsReaderFeesAtAPercentage)
{
    frmExamBuild& w = open();
    click(w.cmdNew);
    // New fills the code box with "NEW" until the save assigns a code.
    EXPECT_EQ(w.txtExamID.Text(), "NEW");
    type(w.txtExam, "CT SCAN CHEST");
    fill(w.txtSectionID, "1");
    // Enter on the section ID looks up the section's name.
    pressKey(w.txtSectionID, vbKeyReturn);
    EXPECT_EQ(w.txtSection.Text(), "C.T. SCAN SECTION");
    for (int i = 0; i < 14; ++i)
        fill(w.rateBox(i), QString::number(4000 + 100 * i));
    fill(w.txtMaxQty, "1");
    host.expectMsgBox("The entry has been saved.").icon(MsgIcon::Information);
    click(w.cmdSave);
    EXPECT_EQ(w.tabBuild.Tab(), 0);
    EXPECT_EQ(w.txtExamID.Text(), "");
    // The new exam is stored as CT003 and listed between CT001 and CT002, which matches the
    // alphabetical order of the descriptions rather than of the codes.
    EXPECT_EQ(codes(w), (QStringList{"CT001", "CT003", "CT002"}));
    EXPECT_DOUBLE_EQ(listed("RateN", "CT003").toDouble(), 5300);

    // Row 2 is now CT003.
    edit(w, 2);
    click(w.optClass(1));
    fill(w.RFratepercentage, "10");
    click(w.setRFpercentage);
    host.expectMsgBox("The entry has been saved.");
    click(w.cmdSave);
    // At 10%, fee A is 400 from rate 4000 and fee N is 530 from rate 5300, while the rates
    // themselves stay as they were.
    EXPECT_DOUBLE_EQ(listed("ReaderFeeA", "CT003").toDouble(), 400);
    EXPECT_DOUBLE_EQ(listed("ReaderFeeN", "CT003").toDouble(), 530);
    EXPECT_DOUBLE_EQ(listed("RateA", "CT003").toDouble(), 4000);
    // Each of the two saves adds one audit row.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'SAVE/ADD/EDIT EXAM' AND EmployeeID = 'ADMIN' AND Module = 'CTSCAN'"),
              2);
}

TEST_F(frmExamBuildTest, BadInputIsRefusedBeforeAnythingIsWritten)
{
    frmExamBuild& w = open();
    // Each case gives a label, a change that spoils the opened exam, the expected refusal and the
    // control that should get the focus.
    const struct {
        const char* name;
        std::function<void(frmExamBuild&)> spoil;
        const char* message;
        std::function<Control&(frmExamBuild&)> focused;
    } cases[] = {
        {"a rate with a thousands separator", [](frmExamBuild& f) { f.txtRateB.setText("1,250"); },
         "Rate B should be an amount such as 1250 or 1250.50.",
         [](frmExamBuild& f) -> Control& { return f.txtRateB; }},
        {"letters", [](frmExamBuild& f) { f.txtRateM.setText("abc"); },
         "Rate M should be an amount such as 1250 or 1250.50.",
         [](frmExamBuild& f) -> Control& { return f.txtRateM; }},
        {"an empty box", [](frmExamBuild& f) { f.txtRateN.setText(""); },
         "Rate N should be an amount such as 1250 or 1250.50.",
         [](frmExamBuild& f) -> Control& { return f.txtRateN; }},
        {"a maximum quantity of letters",
         [](frmExamBuild& f) {
             click(f.chkQuantity);
             f.txtMaxQty.setText("x");
         },
         MaxQuantityNumericText, [](frmExamBuild& f) -> Control& { return f.txtMaxQty; }},
        {"no section", [](frmExamBuild& f) { f.txtSectionID.setText(" "); }, SelectSectionText,
         [](frmExamBuild& f) -> Control& { return f.txtSectionID; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reopens CT001, because the Cancel at the end gives up the spoiled entry.
        edit(w, 1);
        w.txtExam.setText("RENAMED");
        c.spoil(w);
        // The counts are taken after spoiling the entry, just before the save.
        const QList<int> before = written();
        host.expectMsgBox(c.message);
        click(w.cmdSave);
        // The exam, its supplies (rewritten by no step before the checks) and the audit stay.
        EXPECT_EQ(written(), before);
        EXPECT_EQ(listed("Description", "CT001").toString(), "CT SCAN BRAIN PLAIN");
        EXPECT_EQ(count("DEDUVUROZ..tbRadioBuildSupplies", "ExamCode = 'CT001'"), 1);
        EXPECT_EQ(w.tabBuild.Tab(), 1);
        // The refusal puts the focus on the box at fault.
        EXPECT_EQ(w.ActiveControl(), &c.focused(w));
        // Cancel on a changed entry asks first, and Yes gives it up.
        host.expectMsgBox("Current entry will not be saved! Do you want to continue?", vbYes);
        click(w.cmdCancel);
    }
}

TEST_F(frmExamBuildTest, AFailingStepIsToldAndTheEntryStaysWithNothingWritten)
{
    // The film procedure is replaced by one that throws, so a single step of the save fails.
    conn().registerProcedure("DEDUVUROZ", "Deduvuroz_BuildInvDefaultFilm", 7,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(3604, "The film list is locked.");
                             });
    frmExamBuild& w = open();
    edit(w, 1);
    w.txtExam.setText("RENAMED");
    const QList<int> before = written();
    // The error's text is shown with "Nothing was saved." added and a critical icon.
    host.expectMsgBox("The film list is locked. Nothing was saved.").icon(MsgIcon::Critical);
    click(w.cmdSave);
    // No table count and no description changed, while the entry stays open on tab 1 with the
    // typed name, ready to be saved again.
    EXPECT_EQ(written(), before);
    EXPECT_EQ(listed("Description", "CT001").toString(), "CT SCAN BRAIN PLAIN");
    EXPECT_EQ(w.tabBuild.Tab(), 1);
    EXPECT_EQ(w.txtExamID.Text(), "CT001");
    EXPECT_EQ(w.txtExam.Text(), "RENAMED");
}

TEST_F(frmExamBuildTest, TheFormatIsChosenFromTheDepartmentsFormats)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET MultipleFormat = '1' "
                   "WHERE Department = 'CT'");
    // The setup is reloaded so the window sees MultipleFormat and shows the format picker.
    department::LoadRadioSetup(conn(), "CT");
    frmExamBuild& w = open();
    edit(w, 1);
    ASSERT_TRUE(w.picFormat.Visible());
    // The picker opens with Criteria "FORMATS"; a double-click picks its current row, whose ID CTB
    // is filled in and then saved as FORMTYPE.
    host.expectModal<results::templates::frmSearchFormFormats>(
        [](results::templates::frmSearchFormFormats& pick) {
            EXPECT_EQ(pick.Criteria, "FORMATS");
            doubleClick(pick.grdDispWindow);
        });
    click(w.cmdFormat);
    EXPECT_EQ(w.txtFormatID.Text(), "CTB");
    host.expectMsgBox("The entry has been saved.");
    click(w.cmdSave);
    EXPECT_EQ(listed("FORMTYPE", "CT001").toString(), "CTB");
}

TEST_F(frmExamBuildTest, ChoosingAnotherDepartmentGivesUpTheEntryFirst)
{
    // UnifiedSections shows the department options; reloading the setup makes the window use it,
    // with option 1 as CT.
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
    department::LoadRadioSetup(conn(), "CT");
    frmExamBuild& w = open();
    ASSERT_TRUE(w.optDepartment(1).Value());
    EXPECT_EQ(w.optDepartment(2).Caption(), "XR");
    edit(w, 1);
    w.txtExam.setText("RENAMED");
    // Answering No keeps CT, the changed entry, and the option that was checked.
    host.expectMsgBox("Current entry will not be saved! Do you want to continue?", vbNo);
    click(w.optDepartment(2));
    EXPECT_TRUE(w.optDepartment(1).Value());
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    EXPECT_EQ(w.txtExam.Text(), "RENAMED");
    EXPECT_FALSE(w.optDepartment(2).Value());

    host.expectMsgBox("Current entry will not be saved! Do you want to continue?", vbYes);
    // Answering Yes switches the current revenue to XR, empties the entry, goes back to tab 0 and
    // lists XR's exams.
    click(w.optDepartment(2));
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "XR");
    EXPECT_EQ(w.txtExamID.Text(), "");
    EXPECT_EQ(w.tabBuild.Tab(), 0);
    EXPECT_EQ(codes(w), (QStringList{"XR001", "XR002", "XR003"}));
}

} // namespace
