#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>

#include <QString>

namespace requests::status {

namespace ui = platform::ui;

// "Requests File": one patient's requests in the current department, to choose one. The caller
// sets HospNum and PatientName, shows the window modally and reads Valid and, when it is true,
// ResultCode (the chosen request number).
class frmRequestFile : public ui::Form {
public:
    frmRequestFile();

    QString PatientName;
    QString HospNum;
    QString ResultCode;
    bool Valid = false;

    ui::Label lblName{this, "Patient's Name", {120, 120, 8175, 315}};
    ui::Frame fraList{this, "Exams", {120, 480, 8415, 3975}};
    ui::FlexGrid grdTable{&fraList, {120, 240, 8175, 3615}};
    ui::CommandButton cmdSelect{this, "&Select", {5760, 4560, 1335, 375}};
    ui::CommandButton cmdClose{this, "&Close", {7200, 4560, 1335, 375}};

protected:
    void Form_Load() override;

private:
    void cmdSelect_Click();
};

} // namespace requests::status
