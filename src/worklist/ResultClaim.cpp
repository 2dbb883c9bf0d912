/*
 * Decides, from a request's state read before marking, whether the user may open its result.
 * decideClaim classifies the mark and, separately, sets a refusal by status. holdsMark and
 * holdsClaim check the mark read back after marking, comparing employee codes without regard to
 * case.
 */
#include "ResultClaim.h"

namespace worklist {

bool holdsMark(const QString& mark, const QString& user)
{
    return mark.compare(user, Qt::CaseInsensitive) == 0;
}

bool holdsClaim(const RequestState& marked, const QString& user, qint64 run)
{
    return holdsMark(marked.ongoingMark, user) && marked.ongoingRun == run;
}

QString openElsewhereText(const QString& mark)
{
    return QStringLiteral("Warning!\r\n\r\nThe result of this request is open at another "
                          "workstation (") +
           mark + QStringLiteral(").");
}

ClaimDecision decideClaim(const ClaimFacts& facts)
{
    ClaimDecision decision;
    if (!facts.state.found)
        return decision;
    const QString& mark = facts.state.ongoingMark;
    // With marks off or no mark set, the result is free. mayTakeOver is asked only about another
    // user's mark, and a missing callback counts as No.
    if (!facts.markOngoing || mark.isEmpty())
        decision.mark = ClaimMark::Free;
    else if (holdsMark(mark, facts.user))
        decision.mark = ClaimMark::OwnEntry;
    else if (facts.mayTakeOver && facts.mayTakeOver())
        decision.mark = ClaimMark::TakeOverOffered;
    else
        decision.mark = ClaimMark::HeldElsewhere;
    if (facts.state.status == QLatin1String("R"))
        decision.refusal = ClaimRefusal::Cancelled;
    else if (facts.state.status == QLatin1String("Ex") && facts.refuseOngoing)
        decision.refusal = ClaimRefusal::Ongoing;
    return decision;
}

} // namespace worklist
