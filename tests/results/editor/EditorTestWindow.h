#pragma once

#include <platform/richtext/RichTextBox.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <results/editor/ResultTextEditor.h>

#include <QString>

namespace results::editor::tests {

namespace ui = platform::ui;

// A window with a rich text box and the result text's tools over it, as the result window
// places them; the section and the caption are the test's.
class EditorTestWindow : public ui::Form {
public:
    EditorTestWindow()
    {
        setCaption(QStringLiteral("Result Entry Dela Cruz, Juan X-RAY"));
        Move(0, 0, 12600, 9000);
    }

    QString section = QStringLiteral("XR");
    int panelsClosed = 0;
    int hoverHidden = 0;

    platform::richtext::RichTextBox txtInterpretation{this, {60, 720, 12240, 6000}};
    ui::Label lblLineBreaks{this, "0", {11400, 6800, 900, 210}};
    ResultTextEditor Editor{this,
                            {this, 60, 30, 12240},
                            txtInterpretation,
                            lblLineBreaks,
                            {[this] { return section; }, [this] { return Caption(); },
                             [this] { ++panelsClosed; }, [this] { ++hoverHidden; }}};
};

} // namespace results::editor::tests
