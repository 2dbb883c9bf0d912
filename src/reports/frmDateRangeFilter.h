#pragma once

#include <platform/controls/MaskEdBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>
#include <QVariantList>

namespace reports {

namespace ui = platform::ui;

// What the procedure and doctor report windows share: a period of the current month by the
// workstation's clock and one filter, "&Ok" opening the report of ReportCode for them, the
// window staying open for another period. Each window knows only its own report codes.
class frmDateRangeFilter : public ui::Form {
public:
    // Set by the caller before Show; only ReportCode has an effect.
    QString RevID;
    QString PatientType;
    QString ReportCode;
    QString ReportSubCode;
    void setEnableSearchingByCompany(bool on) { m_searchingEnabled = on; }

    // The full path of the template being opened.
    QString ReportPath;

    ui::Shape Shape2{this, {0, 0, 5895, 495}};
    ui::Label Label6{this, "Date Range Filter", {120, 120, 3495, 255}};
    ui::PictureBox Picture1{this, {435, 585, 5325, 1575}};
    ui::ControlArray<ui::Label> Label1{this};
    ui::MaskEdBox mskRange1{&Picture1, {1680, 120, 1455, 315}};
    ui::MaskEdBox mskRange2{&Picture1, {1680, 600, 1455, 315}};
    ui::CommandButton cmdOk{this, "&Ok", {2880, 2355, 1395, 585}};
    ui::CommandButton cmdCancel{this, "&Cancel", {4350, 2355, 1395, 585}};

protected:
    explicit frmDateRangeFilter(const QString& caption);
    // Puts the window's filter in the tab order after the period.
    void PlaceFilter(ui::Control& filter);

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // One report of the window.
    struct Report {
        const char* code;
        const char* file;
        const char* caption;
    };
    // The window's reports.
    virtual const std::vector<Report>& Reports() const = 0;
    // The filter's check before anything runs: false, after telling the user, refuses the run.
    virtual bool FilterIsValid() { return true; }
    // The report's parameters for the period (dates written "mm/dd/yyyy").
    virtual QVariantList Parameters(const Report& report, const QString& from,
                                    const QString& to) const = 0;

private:
    void cmdOk_Click();
    void cmdCancel_Click();
    void mskRange_KeyPress(int& KeyAscii);
    void mskRange1_Validate(bool& Cancel);

    bool m_searchingEnabled = false;
};

// "Procedure Report": the radiation-oncology procedure reports of a period, for one procedure
// or all. Shown modally by the report browser.
class frmDateRangeProcedure : public frmDateRangeFilter {
public:
    frmDateRangeProcedure();

    ui::ComboBox cmbSearch{&Picture1, {1680, 1080, 3495, 315}, ui::vbComboDropdownList};

protected:
    void Form_Load() override;
    const std::vector<Report>& Reports() const override;
    QVariantList Parameters(const Report& report, const QString& from,
                            const QString& to) const override;
};

// "Doctor PF Report": one doctor's professional fees of a period. Shown modally by the main
// window.
class frmDateRangeWithID : public frmDateRangeFilter {
public:
    frmDateRangeWithID();

    ui::TextBox txtDoctorID{&Picture1, {1680, 1080, 1455, 315}};

protected:
    const std::vector<Report>& Reports() const override;
    // The doctor's ID must name a doctor of the master file.
    bool FilterIsValid() override;
    QVariantList Parameters(const Report& report, const QString& from,
                            const QString& to) const override;
};

} // namespace reports
