#pragma once

#include "RequestSearchProcedure.h"

#include <db/Recordset.h>

#include <platform/controls/FlexGrid.h>
#include <platform/controls/ImageList.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace requests::status {

namespace ui = platform::ui;

// The pick list of a department's requests: the person searches by last name or charge slip,
// ticks one request or several of one charge slip and hands them back. The caller sets
// CancelMode, FormTitle, Criteria, Query and SP, shows the window modally and reads Valid; only
// when it is true are ResultCode, RequestNumbers, chargeslip and strRevenueID this showing's
// choice. In cancellation mode a slip paid at the cashier ("OR...") is refused.
class frmSearchRequest : public ui::Form {
public:
    frmSearchRequest();

    bool CancelMode = false;
    QString FormTitle;
    QString Criteria;
    // The search in the caller's department; with the department buttons shown, SP searches
    // the department chosen there (Query's procedure when SP is empty).
    RequestListQuery Query;
    RequestSearchProcedure SP;

    // True only after a Select that handed a request back during the showing just ended.
    bool Valid = false;
    QString ResultCode;
    QString RequestNumbers; // the ticked rows' request numbers in list order, joined by "|"
    QString chargeslip;
    QString strRevenueID; // the department last chosen with the department buttons

    // The list's columns.
    enum Column {
        colTick = 0,
        colRequestNum = 1,
        colSlip = 2,
        colAdmNum = 3,
        colLastName = 4,
        colFirstName = 5,
        colMiddleName = 6,
        colCode = 7,
        colDescription = 8,
        colDate = 9,
        colMarker = 10,
        colCount = 11
    };

    ui::Shape Shape2{this, {0, 0, 13230, 1275}};
    ui::Label Label6{this, "List  ", {120, 90, 8000, 375}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::ComboBox cmbSearch{this, {120, 1395, 1935, 315}};
    ui::TextBox txtSearch{this, {2160, 1395, 4455, 315}};
    ui::CommandButton cmdSearch{this, "", {6720, 1350, 495, 405}};
    ui::FlexGrid grdTable{this, {120, 1860, 12975, 4455}};
    ui::Frame Frame3{this, "Selected Request", {120, 6420, 6375, 1215}};
    ui::Label Label2{&Frame3, "Reference:", {120, 330, 1695, 255}};
    ui::TextBox txtRefNum{&Frame3, {1920, 300, 2175, 315}};
    ui::Label Label3{&Frame3, "Request/Accession:", {120, 750, 1695, 255}};
    ui::TextBox txtAccession{&Frame3, {1920, 720, 2175, 315}};
    ui::ControlArray<ui::Label> lblMessage{this};
    ui::ControlArray<ui::Image> imgLegend{this};
    ui::ImageList ImageList1{this};
    ui::CommandButton cmdSelect{this, "&Select", {10320, 7200, 1335, 435}};
    ui::CommandButton cmdClose{this, "&Close", {11760, 7200, 1335, 435}};

    // Ticks or unticks the list's current row as a click on it does.
    void grdTable_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void SetUpColumns();
    void SearchRequests();
    void MarkRowTicked(int row, bool ticked);
    // Every listed row unticked, as MarkRowTicked(row, false) marks one; the rows are bound
    // through withUntickedMarkers, whose marker column reads unticked already.
    void MarkAllUnticked();
    static db::Recordset withUntickedMarkers(const db::Recordset& rows);
    bool RowTicked(int row) const;
    void cmdSearch_Click();
    void cmdSelect_Click();
    void cmdClose_Click();
    void optDepartment_Click(int Index);
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void txtSearch_KeyPress(int& KeyAscii);
    void grdTable_MouseUp(int Button, int Shift, double X, double Y);
};

} // namespace requests::status
