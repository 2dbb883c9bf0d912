#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace db {
class Recordset;
}

namespace requests::outpatient {

namespace ui = platform::ui;

// "Printing of Request": the out-patient requests of the current department whose request forms
// the hospital's out-patient side keeps, searchable by last name, visit or hospital number; the
// form of the chosen request is opened in the report viewer and the request marked printed.
// Printed requests are listed (in light orange) only when asked for.
class frmRequestPrinting : public ui::Form {
public:
    frmRequestPrinting();

    bool ShowPrinted = false;

    // The list's columns (0 is the fixed one).
    enum Column {
        colHospNum = 1,
        colIdNum = 2,
        colPatientName = 3,
        colRevenueID = 4,
        colItemCode = 5,
        colExamName = 6,
        colQuantity = 7,
        colAmount = 8,
        colPrinted = 9,
        colRequestNum = 10,
        ColumnCount = 11,
    };
    // The background of a printed request's row: light orange.
    static constexpr ui::OleColor PrintedColor = 8438015;

    ui::Label lblSearch{this, "Search by:", {120, 180, 915, 255}};
    ui::ComboBox cboSearch{this, {1080, 120, 2055, 315}, 2};
    ui::TextBox txtSearch{this, {3240, 120, 3255, 315}};
    ui::CheckBox chkShow{this, "Show Printed Request", {6660, 150, 2295, 255}};
    ui::FlexGrid grdRequest{this, {120, 540, 10215, 4935}};
    ui::Label lblLegend{this, "Legend:", {120, 5670, 735, 255}};
    ui::Label lblLegendColor{this, "", {900, 5670, 375, 255}};
    ui::Label lblLegendPrinted{this, "- Printed", {1320, 5670, 1095, 255}};
    ui::CommandButton cmdPrint{this, "&Print", {7860, 5580, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {9120, 5580, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void InitRequestGrid();
    void LoadRequestList();
    // Fills the list from the request-form listing; printed rows hidden and coloured when asked.
    void fillRows(db::Recordset& rows, bool markPrinted);
    void chkShow_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void txtSearch_Change();
    void txtSearch_KeyPress(int& KeyAscii);
};

} // namespace requests::outpatient
