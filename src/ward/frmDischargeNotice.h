#pragma once

#include <platform/controls/ImageList.h>
#include <platform/controls/ListView.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>

#include <QString>

namespace ward {

namespace ui = platform::ui;

// The department's discharge notices, each with the nurse who issued it and whether the
// department has cleared the patient; the person chooses the patient to clear. A patient who
// still has something pending with the department is refused. Shown modally; afterwards Valid
// tells whether a patient was chosen and IdNum which one (the main window then opens the
// clearance for him).
class frmDischargeNotice : public ui::Form {
public:
    frmDischargeNotice();

    // The chosen admission number, as listed; empty after a load and after Close.
    const QString& IdNum() const { return m_idNum; }
    // True only after Select found nothing pending for the chosen patient.
    bool Valid() const { return m_valid; }

    // Whether the admission has something pending with the current department.
    bool CheckPending(const QString& idNum);
    // Reloads the list of the current department; nothing is chosen afterwards.
    void loadList();

    ui::Shape Shape2{this, {0, 0, 9735, 1320}};
    ui::Label Label6{this, "Discharge Notice", {120, 60, 5535, 495}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::ImageList imlStatus{this};
    ui::ListView lvwRequest{this, {120, 1440, 9375, 4335}};
    ui::Label lblLegend{this, "Legend:", {120, 5925, 735, 255}};
    ui::Image imgClear{this, {900, 5880, 300, 300}};
    ui::Label lblClear{this, "Cleared", {1260, 5925, 1095, 255}};
    ui::Image imgOpen{this, {2400, 5880, 300, 300}};
    ui::Label lblOpen{this, "Not Cleared", {2760, 5925, 1215, 255}};
    ui::CommandButton cmdSelect{this, "&Select", {6840, 5880, 1215, 435}};
    ui::CommandButton cmdClose{this, "&Close", {8160, 5880, 1215, 435}};

protected:
    void Form_Load() override;

private:
    void optDepartment_Click(int Index);
    void cmdSelect_Click();
    void cmdClose_Click();

    QString m_idNum;
    bool m_valid = false;
};

} // namespace ward
