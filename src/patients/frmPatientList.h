#pragma once

#include "PatientListGrid.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace patients {

namespace ui = platform::ui;

// The patient picker of the cash assessment and the scheduling: the caller sets ListOption,
// SearchString and, as it needs, SearchField and ComboBoxEnable, shows it modally and reads
// SearchNow, Idnumber, HospNumber and SearchOption1. Every showing starts with no patient chosen
// (SearchNow false, the numbers empty, isCancel true); only a selection of a row sets them.
// An admitted patient whose charges the current department posts (its cash-basis flag) is
// refused. "Add Walkin" closes the picker and registers a walk-in, whose number the walk-in
// window writes back into HospNumber and Idnumber.
class frmPatientList : public ui::Form {
public:
    frmPatientList();

    QString SearchString;
    qint16 ListOption = 0;
    qint16 SearchField = 0;
    bool ComboBoxEnable = false;
    QString HospNumber;
    QString Idnumber;
    QString SearchOption1;
    bool SearchNow = false;
    bool isCancel = false;

    // Fills the list with the cash assessment's patient list for the text, list kind and
    // search field.
    void PatientList(const QString& strSearch, qint16 intOption, qint16 intOption2);
    // The list kind that the patient type and the check box give now (3, 4, 5 or 6).
    int chosenListKind() const;

    ui::Shape Shape2{this, {0, 0, 11505, 615}};
    ui::Label Label6{this, "", {120, 150, 11145, 375}};

    ui::Frame Frame1{this, "", {120, 735, 3255, 5400}};
    ui::Label Label1{&Frame1, "1. Select Patient Type:", {120, 240, 3015, 255}};
    ui::ComboBox cmbPatientCode{&Frame1, {120, 510, 3015, 315}, 2};
    ui::CheckBox chkCurrentt{&Frame1, "CURRENT REGISTRATION", {120, 900, 3015, 255}};
    ui::Label Label2{&Frame1, "2. Select Search Option:", {120, 1320, 3015, 255}};
    ui::OptionButton optHosp{&Frame1, "&HospNo.", {240, 1590, 2775, 255}};
    ui::OptionButton optAdm{&Frame1, "&AdmNo.", {240, 1890, 2775, 255}};
    ui::OptionButton optLastName{&Frame1, "&Lastname", {240, 2190, 2775, 255}};
    ui::TextBox txtSearch{&Frame1, {120, 2640, 3015, 315}};
    ui::CommandButton cmdSearch{&Frame1, "Search", {120, 3060, 1335, 375}};

    ui::Frame Frame2{
        this, "Select A Patient from the grid then click SELECT button.", {3495, 735, 7890, 5400}};
    ui::FlexGrid flexMSHList{&Frame2, {120, 240, 7650, 5040}};

    ui::CommandButton cmdAddWalkIn{this, "Add Walkin", {120, 6255, 1455, 375}};
    ui::CommandButton cmdOK{this, "&Select", {8790, 6255, 1215, 375}};
    ui::CommandButton cmdCancel{this, "&Close", {10170, 6255, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void retitle();
    void cmbPatientCode_Click();
    void chkCurrentt_Click();
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void cmdSearch_Click();
    void flexMSHList_KeyDown(int& KeyCode, int Shift);
    void flexMSHList_GotFocus();
    void flexMSHList_Click();
    void flexMSHList_DblClick();
    void flexMSHList_EnterCell();
    void flexMSHList_LeaveCell();
    void flexMSHList_MouseUp(int Button, int Shift, double x, double y);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAddWalkIn_Click();

    FirstRowReturn m_firstRow;
    int m_lastRow = -1;
};

} // namespace patients
