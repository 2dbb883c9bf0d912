#pragma once

#include "PackageRequests.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <shared/ReportLauncher.h>

#include <QString>

namespace ward {

namespace ui = platform::ui;

// The package requests of the ward log book, or the prepaid charges, whose request form has not
// been printed yet, of the current department. "&Print Request Form" shows a request's form;
// "Recognized" prints it and, once the printer has taken it, marks every request of its charge
// slip as printed, so that it no longer waits (nor counts for the main window's package notice).
class frmRequestFormPackage : public ui::Form {
public:
    frmRequestFormPackage();

    // "PREPAID_MODULE" lists the prepaid charges; anything else the package requests. Set by
    // the opener before showing; kept between openings.
    QString Mode;

    // Loads the current department's list.
    void LoadPackageRequests();
    // Marks the charge slip's requests as printed; false (told) when that failed or found none.
    bool Update_PrintStatus(const QString& chargeSlip);

    ui::Shape Shape2{this, {0, 0, 12015, 1335}};
    ui::Label Label6{this, "Pending Requests", {120, 60, 7935, 495}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::FlexGrid grdRequest{this, {120, 1440, 11775, 4695}};
    ui::Label lblHint{
        this, "Double-click on the patient you want to process.", {120, 6255, 5415, 255}};
    ui::CommandButton cmdAccept{this, "Recognized", {6480, 6240, 1695, 435}};
    ui::CommandButton cmdPrint{this, "&Print Request Form", {8280, 6240, 2055, 435}};
    ui::CommandButton cmdClose{this, "&Close", {10440, 6240, 1455, 435}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    RequestFormMode mode() const;
    QString heading() const;
    void optDepartment_Click(int Index);
    void cmdAccept_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    // Opens the current row's request form into the launcher; false when there is none.
    // The chosen row's request form, opened; empty when the row has none or it did not open.
    shared::OpenedReport OpenRequestForm();
    void PrintPackageRequestForm();
};

} // namespace ward
