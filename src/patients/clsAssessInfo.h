#pragma once

#include <db/Recordset.h>
#include <department/WindowSlot.h>

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace patients {

// Patient list kinds of the cash assessment's patient list: 1 walk-ins, 3 admitted now,
// 4 out-patients now, 5 every out-patient visit, 6 every admission.
// Search fields: 1 hospital number, 2 admission (visit) number, 3 last name.

// The rows of the cash assessment's patient list (DEDUVUROZ..Radio_CashAssessmentInfo_
// withlastnamesearching): column 0 the admission number or "CASH" for a walk-in, column 1 the
// hospital number, then the names and the rest. The text goes in its stored form. Throws
// platform::Error.
db::Recordset queryPatientList(db::Connection& connection, int listKind, int searchField,
                               const QString& text);

// The cash patients whose name `name` finds. Throws platform::Error.
db::Recordset findCashPatients(db::Connection& connection, const QString& name);

// The cash list of the departments of group type `gtype` that `text` finds. Throws
// platform::Error.
db::Recordset findCashList(db::Connection& connection, const QString& gtype, const QString& text);

// What the department's cash-basis rule says of a chosen admission or visit number.
enum class VisitCheck {
    NotFound,     // in neither the admissions' flags nor the out-patient visits
    NotCashBasis, // an admission whose flag of the department is set: charges are posted
    Accepted,
};
// The department's flag column of PATIENT_DATA..tbPatient2 for a department form code (XRAY,
// CTSCAN, ...); empty for a department without a cash-basis rule.
QString cashBasisColumn(const QString& departmentForm);
// Looks `idNum` up among the admissions' flags and the out-patient visits (the admission
// first). Out-patient visits are always accepted; an admission is refused when its flag of
// `departmentForm` is 1. With `departmentForm` empty no flag is tested.
VisitCheck checkVisit(db::Connection& connection, const QString& idNum,
                      const QString& departmentForm);

// The cash assessment's patient class: one shared instance (assessInfo()); its properties keep
// the last patient found.
class clsAssessInfo {
public:
    // The rows for the list grids, or nullopt when there are none. A database error is shown
    // (its description and " Patient Listing.") and answers nullopt.
    std::optional<db::Recordset> PatientList(int listKind, int searchField, const QString& text);
    // True when exactly one patient matches; the properties then hold that patient. No row or
    // several leave them as they were. A database error is shown and answers false.
    bool PatientInformationFound(int listKind, int searchField, const QString& text);

    QString Idnumber, HospNumber, FirstName, LastName, MiddleName, ZipCode, Barangay, Sex,
        BirthDate, CivilStatus, Age, ReqDocID, ReqDocName;
};
clsAssessInfo& assessInfo();

// What the walk-in registration hands to the cash assessment window, which another part of the
// program installs (program-wide state). Until it is installed, a walk-in registered from the
// assessment's patient picker stays registered and the person is told the window is missing.
struct AssessmentWindow : department::WindowSlotHolder<AssessmentWindow> {
    // Puts the new walk-in's number into the assessment window and makes it search it.
    department::WindowSlot<void(const QString& walkInNumber)> receiveWalkIn{"assessment: walk-in"};
};
AssessmentWindow& assessmentWindow();

// The text shown when a walk-in registered for the assessment has no assessment window to go
// to.
QString assessmentWindowMissingText(const QString& walkInNumber);

} // namespace patients
