#pragma once

#include "DepartmentButtons.h"

#include <platform/controls/FlexGrid.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>

#include <QString>

namespace results::history {

namespace ui = platform::ui;

// The saved versions of one request's result, and the text of the version double-clicked. The
// caller sets the four properties (and the request's department) and shows the window modally;
// nothing is read back. With unified sections a row of department buttons lists another
// department's versions and makes that department current, which stays after the window closes.
class frmResultHistory : public ui::Form {
public:
    frmResultHistory();

    QString HospNum;
    QString PatientName;
    // The kind of versions listed: begins the caption and the heading ("Draft ").
    QString DraftVerified;
    QString RequestNum;
    // The request's department, whose versions are listed first; empty: the current one.
    QString RevenueID;

    // Reloads the list for the department listed and empties the text pane.
    void ShowPrevious();

    ui::Shape shapeHeader{this, {0, 0, 14400, 1140}};
    ui::Label lblViewResult{this, "Result History", {240, 150, 9000, 375}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Shape ShapeGrid{this, {120, 1260, 6375, 6460}};
    ui::FlexGrid grdList{this, {180, 1320, 6255, 6060}};
    ui::Shape ShapeInterpretation{this, {6600, 1260, 7445, 6460}};
    platform::richtext::RichTextBox txtInterpretation{this, {6660, 1320, 7245, 6360}};

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    HistoryParts parts()
    {
        return {shapeHeader,         lblViewResult,     optDepartment, ShapeGrid, grdList,
                ShapeInterpretation, txtInterpretation, 200,           100};
    }
    void optDepartment_Click(int Index);
    void grdList_DblClick();

    QString m_revenueId;      // the department whose versions are listed
    bool m_selecting = false; // the load selects the listed department's button
};

} // namespace results::history
