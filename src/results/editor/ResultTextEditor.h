#pragma once

#include <platform/controls/CommonDialog.h>
#include <platform/controls/ImageList.h>
#include <platform/controls/Toolbar.h>
#include <platform/controls/asRuler1.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/Label.h>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace results::editor {

namespace ui = platform::ui;
using platform::richtext::RichTextBox;

// What the editing tools need of the result window that holds them.
struct ResultEditorWindow {
    // The request's section (propRevenueID): the page budget depends on it.
    std::function<QString()> section;
    // The window's caption, from which Save As proposes a file name.
    std::function<QString()> caption;
    // A click into the text closes the version and edit-reason panels.
    std::function<void()> closePanels;
    // A mouse move over the text hides the hover panels of the header.
    std::function<void()> hideHoverPanels;
};

// Where the tools go in the window: the toolbar row (with the page indicator at its right end)
// and the ruler, one above the other over the text.
struct ResultEditorPlace {
    ui::Place container;
    int left;
    int top;
    int width;
};

// The result text's own tools in the result window: the formatting toolbar, the ruler that
// follows the mouse, the page indicator that follows the caret, the File menu's Save As and
// Open, and the "Image" button. The window keeps the text box, the line label, the menu items
// and the button and hands them over; this class binds their events.
class ResultTextEditor {
public:
    ResultTextEditor(ui::Form* form, ResultEditorPlace place, RichTextBox& text,
                     ui::Label& lineBreaks, ResultEditorWindow window);

    ui::ImageList imlToolbarIcons;
    ui::Toolbar tbrFormatting;
    ui::Label Label38;
    ui::Label lblPageNum;
    ui::asRuler1 asRuler11;
    ui::CommonDialog dlgtxtInterpretation;
    ui::CommonDialog dlgRTBEditor;

    void tbrFormatting_ButtonClick(ui::ToolbarButton& Button);
    void SelectAlignLeft();
    void SelectAlignCenter();
    void SelectAlignRight();
    void SelectFont();
    void SelectBold();
    void SelectItalic();
    void SelectUnderline();
    void SelectPicture();
    void SelectColor();
    void SelectLowercase();
    void SelectUppercase();
    void SelectBullets();

    void mnuSaveas_Click();
    void open_Click();
    void cmdInsertImage_Click();
    void txtInterpretation_SelChange();
    void txtInterpretation_Click();
    void txtInterpretation_MouseMove(int Button, int Shift, float X, float Y);
    void Label38_DblClick();
    void lblPageNum_DblClick();

    // Buttons that other tools of the window add after the sixteen of the formatting toolbar
    // (the spelling check's) come here with their click; the formatting commands never do.
    ui::Event<ui::ToolbarButton&> OtherButtonClick;

    // The file name last chosen in Save As or Open.
    const QString& fileName() const { return m_fileName; }

private:
    void buildToolbar();
    void toggle(const QString& key, std::optional<bool> current,
                const std::function<void(bool)>& set);
    void align(int alignment, const QString& key);
    void replaceSelection(const std::function<QString(const QString&)>& change);
    int pageBudget() const;

    RichTextBox& m_text;
    ui::Label& m_lineBreaks;
    ResultEditorWindow m_window;
    QString m_fileName;
};

// The page of a line (from 0) when a page holds `budget` lines: page 1 runs to the line index
// equal to the budget, every later page `budget` lines.
int pageOfLine(int line, int budget);

// The file name that Save As proposes: the window's caption from its 14th character on.
QString proposedFileName(const QString& caption);

// Whether Save As writes rich text to a file of this name: it ends in ".rtf" (in any case).
bool savesAsRichText(const QString& fileName);

// The temporary picture file of the toolbar's picture command, in `folder`, for the moment
// `now`: "yyyymmddhhnnss_temppic.bmp".
QString temporaryPictureName(const QString& folder, const QDateTime& now);

} // namespace results::editor
