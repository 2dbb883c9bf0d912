// The larger controls as the keyboard and assistive tools meet them: a grid's cell editor named
// by the column it stands in, a date box whose parts take the keyboard under its label's name.
#include <platform/controls/CellEditor.h>
#include <platform/controls/DTPicker.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>
#include <support/ui/Drive.h>
#include <support/ui/WindowTest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::test;

namespace {

QString nameOf(const QWidget* widget)
{
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    return face ? face->text(QAccessible::Name).simplified() : QStringLiteral("<none>");
}

// An exam grid with its floating editor, and a walk-in's birth date that may be left empty.
class frmWalkIn : public ui::Form {
public:
    frmWalkIn() { Move(0, 0, 9000, 6000); }
    ui::Label lblName{this, "Last Name", {120, 150, 1455, 255}};
    ui::TextBox txtName{this, {1680, 120, 3000, 315}};
    ui::Label lblBirth{this, "Birth Date:", {120, 570, 1455, 255}};
    ui::DTPicker dtpBirth{this, {1680, 540, 2400, 315}};
    ui::Label lblAge{this, "Age", {4200, 570, 500, 255}};
    ui::TextBox txtAge{this, {4800, 540, 600, 315}};
    ui::FlexGrid grdExam{this, {120, 1200, 8000, 2500}};
    ui::TextBox txtEntry{this, {120, 1200, 1000, 300}};
};

class ControlNamesTest : public WindowTest {
protected:
    void SetUp() override
    {
        w.grdExam.setCols(4);
        w.grdExam.setRows(2);
        w.grdExam.setFixedRows(1);
        w.grdExam.setFixedCols(0);
        const char* headings[] = {"Department", "Code", "Exam", "Price"};
        for (int col = 0; col < 4; ++col) {
            w.grdExam.setTextMatrix(0, col, headings[col]);
            w.grdExam.setColWidth(col, 1800);
        }
        w.dtpBirth.setCheckBox(true);
        w.dtpBirth.setValue(QVariant());
        w.Show();
        // The window a person types into is the active one: its widgets take the keyboard.
        QApplication::setActiveWindow(w.window());
    }
    frmWalkIn& w = form<frmWalkIn>();
};

TEST_F(ControlNamesTest, TheCellEditorIsNamedByTheColumnOfTheCellItStandsIn)
{
    CellEditor editor(w.grdExam, w.txtEntry);
    w.grdExam.setRow(1);
    for (const auto& [col, heading] : {std::pair{1, "Code"}, {3, "Price"}, {0, "Department"}}) {
        SCOPED_TRACE(heading);
        w.grdExam.setCol(col);
        ASSERT_TRUE(editor.place());
        EXPECT_EQ(nameOf(w.txtEntry.widget()), heading);
        EXPECT_EQ(nameOf(QApplication::focusWidget()), heading);
    }
}

TEST_F(ControlNamesTest, TabReachesTheDateBoxsCheckBoxThenItsDateEachNamedByItsLabel)
{
    auto* check = w.dtpBirth.widget()->findChild<QCheckBox*>();
    auto* date = w.dtpBirth.widget()->findChild<QDateTimeEdit*>();
    ASSERT_TRUE(check && date);
    ASSERT_TRUE(focus(w.txtName));

    // Empty: the check box takes the keyboard, the date is off.
    pressKey(w, vbKeyTab);
    EXPECT_EQ(w.ActiveControl(), &w.dtpBirth);
    EXPECT_EQ(QApplication::focusWidget(), check);
    EXPECT_EQ(nameOf(check), "Birth Date:");
    pressKey(w, vbKeySpace);
    EXPECT_FALSE(w.dtpBirth.isNull());

    // Given a date: Tab goes on to it, then out of the box; Shift+Tab comes back through both.
    pressKey(w, vbKeyTab);
    EXPECT_EQ(w.ActiveControl(), &w.dtpBirth);
    EXPECT_TRUE(QApplication::focusWidget() == date ||
                date->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(nameOf(date), "Birth Date:");
    pressKey(w, vbKeyTab);
    EXPECT_EQ(w.ActiveControl(), &w.txtAge);
    pressKey(w, vbKeyTab, vbShiftMask);
    EXPECT_EQ(w.ActiveControl(), &w.dtpBirth);
    pressKey(w, vbKeyTab, vbShiftMask);
    EXPECT_EQ(QApplication::focusWidget(), check);
    pressKey(w, vbKeyTab, vbShiftMask);
    EXPECT_EQ(w.ActiveControl(), &w.txtName);
}

} // namespace
