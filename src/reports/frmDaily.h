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

#include <QString>

namespace reports {

namespace ui = platform::ui;

struct DailyRow;

// "Date Range Filter" for the reports of one day (at ZUMB, of a period): the in-patient and
// out-patient census, film consumption and wastage, the DIPS and 24-hour film reports, the daily
// summary per account type, the professional-fee lists and the discharge lists. "&Ok" runs the
// report of DailyReportCode (the daily codes of DailyReports.cpp); the window stays open for
// another day. One instance, shown modally by the report browser and the mammography report
// menu after they set its code.
class frmDaily : public ui::Form {
public:
    frmDaily();

    // Set by the caller before Show. The code is compared exactly, case included; a code that
    // is none of the daily reports runs the out-patient census ("IN": the in-patient one).
    QString DailyReportCode;
    // The group type the census is prepared for; empty: the current department's.
    QString GroupType;

    // The full path of the template being opened.
    QString ReportPath;

    ui::Shape Shape2{this, {0, 0, 4665, 615}};
    ui::Label Label6{this, "Date Range Filter", {240, 165, 4200, 300}};
    ui::PictureBox Picture1{this, {300, 750, 4035, 855}};
    ui::ControlArray<ui::Label> Label1{this};
    ui::MaskEdBox mskRange1{&Picture1, {2820, 60, 1155, 315}};
    ui::MaskEdBox mskRange2{&Picture1, {2820, 465, 1155, 315}};
    ui::PictureBox Picture3{this, {270, 1320, 4095, 315}};
    ui::CheckBox chkSection{&Picture3, "Group by Exam Section", {60, 30, 3900, 255}};
    ui::PictureBox Picture2{this, {270, 1650, 4095, 315}};
    ui::CheckBox chkGroup{&Picture2, "By Station/Doctor", {60, 30, 3900, 255}};
    ui::CommandButton cmdOk{this, "&Ok", {1560, 1980, 1365, 495}};
    ui::CommandButton cmdCancel{this, "&Cancel", {2970, 1980, 1365, 495}};
    ui::PictureBox pctPatientType{this, {270, 688, 4095, 1635}};
    ui::Image Image4{&pctPatientType, {120, 60, 480, 480}};
    ui::Label Label30{&pctPatientType, "Account Options", {720, 150, 2535, 255}};
    ui::Image Image2{&pctPatientType, {3720, 60, 240, 240}};
    ui::ControlArray<ui::OptionButton> optPatientType{this};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void cmdOk_Click();
    void cmdCancel_Click();
    void optPatientType_Click(int Index);
    void Image2_Click();
    void mskRange_KeyPress(int& KeyAscii);

    bool AtZumb() const;
    // The date boxes the reports read hold whole dates (the end date only where it is read).
    bool DatesAreValid();
    // Runs the daily row of `code`: its question, its preparing statement, its template's test,
    // then the launcher. Failures are told and leave the window as it was.
    void RunReport(const QString& code);
    void Run(const DailyRow& row);

    // The account type of the summary per account type, once one is chosen.
    QString m_accountType;
    QString m_answer;
};

} // namespace reports
