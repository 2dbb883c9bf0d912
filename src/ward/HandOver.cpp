/*
 * Prepares the hand-over of a chosen ward request row to a request window without writing
 * anything. prepareHandOver runs its checks in order, the station's reason first and then the
 * cash-basis section key for admissions, and stops at the first one that fails. It then gathers
 * the patient values both windows share, followed by those of the in-patient or out-patient
 * window. Its settings come from currentHandOverSettings, a snapshot of the department context and
 * feature switches.
 */
#include "HandOver.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/PatientClass.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Format.h>
#include <shared/DoctorPatientLookups.h>
#include <shared/StockCard.h>

namespace ward {

namespace rt = platform::runtime;

namespace {

// This format pattern is passed to rt::Format for both the birth date and the admission date.
const QString kDate = QStringLiteral("mm/dd/yyyy");

QString roomClass(db::Connection& conn, const QString& roomId)
{
    const db::Recordset rs =
        conn.cached(DB_HERE, "SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?")
            .bind(1, roomId.trimmed())
            .query();
    // An unknown room gives an empty class rather than an error.
    return rs.Eof() ? QString() : rs.text(u"RoomClassID");
}

QString civilStatus(db::Connection& conn, const QString& civilStatusId)
{
    const db::Recordset rs =
        conn.cached(DB_HERE,
                    "SELECT CivilStatus FROM BUILD_FILE..tbCoCivilStatus WHERE CivilStatusId = ?")
            .bind(1, civilStatusId.trimmed())
            .query();
    return rs.Eof() ? QString() : db::fromStored(rs.text(u"CivilStatus"));
}

// The values both windows take alike.
void gatherPatient(db::Connection& conn, const RequestRow& row, HandOver& h)
{
    h.IdNum = row.IDNum;
    h.ItemID = row.ItemID;
    h.RequestingNurse = row.RequestingNurse;
    h.NursingRemarks = row.RequestRemarks;
    h.txtHospNo = row.Hospnum;
    h.txtAdmNo = row.IDNum;
    h.txtSname = row.LastName;
    h.txtFname = row.Firstname;
    h.txtMname = row.Middlename;
    h.txtBirth = rt::Format(row.BirthDate, kDate);
    h.txtAge = row.Age;
    h.txtHouse = row.HouseStreet;
    h.txtBarangay = row.Barangay;
    h.txtTown = row.Town;
    h.txtCivil = civilStatus(conn, row.CivilStatusID);
    const bool male = row.Sex == QLatin1String("M"); // exactly: "m" is not male
    h.optSex = male ? 0 : 1;
    h.txtGender = male ? QStringLiteral("Male") : QStringLiteral("Female");
    h.txtAccountName = department::GetAccountText(row.IDNum);
    h.txtPReason = row.RequestRemarks;
}

void gatherInPatient(db::Connection& conn, const RequestRow& row, const HandOverSettings& settings,
                     HandOver& h)
{
    h.window = RequestWindow::InPatient;
    gatherPatient(conn, row, h);
    h.RoomClassID = roomClass(conn, row.RoomID);
    h.txtRoomNo = row.RoomID;
    h.txtAdmDate = rt::Format(row.AdmissionDate, kDate);
    h.txtPhilhealth = department::GetIPDPhilhealthNum(row.IDNum);
    h.lblItemID = row.ItemID;
    // The setting is read as a number: 1 skips validation, 0 validates against the row's item, and
    // any other value validates with no item code. For example, "2" gives validateExam true and an
    // empty validationItemID.
    const double ignorePrice = rt::Val(settings.ignoreRequestPrice);
    h.validateExam = ignorePrice != 1;
    h.validationItemID = ignorePrice == 0 ? row.ItemID : QString();
}

void gatherOutPatient(db::Connection& conn, const RequestRow& row, HandOver& h)
{
    h.window = RequestWindow::OutPatient;
    gatherPatient(conn, row, h);
    h.HospNum = row.Hospnum;
    h.txtRoomNo = QStringLiteral("OPD");
    h.txtAccountNum = department::GetAccountNum(row.IDNum);
    h.txtAccount = department::GetAccountCompany(row.IDNum);
    h.txtPhilhealth = department::GetOPDPhilhealthNum(row.IDNum);
    h.txtDoctorID = row.RequestDoctorID;
    h.txtDoctor = row.RequestDoctorName;
    // A request without a doctor falls back to the visit's attending doctor, and that doctor's
    // name is looked up only when one is found; otherwise the row's doctor name stays.
    if (h.txtDoctorID.trimmed().isEmpty()) {
        h.txtDoctorID = shared::GetAttendingDoctor(conn, row.IDNum);
        if (!h.txtDoctorID.trimmed().isEmpty())
            h.txtDoctor = shared::GetDoctorName(conn, h.txtDoctorID);
    }
    // This runs after gatherPatient has set the age, gender and address parts; for example, age
    // "34" and Male give "34/Male".
    h.txtAgeSex = h.txtAge + QLatin1Char('/') + h.txtGender;
    h.txtAddress = h.txtHouse + QLatin1Char(' ') + h.txtBarangay + QLatin1Char(' ') + h.txtTown;
}

} // namespace

HandOverSettings currentHandOverSettings()
{
    const department::DepartmentContext& context = department::departmentContext();
    const department::FeatureSwitches& features = department::featureSwitches();
    HandOverSettings s;
    s.currentRevenueId = context.CurrentRevenueID;
    s.currentGtype = context.CurrentGtype;
    s.requireChiefComplaint = features.FeatureRequireChiefComplaint;
    s.hmoSendPayment = features.FeatureHMOSendPayment;
    s.cashBasisCheck = features.FeatureCashBasisCheck;
    s.ignoreRequestPrice = features.FeatureIgnoreRequestPrice;
    return s;
}

PreparedHandOver prepareHandOver(db::Connection& conn, const RequestRow& row,
                                 const HandOverSettings& settings)
{
    PreparedHandOver prepared;
    HandOver& h = prepared.handOver;
    // A missing reason becomes an empty string before it is stored, so the length check below
    // rejects it.
    h.Reason = db::toStored(
        stationReason(conn, settings.currentRevenueId, row.IDNum, row.ItemID, true).value_or(""));
    // Fewer than two characters after trimming counts as no reason; for example, "X " is rejected.
    if (settings.requireChiefComplaint && h.Reason.trimmed().size() < 2) {
        prepared.outcome = PreparedHandOver::NoReason;
        return prepared;
    }
    // The first two characters of the request number name the department; for example, "LB0001"
    // gives "LB".
    h.HandoverRevenueID = row.RequestNum.left(2);
    const bool admitted = shared::isAdmissionNumber(row.IDNum);
    // Only admissions are checked, and only when the switch is exactly "1".
    if (admitted && settings.cashBasisCheck == QLatin1String("1")) {
        const shared::CashBasisRule rule{settings.cashBasisCheck, settings.currentRevenueId,
                                         settings.currentGtype};
        if (!shared::GetSectionOkey(conn, rule, h.HandoverRevenueID, row.ItemID, row.IDNum)) {
            prepared.outcome = PreparedHandOver::CashBasis;
            return prepared;
        }
    }
    // This stays nullopt when the switch is off, so the window keeps its own setting; otherwise
    // the button is shown unless the patient's class is "P".
    if (settings.hmoSendPayment)
        h.sendPaymentVisible = department::CheckIfHMO(conn, row.IDNum) != QLatin1String("P");
    if (admitted)
        gatherInPatient(conn, row, settings, h);
    else
        gatherOutPatient(conn, row, h);
    return prepared;
}

} // namespace ward
