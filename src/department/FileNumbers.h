#pragma once

#include <QString>

#include <optional>

namespace components {
class LookupComponent;
}
namespace db {
class Connection;
}

namespace department {

// The film file number of a patient in a section, as the request windows find, check, generate
// and store it. Database failures throw platform::Error to the window.

// The number the section's set-up proposes next (Sp_RadioFileNoSetup): its prefix and the last
// number given plus one. nullopt when the section has no file-number set-up. Nothing is reserved:
// the number is given for good only by SaveFileNumber.
std::optional<QString> NextFileNumber(db::Connection& connection, const QString& revenueId);

// A number picked from the look-up component's list of the section's file numbers (searched by
// `lastName`); nullopt when the person picked none.
std::optional<QString> PickFileNumber(components::LookupComponent& lookup, const QString& revenueId,
                                      const QString& lastName);

// The question for a typed number another patient holds (nullopt when the number is unknown or
// the patient's own), and the computer-generated number a Yes gives instead.
struct FileNumberClash {
    QString Question;
    QString GeneratedNumber;
};
std::optional<FileNumberClash> CheckTypedFileNumber(components::LookupComponent& lookup,
                                                    const QString& typed, const QString& hospNum);

// The patient a number is stored for.
struct FileNumberOwner {
    QString HospNum, LastName, FirstName, MiddleName;
};
// Stores the number for the patient (spRadio_FileNumUpdate) and advances the section's counter,
// in one transaction; a number that another patient holds meanwhile is refused (throws) and
// nothing is written.
void SaveFileNumber(db::Connection& connection, const QString& revenueId, const QString& fileNumber,
                    const FileNumberOwner& owner);
// The same store without the counter, inside the caller's transaction (a request's save).
void StoreFileNumber(db::Connection& connection, const QString& revenueId,
                     const QString& fileNumber, const FileNumberOwner& owner);

} // namespace department
