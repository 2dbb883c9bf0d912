#pragma once

#include <department/FileNumbers.h>

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace billing::cashier {

// The film file number of the assessment window's patient: the new number the department's
// counter proposes (with the set-up's prefix for cash patients in front), the question for a new
// number while the box holds none, and the save, built on the request windows' file numbers
// (department/FileNumbers.h): a proposed number is drawn only when it is saved, so two
// workstations never store one number, and a typed number another patient holds is refused.

inline constexpr char NewFileNumberQuestion[] = "Do you want to generate a new File Number?";
inline constexpr char UserCancelledText[] = "User cancelled the transaction!";
inline constexpr char NoFileNumberText[] = "No file number found!";
inline constexpr char FileNumberSavedText[] = "File Number Saved!";

// "*New": the cash prefix, the counter's prefix and the counter plus one ("C" + "" + 100 is
// "C100"); nullopt when the department has no file-number counter. Nothing is reserved.
std::optional<department::ProposedFileNumber>
ProposeAssessmentFileNumber(db::Connection& connection, const QString& revenueId,
                            const QString& cashPrefix);

// Whether the box holds no number for the question: empty, or exactly one blank.
bool AsksForNewFileNumber(const QString& box);

// The question after "*New" while the box holds no number: a Yes proposes again once; with the
// counter still giving nothing, it answers NoCounter instead of asking again and again.
enum class NewNumberOutcome { HasNumber, Generated, Declined, NoCounter };
struct NewNumberSteps {
    std::function<bool()> askYes; // NewFileNumberQuestion; true for Yes
    std::function<std::optional<department::ProposedFileNumber>()> propose;
};
NewNumberOutcome ConfirmNewFileNumber(QString& box, department::ProposedFileNumber& proposal,
                                      const NewNumberSteps& steps);
// The message for NoCounter.
QString NoFileNumberCounterText(const QString& revenueId);

// "Save": stores the box's number (trimmed) for the patient in one transaction and answers it;
// nullopt, with nothing written, when the box holds no number (empty or blanks). A proposed
// number is drawn from the counter now; a typed one held by another patient is refused with an
// error. Database errors go to the caller.
std::optional<QString> SaveAssessmentFileNumber(db::Connection& connection,
                                                const QString& revenueId, const QString& box,
                                                const department::ProposedFileNumber& proposal,
                                                const department::FileNumberOwner& owner);

} // namespace billing::cashier
