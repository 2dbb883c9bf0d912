/*
 * Fills the out-patient request window from a paid cash request. The three public loaders map a
 * walk-in row, an out-patient record or an in-patient record into one Patient, and handOver writes
 * that patient's identity, account, sex, civil status, address and doctor into the window. It then
 * calls LoadCashRequestExams to fill the grid from the receipt, and marks the window as a cash
 * request. installCashRequestWindows puts these loaders, and a modal show of the window, into the
 * listing's slots.
 */
#include "CashRequestHandOver.h"

#include "frmOutPatient.h"

#include <components/LookupObjects.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/OutPatientSlots.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Format.h>
#include <platform/ui/WindowClasses.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/DoctorPatientLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

namespace requests::outpatient {
namespace {

namespace rt = platform::runtime;

// Chooses the caption, whether the lookup's doctor is used, the walk-in early exit, and how the
// request flags are set.
enum class Kind { WalkIn, OutPatient, InPatient };

// The patient's part of the hand-over, as the three sources give it.
struct Patient {
    QString idNum, hospNum, lastName, firstName, middleName, room, birthDate, age;
    QString sex, civilStatus, houseStreet, barangay, town;
    QString attendingDr, attendingDrId; // admitted patients only
};

// The exam's classification in the department's price list; empty for a code it does not list.
QString classificationOf(db::Connection& db, const QString& revenueId, const QString& code)
{
    const db::Recordset rs = db.cached(DB_HERE, "SELECT Classification FROM "
                                                "DEDUVUROZ..tbBillExamListing "
                                                "WHERE RevenueID = ? AND ItemID = ?")
                                 .bind(1, revenueId)
                                 .bind(2, code)
                                 .query();
    if (rs.Eof())
        return {};
    // A listed code with a null classification reads as "A".
    return rs.isNull(0) ? QStringLiteral("A") : rs.text(0);
}

// Fills the window's grid with the exams paid under the receipt; false when there is no receipt
// number or it lists no exam (a walk-in's hand-over then ends there, the grid untouched).
bool LoadCashRequestExams(frmOutPatient& w, Kind kind, const QString& orNumber)
{
    const QString receipt = orNumber.trimmed();
    if (receipt.isEmpty())
        return false;
    w.txtORNo.setText(receipt);
    w.PaidReceipt = receipt;
    db::Connection& db = shared::prog().db();
    const department::DepartmentContext& dept = department::departmentContext();
    db::Recordset exams =
        db.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ListOutExams"),
                {receipt, QString::number(int(rt::Val(dept.CurrentGtype)))});
    // Only a walk-in stops here. For the other kinds, an empty list leaves the grid with just its
    // header row and returns false.
    if (kind == Kind::WalkIn && exams.Eof())
        return false;
    // One row per exam plus header row 0, for example 3 exams give 4 rows with the data in rows 1
    // to 3.
    w.grdTable.setRows(exams.RecordCount() + 1);
    for (int row = 1; !exams.Eof(); exams.MoveNext(), ++row) {
        const QString code = exams.text(u"Code");
        w.grdTable.setTextMatrix(row, frmOutPatient::colDepartment, dept.CurrentRevenueID);
        w.grdTable.setTextMatrix(row, frmOutPatient::colCode, code);
        w.grdTable.setTextMatrix(row, frmOutPatient::colExam, exams.text(u"Description"));
        w.grdTable.setTextMatrix(row, frmOutPatient::colPrice,
                                 pricing::formatAmount(exams.number(u"Price")));
        w.grdTable.setTextMatrix(row, frmOutPatient::colQuantity, exams.text(u"Quantity"));
        w.grdTable.setTextMatrix(row, frmOutPatient::colAmount,
                                 pricing::formatAmount(exams.number(u"Amount")));
        w.grdTable.setTextMatrix(row, frmOutPatient::colClassification,
                                 classificationOf(db, dept.CurrentRevenueID, code));
    }
    return w.grdTable.Rows() > 1;
}

// Steps 1 to 26 of the hand-over, then the exams and the flags. False when a walk-in's receipt
// lists no exam.
bool handOver(Kind kind, const Patient& p, const QString& orNumber)
{
    db::Connection& db = shared::prog().db();
    frmOutPatient& w = platform::ui::form<frmOutPatient>();
    w.IdNum = p.idNum; // before any control is touched: the window's load reads it
    if (kind == Kind::InPatient)
        w.lblRequestCaption.setCaption(QStringLiteral("In-Patient Cash Request Entry"));
    w.txtHospNo.setText(p.hospNum);
    w.HospNum = p.hospNum;
    w.txtOPDNo.setText(p.idNum);
    w.txtSname.setText(p.lastName);
    w.txtFname.setText(p.firstName);
    w.txtMname.setText(p.middleName);
    w.txtRoomNo.setText(p.room);
    w.txtBirth.setText(p.birthDate);
    w.txtAge.setText(p.age);
    // The account's three texts from one read of the visit's account.
    const department::VisitAccount account = department::getAccount(p.idNum);
    w.txtAccountName.setText(account.text);
    w.txtAccountNum.setText(account.number);
    w.txtAccount.setText(account.company);
    w.lblAccountName.setCaption(account.company);
    w.txtPhilhealth.setText(department::GetOPDPhilhealthNum(p.idNum));
    // A sex code in either case reads as itself.
    const bool male = p.sex.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
    // Anything other than "M" or "m", including an empty code, is shown as female.
    w.optSex(male ? 0 : 1).setValue(true);
    w.txtGender.setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));
    const QString civil = p.civilStatus.trimmed();
    // An empty status checks option 1 but leaves txtCivil as it was.
    if (civil.isEmpty()) {
        w.optCivil(1).setValue(true);
    } else {
        // A status that is not numeric reads as option 1. For example, "2" checks option 2 and
        // copies its caption into txtCivil.
        const int index = rt::IsNumeric(civil) ? int(rt::Val(civil)) : 1;
        // A code the window has no option for leaves the civil status as it was.
        if (index >= 0 && index <= 5) {
            w.optCivil(index).setValue(true);
            w.txtCivil.setText(w.optCivil(index).Caption());
        }
    }
    w.txtHouse.setText(p.houseStreet);
    w.txtBarangay.setText(p.barangay);
    w.txtTown.setText(p.town);
    if (kind == Kind::InPatient) {
        w.txtDoctor.setText(p.attendingDr);
        w.txtDoctorID.setText(p.attendingDrId);
    }
    w.txtAgeSex.setText(w.txtAge.Text() + QStringLiteral("/") + w.txtGender.Text());
    w.txtAddress.setText(w.txtHouse.Text() + QStringLiteral(" ") + w.txtBarangay.Text() +
                         QStringLiteral(" ") + w.txtTown.Text());
    // Used when no doctor came from the lookup: always for walk-ins and out-patients, and for
    // in-patients whose record had none.
    if (w.txtDoctorID.Text().trimmed().isEmpty()) {
        w.txtDoctorID.setText(shared::GetAttendingDoctor(db, p.idNum));
        if (!w.txtDoctorID.Text().trimmed().isEmpty())
            w.txtDoctor.setText(shared::GetDoctorName(db, w.txtDoctorID.Text().trimmed()));
    }
    const bool listed = LoadCashRequestExams(w, kind, orNumber);
    if (kind == Kind::WalkIn && !listed)
        return false;
    // An in-patient with a receipt number is marked a cash request even when no exam is listed.
    // NursingRequest is cleared for walk-ins and in-patients, but not for out-patients.
    if (listed || (kind == Kind::InPatient && !orNumber.trimmed().isEmpty())) {
        if (kind != Kind::OutPatient)
            w.NursingRequest = false;
        w.CashRequest = true;
    }
    return true;
}

} // namespace

