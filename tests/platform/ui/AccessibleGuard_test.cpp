// What assistive tools may do with the program's controls, driven as a tool on the
// accessibility bus drives them: through the interfaces Qt gives for each widget.
#include <platform/ui/CheckBox.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Menu.h>
#include <platform/ui/TextBox.h>
#include <support/ui/AssistiveTool.h>
#include <support/ui/Drive.h>
#include <support/ui/WindowTest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// A look-up window with a box, a button, a check box and a list in one frame, a command on its
// menu bar and one in a menu; each counts what runs.
class frmSlips : public ui::Form {
public:
    frmSlips()
    {
        setCaption("Charge Slip Duplicate");
        Move(0, 0, 8000, 4000);
        cboType.AddItem("STAT");
        cboType.AddItem("ROUTINE");
        // Each handler bumps its own counter, so any event a tool manages to fire shows up in
        // acted().
        txtSearch.Change = [this] { ++changes; };
        txtSearch.GotFocus = [this] { ++focused; };
        cmdFind.Click = [this] { ++finds; };
        chkAll.Click = [this] { ++ticks; };
        cboType.Click = [this] { ++picks; };
        mnuPrint.Click = [this] { ++prints; };
        mnuLock.Click = [this] { ++locks; };
    }
    int changes = 0;
    int focused = 0;
    int finds = 0;
    int ticks = 0;
    int picks = 0;
    int prints = 0;
    int locks = 0;
    // Sums all counters; the guard tests compare it before and after a tool's attempts.
    int acted() const { return changes + focused + finds + ticks + picks + prints + locks; }

    // mnuPrint sits on the menu bar itself, while mnuLock sits inside mnuFile, so hiding mnuFile
    // is one way to hide mnuLock.
    ui::Menu mnuPrint{this, "&Print List"};
    ui::Menu mnuFile{this, "&File"};
    ui::Menu mnuLock{&mnuFile, "&Lock Window"};
    ui::Frame fraSearch{this, "Search", {120, 120, 7500, 2500}};
    ui::Label lblSearch{&fraSearch, "HospNum/Last Name:", {120, 300, 1815, 255}};
    ui::TextBox txtSearch{&fraSearch, {1980, 270, 3495, 315}};
    ui::CommandButton cmdFind{&fraSearch, "Find", {5580, 240, 1095, 375}};
    ui::CheckBox chkAll{&fraSearch, "All Dates", {120, 900, 1500, 255}};
    ui::ComboBox cboType{&fraSearch, {1980, 900, 1500, 315}};
    // Not among tried(); only the greyed-text test uses this box.
    ui::TextBox txtRemarks{this, {120, 2700, 7500, 900}, ui::TextBoxKind::MultiLine};

    // The order matters: index 2 is chkAll, which the first test toggles through kept.value(2).
    QList<ui::Control*> tried() { return {&txtSearch, &cmdFind, &chkAll, &cboType}; }
};

// A window shown modally over it.
class frmAsk : public ui::Form {
public:
    frmAsk()
    {
        setCaption("Ask");
        Move(0, 0, 3000, 1500);
        cmdOK.Click = [this] { ++oks; };
    }
    int oks = 0;
    ui::CommandButton cmdOK{this, "OK", {120, 120, 1095, 375}};
};

// The widgets of the window a tool may act on (the list's box of typing among them) and its
// menu commands.
QList<QObject*> triedObjects(frmSlips& w)
{
    QList<QObject*> objects;
    for (ui::Control* c : w.tried())
        objects << c->widget();
    // The seven objects keep a fixed order: the four controls, the combo box's typing box, then
    // both menu actions. The ids in kept are recorded in this same order, so index i matches.
    objects << static_cast<QComboBox*>(w.cboType.widget())->lineEdit() << w.mnuPrint.action()
            << w.mnuLock.action();
    return objects;
}

