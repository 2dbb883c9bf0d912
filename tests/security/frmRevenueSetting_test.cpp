/*
 * Tests the modality settings window, which lists the departments and builds a new one on a
 * hospital revenue code chosen from a search panel. Existing departments are edited by a
 * double-click on their row, and a save is refused for missing fields, for a revenue ID already
 * listed, and for a clash with another department. Its helpers read rows back from both the
 * department table and the hospital revenue-code table. A save may also write the revenue code's
 * DepartmentCode, and a failed save must leave both tables untouched. The fixture logs in as the
 * administrator.
 */
#include <department/DepartmentList.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Host.h>
#include <security/frmRevenueSetting.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

const char kRequired[] =
    "Fields: Description, Revenue ID, Form, and Suffix are required to save data.";

// The demo departments CT (type 1) to P4 (type 8); the hospital revenue codes FL
// "FLUOROSCOPY SECTION" (location 117) and BD "BONE DENSITOMETRY" (118) have no department.
class frmRevenueSettingTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
    }
    frmRevenueSetting& open()
    {
        frmRevenueSetting& w = form<frmRevenueSetting>();
        w.Show();
        return w;
    }
    // A double-click on a row of the list.
    static void edit(frmRevenueSetting& w, int row)
    {
        // Sets the row and fires DblClick directly, as the list does on a real double-click.
        w.grdRevenues.setRow(row);
        w.grdRevenues.DblClick();
    }
    // Picks the revenue code whose search text is `search` from the description box.
    static void pick(frmRevenueSetting& w, const QString& search)
    {
        // Enter in the description box opens the search panel with the typed text; row 1 of its
        // grid is the first match.
        type(w.txtDescription, search);
        pressKey(w.txtDescription, vbKeyReturn);
        ASSERT_TRUE(w.pctAddRevenueList.Visible());
        ASSERT_GE(w.grdAddRevenue.Rows(), 2);
        w.grdAddRevenue.setRow(1);
        w.grdAddRevenue.DblClick();
    }
    QString department(const char* revenueId, const char* columns)
    {
        db::Recordset rs =
            conn().query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbDeduvurozRevenues "
                                        "WHERE RevenueID = ?")
                             .arg(QLatin1String(columns)),
                         {QString::fromLatin1(revenueId)});
        QStringList values;
        // Without a matching row, no field is read and the helper returns an empty string.
        for (int i = 0; !rs.Eof() && i < rs.fieldCount(); ++i)
            values << rs.text(i);
        // Joined with | so that one comparison covers several columns, for example "2|GENERAL
        // RADIOGRAPHY|0|1".
        return values.join('|');
    }
    QString departmentCode(const char* revenueId)
    {
        return conn()
            .query("SELECT DepartmentCode FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?",
                   {QString::fromLatin1(revenueId)})
            .text(0);
    }
    int departments() { return count("DEDUVUROZ..tbDeduvurozRevenues"); }
};

TEST_F(frmRevenueSettingTest, OpensWithTheDepartmentsInTheirColumns)
{
    frmRevenueSetting& w = open();
    EXPECT_EQ(w.Caption(), " RIS Modality Setting Form");
    EXPECT_EQ(w.lblDescription.Caption(), "Add a Revenue Code");
    // The header row and the eight demo departments.
    ASSERT_EQ(w.grdRevenues.Rows(), 9);
    // Columns 1 to 11 of the CT row, in grid order; column 0 is hidden.
    const QStringList first{
        "1",  "C.T. SCAN SECTION", "CTSCAN", "CT", "IMG", "C.T. SCAN SECTION", "IMG", "S", "1", "0",
        "117"};
    for (int col = 1; col <= 11; ++col)
        EXPECT_EQ(w.grdRevenues.TextMatrix(1, col), first[col - 1]) << col;
    EXPECT_EQ(w.grdRevenues.ColWidth(0), 0);
    EXPECT_TRUE(w.cmdAdd.Enabled());
    EXPECT_FALSE(w.cmdSave.Enabled());
    EXPECT_FALSE(w.cmdCancel.Enabled());
}

