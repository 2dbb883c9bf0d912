#pragma once

#include <platform/controls/DTPicker.h>
#include <platform/controls/ListView.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace ward {

namespace ui = platform::ui;

// The emergency-room requests of patients who were admitted afterwards, narrowed by the
// beginning of the patient's name and a range of request dates; for viewing only. Each opening
// lists today's requests.
class frmAdmittedER : public ui::Form {
public:
    frmAdmittedER();

    // Lists the requests of the criterion and the two dates.
    void Search();

    ui::Shape Shape2{this, {0, 0, 14895, 735}};
    ui::Label Label6{this, "Admitted ER Patients", {120, 120, 8055, 495}};
    ui::Label lblCriteria{
        this, "Search Criteria Format: Lastname, Firstname M.", {120, 900, 4095, 255}};
    ui::TextBox txtCriteria{this, {120, 1170, 4095, 315}};
    ui::Label lblStart{this, "Start Date : ", {4440, 900, 1695, 255}};
    ui::DTPicker dtStart{this, {4440, 1170, 1695, 315}};
    ui::Label lblEnd{this, "End Date : ", {6300, 900, 1695, 255}};
    ui::DTPicker dtEnd{this, {6300, 1170, 1695, 315}};
    ui::CommandButton cmdSearch{this, "SEARCH", {8160, 1110, 1335, 375}};
    ui::ListView lvwRequest{this, {120, 1620, 14655, 5655}};

protected:
    void Form_Load() override;

private:
    void enterSearches(int& KeyAscii);
};

} // namespace ward