class AccessibleGuardTest : public WindowTest {
protected:
    // A tool tries every control and the menu command, through the faces it asks for now and
    // through the numbers it kept from before, which are the same faces: nothing runs and
    // nothing changes.
    void expectRefused(frmSlips& w, const QList<QAccessible::Id>& kept)
    {
        // Counters are snapshotted first so any handler run during the attempts shows as a
        // difference.
        const int before = w.acted();
        const QList<QObject*> objects = triedObjects(w);
        for (int i = 0; i < objects.size(); ++i) {
            SCOPED_TRACE(objects[i]->metaObject()->className());
            QAccessibleInterface* face = faceOf(objects[i]);
            ASSERT_NE(face, nullptr);
            // The id must equal the one recorded while the window was usable: the refusal comes
            // from the same interface, not a swapped-in one.
            EXPECT_EQ(QAccessible::uniqueId(face), kept.value(i)) << "a new face";
            // A refused interface must offer no actions at all.
            EXPECT_EQ(actionsOf(face), QStringList());
            tryEverything(face);
        }
        // Ids a tool held from before must still resolve to interfaces of the same objects, and
        // are tried again by that route.
        for (QAccessible::Id id : kept) {
            QAccessibleInterface* face = QAccessible::accessibleInterface(id);
            ASSERT_NE(face, nullptr) << "a face a tool held went";
            EXPECT_TRUE(objects.contains(face->object()));
            tryEverything(face);
        }
        // Beyond the counters, no visible effect may remain: no half-begun press, no open popup,
        // no text, no combo choice, no tick.
        EXPECT_FALSE(static_cast<QAbstractButton*>(w.cmdFind.widget())->isDown())
            << "the press began";
        EXPECT_FALSE(static_cast<QComboBox*>(w.cboType.widget())->view()->isVisible());
        EXPECT_EQ(w.acted(), before);
        EXPECT_EQ(static_cast<QLineEdit*>(w.txtSearch.widget())->text(), "");
        EXPECT_EQ(static_cast<QComboBox*>(w.cboType.widget())->currentText(), "");
        EXPECT_FALSE(static_cast<QAbstractButton*>(w.chkAll.widget())->isChecked());
    }
};

TEST_F(AccessibleGuardTest, WhatAPersonCannotUseDoesNothingForATool)
{
    using Check = std::function<void()>;
    // Every control tried and both menu commands hidden, or disabled, while the check runs.
    const auto eachOne = [](void (ui::Control::*control)(bool), void (ui::Menu::*item)(bool)) {
        // Builds a case from two setters, one for controls and one for menus: each is set false,
        // the check runs, then each is set true.
        return [control, item](frmSlips& w, const Check& check) {
            const auto set = [&](bool on) {
                for (ui::Control* c : w.tried())
                    (c->*control)(on);
                for (ui::Menu* m : {&w.mnuPrint, &w.mnuLock})
                    (m->*item)(on);
            };
            set(false);
            check();
            set(true);
        };
    };
    const struct {
        const char* why;
        std::function<void(frmSlips&, const Check&)> within;
    } cases[] = {
        {"each control hidden", eachOne(&ui::Control::setVisible, &ui::Menu::setVisible)},
        {"each control disabled", eachOne(&ui::Control::setEnabled, &ui::Menu::setEnabled)},
        {"their frame hidden, the menu command and the menu hidden",
         [](frmSlips& w, const Check& check) {
             w.fraSearch.setVisible(false);
             w.mnuPrint.setVisible(false);
             w.mnuFile.setVisible(false);
             check();
             w.fraSearch.setVisible(true);
             w.mnuPrint.setVisible(true);
             w.mnuFile.setVisible(true);
         }},
        {"the window disabled",
         [](frmSlips& w, const Check& check) {
             w.setEnabled(false);
             check();
             w.setEnabled(true);
         }},
        {"the window hidden",
         [](frmSlips& w, const Check& check) {
             w.Hide();
             check();
             w.Show();
         }},
        {"the window kept out of sight for its user's return",
         [](frmSlips&, const Check& check) {
             // The window stays out of sight only while this object lives, that is, for the check
             // alone.
             const ConcealedWindows concealed({});
             check();
         }},
        {"the window closed",
         [](frmSlips& w, const Check& check) {
             // Checking isLoaded afterwards shows that a tool's attempts did not load the window
             // again; Show then brings it back for the next case.
             w.Unload();
             check();
             EXPECT_FALSE(w.isLoaded()) << "a tool loaded the window";
             w.Show();
         }},
        {"a modal window over it",
         [this](frmSlips&, const Check& check) {
             // The callback is registered before the modal Show; it runs the check and unloads the
             // dialog so that Show can return.
             host.expectModal<frmAsk>([&check](frmAsk& ask) {
                 check();
                 ask.Unload();
             });
             form<frmAsk>().Show(vbModal);
         }},
        {"a message box over it",
         [](frmSlips&, const Check& check) {
             // The box is destroyed when the lambda returns, which lifts its application-wide
             // modality.
             QMessageBox box(QMessageBox::Information, "Message", "Item does not exists.");
             box.setWindowModality(Qt::ApplicationModal);
             box.show();
             check();
         }},
    };
    frmSlips& w = form<frmSlips>();
    w.Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QList<QAccessible::Id> kept;
        // Ids are recorded while everything is usable, before the case changes anything.
        for (QObject* object : triedObjects(w))
            kept << QAccessible::uniqueId(faceOf(object));
        c.within(w, [&] { expectRefused(w, kept); });
        ASSERT_TRUE(w.Visible());
        // Usable again, the face the tool kept answers again: a tick is a person's tick.
        const int ticks = w.ticks;
        // After restoring, the check box's kept interface must act again: one toggle gives exactly
        // one more tick.
        QAccessibleInterface* check = QAccessible::accessibleInterface(kept.value(2));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->object(), w.chkAll.widget());
        ASSERT_NE(check->actionInterface(), nullptr);
        check->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        letPressesThrough();
        EXPECT_EQ(w.ticks, ticks + 1);
        // Unticks again, since the next case's refusal check expects the box unticked.
        w.chkAll.setValue(vbUnchecked);
    }
}

