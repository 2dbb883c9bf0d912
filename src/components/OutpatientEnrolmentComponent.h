#pragma once

#include "Component.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace components {

// The hospital's out-patient registration component: the out-patient list creates one each time
// a person asks to register a new out-patient, gives it the connection, an employee code and the
// search text typed so far, and calls initsetup. The list relies on nothing it returns.
class OutpatientEnrolmentComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The connection the registration writes through (the old object property set by
    // reference); initsetup refuses to run without one.
    db::Connection* InitDLLConnection = nullptr;
    QString UserID;
    QString SearchCriteria;

    // Runs the registration. Throws platform::Error when it cannot start.
    virtual void initsetup() = 0;
};

// A new out-patient and his first visit, as the registration dialog takes them.
struct NewOutpatient {
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Sex;         // "M" or "F"
    QDate BirthDate;     // null when not known
    QString CivilStatus; // "0" to "5"
};

// The numbers a registration drew.
struct Registration {
    QString HospNum; // "H" and six digits
    QString IDNum;   // "OP", six digits and "B"
};

// Registers the patient and opens his visit at the server's time, in one transaction: the
// patient record, the visit and both numbers, drawn from the registration counters (skipping
// numbers already in use), land together or not at all. Names go in as the hospital stores
// them (an apostrophe as a grave accent). Throws platform::Error on a failure.
Registration registerOutpatient(db::Connection& conn, const NewOutpatient& patient);

// Our registration: a dialog that registers a new patient with his first out-patient visit,
// its last name taken from the search text.
class OutpatientRegistration : public OutpatientEnrolmentComponent {
public:
    void initsetup() override;
};

} // namespace components
