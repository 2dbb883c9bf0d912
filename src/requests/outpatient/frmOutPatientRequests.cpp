// Requests handed to the out-patient window: a nursing station's pending request and a
// scheduled exam load their lines into the exam grid, ready to be saved as charges; a ward
// request's line can be cancelled from the grid.

#include "frmOutPatient.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SchedulingSlots.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <pricing/MarkUpAmounts.h>
#include <requests/common/WardRequests.h>
#include <shared/Program.h>

namespace requests::outpatient {
namespace {

namespace rt = platform::runtime;

// Caption of the message boxes shown when request data cannot be read.
const QString kRequestTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// The statement as the message about a request that was not found shows it.
QString statementText(const QString& procedure, const QStringList& arguments)
{
    // Joins the arguments as quoted values after the procedure name. For example, arguments
    // {"A","0","R"} give the procedure followed by " 'A','0','R'", behind a fixed prefix.
    return QStringLiteral("DEDUVUROZ..") + procedure + QStringLiteral(" '") +
           arguments.join(QStringLiteral("','")) + QLatin1Char('\'');
}

} // namespace

bool frmOutPatient::LoadWardRequest()
{
    db::Connection& db = shared::prog().db();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // With all nurse requests switched on, the exam is left empty so the request's lines are not
    // narrowed to ItemID.
    const QString exam = department::featureSwitches().FeatureAllNurseRequests ? QString() : ItemID;
    // These arguments are used only to show the statement in the failure message.
    const QStringList arguments{IdNum, QStringLiteral("0"), revenueId, exam};
    const QString procedure = QStringLiteral("spRadio_NurseRequestByIdNum_AllSecs");
    db::Recordset rows = requests::common::nurseRequestLines(db, IdNum, revenueId, exam);
    // No lines means nothing to load: the clerk is told and the caller gets false.
    if (rows.Eof()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving request data. (") +
                       statementText(procedure, arguments) + QLatin1Char(')'),
                   ui::vbCritical, kRequestTitle);
        return false;
    }
    PlaceRequestRows(rows);
    // PlaceRequestRows leaves the recordset at its end. Rewinding here lets the header fields be
    // read from the first line.
    rows.MoveFirst();
    HandoverRequestNum = rows.text(u"RequestNum");
    txtDoctorID.setText(rows.text(u"DoctorID"));
    txtDoctor.setText(rows.text(u"DoctorName"));
    // The mark-ups are fetched before the specialised rates are applied to the placed rows.
    GetMarkUps();
    pricing::InitSpecializedRates(db, grdTable, pricing::ExamGridColumns::OutPatient(), IdNum,
                                  department::radioSetup().SetupCompanyRates, revenueId);
    // A null isportable counts as zero, so the box is unticked.
    chkPortable.setValue(rt::CBool(rt::nzNumber(rows.value(u"isportable"))) ? ui::vbChecked
                                                                            : ui::vbUnchecked);
    if (rows.text(u"Stat") == QLatin1String("Y")) {
        chkStat.setValue(ui::vbChecked);
        // Ticked already, the box raised no click: the rows take the STAT mark-up all the same.
        InitMarkUps();
    } else {
        chkStat.setValue(ui::vbUnchecked);
    }
    PrepareRequestRows();
    return true;
}

bool frmOutPatient::LoadScheduledRequest()
{
    db::Connection& db = shared::prog().db();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    QStringList arguments{IdNum, QStringLiteral("0"), revenueId};
    // The schedule number is passed only when one is set.
    if (!ScheduleNum.isEmpty())
        arguments << ScheduleNum;
    const QString procedure = QStringLiteral("spRadio_SchedRequestByIdNum_AllSecs");
    db::Recordset rows = requests::common::scheduledRequestLines(db, IdNum, revenueId, ScheduleNum);
    if (rows.Eof()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving request data. (") +
                       statementText(procedure, arguments) +
                       QStringLiteral("). Please contact IT Department."),
                   ui::vbCritical, kRequestTitle);
        return false;
    }
    HandoverRequestNum = rows.text(u"RequestNum");
    txtDoctorID.setText(rows.text(u"DoctorID"));
    txtDoctor.setText(rows.text(u"DoctorName"));
    PlaceRequestRows(rows);
    pricing::InitSpecializedRates(db, grdTable, pricing::ExamGridColumns::OutPatient(), IdNum,
                                  department::radioSetup().SetupCompanyRates, revenueId);
    PrepareRequestRows();
    // The grid is locked once the scheduled lines are in, so they cannot be edited here.
    grdTable.setEnabled(false);
    return true;
}

// The request's lines, one grid row each from row 1, their columns from grid column 1 on in the
// order the procedures give them. The headers stay the grid's own.
void frmOutPatient::PlaceRequestRows(db::Recordset& rows)
{
    // One row per record plus the header row. For example, 3 records give 4 rows.
    grdTable.setRows(rows.RecordCount() + 1);
    // The grid is widened when the recordset has more fields than ColumnCount. For example, 25
    // fields need 26 columns, because column 0 is skipped. PrepareRequestRows later cuts the grid
    // back to ColumnCount.
    grdTable.setCols(std::max<int>(ColumnCount, rows.fieldCount() + 1));
    rows.MoveFirst();
    for (int row = 1; !rows.Eof(); ++row, rows.MoveNext()) {
        for (int field = 0; field < rows.fieldCount(); ++field)
            grdTable.setTextMatrix(row, field + 1, rows.text(field));
    }
}

void frmOutPatient::PrepareRequestRows()
{
    // Drops any columns PlaceRequestRows added past ColumnCount, along with the surplus fields
    // they held.
    grdTable.setCols(ColumnCount);
    for (int row = 1; row < grdTable.Rows(); ++row) {
        grdTable.setTextMatrix(row, colFilm, QString());
        grdTable.setTextMatrix(row, colCanEdit, QString());
        // Column 10 gets the row's price read back and formatted as an amount.
        grdTable.setTextMatrix(row, 10,
                               pricing::formatAmount(rt::Val(grdTable.TextMatrix(row, colPrice))));
        grdTable.setTextMatrix(row, 11, QStringLiteral("Portable"));
        grdTable.setTextMatrix(row, colLocation, QString());
        grdTable.setTextMatrix(row, colInventoryCode, QString());
        grdTable.setTextMatrix(row, 19, QStringLiteral("Y"));
    }
}

void frmOutPatient::ReloadExamSupplies()
{
    // Only rows with a code get supplies. The row number, as text, is passed along with each code
    // so the supplies stay tied to their row.
    for (int row = 1; row < grdTable.Rows(); ++row) {
        const QString code = grdTable.TextMatrix(row, colCode).trimmed();
        if (!code.isEmpty())
            m_supplies.add(shared::prog().db(), code, grdTable.TextMatrix(row, colDepartment),
                           QString::number(row));
    }
}

void frmOutPatient::grdTable_DblClick()
{
    // Only a nursing-station request has a line that can be cancelled here. Any other double click
    // does nothing.
    if (!NursingRequest)
        return;
    if (ui::MsgBox(QStringLiteral("Do you want to cancel request?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Warning")) != ui::vbYes)
        return;
    try {
        // The line revoked is the current grid row's code for this OPD number and revenue.
        requests::common::revokeNurseRequestLine(
            shared::prog().db(), department::departmentContext().CurrentRevenueID,
            grdTable.TextMatrix(grdTable.Row(), colCode).trimmed(), txtOPDNo.Text().trimmed());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The request stays pending and the window open, its entries as they were.
        ui::MsgBox(QStringLiteral("The request was not cancelled. ") + db::saveFailureText(e),
                   ui::vbCritical | ui::vbOKOnly, Caption());

        return;
    }
    // A successful cancel closes the window.
    Unload();
}

// "Schedule Exam": books the patient's first exam in the scheduling window.
void frmOutPatient::ScheduleExam_Click()
{
    department::ScheduleEntry entry;
    entry.LastName = txtSname.Text();
    entry.FirstName = txtFname.Text();
    entry.HospNum = txtHospNo.Text();
    entry.IDNum = txtOPDNo.Text();
    entry.MiddleName = txtMname.Text();
    entry.Age = txtAge.Text();
    entry.DoctorID = txtDoctorID.Text();
    entry.Doctor = txtDoctor.Text();
    // The parts are joined with ", " even when some of them are blank.
    entry.Address = txtHouse.Text() + QStringLiteral(", ") + txtBarangay.Text() +
                    QStringLiteral(", ") + txtTown.Text();
    // Only the first exam row is scheduled. With just the header row, the exam and its ID stay
    // empty.
    entry.Exam = grdTable.Rows() > 1 ? grdTable.TextMatrix(1, colExam) : QString();
    entry.ExamID = grdTable.Rows() > 1 ? grdTable.TextMatrix(1, colCode) : QString();
    // Nothing opens when no scheduling handler is set.
    if (const auto& open = department::schedulingSlots().scheduleExam)
        open(entry);
}

// "View/Print SOP": the department's procedure documents, once a patient is on the window.
void frmOutPatient::Label12_Click()
{
    // Without a hospital number there is no patient, so nothing opens.
    if (txtHospNo.Text().isEmpty())
        return;
    if (const auto& open = department::schedulingSlots().showProcedureDocuments)
        open();
}

} // namespace requests::outpatient
