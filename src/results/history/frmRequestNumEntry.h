#pragma once

#include "ResultCancellation.h"

#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace results::history {

namespace ui = platform::ui;

// "Verified Result Cancellation": an administrator looks a result up by its accession (request)
// number and the patient's hospital number, checks the details, gives a reason and takes the
// result back, so that the request can receive a new result. Shown modally; the opener sets
// Employee, the one who cancels (the employee who logged in for it; empty: the logged-in user).
// The result cancelled is the one shown: the department, request and patient of the last
// look-up; changing a number takes the look-up back.
class frmRequestNumEntry : public ui::Form {
public:
    frmRequestNumEntry();

    QString Employee;

    // Department buttons (shown with unified sections) above the entry.
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::PictureBox pctEntry{this, {0, 120, 8775, 4980}};
    ui::Label lblRequestNum{&pctEntry, "Accession Number:", {120, 150, 1815, 255}};
    ui::TextBox txtRequestNum{&pctEntry, {2040, 120, 2295, 315}};
    ui::Label lblHospNum{&pctEntry, "Hospital Number:", {120, 555, 1815, 255}};
    ui::TextBox txtHospNum{&pctEntry, {2040, 525, 2295, 315}};
    ui::CommandButton cmdRetrieve{&pctEntry, "&Retrieve", {4470, 495, 1335, 375}};
    ui::Shape shpDetails{&pctEntry, {120, 1020, 8535, 315}};
    ui::Label lblDetails{&pctEntry, "Patient Request Details", {240, 1050, 4000, 255}};
    ui::Label lblPatientName{&pctEntry, "Patient Name :", {120, 1470, 1815, 255}};
    ui::TextBox txtPatientName{&pctEntry, {2040, 1440, 6615, 315}};
    ui::Label lblAgeSex{&pctEntry, "Age/Sex :", {120, 1875, 1815, 255}};
    ui::TextBox txtAgeSex{&pctEntry, {2040, 1845, 2295, 315}};
    ui::Label lblExam{&pctEntry, "Exam Name:", {120, 2280, 1815, 255}};
    ui::TextBox txtExam{&pctEntry, {2040, 2250, 6615, 315}};
    ui::Label lblRadiologist{&pctEntry, "Verifier:", {120, 2685, 1815, 255}};
    ui::TextBox txtRadiologist{&pctEntry, {2040, 2655, 6615, 315}};
    ui::Label lblDateVerified{&pctEntry, "Verified Date :", {120, 3090, 1815, 255}};
    ui::TextBox txtDateVerified{&pctEntry, {2040, 3060, 2295, 315}};
    ui::Label lblCancelReason{&pctEntry, "Cancel Reason:", {120, 3495, 1815, 255}};
    ui::TextBox txtCancelReason{&pctEntry, {2040, 3465, 6615, 795}, ui::MultiLine};
    ui::CommandButton cmdDelete{&pctEntry, "&Cancel Result", {5160, 4440, 1695, 420}};
    ui::CommandButton cmdCancel{&pctEntry, "Close", {6960, 4440, 1695, 420}};

protected:
    void Form_Load() override;

private:
    void optDepartment_Click(int Index);
    void cmdRetrieve_Click();
    void cmdDelete_Click();
    void numberChanged();
    void clearDetails();
    // Where the cancellation would write: the look-up that enabled "&Cancel Result".
    struct Retrieved {
        QString requestNum;
        QString hospNum;
        QString revenueId;
        QString form;
    };
    Retrieved m_retrieved;
};

} // namespace results::history
