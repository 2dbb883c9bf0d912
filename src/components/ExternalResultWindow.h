#pragma once

#include "Component.h"

#include <QString>

namespace components {

class UserComponent;

// The hospital system's external result-entry window, created only when the department uses
// it. The start-up gives it the user and the site; the worklist sets the request and shows it.
// This program has no external result entry of its own: ShowResultEntry says so; a workstation
// that has one registers its own class under classId().
class ExternalResultWindow : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The user component whose connection and identity the window uses (by reference).
    UserComponent* DataConnection = nullptr;
    QString UserID;
    QString RevenueID;
    QString HospitalName;
    QString HospitalAddress;
    QString RequestNum;
    QString Gtype;
    QString HospitalTitle;
    QString DefaultRadioId;
    QString DefaultRadio;

    // Shows the component's own result window for the request set.
    virtual void ShowResultEntry();
};

// What ShowResultEntry of this program's own class tells the person.
QString externalResultEntryMissingText();

} // namespace components
