/*
 * Builds the mammography report menu. The constructor gives the grid's buttons theme icons and
 * ties each report button to a code through opensDateRange. That button's handler writes the code
 * into the shared frmDateRange and shows it modally, while the daily summary goes to
 * showDailyReport instead. Form_Load shows the current site's tab panel, if it has one, and widens
 * the window to hold it.
 */
#include "frmMammoRep.h"

#include "ReportWindows.h"
#include "frmDateRange.h"

#include <department/Site.h>
#include <platform/ui/Host.h>
#include <platform/ui/Picture.h>
#include <platform/ui/WindowClasses.h>

namespace reports {

RIS_WINDOW_CLASS(frmMammoRep);

frmMammoRep::frmMammoRep()
{
    setClosesOnEscape(true);
    setCaption(QStringLiteral("  Radiologic Reports"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7815, 4170);

    const struct {
        ui::CommandButton* button;
        const char* icon;
    } pictures[] = {
        {&cmdQIRODailySummary, "x-office-calendar"},
        {&cmdPCensus, "system-users"},
        {&Command15, "appointment-soon"},
        {&Command16, "avatar-default"},
        {&Command14, "x-office-spreadsheet"},
        {&Command18, "x-office-document"},
        {&Command17, "accessories-calculator"},
    };
    for (const auto& p : pictures) {
        // Style 1 lets each button show its 32-pixel theme picture.
        p.button->setStyle(1);
        p.button->setPicture(ui::themePicture(QString::fromLatin1(p.icon), 32));
    }
    for (ui::SSTab* panel : {&SSTabSKARN, &SSTabLOMBIX}) {
        panel->setTabCaption(0, QStringLiteral("Mammogram"));
        panel->setTabCaption(1, QStringLiteral("XR, US, CT"));
        // Both panels start hidden, and Form_Load shows the one for the site.
        panel->setVisible(false);
    }
    cmdQIRODailySummary.Click = [this] {
        showDailyReport(this, QStringLiteral("DailySummaryPatientType"));
    };

    opensDateRange(cmdPCensus, QStringLiteral("PATIENTCENSUS"));
    opensDateRange(Command15, QStringLiteral("PENDINGRESULTS"));
    opensDateRange(Command16, QStringLiteral("STATISTICALPERUSER"));
    opensDateRange(Command14, QStringLiteral("STATISTICALMODALITY"));
    opensDateRange(Command18, QStringLiteral("RESULTSCLASSIFICATION"));
    // The date-range window has no report of this code: it opens and runs nothing.
    opensDateRange(Command17, QStringLiteral("STATISTICALPAYCHARITY"));
    // The audit report closes this menu before its date window opens.
    opensDateRange(cmdAudit, QStringLiteral("audit_mammo"), true);
    opensDateRange(cmdIncome, QStringLiteral("INCOME_MAMMO"));
    opensDateRange(cmdDiagnostic, QStringLiteral("MONTHLY_MAMMO"));
    opensDateRange(cmdProfFee, QStringLiteral("pf_report_mammo"));
    opensDateRange(mnuMonthlyIncome, QStringLiteral("INCOME_NEW"));
    opensDateRange(mnuMonthlyDiagnostic, QStringLiteral("monthly"));
    opensDateRange(mnuReportProfessional, QStringLiteral("pf_report"));
    // "Audit Report" of the other sections and LOMBIX's buttons have no report: pressing them
    // does nothing.
}

void frmMammoRep::Form_Load()
{
    const bool skarn = department::atSite(department::Site::SKARN);
    // LOMBIX is asked about only when the site is not SKARN, so at most one panel shows.
    const bool lombix = !skarn && department::atSite(department::Site::LOMBIX);
    SSTabSKARN.setVisible(skarn);
    SSTabLOMBIX.setVisible(lombix);
    // SKARN's panel opens on "XR, US, CT", and LOMBIX's opens on "Mammogram".
    if (skarn)
        SSTabSKARN.setTab(1);
    if (lombix)
        SSTabLOMBIX.setTab(0);
    // The panel stands beside the grid.
    setWidth(skarn || lombix ? 13215 : 7815);
}

void frmMammoRep::opensDateRange(ui::CommandButton& button, const QString& code, bool closeMenu)
{
    button.Click = [this, code, closeMenu] {
        frmDateRange& window = ui::form<frmDateRange>();
        // Only ReportCode is written here; the window's other properties are left as they were.
        window.ReportCode = code;
        if (closeMenu)
            Unload();
        window.Show(ui::vbModal);
    };
}

} // namespace reports
