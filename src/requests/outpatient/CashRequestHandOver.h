#pragma once

#include <QString>

namespace components {
class InpatientLookup;
class OutpatientLookup;
} // namespace components

namespace requests::outpatient {

// The chosen row of the cash patient listing's walk-in list, its columns 1 to 12 as texts.
struct WalkInCashRow {
    QString hospNum, idNum, lastName, firstName, middleName;
    QString houseStreet, barangay, town;
    QString birthDate; // as the list holds it; shown "mm/dd/yyyy"
    QString age, civilStatus, sex;
};

// The hand-over of a paid cash request to the out-patient request window: the patient's
// identity, account and address and the exams paid under the receipt `orNumber` (price, quantity
// and amount as paid), with the window marked as a cash request when the receipt lists an exam.
// The window is filled, not shown; the caller shows it. Database errors go to the caller.

// A walk-in; false (the caller shows nothing) when the receipt lists no exam.
bool LoadWalkInCashRequest(const WalkInCashRow& row, const QString& orNumber);
// A registered out-patient, from the look-up component's record.
void LoadOutPatientCashRequest(const components::OutpatientLookup& patient,
                               const QString& orNumber);
// An admitted patient, from the look-up component's record; the heading reads "In-Patient Cash
// Request Entry".
void LoadInPatientCashRequest(const components::InpatientLookup& patient, const QString& orNumber);

} // namespace requests::outpatient

namespace requests::outpatient {

// Installs the hand-over above as the cash patient listing's request window.
void installCashRequestWindows();

} // namespace requests::outpatient