TEST_F(AccessibleGuardTest, AToolDoesWhatAPersonCouldOnAControlInSight)
{
    frmSlips& w = form<frmSlips>();
    w.Show();
    // Setting "LIM" and then inserting "ON" at 3 gives "LIMON"; the two edits give two Change
    // events.
    faceOf(w.txtSearch.widget())->setText(QAccessible::Value, "LIM");
    faceOf(w.txtSearch.widget())->editableTextInterface()->insertText(3, "ON");
    faceOf(w.cmdFind.widget())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    for (ui::Menu* item : {&w.mnuPrint, &w.mnuLock})
        faceOf(item->action())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    // The counts are read only after letPressesThrough.
    letPressesThrough();
    EXPECT_EQ(w.txtSearch.Text(), "LIMON");
    EXPECT_EQ(w.changes, 2);
    EXPECT_EQ(w.finds, 1);
    EXPECT_EQ(w.prints, 1);
    EXPECT_EQ(w.locks, 1);
}

TEST_F(AccessibleGuardTest, AModalWindowOverAnotherAnswersAToolAndTheOneBelowDoesNot)
{
    // The log-in dialog over the lock window, a box over a modal window.
    const auto press = [](frmAsk& w) {
        // With no action interface nothing is pressed, so a refused window simply counts no OK.
        if (QAccessibleActionInterface* actions = faceOf(w.cmdOK.widget())->actionInterface())
            actions->doAction(QAccessibleActionInterface::pressAction());
    };
    auto over = newForm<frmAsk>();
    // The outer modal dialog is `below`; inside it, the separate instance `over` is shown modally
    // as `top`. Pressing `below` counts nothing while `top` is up, and counts once after `top`
    // unloads and its Show returns.
    host.expectModal<frmAsk>([&](frmAsk& below) {
        host.expectModal<frmAsk>([&](frmAsk& top) {
            press(below);
            press(top);
            letPressesThrough();
            EXPECT_EQ(below.oks, 0);
            EXPECT_EQ(top.oks, 1);
            top.Unload();
        });
        over->Show(vbModal);
        press(below);
        letPressesThrough();
        EXPECT_EQ(below.oks, 1);
        below.Unload();
    });
    form<frmAsk>().Show(vbModal);
}

