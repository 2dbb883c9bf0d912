/*
 * Opens the assessment's report templates with their parameter lists and hands them to the shared
 * launcher. The set-up's automatic printing decides whether each one is printed at once or only
 * shown. The charge slip and the request for quotation share the list built by slipValues. The
 * cash request form gets its own list in a different order, with the site title added.
 */
#include "AssessmentDocuments.h"

#include <components/UserComponent.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <security/UserRights.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

#include <QVariantList>

namespace billing::assessment {
namespace {

// The slip's and the quotation's values: number, patient, department, address, hospital, the
// logged-in user's name and the reprint mark.
QVariantList slipValues(const QString& number, const QString& idNum)
{
    const department::SiteRecord& site = department::siteRecord();
    // The templates take these values by position, so the order must stay as it is; the reprint
    // mark is always "0" here.
    return {number,
            idNum.trimmed(),
            department::departmentContext().CurrentRevenueID,
            site.SiteAddress,
            site.SiteCompany,
            shared::prog().UserComponent().employeename,
            QStringLiteral("0")};
}

void showDocument(const QString& name, const QVariantList& values)
{
    const shared::OpenedReport report = shared::OpenReportWithParameters(
        shared::reportPath(name), hospital::Database::Deduvuroz, values);
    shared::ShowReport(report, {.caption = QStringLiteral("Deduvuroz Request Form"),
                                .printAtOnce = department::radioSetup().SetupAutoPrintForms});
}

} // namespace

void PrintChargeSlip(const QString& number, const QString& idNum)
{
    showDocument(QStringLiteral("ChargeSlip_NewFormat.rpt"), slipValues(number, idNum));
    // The charge slip is always shown first; the request form follows only when both the user's
    // print right and the cash request set-up are on.
    if (!security::userRights().RightPrintRequestForm ||
        !department::radioSetup().SetupCashRequestForm)
        return;
    const department::SiteRecord& site = department::siteRecord();
    // Company comes before address in this list, the reverse of slipValues, and the site title is
    // appended last.
    showDocument(QStringLiteral("RadioConsultationChargedCash.rpt"),
                 {number, department::departmentContext().CurrentRevenueID, site.SiteCompany,
                  site.SiteAddress, site.SiteTitle});
}

void PrintRequestForQuote(const QString& number, const QString& idNum)
{
    showDocument(QStringLiteral("RequestforQuote.rpt"), slipValues(number, idNum));
}

} // namespace billing::assessment