bool LoadWalkInCashRequest(const WalkInCashRow& row, const QString& orNumber)
{
    Patient p;
    p.idNum = row.idNum;
    p.hospNum = row.hospNum;
    p.lastName = row.lastName;
    p.firstName = row.firstName;
    p.middleName = row.middleName;
    p.room = QStringLiteral("OPD");
    // A birth date that parses is shown as "mm/dd/yyyy"; any other text is kept as given.
    p.birthDate = rt::IsDate(row.birthDate)
                      ? rt::Format(rt::CDate(row.birthDate), QStringLiteral("mm/dd/yyyy"))
                      : row.birthDate;
    p.age = row.age;
    p.sex = row.sex;
    p.civilStatus = row.civilStatus;
    p.houseStreet = row.houseStreet;
    p.barangay = row.barangay;
    p.town = row.town;
    return handOver(Kind::WalkIn, p, orNumber);
}

void LoadOutPatientCashRequest(const components::OutpatientLookup& r, const QString& orNumber)
{
    Patient p;
    p.idNum = r.Idnumber;
    p.hospNum = r.HospitalNumber;
    p.lastName = r.LastName;
    p.firstName = r.FirstName;
    p.middleName = r.MiddleName;
    p.room = QStringLiteral("OPD");
    p.birthDate = r.BirthDate;
    p.age = r.Age;
    p.sex = r.Sex;
    p.civilStatus = r.CivilStatus;
    p.houseStreet = r.HouseStreet;
    p.barangay = r.Barangay;
    p.town = r.Town + QStringLiteral(", ") + r.Province;
    handOver(Kind::OutPatient, p, orNumber);
}

void LoadInPatientCashRequest(const components::InpatientLookup& r, const QString& orNumber)
{
    Patient p;
    p.idNum = r.Idnumber;
    p.hospNum = r.HospitalNumber;
    p.lastName = r.LastName;
    p.firstName = r.FirstName;
    p.middleName = r.MiddleName;
    p.room = r.RoomID;
    p.birthDate = r.BirthDate;
    p.age = r.Age;
    p.sex = r.Sex;
    p.civilStatus = r.CivilStatus;
    p.houseStreet = r.HouseStreet;
    p.barangay = r.Barangay;
    p.town = r.Town + QStringLiteral(", ") + r.Province;
    p.attendingDr = r.AttendingDr;
    p.attendingDrId = r.AttendingDrID;
    handOver(Kind::InPatient, p, orNumber);
}

void installCashRequestWindows()
{
    department::OutPatientSlots& windows = department::outPatientSlots();
    windows.LoadWalkInCashRequest = [](const QStringList& c, const QString& receipt) {
        // List positions 0 to 11 fill the row's fields in their declared order, starting with
        // hospNum and idNum. A shorter list leaves the missing fields empty, because value() gives
        // an empty string past the end.
        return LoadWalkInCashRequest({c.value(0), c.value(1), c.value(2), c.value(3), c.value(4),
                                      c.value(5), c.value(6), c.value(7), c.value(8), c.value(9),
                                      c.value(10), c.value(11)},
                                     receipt);
    };
    windows.LoadOutPatientCashRequest = [](const QString& receipt) {
        LoadOutPatientCashRequest(shared::hospitalComponents().LookupComponent->Outpatient(),
                                  receipt);
    };
    windows.LoadInPatientCashRequest = [](const QString& receipt) {
        LoadInPatientCashRequest(shared::hospitalComponents().LookupComponent->Inpatient(),
                                 receipt);
    };
    windows.showRequestWindow = [] {
        platform::ui::form<frmOutPatient>().Show(platform::ui::vbModal);
    };
}

} // namespace requests::outpatient
