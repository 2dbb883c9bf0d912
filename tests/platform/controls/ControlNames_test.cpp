// The larger controls as the keyboard and assistive tools meet them: a grid's cell editor named
// by the column it stands in, a date box whose parts take the keyboard under its label's name.
#include <platform/controls/CellEditor.h>
#include <platform/controls/DTPicker.h>
#include <platform/controls/Toolbar.h>
#include <platform/ui/CommandButton.h>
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
using namespace platform::ui::tests;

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
    ui::TextBox txtRemarks{this, {120, 4000, 8000, 1000}, ui::MultiLine};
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

    // given a date: Tab goes on to it, then out of the box; Shift+Tab comes back through both.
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

// A result text's formatting toolbar between its last box and its commands.
class frmEditor : public ui::Form {
public:
    frmEditor()
    {
        Move(0, 0, 9000, 3000);
        tbrFormatting.Add("Font", QString(11, ' '));
        tbrFormatting.Add("Bold", "", ui::tbrCheck).setToolTipText("Bold");
        tbrFormatting.Add("", "", ui::tbrSeparator);
        tbrFormatting.Add("Lowercase").setToolTipText("Lower Case");
        tbrFormatting.Add("AlignLeft", "", ui::tbrButtonGroup).setToolTipText("Align Left");
        tbrFormatting.Add("AlignCenter", "", ui::tbrButtonGroup).setToolTipText("Center");
        tbrFormatting.Buttons("Lowercase").setEnabled(false);
        tbrFormatting.ButtonClick = [this](ui::ToolbarButton& b) { clicked << b.Key(); };
        cmdSave.setDefault(true);
        cmdSave.Click = [this] { clicked << "Save"; };
    }
    QStringList clicked;
    ui::Label lblReason{this, "Reason", {120, 150, 900, 255}};
    ui::TextBox txtReason{this, {1080, 120, 4000, 315}};
    ui::Toolbar tbrFormatting{this, {120, 600, 8000, 420}};
    ui::CommandButton cmdSave{this, "&Save", {120, 1200, 1095, 375}};
};

TEST_F(ControlNamesTest, TabWalksTheToolbarsButtonsEachNamedAndSpaceOrEnterPressesThem)
{
    w.Hide();
    frmEditor& e = form<frmEditor>();
    e.Show();
    QApplication::setActiveWindow(e.window());
    ASSERT_TRUE(focus(e.txtReason));
    for (const char* name : {"Font", "Bold", "Align Left", "Center"}) {
        SCOPED_TRACE(name);
        pressKey(e, vbKeyTab);
        EXPECT_EQ(e.ActiveControl(), &e.tbrFormatting);
        EXPECT_EQ(nameOf(QApplication::focusWidget()), name);
    }
    pressKey(e, vbKeySpace);
    EXPECT_EQ(e.tbrFormatting.Buttons("AlignCenter").Value(), ui::tbrPressed);
    pressKey(e, vbKeyTab, vbShiftMask);
    pressKey(e, vbKeyTab, vbShiftMask);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "Bold");
    pressKey(e, vbKeyReturn);
    EXPECT_EQ(e.tbrFormatting.Buttons("Bold").Value(), ui::tbrPressed);
    EXPECT_EQ(e.clicked, (QStringList{"AlignCenter", "Bold"}));
    pressKey(e, vbKeyTab);
    pressKey(e, vbKeyTab);
    pressKey(e, vbKeyTab);
    EXPECT_EQ(e.ActiveControl(), &e.cmdSave);
}

// A date box is read by the date it shows; a date and a time under one label by their parts.
TEST_F(ControlNamesTest, ADateBoxIsReadByTheDateItShows)
{
    w.dtpBirth.setValue(QDateTime(QDate(1990, 11, 23), QTime(0, 0)));
    auto* date = w.dtpBirth.widget()->findChild<QDateTimeEdit*>();
    ASSERT_NE(date, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(date);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->valueInterface(), nullptr); // a number, 0 for every date, to Qt's own
    EXPECT_EQ(face->text(QAccessible::Value), date->text());
    EXPECT_TRUE(face->text(QAccessible::Value).contains("1990"));
}

// The grid reads the columns a person sees, by their headings' words however a heading is
// broken over lines on screen; its cells are numbered among those columns.
TEST_F(ControlNamesTest, AGridReadsTheColumnsAPersonSeesEachHeadingInOneLine)
{
    w.grdExam.setTextMatrix(0, 2, "Enter Film");
    w.grdExam.setColWidth(2, 300); // "Enter" over "Film"
    w.grdExam.setColWidth(1, 0);   // the code, hidden
    w.grdExam.setTextMatrix(1, 3, "3500");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.grdExam.widget());
    ASSERT_NE(face, nullptr);
    QAccessibleTableInterface* table = face->tableInterface();
    ASSERT_NE(table, nullptr);
    QStringList headings;
    for (int col = 0; col < table->columnCount(); ++col)
        headings << table->columnDescription(col);
    EXPECT_EQ(headings, (QStringList{"Department", "Enter Film", "Price"}));
    QAccessibleInterface* price = table->cellAt(0, 2);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(QAccessible::Name), "3500");
    EXPECT_EQ(face->indexOfChild(price), face->childCount() - 1);
    EXPECT_EQ(face->child(face->childCount() - 1), price);
}

// The grid's current cell moved by code while the person types elsewhere: no cell says it has
// the focus until the grid has the keyboard.
TEST_F(ControlNamesTest, ACellHasTheFocusOnlyWhileItsGridHasTheKeyboard)
{
    ASSERT_TRUE(focus(w.txtName));
    w.grdExam.setRow(1);
    w.grdExam.setCol(2);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w.grdExam.widget());
    ASSERT_NE(grid, nullptr);
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(0, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->state().focused);
    EXPECT_EQ(grid->focusChild(), nullptr);

    ASSERT_TRUE(focus(w.grdExam));
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(grid->focusChild(), cell);
}

// Inside a box of several lines, the box alone says it has the focus, not the page it shows
// its text on; inside a date box, the date.
TEST_F(ControlNamesTest, OneObjectSaysItHasTheFocus)
{
    w.dtpBirth.setValue(QDateTime(QDate(1990, 11, 23), QTime(0, 0)));
    auto* date = w.dtpBirth.widget()->findChild<QDateTimeEdit*>();
    ASSERT_NE(date, nullptr);
    const struct {
        const char* what;
        ui::Control& control;
        QWidget* keyboard;
    } cases[] = {{"a box of several lines", w.txtRemarks, w.txtRemarks.widget()},
                 {"a date box", w.dtpBirth, date}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.keyboard->setFocus();
        ASSERT_TRUE(c.keyboard->hasFocus());
        QList<QAccessibleInterface*> inside{
            QAccessible::queryAccessibleInterface(c.control.widget())};
        int focused = 0;
        for (qsizetype i = 0; i < inside.size(); ++i) {
            focused += inside[i]->state().focused;
            for (int child = 0; child < inside[i]->childCount(); ++child)
                inside << inside[i]->child(child);
        }
        EXPECT_EQ(focused, 1);
    }
}

} // namespace
