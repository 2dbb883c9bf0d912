#include "frmClearPatient.h"

#include "DischargeClearance.h"
#include "WardRequests.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/DoctorPatientLookups.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>
#include <shared/clsFunction.h>

namespace ward {

RIS_WINDOW_CLASS(frmClearPatient);

namespace rt = platform::runtime;

namespace {

// A date and time as the window shows them; empty for none.
QString shown(const QDateTime& value)
{
    return value.isValid() ? rt::Format(value) : QString();
}

} // namespace

frmClearPatient::frmClearPatient()
{
    setClosesOnEscape(true);
    setCaption(QString());
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9615, 7935);
    shared::paintTitleBand(Shape2, Label6, 16, QStringLiteral("Arial"));
    // The notice is shown, not edited: only the clearing remarks are typed.
    for (ui::TextBox* field : {&txtHospNo, &txtAdmNo, &txtAdmDate, &txtRoomNo, &txtDoctor,
                               &txtSname, &txtFname, &txtMname, &txtNoticeDate, &txtOrderDate,
                               &txtDischargeNurse, &txtRemarks, &txtClearDate, &txtClearedBy})
        field->setLocked(true);

    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdIgnore.Click = [this] { cmdIgnore_Click(); };
    cmdView.Click = [this] { cmdView_Click(); };
}

void frmClearPatient::Form_Load()
{
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    try {
        showNotice();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    setCaption(QStringLiteral("Charges under ") +
               department::departmentContext().CurrentRevenueForm + QStringLiteral(" department."));
    shared::logActivity(QStringLiteral("Open Clear Patient Form; "));
}

void frmClearPatient::showNotice()
{
    const std::optional<DischargeNotice> notice = loadDischargeNotice(
        shared::prog().db(), IdNum, department::departmentContext().CurrentRevenueID);
    if (!notice)
        return;
    txtSname.setText(notice->LastName);
    txtFname.setText(notice->FirstName);
    txtMname.setText(notice->MiddleName);
    txtHospNo.setText(notice->HospNum);
    txtAdmNo.setText(notice->IdNum);
    txtAdmDate.setText(shown(notice->AdmDate));
    txtDoctor.setText(notice->Doctor);
    txtRoomNo.setText(notice->RoomID);
    txtNoticeDate.setText(shown(notice->NoticeDate));
    txtOrderDate.setText(shown(notice->OrderedDate));
    txtDischargeNurse.setText(notice->DischargeNurse);
    txtRemarks.setText(notice->Remarks);
    const components::UserComponent& user = shared::prog().UserComponent();
    txtClearedBy.setText(notice->UserID.isEmpty() ? QStringLiteral("(") + user.employeecode +
                                                        QStringLiteral(") ") + user.employeename
                                                  : notice->UserID);
    if (!notice->cleared()) {
        txtClearDate.setText(QStringLiteral("For clearing"));
        return;
    }
    txtClearDate.setText(shown(notice->ClearDate));
    txtClearRemarks.setText(notice->ClearRemarks);
    txtClearRemarks.setLocked(true);
    cmdSave.setEnabled(false);
    cmdIgnore.setCaption(QStringLiteral("&Close"));
}

void frmClearPatient::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Clear Patient Form; "));
}

void frmClearPatient::cmdIgnore_Click()
{
    shared::logActivity(QStringLiteral("Exit Clear Patient Form; "));
    Unload();
}

void frmClearPatient::cmdSave_Click()
{
    db::Connection& conn = shared::prog().db();
    const department::DepartmentContext& context = department::departmentContext();
    const QString idNum = txtAdmNo.Text();
    // Without a notice there is no admission to clear: nothing is stored for an empty number.
    if (idNum.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no discharge notice of this patient to clear."),
                   ui::vbExclamation);
        return;
    }
    try {
        if (shared::HasPendingRequest(conn, idNum, context.CurrentRevenueID)) {
            ui::MsgBox(QStringLiteral("The patient still have pending requests. ") +
                           QStringLiteral("Please process the requests before clearing the "
                                          "patient for discharge."),
                       ui::vbInformation);
            return;
        }
        security::ActingScope scope;
        const std::optional<QString> acting = security::confirmActingEmployee();
        if (!acting)
            return;
        ui::WaitCursor busy;
        clearPatientForDischarge(conn, idNum, context.CurrentRevenueID, context.CurrentRevenueForm,
                                 *acting, txtClearRemarks.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbOKOnly);

        return;
    }
    shared::logActivity(QStringLiteral("Click Save discharge clearance of ") +
                        txtHospNo.Text().trimmed() + QStringLiteral("; "));
    ui::MsgBox(QStringLiteral("Patient has been cleared for discharge."), ui::vbInformation);
    Unload();
}

void frmClearPatient::cmdView_Click()
{
    try {
        PrintPatientLedger();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmClearPatient::PrintPatientLedger()
{
    const department::SiteRecord& site = department::siteRecord();
    const QVariantList parameters = patientLedgerParameters(
        shared::prog().db(), txtHospNo.Text(), txtAdmNo.Text(), site.SiteCompany, site.SiteAddress);
    const shared::OpenedReport report =
        shared::OpenReportWithParameters(shared::reportPath(QStringLiteral("PatientLedger.rpt")),
                                         hospital::Database::Deduvuroz, parameters);
    shared::ShowReport(report, {.caption = QStringLiteral("Patient Ledger")});
}

} // namespace ward
