#pragma once

#include "InterpretationTemplates.h"

#include <platform/controls/FlexGrid.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Label.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/TextBox.h>

#include <functional>

namespace results::editor {

namespace ui = platform::ui;
using platform::richtext::RichTextBox;

// What the template panel needs of the result window that holds it.
struct TemplatePanelWindow {
    // The request's section, exam, radiologist and patient sex (the search text is the panel's).
    std::function<TemplateSearch()> request;
    // The window's last-saved text becomes the editor's text after a normal template went in.
    std::function<void(const QString&)> setLastSavedText;
};

// The floating panel of interpretation templates of the result window: "Normal Temp." puts
// the request's one normal template straight into the editor or lists several, "Coded Temp."
// lists what the server chooses for the request; the search box narrows the list at every
// change, a row is previewed when it becomes current and applied by a double-click or Enter,
// replacing the editor's whole text with the template's rich text.
class InterpretationTemplatePanel {
public:
    InterpretationTemplatePanel(ui::Form* form, RichTextBox& editor, TemplatePanelWindow window);

    ui::PictureBox pctInterpretations;
    ui::Label Label33;
    ui::CommandButton Image8;
    ui::Label Label34;
    ui::TextBox txtInterpretSearch;
    ui::FlexGrid grdInterpretations;
    RichTextBox txtInterpretPreview;

    void cmdNormalTemp_Click() { SearchNormalTemplates(); }
    void cmdCodedTemp_Click() { SearchCodedTemplates(); }
    void SearchNormalTemplates();
    void SearchCodedTemplates();
    void SetTemplateGridColumns();
    void PreviewTemplate();
    void txtInterpretSearch_Change();
    void txtInterpretSearch_KeyDown(int& KeyCode, int Shift);
    void grdInterpretations_Click();
    void grdInterpretations_DblClick();
    void grdInterpretations_KeyDown(int& KeyCode, int Shift);
    void Image8_Click();
    void pctInterpretations_DblClick();

private:
    TemplateSearch search() const;
    void bind(db::Recordset rows);
    void centreAndShow(const QString& title);
    // The template of the current row into the editor; "No selected data" on the header row.
    void applyCurrentRow();
    // Hides the panel; the keyboard that was in it goes to the result text.
    void closePanel();
    QString currentCode() const;

    ui::Form* m_form;
    RichTextBox& m_editor;
    TemplatePanelWindow m_window;
};

} // namespace results::editor