TEST_F(frmRevenueSettingTest, ANewDepartmentIsBuiltOnAPickedRevenueCode)
{
    frmRevenueSetting& w = open();
    click(w.cmdAdd);
    // The proposed type is one past the listed types: CT to P4 are types 1 to 8, so it is 9.
    EXPECT_EQ(w.txtTypeID.Text(), "9");
    EXPECT_FALSE(w.cmdAdd.Enabled());
    pick(w, "fluoro");
    EXPECT_FALSE(w.pctAddRevenueList.Visible());
    EXPECT_EQ(w.txtDescription.Text(), "FLUOROSCOPY SECTION");
    EXPECT_EQ(w.txtRevenueID.Text(), "FL");
    EXPECT_EQ(w.txtLocationID.Text(), "117");
    type(w.txtForm, "fluoro");
    w.txtSuffix.SetFocus();
    EXPECT_EQ(w.txtForm.Text(), "FLUORO"); // upper case on leaving
    type(w.txtSuffix, "f");
    type(w.txtSysDeptID, "IMG");
    type(w.txtSectionName, "Fluoroscopy's Room");
    // Ticked, the save also writes the revenue ID into the hospital code's DepartmentCode, checked
    // below.
    click(w.chkDepartmenCode);
    click(w.cmdSave);

    // The suffix is upper-cased and the apostrophe stored as a backtick; Active is 1 and Common 0
    // by default.
    EXPECT_EQ(department("FL", "Gtype, Description, Form, RefNumSuffix, Active, Common, "
                               "LocationID, SectionName"),
              "9|FLUOROSCOPY SECTION|FLUORO|F|1|0|117|Fluoroscopy`s Room");
    EXPECT_EQ(departmentCode("FL"), "FL");
    EXPECT_EQ(w.grdRevenues.Rows(), 10);
    EXPECT_EQ(w.txtDescription.Text(), "");
    EXPECT_EQ(w.txtTypeID.Text(), "");
    EXPECT_EQ(w.txtLocationID.Text(), "117"); // the location stays
    EXPECT_EQ(w.chkActive.Value(), vbChecked);
    // The department-code tick is reset after every save.
    EXPECT_EQ(w.chkDepartmenCode.Value(), vbUnchecked);
    EXPECT_TRUE(w.cmdAdd.Enabled());
    EXPECT_FALSE(w.cmdSave.Enabled());
}

TEST_F(frmRevenueSettingTest, EditingChangesTheDepartmentWithoutTheDuplicateTest)
{
    frmRevenueSetting& w = open();
    edit(w, 2);
    EXPECT_EQ(w.txtTypeID.Text(), "2");
    EXPECT_EQ(w.txtRevenueID.Text(), "XR");
    EXPECT_EQ(w.txtSuffix.Text(), "X");
    EXPECT_TRUE(w.cmdSave.Enabled());
    w.txtSectionName.setText("GENERAL RADIOGRAPHY");
    click(w.chkCommon);
    // Unticking "Active" leaves the hospital revenue code alone.
    click(w.chkDepartmenCode);
    click(w.chkActive);
    // Unticking Active disables the department-code box, so the save leaves the hospital code as
    // OLD.
    EXPECT_FALSE(w.chkDepartmenCode.Enabled());
    conn().execute("UPDATE BUILD_FILE..tbCoRevenueCode SET DepartmentCode = 'OLD' "
                   "WHERE RevenueID = 'XR'");
    click(w.cmdSave);
    EXPECT_EQ(department("XR", "Gtype, SectionName, Active, Common"), "2|GENERAL RADIOGRAPHY|0|1");
    EXPECT_EQ(departmentCode("XR"), "OLD");
    // Still eight departments: the edit changed a row and added none.
    EXPECT_EQ(departments(), 8);
}

