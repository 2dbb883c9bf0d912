/*
 * Thin cashier-side steps over the department's file numbers. Proposing passes straight through to
 * ProposeFileNumber. The question step changes the box and the proposal only when a new number is
 * generated. Saving refuses a box of blanks before anything is written.
 */
#include "AssessmentFileNumber.h"

#include <db/Connection.h>

namespace billing::cashier {

std::optional<department::ProposedFileNumber>
ProposeAssessmentFileNumber(db::Connection& connection, const QString& revenueId,
                            const QString& cashPrefix)
{
    return department::ProposeFileNumber(connection, revenueId, cashPrefix);
}

bool AsksForNewFileNumber(const QString& box)
{
    // Only an empty box or exactly one blank counts as "no number". Two blanks count as a number
    // here, yet SaveAssessmentFileNumber trims them and saves nothing.
    return box.isEmpty() || box == QLatin1String(" ");
}

NewNumberOutcome ConfirmNewFileNumber(QString& box, department::ProposedFileNumber& proposal,
                                      const NewNumberSteps& steps)
{
    // The order is: box check, then the question, then the proposal. A No answer or a missing
    // counter leaves both box and proposal untouched.
    if (!AsksForNewFileNumber(box))
        return NewNumberOutcome::HasNumber;
    if (!steps.askYes())
        return NewNumberOutcome::Declined;
    const std::optional<department::ProposedFileNumber> next = steps.propose();
    if (!next)
        return NewNumberOutcome::NoCounter;
    proposal = *next;
    box = next->Text;
    return NewNumberOutcome::Generated;
}

QString NoFileNumberCounterText(const QString& revenueId)
{
    return QStringLiteral("Section %1 has no file number set-up: no new number can be generated.")
        .arg(revenueId);
}

std::optional<QString> SaveAssessmentFileNumber(db::Connection& connection,
                                                const QString& revenueId, const QString& box,
                                                const department::ProposedFileNumber& proposal,
                                                const department::FileNumberOwner& owner)
{
    // A blank box returns nullopt before the database is touched.
    if (box.trimmed().isEmpty())
        return std::nullopt;
    return department::SaveFileNumber(connection, revenueId, box, proposal, owner);
}

} // namespace billing::cashier
