#pragma once

#include <platform/controls/SSTab.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>

namespace reports {

namespace ui = platform::ui;

// "  Radiologic Reports": a menu of picture buttons, one per report of the mammography section
// and of the department's statistics. A button names its report by its code and shows the
// date-range window, which asks for the period and runs it. At SKARN and LOMBIX a tab panel of
// the site's own buttons stands beside the grid. One instance: the browser shows it modally.
class frmMammoRep : public ui::Form {
public:
    frmMammoRep();

    // The grid, three columns.
    ui::CommandButton cmdQIRODailySummary{this, "Daily Summary", {120, 120, 2415, 1095}};
    ui::CommandButton cmdPCensus{this, "Patient Census", {2655, 120, 2415, 1095}};
    ui::CommandButton Command15{this, "Pending Reader Report", {5190, 120, 2415, 1095}};
    ui::CommandButton Command16{this, "Statistical Report per User", {120, 1335, 2415, 1095}};
    ui::CommandButton Command14{
        this, "Statistical Report (Per Modality)", {2655, 1335, 2415, 1095}};
    ui::CommandButton Command18{this, "Results / Readings", {120, 2550, 2415, 1095}};
    ui::CommandButton Command17{
        this, "Statistical Report (Pay && Charity)", {2655, 2550, 2415, 1095}};

    // SKARN's panel: the mammography section's reports and the other sections'.
    ui::SSTab SSTabSKARN{this, {7800, 120, 5175, 3525}, 2};
    ui::CommandButton cmdAudit{
        ui::Place(&SSTabSKARN, SSTabSKARN.page(0)), "Audit Report", {120, 240, 2355, 1215}};
    ui::CommandButton cmdIncome{
        ui::Place(&SSTabSKARN, SSTabSKARN.page(0)), "Income Report", {2595, 240, 2355, 1215}};
    ui::CommandButton cmdDiagnostic{
        ui::Place(&SSTabSKARN, SSTabSKARN.page(0)), "Diagnostic Report", {120, 1575, 2355, 1215}};
    ui::CommandButton cmdProfFee{ui::Place(&SSTabSKARN, SSTabSKARN.page(0)),
                                 "Professional Fee Report",
                                 {2595, 1575, 2355, 1215}};
    ui::CommandButton Command4{
        ui::Place(&SSTabSKARN, SSTabSKARN.page(1)), "Audit Report", {120, 240, 2355, 1215}};
    ui::CommandButton mnuMonthlyIncome{
        ui::Place(&SSTabSKARN, SSTabSKARN.page(1)), "Income Report", {2595, 240, 2355, 1215}};
    ui::CommandButton mnuMonthlyDiagnostic{
        ui::Place(&SSTabSKARN, SSTabSKARN.page(1)), "Diagnostic Report", {120, 1575, 2355, 1215}};
    ui::CommandButton mnuReportProfessional{ui::Place(&SSTabSKARN, SSTabSKARN.page(1)),
                                            "Professional Fee Report",
                                            {2595, 1575, 2355, 1215}};

    // LOMBIX's panel: an empty mammography tab and four buttons that open nothing yet.
    ui::SSTab SSTabLOMBIX{this, {7800, 120, 5175, 3525}, 2};
    ui::CommandButton Command1{
        ui::Place(&SSTabLOMBIX, SSTabLOMBIX.page(1)), "24hrs Report", {120, 240, 2355, 1215}};
    ui::CommandButton Command2{
        ui::Place(&SSTabLOMBIX, SSTabLOMBIX.page(1)), "D.I.P.S. Report", {2595, 240, 2355, 1215}};
    ui::CommandButton Command3{
        ui::Place(&SSTabLOMBIX, SSTabLOMBIX.page(1)), "Diagnostic Report", {120, 1575, 2355, 1215}};
    ui::CommandButton Command5{ui::Place(&SSTabLOMBIX, SSTabLOMBIX.page(1)),
                               "Professional Fee Report",
                               {2595, 1575, 2355, 1215}};

protected:
    void Form_Load() override;

private:
    // The button shows the date-range window for `code`, closing this menu first when asked.
    void opensDateRange(ui::CommandButton& button, const QString& code, bool closeMenu = false);
};

} // namespace reports
