/*
 * A pop-up panel of interpretation templates laid over a result window, with a search box, a list
 * and a read-only preview. The window supplies the base request and, optionally, a last-saved-text
 * setter through TemplatePanelWindow. The panel adds its own trimmed search text to the request.
 * The two Search methods either put a single normal template straight into the editor or fill the
 * list and show the panel centred. Clicking or arrowing through the list previews a row, and Enter
 * or a double click applies it and closes the panel. The close image, a double click on the panel
 * and Escape also close it. Database errors are logged and shown, never passed on.
 */
#include "InterpretationTemplatePanel.h"

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace results::editor {

namespace {

// The close image is placed from the width: its left is 9600 − 420 = 9180.
constexpr int kPanelWidth = 9600;
constexpr int kPanelHeight = 5100;

db::Connection& conn()
{
    return shared::prog().db();
}

void showError(const platform::Error& e)
{
    ui::MsgBox(e.Description(), ui::vbOKOnly);
}

// A search that found no template says so; with a search text, that nothing matches it.
void tellNoTemplate(const QString& kind, const QString& searchText)
{
    // For example, kind "template" with text "chest" gives: No template of this exam matches
    // "chest".
    ui::MsgBox(searchText.isEmpty()
                   ? QStringLiteral("No %1 is kept for this exam.").arg(kind)
                   : QStringLiteral("No %1 of this exam matches \"%2\".").arg(kind, searchText),
               ui::vbInformation);
}

} // namespace

InterpretationTemplatePanel::InterpretationTemplatePanel(ui::Form* form, RichTextBox& editor,
                                                         TemplatePanelWindow window)
    : pctInterpretations(form, {150, 3660, kPanelWidth, kPanelHeight}),
      Label33(&pctInterpretations, QStringLiteral("Coded Interpretations"), {90, 60, 8900, 285}),
      Image8(&pctInterpretations, QString(), {kPanelWidth - 420, 45, 300, 300}),
      Label34(&pctInterpretations, QStringLiteral("Search( Description)"), {90, 420, 1800, 255}),
      txtInterpretSearch(&pctInterpretations, {1920, 390, 4000, 285}),
      grdInterpretations(&pctInterpretations, {90, 750, 5880, 4230}),
      txtInterpretPreview(&pctInterpretations, {6060, 390, 3450, 4590}), m_form(form),
      m_editor(editor), m_window(std::move(window))
{
    // The panel stays hidden until centreAndShow.
    pctInterpretations.setVisible(false);
    pctInterpretations.setBackColor(0xE0E0E0);
    Label33.setFontBold(true);
    Image8.setStyle(1);
    Image8.setPicture(ui::themePicture(QStringLiteral("window-close-symbolic"), 16));
    Image8.setToolTipText(QStringLiteral("Close"));
    Image8.widget()->setAccessibleName(QStringLiteral("Close Coded Interpretations"));
    txtInterpretPreview.setLocked(true);
    // The list goes by the panel's title (centreAndShow); the preview beside it has none.
    grdInterpretations.widget()->setAccessibleName(QStringLiteral("Coded Interpretations"));
    txtInterpretPreview.widget()->setAccessibleName(QStringLiteral("Template preview"));
    // Row 0 is the header row. Column 0 is a fixed marker column, set to 200 wide in
    // SetTemplateGridColumns.
    grdInterpretations.setFixedCols(1);
    grdInterpretations.setFixedRows(1);
    grdInterpretations.setSelectionMode(ui::flexSelectionByRow);

    txtInterpretSearch.Change = [this] { txtInterpretSearch_Change(); };
    txtInterpretSearch.KeyDown = [this](int& k, int s) { txtInterpretSearch_KeyDown(k, s); };
    grdInterpretations.Click = [this] { grdInterpretations_Click(); };
    grdInterpretations.DblClick = [this] { grdInterpretations_DblClick(); };
    grdInterpretations.KeyDown = [this](int& k, int s) { grdInterpretations_KeyDown(k, s); };
    Image8.Click = [this] { Image8_Click(); };
    pctInterpretations.DblClick = [this] { pctInterpretations_DblClick(); };
}

TemplateSearch InterpretationTemplatePanel::search() const
{
    // Without a window request, a default TemplateSearch is used. The text is always replaced by
    // the box's trimmed text, so "  chest " searches "chest".
    TemplateSearch s = m_window.request ? m_window.request() : TemplateSearch{};
    s.text = txtInterpretSearch.Text().trimmed();
    return s;
}

void InterpretationTemplatePanel::bind(db::Recordset rows)
{
    // Each bind replaces the grid's data source with a new table that owns the rows.
    grdInterpretations.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
}

void InterpretationTemplatePanel::centreAndShow(const QString& title)
{
    Label33.setCaption(title);
    grdInterpretations.widget()->setAccessibleName(title);
    // Example: with ScaleHeight 9000 and the panel's 5100, top = 4500 − 2550 = 1950. Left is found
    // the same way.
    pctInterpretations.setTop(m_form->ScaleHeight() / 2 - pctInterpretations.Height() / 2);
    pctInterpretations.setLeft(m_form->ScaleWidth() / 2 - pctInterpretations.Width() / 2);
    pctInterpretations.setVisible(true);
    // ZOrder brings the panel to the front, above the window's other controls.
    pctInterpretations.ZOrder();
}

void InterpretationTemplatePanel::SearchNormalTemplates()
{
    // A locked result takes no template.
    if (m_editor.Locked())
        return;
    try {
        db::Recordset rows = normalTemplates(conn(), search());
        // Only with more than one row does the panel show. Column 3 is widened after
        // SetTemplateGridColumns, so the widening is not overwritten.
        if (rows.rowCount() > 1) {
            bind(rows);
            SetTemplateGridColumns();
            grdInterpretations.setColWidth(3, 4500);
            centreAndShow(QStringLiteral("Coded Interpretations/Templates - NORMAL"));
        } else if (rows.rowCount() == 1) {
            // A single row is applied without the panel. The editor's text, read back after
            // loading, is then handed to setLastSavedText when the window supplied it.
            m_editor.setTextRTF(templateRtf(rows.text(u"Interpretation")));
            if (m_window.setLastSavedText)
                m_window.setLastSavedText(m_editor.TextRTF());
        } else {
            // search() reads the box again here, so the message quotes the box's current trimmed
            // text.
            tellNoTemplate(QStringLiteral("normal template"), search().text);
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showError(e);
    }
}

void InterpretationTemplatePanel::SearchCodedTemplates()
{
    if (m_editor.Locked())
        return;
    try {
        const TemplateSearch request = search();
        db::Recordset rows = codedTemplates(conn(), request);
        // An empty list says nothing; with a search text the panel shows, so that the text can
        // be changed.
        if (rows.rowCount() == 0 && request.text.isEmpty()) {
            tellNoTemplate(QStringLiteral("template"), request.text);
            return;
        }
        bind(std::move(rows));
        SetTemplateGridColumns();
        centreAndShow(QStringLiteral("Coded Interpretations/Templates"));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showError(e);
    }
}

void InterpretationTemplatePanel::txtInterpretSearch_Change()
{
    try {
        // Every edit re-queries and only rebinds. Column setup, title and visibility stay as they
        // were.
        bind(codedTemplates(conn(), search()));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showError(e);
    }
}

void InterpretationTemplatePanel::SetTemplateGridColumns()
{
    ui::FlexGrid& grid = grdInterpretations;
    // Column 0 is skipped. Each header cell from column 1 is made current in turn, because the
    // grid sets the font of its current cell.
    for (int col = 1; col < grid.Cols(); ++col) {
        grid.setRow(0);
        grid.setCol(col);
        grid.setCellFontBold(true);
    }
    // The current cell then moves to the first data row and column, where they exist.
    if (grid.Rows() > 1)
        grid.setRow(1);
    if (grid.Cols() > 1)
        grid.setCol(1);
    grid.setColWidth(0, 200);
    if (grid.Cols() > 1)
        grid.setColWidth(1, 4500);
    if (grid.Cols() > 2)
        grid.setColWidth(2, 1000);
}

QString InterpretationTemplatePanel::currentCode() const
{
    // The template code is read from column 2 of the current row.
    return grdInterpretations.TextMatrix(grdInterpretations.Row(), 2);
}

void InterpretationTemplatePanel::PreviewTemplate()
{
    // The header row, or a grid without a code column, previews nothing.
    if (grdInterpretations.Row() <= 0 || grdInterpretations.Cols() <= 2)
        return;
    try {
        // When no template text comes back, the preview keeps its earlier content.
        if (const auto text = templateText(conn(), currentCode(), search().section))
            txtInterpretPreview.setTextRTF(templateRtf(*text));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showError(e);
    }
}

void InterpretationTemplatePanel::applyCurrentRow()
{
    // This check comes before the lock test, so a locked editor still shows the message.
    if (grdInterpretations.Row() <= 0 || grdInterpretations.Rows() <= 1) {
        ui::MsgBox(QStringLiteral("No selected data"), ui::vbOKOnly);
        return;
    }
    if (m_editor.Locked())
        return;
    try {
        // By the code as text within the request's section: "0012" is not template 12.
        if (const auto text = templateText(conn(), currentCode(), search().section))
            m_editor.setTextRTF(templateRtf(*text));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showError(e);
        // After an error the panel stays open.
        return;
    }
    // The panel also closes when no template text was found.
    closePanel();
}

void InterpretationTemplatePanel::grdInterpretations_Click()
{
    PreviewTemplate();
}

void InterpretationTemplatePanel::grdInterpretations_DblClick()
{
    applyCurrentRow();
}

void InterpretationTemplatePanel::grdInterpretations_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyReturn) {
        // The Enter key is cleared so nothing else acts on it after the template is applied.
        KeyCode = 0;
        applyCurrentRow();
    } else if (KeyCode == ui::vbKeyUp && Shift == ui::vbShiftMask) {
        txtInterpretSearch.SetFocus();
    } else if (KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown) {
        PreviewTemplate();
    }
}

