#pragma once

#include "LookupObjects.h"

#include <QString>

#include <optional>

namespace components {

// The pick list the look-up component opens when a typed text is not one record (types 201 to
// 203): its title, first search text and query (## stands for the search text).
struct PickListRequest {
    QString SearchCaption;
    QString Criteria;
    LookupStatement Query;
};

// The patient list (types 204 to 206): the out-patient list window's caption, the caption of its
// current-registration box ("" hides it), the first search text and the list statement (see
// LookupObjects.h for the parameters it takes), and the department of the call.
struct PatientListRequest {
    int SearchType = 0;
    QString ListCaption;
    QString CurrentCaption;
    QString PatientRecord;
    LookupStatement PatientQuery;
    QString RevenueID;
};

// What the look-up component needs of the program around it: the two list windows, shown
// modally, each answering the chosen code or nullopt when the person chose none; and the
// program's current department.
class LookupHost {
public:
    virtual ~LookupHost() = default;
    virtual std::optional<QString> showPickList(const PickListRequest& request) = 0;
    virtual std::optional<QString> showPatientList(const PatientListRequest& request) = 0;
    virtual QString currentRevenueID() const = 0;
};

} // namespace components
