#pragma once

#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace db {
class Connection;
}

namespace components {

// The registration component's dialog: a new patient and his first out-patient visit. The last
// name starts from the search text it is given. "&Register" checks the entries (each with its
// own message, the dialog stays), registers through registerOutpatient, tells the new numbers
// and closes; a failed registration is told and the dialog stays with the entries.
class frmOutpatientRegistration : public platform::ui::Form {
public:
    frmOutpatientRegistration();

    // Set by the component before each showing.
    db::Connection* Connection = nullptr;
    QString SearchCriteria;
    // The visit number of the last registration of this showing; "" until one succeeds.
    QString RegisteredIDNum;

    platform::ui::Frame fraPatient{this, "Patient", {120, 120, 5655, 2895}};
    platform::ui::Label lblLastName{&fraPatient, "Last Name", {120, 330, 1455, 255}};
    platform::ui::TextBox txtLastName{&fraPatient, {1680, 285, 3795, 315}};
    platform::ui::Label lblFirstName{&fraPatient, "First Name", {120, 750, 1455, 255}};
    platform::ui::TextBox txtFirstName{&fraPatient, {1680, 705, 3795, 315}};
    platform::ui::Label lblMiddleName{&fraPatient, "Middle Name", {120, 1170, 1455, 255}};
    platform::ui::TextBox txtMiddleName{&fraPatient, {1680, 1125, 3795, 315}};
    platform::ui::Label lblSex{&fraPatient, "Sex", {120, 1590, 1455, 255}};
    platform::ui::ComboBox cmbSex{&fraPatient, {1680, 1545, 1815, 315}, 2};
    platform::ui::Label lblBirthDate{&fraPatient, "Birth Date", {120, 2010, 1455, 255}};
    platform::ui::TextBox txtBirthDate{&fraPatient, {1680, 1965, 1815, 315}};
    platform::ui::Label lblDateFormat{&fraPatient, "(mm/dd/yyyy)", {3600, 2010, 1455, 255}};
    platform::ui::Label lblCivil{&fraPatient, "Civil Status", {120, 2430, 1455, 255}};
    platform::ui::ComboBox cmbCivil{&fraPatient, {1680, 2385, 1815, 315}, 2};
    platform::ui::CommandButton cmdRegister{this, "&Register", {3180, 3180, 1215, 375}};
    platform::ui::CommandButton cmdCancel{this, "&Cancel", {4560, 3180, 1215, 375}};

protected:
    void Form_Load() override;

private:
    bool EntriesAreValid();
    void cmdRegister_Click();
    void cmdCancel_Click();
};

} // namespace components
