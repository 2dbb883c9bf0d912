#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>

#include <QString>

namespace results::editor {

namespace ui = platform::ui;

// "Result Format": the result formats of the department, in their order; a double-click on one
// records its code in ChosenResultFormat and leaves the window open. The program-wide group
// type is not touched.
class frmResultFormat : public ui::Form {
public:
    frmResultFormat();

    QString ChosenResultFormat;

    ui::Shape Shape2{this, {0, 0, 5280, 495}};
    ui::Label Label6{this, "Result Format", {120, 120, 3000, 255}};
    ui::FlexGrid grdResultFormat{this, {120, 600, 5040, 3495}};

protected:
    void Form_Load() override;

private:
    void grdResultFormat_DblClick();
};

} // namespace results::editor
