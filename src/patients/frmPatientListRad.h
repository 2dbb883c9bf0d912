#pragma once

#include "PatientListGrid.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/TextBox.h>

namespace patients {

namespace ui = platform::ui;

// The patient search list: the cash assessment's patient list of the kind the caller fixes
// (ListOption), searched by hospital number or last name, at every keystroke while "&Auto
// search" is ticked. The caller sets ListOption, SearchString and the caption, shows it modally
// and reads isCancel, HospNumber and Idnumber. Each showing starts with no patient chosen
// (isCancel true, the numbers empty); only a choice of a row sets them.
class frmPatientListRad : public ui::Form {
public:
    frmPatientListRad();

    QString SearchString;
    qint16 ListOption = 0;
    QString HospNumber;
    QString Idnumber;
    bool isCancel = false;

    // Fills the list with the rows of list kind intOption whose hospital number or last name
    // begins with strSearch.
    void PatientList(const QString& strSearch, qint16 intOption);

    ui::Frame Frame1{this, "&1. Type first few letters of last name.", {120, 120, 9015, 795}};
    ui::TextBox txtSearch{&Frame1, {120, 300, 5895, 315}};
    ui::CommandButton cmdSearch{&Frame1, "Find", {6075, 270, 855, 375}};
    ui::CheckBox chkAuto{&Frame1, "&Auto search", {7080, 330, 1815, 255}};
    ui::Frame Frame2{this, "&2. Select patient then click OK button.", {120, 1020, 9015, 4455}};
    ui::FlexGrid flexMSHList{&Frame2, {120, 270, 8775, 4035}};
    ui::CommandButton cmdOK{this, "&OK", {6630, 5595, 1215, 375}};
    ui::CommandButton cmdCancel{this, "E&xit", {7920, 5595, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void chkAuto_Click();
    void txtSearch_Change();
    void txtSearch_GotFocus();
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void cmdSearch_Click();
    void flexMSHList_KeyDown(int& KeyCode, int Shift);
    void flexMSHList_GotFocus();
    void flexMSHList_Click();
    void flexMSHList_EnterCell();
    void flexMSHList_LeaveCell();
    void cmdOK_Click();
    void cmdCancel_Click();

    FirstRowReturn m_firstRow;
    int m_lastRow = -1;
};

} // namespace patients
