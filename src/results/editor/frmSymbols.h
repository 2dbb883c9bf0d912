#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>

#include <QString>

namespace results::editor {

namespace ui = platform::ui;

// "Commonly Used Symbols ": seventeen special characters in a row. Pointing at one makes it
// the chosen one; a double-click on it or "&Select " closes the window with it, "&Close" with
// nothing. The caller shows the window modally and reads Symbol: empty when nothing was chosen.
class frmSymbols : public ui::Form {
public:
    frmSymbols();

    const QString& Symbol() const { return m_symbol; }

    // The characters of the labels, from index 0.
    static const QString& symbols();

    ui::Shape Shape2{this, {0, 0, 6690, 495}};
    ui::Label Label6{this, "Select Symbol", {120, 120, 3000, 255}};
    ui::Frame Frame1{this, "", {120, 600, 6420, 615}};
    ui::ControlArray<ui::Label> Label1{this};
    ui::Label Label3{this, "Double-Click the symbol to insert. ", {120, 1320, 3900, 255}};
    ui::CommandButton cmdSelect{this, "&Select ", {4080, 1260, 1155, 375}};
    ui::CommandButton Command1{this, "&Close", {5340, 1260, 1155, 375}};

protected:
    void Form_Load() override;

private:
    void Label1_MouseMove(int Index);
    void Label1_DblClick(int Index);
    void cmdSelect_Click();
    void Command1_Click();
    void highlight(int Index);

    QString m_symbol;
};

} // namespace results::editor
