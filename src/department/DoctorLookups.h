#pragma once

#include "CodeLookup.h"

#include <QString>

namespace department {

// A doctor (or nuclear-medicine technologist) settled on from a typed code or part of a name.
// Each Validate... runs one search of the department's staff: exactly one person with the
// typed code is taken at once; otherwise, when anything matches, the pick list (frmSearch)
// opens with the text as its first search text and the chosen person is read again; when
// nothing matches the person is warned "Item does not exists." (exclamation, the program's
// title). A Validate... answers true when the four texts hold the person settled on; on false
// (no match, pick list cancelled) they keep what they held. Database failures throw
// platform::Error to the calling window's handler, the texts unchanged.
//
//     department::clsRadiologist doctor;
//     if (doctor.Validate(txtDoctorID.Text()))
//         txtDoctorName.setText(doctor.LastName + ", " + doctor.FirstName);
class DoctorLookupClass {
public:
    QString DoctorID;
    QString LastName;
    QString FirstName;
    QString MiddleName;

protected:
    // The search of one Validate...: the procedure (of DEDUVUROZ), its modes and pick-list
    // caption, and the column read into DoctorID.
    struct Search {
        const char* procedure;
        const char* recordMode;
        const char* countMode;
        const char* listMode;
        const char* requeryMode; // the mode a chosen person is read again with
        const char* caption;
        const char* codeColumn;
    };
    bool run(const Search& search, const QString& text);
};

// Doctors in general, residents, cardiology physicians and vascular doctors
// (spRadio_SearchRadiologists).
class clsRadiologist : public DoctorLookupClass {
public:
    bool Validate(const QString& text);
    bool ValidateResident(const QString& text);
    bool ValidateCardio(const QString& text);
    bool ValidateVascular(const QString& text);
};

// Residents (spRadio_SearchResidentDoctor).
class clsResidentDoctors : public DoctorLookupClass {
public:
    bool Validate(const QString& text);
};

// Sonologists (spRadio_SearchSonologists).
class clsSonologist : public DoctorLookupClass {
public:
    bool Validate(const QString& text);
};

// Nuclear-medicine physicians and, by their employee code, technologists (spRadio_SearchNucMed).
class clsNucmed : public DoctorLookupClass {
public:
    bool Validate(const QString& text);
    bool ValidateNucTech(const QString& text);
};

// The warning of a text that matches nobody.
inline constexpr char DoctorNotFoundText[] = "Item does not exists.";

} // namespace department
