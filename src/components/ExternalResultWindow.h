#pragma once

#include "Component.h"

#include <QString>

namespace components {

class UserComponent;

// The hospital system's external result-entry window, created only when the department uses
// it. This holds what the start-up gives it; showing the window comes with the worklist.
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
};

} // namespace components
