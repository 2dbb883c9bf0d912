#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace films {

namespace ui = platform::ui;

// "Search Radiographer": the technologists whose name begins with the search text. "&Select"
// (Enter or a double click in the list) writes the chosen code and name into the caller's
// technologist box and label and closes: the films released window's when `lblIndicator` reads
// "frmFilmsReleased", else the film inventory window's. A search that finds nobody leaves the
// list as it was.
class frmSearchRadTech : public ui::Form {
public:
    frmSearchRadTech();

    // Whether this showing wrote a technologist into the caller's boxes.
    bool Valid = false;

    QString SearchText() const { return m_searchText; }
    // Also puts the text into the search box (loading the window, which searches for it).
    void setSearchText(const QString& text);

    ui::Shape Shape2{this, {0, 0, 4695, 495}};
    ui::Label Label6{this, "Search Radiographer (Rad.Tech.)  ", {120, 90, 4455, 315}};
    ui::Frame fraSearch{this, "Search", {120, 600, 4455, 675}};
    ui::TextBox txtSearch{&fraSearch, {120, 240, 3615, 315}};
    ui::CommandButton cmdSearch{&fraSearch, "", {3840, 210, 495, 375}};
    ui::Frame fraList{this, "Records List", {120, 1320, 4455, 3375}};
    ui::FlexGrid grdSelect{&fraList, {120, 240, 4215, 2775}};
    ui::Label lblTotal{&fraList, "Total Records Listed :  0", {120, 3060, 4215, 255}};
    ui::Label lblIndicator{this, "", {120, 4800, 1215, 255}};
    ui::CommandButton cmdSelect{this, "&Select", {2040, 4800, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {3360, 4800, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void SearchRadTechs();
    void cmdSearch_Click();
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void cmdSelect_Click();

    QString m_searchText;
};

} // namespace films
