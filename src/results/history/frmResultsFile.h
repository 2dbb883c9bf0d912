#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>

#include <QString>

namespace results::history {

namespace ui = platform::ui;

// "Results File": the results on file for one patient in the current department, to choose one.
// The caller sets HospNum, PatientName, RadCode (may be empty) and FormTitle, shows the window
// modally and reads Valid and, when it is true, ResultCode (the chosen request number). Rows are
// coloured by the count the list gives in data column 11.
class frmResultsFile : public ui::Form {
public:
    frmResultsFile();

    QString HospNum;
    QString PatientName;
    QString RadCode;
    QString FormTitle; // kept; the caption stays "Results File"
    bool Valid = false;
    QString ResultCode;

    ui::Shape Shape2{this, {0, 0, 11550, 615}};
    ui::Label Label6{this, "Patient's Master File", {240, 150, 6000, 315}};
    ui::Label lblName{this, "Patient's Name", {240, 750, 11000, 255}};
    ui::Frame fraList{this, "Exam List", {120, 1080, 11310, 4455}};
    ui::FlexGrid grdTable{&fraList, {120, 240, 11070, 4095}};
    ui::CommandButton cmdSelect{this, "&Select", {8520, 5670, 1395, 375}};
    ui::CommandButton cmdClose{this, "&Close", {10035, 5670, 1395, 375}};

protected:
    void Form_Load() override;

private:
    void ColourRows();
    void cmdSelect_Click();
    void cmdClose_Click();
    void grdTable_DblClick();
};

} // namespace results::history
