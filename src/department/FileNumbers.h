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
// the number is given for good only by saveFileNumber.
std::optional<QString> nextFileNumber(db::Connection& connection, const QString& revenueId);

// A number picked from the look-up component's list of the section's file numbers (searched by
// `lastName`); nullopt when the person picked none.
std::optional<QString> pickFileNumber(components::LookupComponent& lookup, const QString& revenueId,
                                      const QString& lastName);

// The question for a typed number another patient holds (nullopt when the number is unknown or
// the patient's own), and the computer-generated number a Yes gives instead.
struct FileNumberClash {
    QString Question;
    QString GeneratedNumber;
};
std::optional<FileNumberClash> checkTypedFileNumber(components::LookupComponent& lookup,
                                                    const QString& typed, const QString& hospNum);

// A number "*New" put into a box: the box's text (any set-up text in front included) and the
// counter's part of it (the prefix and the counter plus one). Empty: "*New" proposed nothing.
struct ProposedFileNumber {
    QString Text;
    QString CounterPart;
    bool isEmpty() const { return Text.trimmed().isEmpty(); }
};
// nextFileNumber as a proposal, `lead` put in front (the set-up's HMO or fund text); none for a
// section without a file-number set-up.
std::optional<ProposedFileNumber> proposeFileNumber(db::Connection& connection,
                                                    const QString& revenueId,
                                                    const QString& lead = QString());

// The patient a number is stored for.
struct FileNumberOwner {
    QString HospNum, LastName, FirstName, MiddleName;
};
// The number a save stores for the patient, inside the caller's transaction and before the
// save writes anything else. A box still holding what "*New" proposed gets its number drawn
// now: the section's counter moves on and the number is made of the value drawn, passing over
// one another patient took meanwhile (so two workstations never give one number). Any other
// number (typed or picked) is stored as it is, the counter left alone, unless another patient
// holds it: that is refused with an error naming the holder. Answers the number stored.
QString storeFileNumberOfSave(db::Connection& connection, const QString& revenueId,
                              const QString& boxText, const ProposedFileNumber& proposal,
                              const FileNumberOwner& owner);
// storeFileNumberOfSave in a transaction of its own: the file-number panel's "Save".
QString saveFileNumber(db::Connection& connection, const QString& revenueId, const QString& boxText,
                       const ProposedFileNumber& proposal, const FileNumberOwner& owner);
// The check alone: the error storeFileNumberOfSave would raise for `fileNumber`, held by another
// patient than `hospNum`; nothing when it is free or the patient's own.
void checkFileNumberHolder(db::Connection& connection, const QString& revenueId,
                           const QString& fileNumber, const QString& hospNum);
// Stores the number for the patient as it is (spRadio_FileNumUpdate), in the caller's
// transaction.
void storeFileNumber(db::Connection& connection, const QString& revenueId,
                     const QString& fileNumber, const FileNumberOwner& owner);

} // namespace department
