/*
 * Checks the turnaround-target window, which looks up a CT exam by code, edits its in and out
 * hours and minutes, and saves them to tbBuildTAT, along with the input it refuses and its key
 * filter ValiText. The helpers open the form, look an exam up by typing its code and pressing
 * Enter, replace a box's text by typing it, and read back the stored row for revenue CT. Typing
 * goes through the key filter, while setText puts text in as if it were pasted, so the refusal
 * tests can reach the save checks with characters that typing would drop.
 */
#include "ExamWindowFixture.h"

#include <masters/exams/TurnaroundTargets.h>
#include <masters/exams/frmBuildTAT.h>
#include <support/ui/Drive.h>

using namespace masters::exams;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmBuildTATTest : public ExamWindowFixture {
protected:
    // Shows the form before returning it, so whatever it loads on showing is in place before the
    // first test step.
    frmBuildTAT& open()
    {
        frmBuildTAT& w = form<frmBuildTAT>();
        w.Show();
        return w;
    }
    // The code box is cleared first so the typed code is not appended to one left over from an
    // earlier look-up; Enter starts the look-up.
    void choose(frmBuildTAT& w, const QString& code)
    {
        w.txtExamID.setText(QString());
        type(w.txtExamID, code);
        pressKey(w.txtExamID, vbKeyReturn);
    }
    // Typing the text sends each character through the box's key filter, which setText would skip.
    static void fill(TextBox& box, const QString& text)
    {
        box.setText(QString());
        type(box, text);
    }
    // Returns the stored target row for CT exam `exam`; Eof means no target has been saved for it.
    db::Recordset target(const char* exam)
    {
        return conn().query("SELECT InHours, InMinutes, OutHours, OutMinutes, Active, EmployeeID "
                            "FROM DEDUVUROZ..tbBuildTAT WHERE revenueid = 'CT' AND itemid = ?",
                            {exam});
    }
};

TEST_F(frmBuildTATTest, AnExamsTargetsAreShownAndStoredInTheirOrder)
{
    frmBuildTAT& w = open();
    choose(w, "CT001");
    EXPECT_EQ(w.txtExam.Text(), "CT SCAN BRAIN PLAIN");
    // An exam just looked up shows 0 in all four boxes.
    for (TextBox* box : {&w.txtOutHours, &w.txtOutMinutes, &w.txtInHours, &w.txtInMinutes})
        EXPECT_EQ(box->Text(), "0");
    fill(w.txtInHours, "2");
    fill(w.txtInMinutes, "30");
    // The filter drops 'h' and '.', so "1h." becomes "1"; the ValiText test below covers the same
    // rule key by key.
    fill(w.txtOutHours, "1h.");
    EXPECT_EQ(w.txtOutHours.Text(), "1");
    // Ticking Active before saving is what makes the stored flag "1".
    click(w.chkActive);
    // The message is registered before the click because the box pops up during the click.
    host.expectMsgBox(TargetSavedText).icon(MsgIcon::None);
    click(w.cmdSave);
    db::Recordset rs = target("CT001");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.integer(u"InHours"), 2);
    EXPECT_EQ(rs.integer(u"InMinutes"), 30);
    EXPECT_EQ(rs.integer(u"OutHours"), 1);
    EXPECT_EQ(rs.integer(u"OutMinutes"), 0);
    EXPECT_EQ(rs.text(u"Active"), "1");
    // Each saved row carries the code of the user who saved it; after the save the form clears the
    // code box and puts 0 back in the boxes.
    EXPECT_EQ(rs.text(u"EmployeeID"), "ADMIN");
    EXPECT_EQ(w.txtExamID.Text(), "");
    EXPECT_EQ(w.txtInHours.Text(), "0");

    // A look-up that finds nothing shows the exam chosen before, with its stored targets and
    // flag, which a later save keeps.
    w.chkActive.setValue(vbUnchecked);
    choose(w, "ZZZ");
    EXPECT_EQ(w.txtExamID.Text(), "CT001");
    EXPECT_EQ(w.txtInMinutes.Text(), "30");
    EXPECT_EQ(w.chkActive.Value(), vbChecked);
    host.expectMsgBox(TargetSavedText);
    click(w.cmdSave);
    // The stored flag stays "1", as reloaded by the failed look-up, not the unchecked state set
    // before it.
    EXPECT_EQ(target("CT001").text(u"Active"), "1");
}

TEST_F(frmBuildTATTest, WhatCannotBeATargetIsRefused)
{
    frmBuildTAT& w = open();
    // Saving before any exam is chosen is refused with the no-data message.
    host.expectMsgBox(NoTargetDataText);
    click(w.cmdSave);
    // Each case pastes in-minutes and out-hours, then expects a refusal: 60 minutes is out of
    // range, while an eleven-digit hour and a minus sign both fail the digits check.
    const struct {
        const char *inMinutes, *outHours, *message;
    } cases[] = {
        {"60", "1", TargetMinutesText},
        {"5", "99999999999", TargetDigitsText},
        {"-5", "1", TargetDigitsText},
    };
    choose(w, "CT002");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inMinutes);
        w.txtInMinutes.setText(c.inMinutes); // pasted
        w.txtOutHours.setText(c.outHours);
        host.expectMsgBox(c.message).icon(MsgIcon::Exclamation);
        click(w.cmdSave);
        // After every refusal CT002 still has no stored target.
        EXPECT_TRUE(target("CT002").Eof());
    }
    w.txtInMinutes.setText("5");
    w.txtOutHours.setText("1");
    // The code is set directly, with no look-up, so it is the save itself that finds XR001 outside
    // the CT department.
    w.txtExamID.setText("XR001");
    host.expectMsgBox("XR001 is not an exam of the department; nothing was saved.");
    click(w.cmdSave);
    // No CT row was written for the foreign exam.
    EXPECT_EQ(count("DEDUVUROZ..tbBuildTAT", "itemid = 'XR001' AND revenueid = 'CT'"), 0);
}

TEST_F(frmBuildTATTest, OnlyDigitsAndBackspaceAreTyped)
{
    frmBuildTAT& w = open();
    const struct {
        int key;
        bool editable;
        int kept;
    } keys[] = {{'7', true, '7'}, {'a', true, 0}, {'.', true, 0}, {8, true, 8}, {8, false, 0}};
    for (const auto& k : keys)
        EXPECT_EQ(w.ValiText(k.key, "1234567890", k.editable), k.kept) << k.key;
    // 'x' against "XYZ" is kept even with editable false; in the table above, that flag changed
    // the result only for backspace.
    EXPECT_EQ(w.ValiText('x', "XYZ", false), 'x'); // case is ignored
}

} // namespace