TEST_F(AccessibleGuardTest, AHiddenWindowIsNotAmongTheProgramsWindowsAndShowsNothing)
{
    frmSlips& w = form<frmSlips>();
    w.txtSearch.setText("SANTOS");
    w.Show();
    // Scans the application's accessible children for the window's own widget.
    const auto listed = [&w] {
        QAccessibleInterface* program = faceOf(QCoreApplication::instance());
        for (int i = 0; i < program->childCount(); ++i) {
            if (program->child(i)->object() == w.window())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(listed());
    QAccessibleInterface* window = faceOf(w.window());
    EXPECT_EQ(window->text(QAccessible::Name), "Charge Slip Duplicate");
    EXPECT_GT(window->childCount(), 0);

    w.Hide();
    EXPECT_FALSE(listed());
    // Hidden, the window answers with no name and no children, and the box hides its "SANTOS" from
    // every reading path.
    EXPECT_EQ(window->text(QAccessible::Name), "");
    EXPECT_EQ(window->childCount(), 0);
    QAccessibleInterface* box = faceOf(w.txtSearch.widget());
    EXPECT_EQ(box->text(QAccessible::Value), "");
    ASSERT_NE(box->textInterface(), nullptr);
    EXPECT_EQ(box->textInterface()->characterCount(), 0);
    // Six characters would cover all of "SANTOS", yet the read must come back empty.
    EXPECT_EQ(box->textInterface()->text(0, 6), "");
}

TEST_F(AccessibleGuardTest, AControlATaskCannotReachNowStillSaysWhatItIsAndShows)
{
    // A disabled box and button, and a window behind a modal one: read as on screen, with no way
    // to act.
    frmSlips& w = form<frmSlips>();
    w.Show();
    w.txtSearch.setText("SANTOS");
    w.txtSearch.setEnabled(false);
    w.cmdFind.setEnabled(false);
    QAccessibleInterface* box = faceOf(w.txtSearch.widget());
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    // A disabled box still gives its role, its label's name and its text; only acting is refused.
    EXPECT_EQ(box->text(QAccessible::Name).trimmed(), "HospNum/Last Name:");
    EXPECT_EQ(box->text(QAccessible::Value), "SANTOS");
    EXPECT_TRUE(box->state().disabled);
    QAccessibleInterface* button = faceOf(w.cmdFind.widget());
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "Find");

    // While the modal dialog is up, the window and its check box keep their names but offer no
    // actions.
    host.expectModal<frmAsk>([&w](frmAsk& ask) {
        QAccessibleInterface* window = faceOf(w.window());
        EXPECT_EQ(window->text(QAccessible::Name), "Charge Slip Duplicate");
        EXPECT_EQ(actionsOf(window), QStringList());
        QAccessibleInterface* check = faceOf(w.chkAll.widget());
        EXPECT_EQ(check->role(), QAccessible::CheckBox);
        EXPECT_EQ(check->text(QAccessible::Name), "All Dates");
        EXPECT_EQ(actionsOf(check), QStringList());
        ask.Unload();
    });
    form<frmAsk>().Show(vbModal);
}

// A greyed box (the request windows show a patient loaded elsewhere in them) and any box of a
// window behind a modal one: a tool reads the whole text and where it stands, and changes
// nothing of it, neither the text nor its caret or selection.
TEST_F(AccessibleGuardTest, AGreyedOrCoveredBoxReadsItsTextAndTakesNoChange)
{
    using Check = std::function<void()>;
    const struct {
        const char* why;
        std::function<void(frmSlips&, const Check&)> within;
    } cases[] = {
        {"the boxes disabled",
         [](frmSlips& w, const Check& check) {
             w.txtSearch.setEnabled(false);
             w.txtRemarks.setEnabled(false);
             check();
             w.txtSearch.setEnabled(true);
             w.txtRemarks.setEnabled(true);
         }},
        {"a message box over the window",
         [](frmSlips&, const Check& check) {
             QMessageBox box(QMessageBox::Information, "Message", "Item does not exists.");
             box.setWindowModality(Qt::ApplicationModal);
             box.show();
             check();
         }},
    };
    frmSlips& w = form<frmSlips>();
    w.Show();
    w.txtSearch.setText("H000001");
    w.txtRemarks.setText("Dela Cruz, Juan Perez\r\nWARD 5 E5");
    // Expected text comes from the widget itself, so the comparison does not hinge on how the box
    // stores the "\r\n" it was given.
    const QString remarks = static_cast<QPlainTextEdit*>(w.txtRemarks.widget())->toPlainText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.within(w, [&] {
            for (const auto& [box, shown] :
                 {std::pair<ui::TextBox*, QString>{&w.txtSearch, "H000001"},
                  {&w.txtRemarks, remarks}}) {
                QAccessibleInterface* face = faceOf(box->widget());
                EXPECT_TRUE(face->state().disabled);
                EXPECT_EQ(face->text(QAccessible::Value), shown);
                QAccessibleTextInterface* text = face->textInterface();
                ASSERT_NE(text, nullptr) << "the greyed text cannot be read";
                EXPECT_EQ(text->characterCount(), shown.size());
                EXPECT_EQ(text->text(0, text->characterCount()), shown);
                // An editing interface may be missing; where one is offered, inserting and
                // deleting must both be ignored.
                if (QAccessibleEditableTextInterface* edit = face->editableTextInterface()) {
                    edit->insertText(0, "LIM");
                    edit->deleteText(0, 3);
                }
                const int caret = text->cursorPosition();
                text->setSelection(0, 0, 3);
                text->addSelection(0, 3);
                // The target position always differs from the current one (2 when at 0, else 0),
                // so any caret move would be seen.
                text->setCursorPosition(caret == 0 ? 2 : 0);
                face->setText(QAccessible::Value, "LIM");
                EXPECT_EQ(text->selectionCount(), 0);
                EXPECT_EQ(text->cursorPosition(), caret);
                EXPECT_EQ(text->text(0, text->characterCount()), shown);
            }
        });
    }
    // The box's own text is unchanged after both cases too, not only its accessible reading.
    EXPECT_EQ(w.txtSearch.Text(), "H000001");
}

