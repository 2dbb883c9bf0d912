#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace requests::status {

namespace ui = platform::ui;

// The radiologist look-up of the requests master list: Select writes the chosen radiologist's
// name and code into the master window (the code last, which lists again there).
class frmSearchRadTechRMaster : public ui::Form {
public:
    frmSearchRadTechRMaster();

    QString SearchText() const { return m_searchText; }
    // Also puts the text into the search box.
    void setSearchText(const QString& text);

    ui::Shape Shape2{this, {0, 0, 5415, 855}};
    ui::Label Label6{this, "Search Radiologist    ", {120, 90, 5175, 315}};
    ui::TextBox txtSearch{this, {120, 450, 4575, 315}};
    ui::CommandButton cmdSearch{this, "", {4740, 420, 495, 375}};
    ui::Frame fraList{this, "Records List", {120, 960, 5175, 3495}};
    ui::FlexGrid grdSelect{&fraList, {120, 240, 4935, 3135}};
    ui::Label lblTotal{this, "Total Records Listed :  0", {120, 4560, 2895, 255}};
    ui::CommandButton cmdSelect{this, "&Select", {3060, 4920, 1095, 375}};
    ui::CommandButton cmdClose{this, "&Close", {4200, 4920, 1095, 375}};

    void SearchRadiologists();

protected:
    void Form_Load() override;

private:
    void SetHeading(const QString& heading);
    void cmdSelect_Click();
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void txtSearch_KeyPress(int& KeyAscii);

    QString m_searchText;
};

} // namespace requests::status
