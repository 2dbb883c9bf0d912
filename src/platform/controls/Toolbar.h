#pragma once

#include <platform/controls/ImageList.h>
#include <platform/ui/Control.h>

#include <QVariant>

#include <memory>
#include <vector>

class QAction;
class QToolBar;

namespace platform::ui {

enum ButtonStyleConstants {
    tbrDefault = 0,
    tbrCheck = 1,
    tbrButtonGroup = 2, // neighbouring group buttons: pressing one releases the others
    tbrSeparator = 3,
    tbrPlaceholder = 4,
    tbrDropdown = 5,
};
enum ButtonValueConstants { tbrUnpressed = 0, tbrPressed = 1 };

class Toolbar;

// One button of a toolbar; it lives as long as the toolbar.
class ToolbarButton {
public:
    int Index() const { return m_index; }
    const QString& Key() const { return m_key; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    int Style() const { return m_style; }
    // The picture of the toolbar's image list, by index (a number) or key (a text).
    QVariant Image() const { return m_image; }
    void setImage(const QVariant& image);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    // Pressed or not; setting it from code raises no ButtonClick.
    int Value() const { return m_value; }
    void setValue(int value);
    QString ToolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& text);

private:
    friend class Toolbar;
    ToolbarButton(Toolbar& bar, QAction* action, int index, QString key, int style);
    void applyImage();
    // Names the button for assistive tools: its caption, else its tool tip, else its key.
    void applyName();
    // The widget the toolbar shows for the button (none for a separator).
    QWidget* widget() const;
    // Whether the keyboard may stop on it: a shown, enabled button that is no separator.
    bool takesKeyboard() const;

    Toolbar& m_bar;
    QAction* m_action;
    int m_index;
    QString m_key;
    QString m_caption;
    QString m_tag;
    int m_style;
    QVariant m_image;
    bool m_enabled = true;
    bool m_visible = true;
    int m_value = tbrUnpressed;
    QString m_toolTip;
};

// A row of keyed buttons with pictures from an image list. A person's click on a button
// (not a separator, not a disabled one) raises ButtonClick with the button; check buttons
// toggle their Value first and group buttons press themselves and release their group.
// Each shown, enabled button takes the keyboard in turn: Tab walks them, Space or Enter presses
// the one that has it.
class Toolbar : public Control {
public:
    Toolbar(Place place, TwipsRect rect);
    ~Toolbar() override;

    void setImageList(ImageList* images);
    ImageList* imageList() const { return m_images; }

    // Adds a button at the end; returns it. Keys must be unique (35602) unless empty.
    ToolbarButton& Add(const QString& key = {}, const QString& caption = {}, int style = tbrDefault,
                       const QVariant& image = {});
    int Count() const;
    // From 1; throws platform::Error 35600 (index) or 35601 (key) when there is none.
    ToolbarButton& Buttons(int index);
    ToolbarButton& Buttons(const QString& key);

    Event<ToolbarButton&> ButtonClick;

    // A person's click on a button, as the toolbar's widget reports it.
    void clickButton(ToolbarButton& button);

    bool canTakeFocus() const override;
    QList<QWidget*> keyboardParts() const override;

protected:
    bool focusNextPart(bool forward) override;
    bool pressesOnEnter() const override;
    void press() override;

private:
    friend class ToolbarButton;
    void releaseGroupOf(ToolbarButton& button);
    // The first button that takes the keyboard stands for the toolbar when it gets the focus.
    void updateFocusProxy();

    QToolBar* m_bar;
    ImageList* m_images = nullptr;
    std::vector<std::unique_ptr<ToolbarButton>> m_buttons;
};

} // namespace platform::ui
