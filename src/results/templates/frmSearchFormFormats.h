#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace results::templates {

namespace ui = platform::ui;

// "Search List" of result form formats (Criteria "FORMATS" or any other text) or of films
// (Criteria "FILMS"). The caller sets all three properties before each showing, shows the
// default instance modally and reads FormatID and FormatName back: the chosen row's, or the
// values it passed in when nothing was chosen.
class frmSearchFormFormats : public ui::Form {
public:
    frmSearchFormFormats();

    QString FormatID;
    QString FormatName;
    QString Criteria;

    ui::Shape Shape2{this, {0, 0, 6975, 615}};
    ui::TextBox txtSearchStr{this, {120, 720, 5175, 315}};
    ui::Frame fraList{this, "Records List", {120, 1140, 6735, 4095}};
    ui::FlexGrid grdDispWindow{&fraList, {120, 240, 6495, 3735}};
    ui::CommandButton cmdSelect{this, "&Select", {4320, 5340, 1215, 375}};
    ui::CommandButton cmdCancel{this, "&Cancel", {5640, 5340, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void SearchFormatList();
    void cmdSelect_Click();
};

} // namespace results::templates
