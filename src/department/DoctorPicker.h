#pragma once

#include <QString>

namespace department {

// A doctor chosen from the hospital's doctor master (BUILD_FILE..tbCoDoctor).
struct DoctorRecord {
    QString ResultCode; // the doctor code
    QString LastName;
    QString FirstName;
    QString MiddleName;

    // "Last, First Middle", as the maintenance windows show a doctor.
    QString displayName() const { return LastName + ", " + FirstName + " " + MiddleName; }
};

// The hospital's doctor picker: a text that is one doctor's code chooses that doctor at once;
// any other text opens the pick list "Doctors" (by name or code) with the text as its first
// search text. True, with `record` filled, when a doctor was settled on; false (record
// untouched, no message) when nothing matches or the list was closed without a choice.
// Database failures throw platform::Error to the caller.
bool chooseDoctor(const QString& text, DoctorRecord& record);

} // namespace department
