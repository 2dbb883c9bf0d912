#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace security {

// What the doctor master says of a doctor as a user of this program: the log-in (employee
// code) the doctor works under, and whether the doctor reads exams (radiologist or
// interventionist) or is a resident (or typist). A doctor may be both.
struct DoctorTags {
    QString userId;
    bool radiologist = false;
    bool resident = false;
};

// The tags of the doctor `code`; nullopt when the master has no such doctor.
std::optional<DoctorTags> loadDoctorTags(db::Connection& conn, const QString& code);

// Writes the tags of the doctor `code` ("Y"/"N" flags). False, with nothing written, when the
// master has no such doctor. Failures throw platform::Error.
[[nodiscard]] bool saveDoctorTags(db::Connection& conn, const QString& code,
                                  const DoctorTags& tags);

// A radiologist's position (shown above the title) and the title printed after the name, as
// typed: the stored grave accents are read back as apostrophes.
struct DoctorTitle {
    QString position;
    QString title;
};

// The title of the doctor `code` when the doctor is tagged as a radiologist; nullopt otherwise.
std::optional<DoctorTitle> loadRadiologistTitle(db::Connection& conn, const QString& code);

// A change of a radiologist's position and title, with what it was, for the audit row.
struct TitleChange {
    QString code;
    QString doctorName;
    DoctorTitle before;
    DoctorTitle after;
    QString employee; // who changes it
    QString module;   // the current department's form code
};

// The audit text of a change: "Change Doctor`s Title NAME From ... To ... And Doctors Extension
// Name From ... to ... ", apostrophes stored as grave accents.
QString titleChangeAction(const TitleChange& change);

// Stores the position and title (apostrophes as grave accents) and writes the audit row, in one
// transaction. False, with nothing written, when `code` is no doctor tagged as a radiologist.
// Failures throw platform::Error, with nothing written.
[[nodiscard]] bool saveRadiologistTitle(db::Connection& conn, const TitleChange& change);

} // namespace security