// While a window cannot be used, its tool tips and descriptions tell a tool nothing: they may say
// what the window holds (a patient's address). What names its controls still reads.
TEST_F(AccessibleGuardTest, AWindowThatCannotBeUsedTellsNoToolTip)
{
    frmSlips& w = form<frmSlips>();
    w.Show();
    w.txtSearch.setToolTipText("14 Mabini St., Quezon City");
    const auto box = [&w] { return faceOf(w.txtSearch.widget()); };
    // The tool tip reads as the description while the window is usable.
    EXPECT_EQ(box()->text(QAccessible::Description), "14 Mabini St., Quezon City");
    host.expectModal<frmAsk>([&](frmAsk& ask) {
        EXPECT_EQ(box()->text(QAccessible::Description), "");
        EXPECT_EQ(box()->text(QAccessible::Name).trimmed(), "HospNum/Last Name:");
        ask.Unload();
    });
    form<frmAsk>().Show(vbModal);
    // A disabled window hides the description just as a modal one does; enabling it brings it
    // back.
    w.setEnabled(false);
    EXPECT_EQ(box()->text(QAccessible::Description), "");
    w.setEnabled(true);
    EXPECT_EQ(box()->text(QAccessible::Description), "14 Mabini St., Quezon City");
}

// A box still waiting for its answer when its log-in ends (the idle log-off shows the next
// log-in dialog over it) cannot be hidden without answering it: while the windows wait out of
// sight, tools reach none of it, and all of it once they come back.
TEST_F(AccessibleGuardTest, ABoxOfALogInThatEndedIsOutOfToolsReachWhileTheWindowsWaitOutOfSight)
{
    frmSlips& w = form<frmSlips>();
    w.Show();
    QMessageBox box(QMessageBox::Information, "Message", "This Request is Cancelled.");
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    // The message text is found by the object name QMessageBox gives its label.
    const auto* text = box.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(text, nullptr);
    const auto read = [text] { return faceOf(const_cast<QLabel*>(text))->text(QAccessible::Name); };
    const auto listed = [&box] {
        QAccessibleInterface* program = faceOf(QCoreApplication::instance());
        for (int i = 0; i < program->childCount(); ++i) {
            if (program->child(i)->object() == &box)
                return true;
        }
        return false;
    };
    EXPECT_EQ(read(), "This Request is Cancelled.");
    EXPECT_TRUE(listed());
    {
        const ConcealedWindows concealed({});
        // Concealment hides the windows without answering the box, which stays shown, yet tools
        // read, list and press none of it.
        EXPECT_TRUE(box.isVisible()) << "the box was answered";
        EXPECT_FALSE(w.Visible());
        EXPECT_EQ(read(), "");
        EXPECT_FALSE(listed());
        EXPECT_EQ(faceOf(&box)->childCount(), 0);
        EXPECT_EQ(faceOf(&box)->text(QAccessible::Name), "");
        for (QAbstractButton* button : box.buttons())
            EXPECT_EQ(actionsOf(faceOf(button)), QStringList());
    }
    // Once concealment ends, the box's text and its listing come back.
    EXPECT_EQ(read(), "This Request is Cancelled.");
    EXPECT_TRUE(listed());
    EXPECT_TRUE(w.Visible());
}

TEST_F(AccessibleGuardTest, AClosedWindowHoldsNoneOfItsTextsWhileItsPublicPropertiesStay)
{
    frmSlips& w = form<frmSlips>();
    w.Show();
    w.txtSearch.setText("SANTOS, ANA");
    w.chkAll.setValue(vbChecked);
    w.cboType.setListIndex(1);
    w.finds = 7;
    w.Unload();
    // Read as the screen or a tool would, without loading the window again.
    EXPECT_FALSE(w.isLoaded());
    // The unloaded widgets read empty, unticked and unselected. The counter is a plain member of
    // the form object, so it keeps its 7.
    EXPECT_EQ(static_cast<QLineEdit*>(w.txtSearch.widget())->text(), "");
    EXPECT_FALSE(static_cast<QAbstractButton*>(w.chkAll.widget())->isChecked());
    EXPECT_EQ(static_cast<QComboBox*>(w.cboType.widget())->currentIndex(), -1);
    EXPECT_EQ(w.finds, 7);
}

} // namespace
