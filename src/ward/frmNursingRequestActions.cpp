// The pending list's actions that answer a request without handing it over: the refusal, the
// recognition of a credit memo, the request form and the printed list.

#include "frmNursingRequest.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/ActivityLog.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace ward {

namespace {

// Read on each call, so it follows a department change made while the window is open.
const QString& currentRevenueId()
{
    return department::departmentContext().CurrentRevenueID;
}

} // namespace

void frmNursingRequest::cmdCancelRequest_Click()
{
    // The question names the chosen request; without one, the row the list rests on.
    const RequestRow asked = m_chosen ? *m_chosen : rowValues(grdRequest.Row());
    // The question comes first. If nothing is chosen, or the chosen row has no request number, the
    // message below follows whatever the answer and nothing is refused.
    const int answer = ui::MsgBox(QStringLiteral("Do you want to cancel '") + asked.ItemDesc +
                                      QStringLiteral("' of patient '") + asked.Firstname +
                                      QLatin1Char(' ') + asked.LastName + QStringLiteral("?'"),
                                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                                  QStringLiteral("Request Form Validation"));
    if (!m_chosen || m_chosen->RequestNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no Found Nurse Request/Reference Number."),
                   ui::vbCritical);
        return;
    }
    if (answer == ui::vbNo)
        return;
    try {
        // A false result means the request was no longer pending. Either way the list is reloaded
        // below, which clears the choice.
        const bool refused = refuseRequest(shared::prog().db(), m_chosen->line(),
                                           shared::prog().UserComponent().employeecode);
        if (refused)
            ui::MsgBox(QStringLiteral("Nurse Request Cancelled."), ui::vbOKOnly);
        else
            ui::MsgBox(QStringLiteral("The request is no longer pending; it was not cancelled."),
                       ui::vbExclamation | ui::vbOKOnly);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbOKOnly);
        // After a failed save the list is not reloaded and the row stays chosen.
        return;
    }
    LoadPendingRequests();
}

void frmNursingRequest::cmdAccept_Click()
{
    if (!m_chosen)
        return;
    try {
        // The current department's revenue ID goes with the chosen request line.
        recognizeCreditMemo(shared::prog().db(), m_chosen->line(), currentRevenueId());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbOKOnly);

        return;
    }
    ui::MsgBox(QStringLiteral("Credit memo is successfully recognized!"), ui::vbOKOnly);
    // The opening steps log, recolour, offer the departments and reload only with auto-load.
    // Without it, the list and the choice stay as they were.
    openingSteps();
}

void frmNursingRequest::cmdPrint_Click()
{
    if (!m_chosen || m_chosen->RequestNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no found Nurse Request/Reference Number."),
                   ui::vbCritical);
        return;
    }
    const QString requestNum = m_chosen->RequestNum;
    const QString remarks = m_chosen->RequestRemarks;
    shared::logActivity(QStringLiteral("Click Print Request Form; "));
    try {
        // The pending state is checked again at print time, since the list may be older than the
        // request's state.
        if (!requestIsPending(shared::prog().db(), requestNum)) {
            ui::MsgBox(QStringLiteral("Ward request ") + requestNum +
                           QStringLiteral(" is no longer pending; its request form is not "
                                          "printed."),
                       ui::vbExclamation | ui::vbOKOnly);
            return;
        }
        // The request is marked printed by the viewer that shows its form, once the printer
        // has taken the job; a form closed unprinted leaves it unmarked.
        const department::SiteRecord& site = department::siteRecord();
        // At this site the form is filled here by parameter name; elsewhere the consultation
        // report gets its values in a fixed order.
        if (department::atSite(department::Site::QIRO))
            PrintNurseRequestForm(requestNum);
        else
            shared::OpenAndShowReport(
                hospital::Database::Deduvuroz,
                shared::reportPath(QStringLiteral("RadioConsultationByIdNum.rpt")),
                {.caption = QStringLiteral("REQUESTFORM"), .nurseRequest = requestNum},
                {site.SiteCompany, site.SiteAddress, site.SiteTitle, currentRevenueId(), requestNum,
                 remarks});
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmNursingRequest::PrintNurseRequestForm(const QString& requestNum)
{
    const department::SiteRecord& site = department::siteRecord();
    const shared::OpenedReport form = shared::openReportFile(
        shared::reportPath(QStringLiteral("RadioConsultation.rpt")), hospital::Database::Deduvuroz);
    for (int i = 0; i < form->parameterCount(); ++i) {
        // Names are compared upper-cased, so "hospName" matches HOSPNAME; a parameter with any
        // other name is left unset.
        const QString name = form->parameterField(i).name.toUpper();
        if (name == QLatin1String("HOSPNAME"))
            form->setParameter(i, site.SiteCompany);
        else if (name == QLatin1String("HOSPADDRESS"))
            form->setParameter(i, site.SiteAddress);
        else if (name == QLatin1String("HOSPTITLE"))
            form->setParameter(i, site.SiteTitle);
        else if (name == QLatin1String("@REQUESTNUM"))
            form->setParameter(i, requestNum.trimmed());
    }
    shared::ShowReport(form,
                       {.caption = QStringLiteral("Request Form "), .nurseRequest = requestNum});
}

void frmNursingRequest::cmdPrintPending_Click()
{
    try {
        // Prints the department's pending list from the database with these two values only, so
        // the name typed in the search box does not narrow it.
        shared::OpenAndShowReport(hospital::Database::Deduvuroz,
                                  shared::reportPath(QStringLiteral("PrintAllPending.rpt")),
                                  QString(), false, {QStringLiteral("0"), currentRevenueId()});
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

} // namespace ward
