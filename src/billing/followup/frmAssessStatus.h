#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Menu.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace billing::followup {

namespace ui = platform::ui;

// The cash assessments of the current department after they went to the cashier, with their
// payment state: today's (or, with "Show Previous Assessments", every day's of a patient), found
// by name or hospital number. The person chooses a line to reprint its assessment's slip or to
// revoke the assessment while nothing of it is paid; "Print List" prints the day's list. The
// department buttons make another department current for the whole program.
class frmAssessStatus : public ui::Form {
public:
    frmAssessStatus();

    // The grid's columns, as the list shows them behind the fixed column 0.
    enum Column {
        colTransNum = 1,
        colPatientName,
        colCode,
        colDescription,
        colAssessNum,
        colAmount,
        colStatus,
        colRevenueID,
        colTransDate,
        colIDNum,
        colORNumber,
        colBlank,
        colCount
    };

    // Whether the assessment may be revoked: it has lines and none of them is paid.
    bool CanRevokeAssessment(const QString& assessmentNum);
    // Reads the list again with the search box, the search kind and the check box.
    void LoadAssessments();
    // Whether the person chose a line since the last load or sort: only then is it highlighted,
    // and only then do the buttons act on it.
    bool lineChosen() const { return m_chosen; }

    ui::Shape Shape2{this, {0, 0, 15195, 1395}};
    ui::Label Label6{this, "Patient`s Assessment Status ", {120, 60, 14955, 495}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Frame fraSearch{this, "Search", {120, 1500, 14955, 975}};
    ui::OptionButton optLastName{&fraSearch, "&Last Name", {120, 270, 1455, 255}};
    ui::OptionButton optHospNum{&fraSearch, "&HospNum", {120, 600, 1455, 255}};
    ui::Label lblName{&fraSearch, "Patient Name", {1680, 300, 1215, 255}};
    ui::TextBox txtLastname{&fraSearch, {2880, 240, 4815, 315}};
    ui::Label lblHint{&fraSearch, "(Lastname, FirstName, MiddleName)", {2880, 600, 4815, 255}};
    ui::CheckBox chkShowPrevious{&fraSearch, "&Show Previous Assessments", {7920, 270, 3495, 315}};
    ui::FlexGrid grdTable{this, {120, 2580, 14955, 4455}};
    ui::Label lblLabel{
        this, "Double-click on the grid you want to be reprint", {120, 7200, 5535, 255}};
    ui::CommandButton cmdReprint{this, "&Print Charge Slip", {9900, 7140, 1695, 435}};
    ui::CommandButton cmdRevoke{this, "&Revoke", {11700, 7140, 1575, 435}};
    ui::CommandButton cmdClose{this, "&Close", {13380, 7140, 1575, 435}};
    ui::Menu mnuReport{this, "Report"};
    ui::Menu MnuPrintList{&mnuReport, "Print List"};

protected:
    void Form_Load() override;

private:
    void optDepartment_Click(int Index);
    void txtLastname_KeyPress(int& KeyAscii);
    void chkShowPrevious_Click();
    void grdTable_MouseUp(int Button, int Shift, double x, double y);
    void cmdReprint_Click();
    void cmdRevoke_Click();
    void cmdClose_Click();
    void MnuPrintList_Click();

    void grdTable_Click();
    void grdTable_EnterCell();
    void ColorRowsByStatus();
    void SetColumnWidths();
    // Loads the list, telling the user of a database error.
    void loadList();
    // The chosen data row, or 0 after telling the user to choose one.
    int rowToActOn();

    QString m_showPrevious = QStringLiteral("N");
    // Whether the person chose the current line since the last load or sort.
    bool m_chosen = false;
    bool m_resetting = false; // the opening clears the check box: no search then
};

} // namespace billing::followup
