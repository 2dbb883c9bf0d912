// "Send for Payment": the patient pays at the cashier before the examination; the request goes
// there as one numbered assessment, its papers print under that number, and the window closes.

#include "frmOutPatient.h"

#include <components/UserComponent.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <platform/controls/GridRedrawOff.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <requests/common/CashierAssessment.h>
#include <requests/slips/RequestForms.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace requests::outpatient {
void frmOutPatient::cmdSendPayment_Click()
{
    // Answering No leaves before anything is read from the window, so declining costs nothing and
    // the entries stay as they are.
    if (ui::MsgBox(QStringLiteral("Payment will be made first in the cashier before the patient "
                                  "will undergo this exam or procedure. Do you want to proceed?"),
                   ui::vbQuestion | ui::vbYesNo, QStringLiteral("Send Payment")) == ui::vbNo)
        return;
    const security::ActingScope action;
    common::AssessmentRequest request;
    request.hospNo = txtHospNo.Text();
    request.visitNum = txtOPDNo.Text();
    // Each name part is trimmed before joining; surname "A", first "B" and middle "C" give "A, B
    // C", and an empty middle name leaves a trailing space.
    request.patientName = txtSname.Text().trimmed() + QStringLiteral(", ") +
                          txtFname.Text().trimmed() + QLatin1Char(' ') + txtMname.Text().trimmed();
    request.doctorId = txtDoctorID.Text();
    request.doctorName = txtDoctor.Text();
    request.reason = txtReason.Text();
    request.briefHistory = txtBriefHistory.Text();
    request.wardRequestNum = HandoverRequestNum;
    // Row 0 is the grid's header. Every other row is copied, blank ones too; hasAssessableRows
    // then decides whether anything is worth sending.
    for (int row = 1; row < grdTable.Rows(); ++row) {
        common::AssessmentRow r;
        r.department = grdTable.TextMatrix(row, colDepartment);
        r.code = grdTable.TextMatrix(row, colCode);
        r.quantity = grdTable.TextMatrix(row, colQuantity);
        r.amount = grdTable.TextMatrix(row, colAmount);
        // The seven film cells are read from consecutive columns starting at colFirstFilm, so
        // those columns must stay adjacent in the grid's layout.
        for (int i = 0; i < 7; ++i)
            r.films << grdTable.TextMatrix(row, colFirstFilm + i);
        r.readerCode = grdTable.TextMatrix(row, colReader);
        r.readerFee = grdTable.TextMatrix(row, colReaderFee);
        request.rows << r;
    }
    if (!common::hasAssessableRows(request)) {
        ui::MsgBox(QStringLiteral("There are no entries to be saved."), ui::vbExclamation);
        return;
    }
    const department::FeatureSwitches& features = department::featureSwitches();
    common::AssessmentContext context;
    context.featureQueueNumber = features.FeatureQueueNumber;
    context.queueNumber = features.QueueNumberValue;
    context.actingEmployee = security::actingEmployeeCode();
    context.userCode = shared::prog().UserComponent().employeecode;
    context.auditAction = QStringLiteral("ASSESSMENT ENTRY; HOSPNUM:") + txtHospNo.Text();

    QString number;
    std::optional<SavedRequest> savedEarlier;
    // The wait cursor lives for the rest of the method; it is restored explicitly before each
    // message box so the prompt does not show a busy cursor.
    ui::WaitCursor busy(*this);
    try {
        // Redrawing stays paused only inside the try block, so the grid repaints before any
        // message or printing below.
        ui::GridRedrawOff paused(grdTable);
        // Each row's department is known before the route begins: it makes none current.
        QStringList revenues;
        for (const common::AssessmentRow& row : request.rows) {
            if (!row.code.isEmpty() && !isDoctorDepartment(row.department))
                revenues << row.department;
        }
        db::Connection& db = shared::prog().db();
        // A route or a save whose commit went unanswered is looked for before anything is
        // sent again.
        savedEarlier = m_saveOnce.landedEarlier(db);
        const std::optional<QString> earlier =
            savedEarlier ? std::nullopt : m_sendOnce.landedEarlier(db);
        // There are three paths. A number from an earlier send is reused without sending again; an
        // earlier save sends nothing and leaves number empty; otherwise the request is sent once.
        if (earlier) {
            number = *earlier;
        } else if (!savedEarlier) {
            // The posting departments are worked out only on the path that actually sends.
            context.departments = postingDepartments(revenues);
            number =
                m_sendOnce.save(db, [&] { return common::sendToCashier(db, request, context); });
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        busy.restore();
        // Nothing went to the cashier and no number was used (or that is not known yet): the
        // entries stay for another try.
        ui::MsgBox((shared::outcomeUnknown(e)
                        ? QString()
                        : QStringLiteral("The request was not sent for payment. ")) +
                       db::saveFailureText(e),
                   ui::vbCritical | ui::vbOKOnly, Caption());

        return;
    }
    busy.restore();
    // An earlier save takes the saved path with false instead of printing a cashier number,
    // because no number was obtained here.
    if (savedEarlier) {
        ui::MsgBox(
            QStringLiteral("The entries were already saved: they were not sent for payment."),
            ui::vbInformation | ui::vbOKOnly, Caption());
        finishSaved(*savedEarlier, false);
        return;
    }
    finishSent(number);
}

void frmOutPatient::finishSent(const QString& number)
{
    {
        // The inner block ends the wait cursor before the activity is logged and the window
        // unloads.
        ui::WaitCursor busy(*this);
        requests::slips::SlipWindowValues values = slipValues();
        // The charge slip and the request print under the cashier's assessment number.
        requests::slips::RequestForms(values).PrintChargeSlipAndRequest(number);
    }
    shared::logActivity(QStringLiteral("Click Save; "));
    Unload();
}

} // namespace requests::outpatient
