#pragma once

#include <platform/controls/MaskEdBox.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace reports {

namespace ui = platform::ui;

// The period of a management report, with the company, exam, radiologist, patient class, user
// type or grouping some reports take; "&Ok" runs the report of ReportCode (the report codes of
// ReportCodes.h) and the window stays open for another period. One shared instance, shown
// modally by the report menus, the report browser and the mammography report menu, which set
// its properties first; they keep their values until set again.
class frmDateRange : public ui::Form {
public:
    frmDateRange();

    // Set by the caller before Show.
    QString RevID;
    QString PatientType;
    QString ReportCode;
    QString ReportSubCode;
    // Either gives the company-search layout at the next opening.
    void setEnableSearchingByCompany(bool on) { m_searchingEnabled = on; }
    void setEnableSearchingByExams(bool on) { m_searchingEnabled = on; }

    // What a run sets and reads: the title and month name some reports are given, the doctor or
    // user type chosen, the template being opened. They keep their last contents between runs.
    QString ReportTitle;
    QString ReportMonthName;
    QString SelectedCode;
    QString ReportPath;

    // The layouts of the search rows.
    void ShowCompanySearch();
    void ShowExamSearch();

    ui::Shape Shape2{this, {0, 0, 5895, 495}};
    ui::Label Label6{this, "Date Range Filter", {120, 120, 3495, 255}};
    ui::PictureBox Picture1{this, {435, 585, 5325, 1185}};
    ui::ControlArray<ui::Label> Label1{this};
    ui::MaskEdBox mskRange1{&Picture1, {1680, 120, 1455, 315}};
    ui::MaskEdBox mskRange2{&Picture1, {1680, 600, 1455, 315}};
    ui::Line Line1{&Picture1, 60, 1230, 5265, 1230};
    ui::ControlArray<ui::OptionButton> optPxType{this};
    ui::TextBox txtCompName{&Picture1, {1080, 1710, 3615, 315}};
    ui::CommandButton cmdSearchAccount{&Picture1, "...", {4740, 1710, 375, 315}};
    ui::TextBox txtCompID{&Picture1, {1080, 1710, 975, 315}};
    ui::TextBox txtProcedure{&Picture1, {1080, 2100, 3615, 315}};
    ui::CommandButton cmdProcedure{&Picture1, "...", {4740, 2085, 375, 345}};
    ui::TextBox txtCode{&Picture1, {1080, 2100, 975, 315}};
    ui::TextBox txtExamID{this, {435, 1860, 1215, 315}};
    ui::CommandButton IncomeReport{this, "...", {1680, 1845, 375, 345}};
    ui::TextBox txtExamName{this, {2100, 1860, 3660, 315}};
    ui::PictureBox Picture3{this, {435, 1820, 3495, 375}};
    ui::CheckBox chkSection{&Picture3, "Group by Exam Section", {60, 60, 3375, 255}};
    ui::Label Label3{this, "Select Radiologist :", {435, 4245, 1575, 255}};
    ui::TextBox txtRadioID{this, {2040, 4200, 975, 315}};
    ui::CommandButton cmdRadio{this, "...", {3060, 4185, 375, 345}};
    ui::TextBox txtRadio{this, {3480, 4200, 2280, 315}};
    ui::CommandButton cmdOk{this, "&Ok", {2880, 2195, 1395, 585}};
    ui::CommandButton cmdCancel{this, "&Cancel", {4350, 2195, 1395, 585}};
    ui::PictureBox pctPatientType{this, {6600, 480, 4095, 1635}};
    ui::Image Image4{&pctPatientType, {120, 60, 480, 480}};
    ui::Label Label30{&pctPatientType, "Options", {720, 150, 2535, 255}};
    ui::Image Image2{&pctPatientType, {3720, 60, 255, 255}};
    ui::ControlArray<ui::OptionButton> optPatientType{this};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdSearchAccount_Click();
    void cmdProcedure_Click();
    void IncomeReport_Click();
    void cmdRadio_Click();
    void optPatientType_Click(int Index);
    void Image2_Click();
    void mskRange_KeyPress(int& KeyAscii);
    void mskRange_Validate(ui::MaskEdBox& box, bool& Cancel);
    void txtCompName_KeyPress(int& KeyAscii);
    void txtRadioID_KeyPress(int& KeyAscii);

    // The period's two dates read before anything runs; false, after telling the user and
    // putting the focus in the box, when one is blank, no date, or the period ends before it
    // begins.
    bool PeriodIsValid();
    // Puts the optional rows (the exam row of the sites that have it, the grouping switch, the
    // radiologist row) under the period panel, the buttons under them, and sizes the window.
    void ArrangeRows(int buttonsTop);

    bool m_searchingEnabled = false;
    QString m_defaultFrom;
    QString m_defaultTo;
};

} // namespace reports
