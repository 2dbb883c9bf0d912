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

// The earlier results of the patient on screen, and the text of the one double-clicked; shown
// modeless beside the result windows, one instance for the whole program. The caller sets
// HospNum and PatientName. With unified sections a row of department buttons chooses whose
// results are listed; the choice is the window's own and leaves the current department alone.
class frmPrevious : public ui::Form {
public:
    frmPrevious();

    QString HospNum;
    QString PatientName;
    // The department whose results are listed; empty: every department.
    QString SelectedRevenueID;

    // Reloads the list for SelectedRevenueID and empties the text pane.
    void ShowPrevious();
    // The caption and the list for the patient now set (a window already open for another).
    void ShowPatient();

    ui::Shape shapeHeader{this, {0, 0, 16500, 1140}};
    ui::Label lblViewResult{this, "Previous Results", {240, 150, 9000, 375}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Shape ShapeGrid{this, {120, 1260, 8115, 6460}};
    ui::FlexGrid grdList{this, {180, 1320, 7995, 6060}};
    ui::Shape ShapeInterpretation{this, {8340, 1260, 7805, 6460}};
    platform::richtext::RichTextBox txtInterpretation{this, {8400, 1320, 7505, 6260}};

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    HistoryParts parts()
    {
        return {shapeHeader,         lblViewResult,     optDepartment, ShapeGrid, grdList,
                ShapeInterpretation, txtInterpretation, 300,           200};
    }
    void optDepartment_Click(int Index);
    void grdList_DblClick();

    bool m_loading = false;
};

} // namespace results::history
