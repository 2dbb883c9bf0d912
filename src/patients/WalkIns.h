#pragma once

#include <db/Recordset.h>

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace patients {

// The age in completed years on `today` of a person born on `birth` (a birthday not yet reached
// this year does not count); 0 when `birth` is after `today`.
int completedYears(const QDate& birth, const QDate& today);

// How many numbers the walk-in draw skips, at most, because a patient already holds them,
// before it gives up (counter rows set far behind the patients stored).
inline constexpr int MaxWalkInSkips = 1000;

// Draws the next free walk-in number from the hospital-wide counter PATIENT_DATA..tbLastWalkInNum
// (its last number: a prefix character, then digits): the prefix followed by the next number,
// skipping numbers a walk-in already holds. The counter row stays locked until the caller's
// transaction ends, so two workstations never draw one number, and a save that fails later
// gives the number back. Call it inside the caller's transaction. Throws platform::Error
// (errnum::NoCounter) when the counter has no row or no number, and when MaxWalkInSkips numbers
// in a row are taken.
QString drawWalkInNumber(db::Connection& connection);

// A walk-in as the registration and correction windows send it: texts as typed (the stored
// form of an apostrophe is made on the way in), the birth date as a text.
struct WalkInEntry {
    QString lastName, firstName, middleName;
    QString houseStreet, barangay, addressCode;
    QString birthDate;   // as typed ("mm/dd/yyyy" from the correction window, "" for none)
    QString civilStatus; // "0" to "5"
    QString age;
    QString sex; // "M" or "F"
};

// A birth date a walk-in may have: from 1900 (a time typed alone reads as a day of 1899) up to
// `today`.
bool isBirthDate(const QDate& birth, const QDate& today);

// What registration and the walk-in master file both ask of a walk-in before it is stored: a
// last name, a birth date from 1900 up to `today` (an invalid QDate for none or one unreadable),
// and an age of at most three characters, as registration takes it ("36", "6M" or none).
// `field` names the first box in fault and `message` tells the user; field None when the
// walk-in may be stored.
struct WalkInCheck {
    enum Field { None, LastName, BirthDate, Age };
    Field field = None;
    QString message;
};
WalkInCheck checkWalkIn(const QString& lastName, const QDate& birth, const QString& age,
                        const QDate& today);

// Registers a new walk-in: draws the number, stores the patient and writes the audit row
// ("SAVE WALK-IN MASTERFILE; WALKINNUM:" and the number) in one transaction, and answers the
// number. On a failure nothing is written and no number is used up.
QString registerWalkIn(db::Connection& connection, const WalkInEntry& entry,
                       const QString& actingEmployee, const QString& departmentCode);

// The walk-ins whose last name (searchType "0") or number ("1") begins with the text.
db::Recordset listWalkIns(db::Connection& connection, const QString& searchType,
                          const QString& text);

// One walk-in as stored, texts in their shown form; nullopt when the number is no walk-in.
struct WalkInRecord {
    QString hospNum;
    WalkInEntry entry; // birthDate "mm/dd/yyyy" or ""
    QString townProvince;
};
std::optional<WalkInRecord> LoadWalkIn(db::Connection& connection, const QString& number);

// Stores the corrections of walk-in `number` and writes the audit row ("SAVE EDITED WALK-IN
// DATA; WALKINNUM:" and the number) in one transaction. A number that is no walk-in fails and
// nothing is written.
void updateWalkIn(db::Connection& connection, const QString& number, const WalkInEntry& entry,
                  const QString& actingEmployee, const QString& departmentCode);

} // namespace patients