void InterpretationTemplatePanel::txtInterpretSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    // Down moves to the list whatever the Shift state.
    if (KeyCode == ui::vbKeyDown)
        grdInterpretations.SetFocus();
    else if (KeyCode == ui::vbKeyEscape) {
        // Used here: it closes the panel, not the window, and the text takes the keyboard back.
        KeyCode = 0;
        closePanel();
    }
}

void InterpretationTemplatePanel::Image8_Click()
{
    closePanel();
}

void InterpretationTemplatePanel::pctInterpretations_DblClick()
{
    closePanel();
}

void InterpretationTemplatePanel::closePanel()
{
    // The keyboard in the panel goes back to the text before the panel hides: hidden with the
    // keyboard in it, the panel would hand the keyboard on to the window's next control, the
    // first command of the bar, where the next Enter saves.
    const ui::Control* at = m_form->ActiveControl();
    // With no active control, focus also goes back to the editor. Otherwise the loop walks up the
    // active control's containers, looking for the panel.
    bool inPanel = !at;
    for (const ui::Control* c = at ? at->Container() : nullptr; c && !inPanel; c = c->Container())
        inPanel = c == &pctInterpretations;
    // Focus goes to the editor only when isReachable allows it. The panel hides either way.
    if (inPanel && m_editor.isReachable())
        m_editor.SetFocus();
    pctInterpretations.setVisible(false);
}

} // namespace results::editor