TEST_F(frmRevenueSettingTest, RequiredFieldsAndListedRevenueIdsAreRefused)
{
    frmRevenueSetting& w = open();
    click(w.cmdAdd);
    const int before = departments();
    // With nothing filled in, the four required fields are named.
    host.expectMsgBox(kRequired).icon(MsgIcon::Information);
    click(w.cmdSave);
    type(w.txtDescription, "X");
    host.expectMsgBox(kRequired);
    click(w.cmdSave);

    // A new department on a revenue ID already listed (the box is in upper case once left).
    w.txtRevenueID.setText("us ");
    w.txtForm.setText("ULTRA");
    w.txtSuffix.setText("U");
    host.expectMsgBox("US  is already added in the Revenue List.").icon(MsgIcon::Information);
    click(w.cmdSave);
    EXPECT_EQ(departments(), before);
    // The listed US department is unchanged.
    EXPECT_EQ(department("US", "Gtype, Description"), "3|ULTRASOUND SECTION");

    // The search panel closes without a choice.
    pressKey(w.txtDescription, vbKeyReturn);
    ASSERT_TRUE(w.pctAddRevenueList.Visible());
    pressKey(w.txtRevenueSearch, vbKeyEscape);
    EXPECT_FALSE(w.pctAddRevenueList.Visible());
    // Escape closes the panel without a choice; the revenue box keeps its text, now upper-cased.
    EXPECT_EQ(w.txtRevenueID.Text(), "US ");

    // Cancel clears the entry and turns Add back on.
    click(w.cmdCancel);
    EXPECT_EQ(w.txtDescription.Text(), "");
    EXPECT_TRUE(w.cmdAdd.Enabled());
}

TEST_F(frmRevenueSettingTest, AFailedSaveWritesNothingAndKeepsTheBoxes)
{
    frmRevenueSetting& w = open();
    // Editing the X-ray department onto the CT revenue ID would give CT a second type.
    edit(w, 2);
    w.txtRevenueID.setText("CT");
    click(w.chkDepartmenCode);
    // A marker value, so that any write to the hospital code would show.
    conn().execute("UPDATE BUILD_FILE..tbCoRevenueCode SET DepartmentCode = 'OLD' "
                   "WHERE RevenueID = 'CT'");
    host.expectMsgBox("The revenue ID CT or the type 2 belongs to another department. "
                      "Nothing was saved.")
        .icon(MsgIcon::Exclamation);
    click(w.cmdSave);
    // Neither the CT department nor its hospital code changed.
    EXPECT_EQ(department("CT", "Gtype, Form"), "1|CTSCAN");
    EXPECT_EQ(departmentCode("CT"), "OLD");
    // The boxes keep the refused entries for another try.
    EXPECT_EQ(w.txtRevenueID.Text(), "CT");
    EXPECT_TRUE(w.cmdSave.Enabled());
}

TEST_F(frmRevenueSettingTest, AnEmptyListProposesTypeOneAndSearchesKeepApostrophesOut)
{
    // With no departments, the proposed type is 1.
    conn().execute("DELETE FROM DEDUVUROZ..tbDeduvurozRevenues");
    // An item name with a backtick, the way the program stores apostrophes. The search for luke's
    // finds it, so the typed apostrophe is matched as a backtick.
    conn().execute("UPDATE BUILD_FILE..tbCoRevenueCode SET ItemName = 'ST. LUKE`S ANNEX' "
                   "WHERE RevenueID = 'BD'");
    frmRevenueSetting& w = open();
    EXPECT_EQ(w.grdRevenues.Rows(), 1);
    click(w.cmdAdd);
    EXPECT_EQ(w.txtTypeID.Text(), "1");
    pick(w, "luke's");
    EXPECT_EQ(w.txtRevenueID.Text(), "BD");
    w.txtForm.setText("BONE");
    w.txtSuffix.setText("B");
    click(w.cmdSave);
    // The description and location come from the picked revenue code.
    EXPECT_EQ(department("BD", "Gtype, Description, LocationID"), "1|ST. LUKE`S ANNEX|118");
}

} // namespace
