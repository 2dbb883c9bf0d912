/*
 * Shows one procedure document's title, number, code and description in a fixed dialog. The list
 * fills the fields and shows it modally. Form_Load centres it and resets CloseList on every
 * showing. Close and Print & Close set CloseList to true before unloading; Back, Escape and the
 * close box unload with it false. Print sends the code box's text and the site's details to the
 * report launcher.
 */
#include "frmSOPDetails.h"

#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace scheduling {

RIS_WINDOW_CLASS(frmSOPDetails);

frmSOPDetails::frmSOPDetails()
{
    setCaption(QString());
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 8565, 5370);
    shared::paintTitleBand(Shape1, lblTitle, 12);
    // labels and places are parallel: label i goes to places[i], for indexes 0 to 3.
    const char* const labels[] = {"  Title:", "  SOP Number:", "  SOP Code:", "  Description:"};
    const ui::TwipsRect places[] = {{120, 840, 1635, 255},
                                    {120, 1260, 1635, 255},
                                    {4380, 1260, 1335, 255},
                                    {120, 1680, 1635, 255}};
    for (int i = 0; i < 4; ++i)
        lblField.add(i, this, QString::fromLatin1(labels[i]), places[i]);
    for (ui::TextBox* box : {&txtTitle, &txtSOPNo, &txtSOPCode})
        box->setEnabled(false);
    txtDescription.setLocked(true);
    // With Cancel set, Escape presses Back, so Escape leaves CloseList false.
    cmdBack.setCancel(true);
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdClose.Click = [this] {
        // CloseList is set before Unload so the caller can read it once the modal Show returns.
        CloseList = true;
        Unload();
    };
    cmdBack.Click = [this] { Unload(); };
}

void frmSOPDetails::Form_Load()
{
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    // Reset on each load, so a true value from an earlier showing cannot close the list again.
    CloseList = false;
    // Without the colour-scheme setup, the built-in colours stay.
    if (!department::radioSetup().SetupColorScheme)
        return;
    namespace scheme = shared::scheme;
    if (const auto back = scheme::readColor(scheme::BackColor))
        setBackColor(*back);
    if (const auto band = scheme::readColor(scheme::BandColor)) {
        Shape1.setFillColor(*band);
        Shape1.setBorderColor(*band);
    }
}

void frmSOPDetails::cmdPrint_Click()
{
    const department::SiteRecord& site = department::siteRecord();
    // The launcher tells of a missing template or a refused print itself.
    shared::PrintReportWithParameters(
        shared::reportPath(QStringLiteral("SOP.rpt")), hospital::Database::Deduvuroz,
        {department::departmentContext().BaseRevenueID, txtSOPCode.Text(), QStringLiteral("2"),
         site.SiteCompany, site.SiteAddress});
    // The list closes whether or not printing worked.
    CloseList = true;
    Unload();
}

} // namespace scheduling
