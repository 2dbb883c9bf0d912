/*
 * Tests Toolbar over a QToolBar. SetUp builds a bar with six buttons in order: a check button Bold
 * with an image, a separator, three button-group buttons for alignment and a plain Image button.
 * ButtonClick records the key of every clicked button in clicked. Button indexes are 1-based, so
 * Buttons(2) is the separator and each button's QAction sits at Index minus 1 in the bar's action
 * list. The tests cover clicks made through clickButton, the group buttons releasing one another
 * when set from code, a plain button given a pressed look by code, an accessibility tool's toggle
 * or press acting as a click, and the collection errors.
 */
#include <platform/controls/Toolbar.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>
#include <support/ui/AssistiveTool.h>

#include <QAccessible>
#include <QImage>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using tests::letPressesThrough;

class EditorWindow : public Form {
public:
    ImageList imlToolbarIcons{this};
    Toolbar tbrFormatting{this, {0, 0, 9000, 600}};
};

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = Forms::create<EditorWindow>();
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        w->imlToolbarIcons.Add("Bold", Picture(red));
        bar().setImageList(&w->imlToolbarIcons);
        // Bold is a check button that names the image list's "Bold" picture added just above.
        bar().Add("Bold", "", tbrCheck, "Bold");
        bar().Add("", "", tbrSeparator);
        // The three alignment buttons share one button group, so pressing one releases the others.
        bar().Add("AlignLeft", "", tbrButtonGroup);
        bar().Add("AlignCenter", "", tbrButtonGroup);
        bar().Add("AlignRight", "", tbrButtonGroup);
        bar().Add("Image", "Image");
        // Every click that reaches ButtonClick appends that button's key, so clicked holds the
        // order of clicks.
        bar().ButtonClick = [this](ToolbarButton& b) { clicked << b.Key(); };
    }
    void TearDown() override
    {
        w.reset();
        Forms::reset();
    }
    Toolbar& bar() { return w->tbrFormatting; }
    std::shared_ptr<EditorWindow> w;
    QStringList clicked;
};

TEST_F(ToolbarTest, ClicksReachButtonClickWithTheButtonAndSetTheirValues)
{
    bar().clickButton(bar().Buttons("Bold"));
    bar().clickButton(bar().Buttons(2)); // a separator raises nothing
    bar().clickButton(bar().Buttons("AlignCenter"));
    // A disabled button raises no ButtonClick, which leaves Image out of clicked.
    bar().Buttons("Image").setEnabled(false);
    bar().clickButton(bar().Buttons("Image"));
    EXPECT_EQ(clicked, (QStringList{"Bold", "AlignCenter"}));
    // A click leaves both the check button and the group button pressed.
    EXPECT_EQ(bar().Buttons("Bold").Value(), tbrPressed);
    EXPECT_EQ(bar().Buttons("AlignCenter").Value(), tbrPressed);
}

TEST_F(ToolbarTest, AGroupButtonReleasesTheOthersOfItsGroup)
{
    bar().Buttons("AlignLeft").setValue(tbrPressed);
    // Pressing AlignRight releases AlignLeft, its group-mate.
    bar().Buttons("AlignRight").setValue(tbrPressed); // code raises no click
    EXPECT_EQ(bar().Buttons("AlignLeft").Value(), tbrUnpressed);
    EXPECT_EQ(bar().Buttons("AlignRight").Value(), tbrPressed);
    EXPECT_TRUE(clicked.isEmpty());
    bar().clickButton(bar().Buttons("Bold"));
    EXPECT_EQ(bar().Buttons("AlignRight").Value(), tbrPressed); // not in the group
}

TEST_F(ToolbarTest, APlainButtonShowsThePressedLookCodeGivesIt)
{
    ToolbarButton& image = bar().Buttons("Image");
    // Code gives the plain button a pressed look, which shows as a checked QToolButton.
    image.setValue(tbrPressed);
    auto* qbar = static_cast<QToolBar*>(bar().widget());
    // Image was added last, so its widget belongs to the bar's last action.
    auto* tool = qobject_cast<QToolButton*>(qbar->widgetForAction(qbar->actions().last()));
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->isChecked());
    tool->click(); // the click reaches ButtonClick and leaves the look to code
    EXPECT_EQ(clicked, QStringList{"Image"});
    EXPECT_TRUE(tool->isChecked());
    EXPECT_EQ(image.Value(), tbrPressed);
}

// An assistive tool's toggle or press on a toolbar button is a click: the command behind it
// runs and the button shows what the command leaves, as when a person clicks it.
TEST_F(ToolbarTest, AToolsToggleOrPressIsAClickThatRunsTheCommand)
{
    w->Show();
    auto* qbar = static_cast<QToolBar*>(bar().widget());
    // Finds the button's widget through its 1-based Index, performs the named accessible action on
    // it, then lets the resulting press arrive; a failed ASSERT returns from the lambda only.
    const auto act = [qbar](ToolbarButton& button, const QString& action) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(
            qbar->widgetForAction(qbar->actions().at(button.Index() - 1)));
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->actionInterface(), nullptr);
        face->actionInterface()->doAction(action);
        letPressesThrough();
    };
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    // The plain Image button starts out looking pressed, so the later toggle and press must leave
    // it that way.
    bar().Buttons("Image").setValue(tbrPressed); // a plain button made to look pressed
    const struct {
        const char* key;
        const QString& action;
        int value;
    } steps[] = {{"Bold", toggle, tbrPressed},      {"Bold", toggle, tbrUnpressed},
                 {"Bold", press, tbrPressed},       {"AlignCenter", toggle, tbrPressed},
                 {"AlignRight", press, tbrPressed}, {"Image", toggle, tbrPressed},
                 {"Image", press, tbrPressed}};
    QStringList expected;
    for (const auto& step : steps) {
        SCOPED_TRACE(QString("%1 %2").arg(step.key, step.action).toStdString());
        act(bar().Buttons(step.key), step.action);
        expected << step.key;
        // Each action adds exactly one click, in step order.
        EXPECT_EQ(clicked, expected);
        EXPECT_EQ(bar().Buttons(step.key).Value(), step.value);
    }
    // AlignCenter was released when AlignRight was pressed in the same group.
    EXPECT_EQ(bar().Buttons("AlignCenter").Value(), tbrUnpressed);
}

TEST_F(ToolbarTest, UnknownButtonsAndImagesRaiseCollectionErrors)
{
    EXPECT_THROW(bar().Buttons("Missing"), Error);
    // Only six buttons exist, so index 7 is out of range.
    EXPECT_THROW(bar().Buttons(7), Error);
    // "Bold" is already a key on the bar, so adding it again throws.
    EXPECT_THROW(bar().Add("Bold"), Error);
    EXPECT_THROW(bar().Buttons("Image").setImage("Nope"), Error);
    // The failed setImage leaves the image list's 16-pixel Bold picture in place.
    EXPECT_EQ(w->imlToolbarIcons.ListImages("Bold").image().width(), 16);
}

} // namespace
} // namespace platform::ui
