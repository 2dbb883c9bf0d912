// The receivable charge entry's Save and Save/Print: the checks, the save and the papers.

#include "frmReceivableEntry.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <requests/slips/RequestForms.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

namespace billing::receivables {

void frmReceivableEntry::cmdSave_Click()
{
    saveClick(false);
}

void frmReceivableEntry::cmdPrint_Click()
{
    saveClick(true);
}

bool frmReceivableEntry::EntriesAreValid()
{
    const department::RadioSetup& setup = department::radioSetup();
    if (setup.SetupImagingReason && txtOPDNo.Text() != QLatin1String("CASH")) {
        if (txtReason.Text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("No chief complaint or purpose of request is indicated. "
                                      "Interpretations can be entered only after this "
                                      "information is provided in the request."),
                       ui::vbInformation | ui::vbOKOnly, QStringLiteral("MESSAGE"));
            txtReason.SetFocus();
            return false;
        }
        if (txtSurgical.Text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("No surgical history of the patient is indicated.  "
                                      "Interpretations can be entered only after this "
                                      "information is provided in the request. If no surgical "
                                      "history, type-in NONE."),
                       ui::vbCritical);
            txtSurgical.SetFocus();
            return false;
        }
    }
    const QString doctor = txtDoctorID.Text();
    if (doctor != QLatin1String("0") && !shared::DoctorExists(shared::prog().db(), doctor)) {
        ui::MsgBox(QStringLiteral("Pls verify the doctor code."), ui::vbInformation | ui::vbOKOnly,
                   QStringLiteral("Message"));
        txtDoctorID.SetFocus();
        return false;
    }
    return true;
}

ReceivableRequest frmReceivableEntry::collectRequest() const
{
    ReceivableRequest r;
    r.idNo = txtOPDNo.Text();
    r.admNo = txtAdmNo.Text();
    r.hospNo = txtHospNo.Text();
    r.roomNo = txtRoomNo.Text();
    r.doctorId = txtDoctorID.Text();
    r.doctorName = txtDoctor.Text();
    r.reason = txtReason.Text();
    r.surgical = txtSurgical.Text();
    r.recordHistory =
        department::radioSetup().SetupImagingReason && r.idNo != QLatin1String("CASH");
    r.portable = chkPortable.Value() == ui::vbChecked;
    for (int row = 1; row < grdTable.Rows(); ++row) {
        ReceivableLine l;
        l.gridRow = row;
        l.department = grdTable.TextMatrix(row, colDepartment);
        l.code = grdTable.TextMatrix(row, colCode);
        l.description = grdTable.TextMatrix(row, colExam);
        l.quantity = grdTable.TextMatrix(row, colQuantity);
        l.amount = grdTable.TextMatrix(row, colAmount);
        for (int i = 0; i < 7; ++i)
            l.films << grdTable.TextMatrix(row, colFirstFilm + i);
        l.location = grdTable.TextMatrix(row, colLocation);
        l.inventoryCode = grdTable.TextMatrix(row, colInventoryCode);
        r.lines << l;
    }
    return r;
}

void frmReceivableEntry::saveClick(bool print)
{
    const security::ActingScope acting;
    if (!EntriesAreValid())
        return;
    const std::optional<QString> employee = security::confirmActingEmployee();
    if (!employee)
        return;
    const department::RadioSetup& setup = department::radioSetup();
    const ReceivableRequest request = collectRequest();
    ReceivableContext context;
    context.departments = department::PostingDepartments(department::currentPostingDepartment());
    const department::DepartmentContext& dept = department::departmentContext();
    for (int i = 1; i <= department::DepartmentContext::MaxRevenues; ++i) {
        if (dept.RevenueList[i].ID.isEmpty())
            break;
        context.radiologyDepartments << dept.RevenueList[i].ID;
    }
    context.unifiedSections = setup.SetupUnifiedSections;
    context.actingEmployee = *employee;
    context.userCode = shared::prog().UserComponent().employeecode;
    context.auditAction = (print ? QStringLiteral("SAVE/PRINT OPD REQUEST; HOSPNUM:")
                                 : QStringLiteral("SAVE OPD REQUEST; HOSPNUM:")) +
                          txtHospNo.Text() + QStringLiteral("; IDNUM:") + txtOPDNo.Text();

    const ReceivableCheck check = checkReceivableCharges(request, context);
    if (check.refusal != Refusal::None) {
        const QString text = refusalText(check, request);
        if (check.refusal == Refusal::NoEntries) {
            ui::MsgBox(text, ui::vbExclamation);
        } else {
            ui::MsgBox(text, ui::vbInformation, QStringLiteral("Outpatient Charges"));
            grdTable_LeaveCell();
            grdTable.setRow(request.lines.at(check.line).gridRow);
            grdTable.setCol(colQuantity);
            grdTable_EnterCell();
        }
        return;
    }
    std::optional<SavedCharges> saved;
    try {
        db::Connection& db = shared::prog().db();
        // A save whose commit went unanswered is looked for before anything is saved again.
        saved = m_saveOnce.landedEarlier(db);
        if (!saved) {
            // Each exam line's department is known before the save begins: the save makes none
            // current, so a failed one leaves the department as the clerk had it.
            context.departments = department::PostingDepartments::Resolve(
                db, context.departments.current(), context.unifiedSections,
                examRevenues(request, context));
            saved = m_saveOnce.save(db, [&] {
                return saveReceivableCharges(db, request, context,
                                             shared::hospitalComponents().StockCardComponent.get());
            });
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Nothing of the charges was written: the entries stay for another try.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical, kTitle);
    }
    if (saved) {
        for (const department::ChargeSlip& slip : saved->slips)
            department::keepChargeSlip(slip);
        ui::MsgBox(QStringLiteral("Requests have been saved."), ui::vbInformation);
        shared::logActivity(print ? QStringLiteral("Click Save and Print; ")
                                  : QStringLiteral("Click Save; "));
        if (print) {
            ui::WaitCursor busy;
            for (const department::PostedDepartment& posted : saved->departments)
                PrintRequestForms(posted);
        }
    }
    if (setup.SetupUnifiedSections)
        department::ClearSectionSlipNums();
    if (saved)
        Unload();
}

void frmReceivableEntry::PrintRequestForms(const department::PostedDepartment& posted)
{
    requests::slips::SlipWindowValues values;
    values.OPDNo = txtOPDNo.Text();
    values.HospNo = txtHospNo.Text();
    values.Sname = txtSname.Text();
    values.Fname = txtFname.Text();
    values.Mname = txtMname.Text();
    values.Age = txtAge.Text();
    values.RoomNo = txtRoomNo.Text();
    values.Doctor = txtDoctor.Text();
    requests::slips::RequestForms(values, posted.department).PrintReceivableForms(posted.first);
}

} // namespace billing::receivables
