#pragma once

#include "WorklistQuery.h"

#include <QString>

#include <functional>

namespace worklist {

// Whether the user may claim the result of a request opened from the worklist, decided on the
// request as it stands now (readRequestState), before anything is marked.
struct ClaimFacts {
    RequestState state;
    QString user;               // the current employee code
    bool markOngoing = false;   // FeatureOngoingResult: an open result is marked with its user
    bool refuseOngoing = false; // FeatureOngoingExam: an exam under way has no result yet
    std::function<bool()> mayTakeOver; // the user may take another's mark over; asked only then
};

enum class ClaimMark {
    NotOnFile,      // the request is gone: told, nothing is opened
    Free,           // nobody holds the result (or marks are not kept)
    OwnEntry,       // the user's own mark, of any run: asked whether to overwrite, No opens
                    // nothing
    HeldElsewhere,  // another user's mark: told, nothing is opened
    TakeOverOffered // another user's mark the user may take over: asked, No opens nothing
};

enum class ClaimRefusal {
    None,
    Cancelled, // "This Request is Cancelled."
    Ongoing,   // "This Request is Ongoing."
};

// The mark check comes first; the refusal is told once the row's department is the current one.
struct ClaimDecision {
    ClaimMark mark = ClaimMark::NotOnFile;
    ClaimRefusal refusal = ClaimRefusal::None;
};
ClaimDecision decideClaim(const ClaimFacts& facts);

// Whether `mark`, read back after marking, is the user's (employee codes in any case).
bool holdsMark(const QString& mark, const QString& user);
// Whether the request, read back after marking, is held by this run (`run`, its log-in; 0 for
// none) of the user: the same user's mark of another run, at another workstation, is not.
bool holdsClaim(const RequestState& marked, const QString& user, qint64 run);

// The warning that another workstation, whose user is `mark`, holds the result open.
QString openElsewhereText(const QString& mark);

} // namespace worklist
