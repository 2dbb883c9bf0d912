/*
 * Tells a lost commit answer apart from other failures and builds the two messages a window shows
 * after one: still unknown when the server could not be asked, not kept when the lookup found
 * nothing. Both keep the lost error's source and detail.
 */
#include "SaveOnce.h"

#include <db/Errors.h>

namespace shared {

bool outcomeUnknown(const platform::Error& e)
{
    return e.Cause() == platform::ErrorCause::OutcomeUnknown;
}

platform::Error stillUnknown(const platform::Error& lost)
{
    // Said as it stands: no "Nothing was saved." follows an unknown outcome.
    return platform::Error(db::errnum::Connection,
                           QStringLiteral("The database server cannot be reached, and whether "
                                          "the save was kept is not known yet. The next save "
                                          "looks for it first: it is never saved twice."),
                           lost.Source(), platform::ErrorCause::OutcomeUnknown, lost.Detail());
}

platform::Error notKept(const platform::Error& lost)
{
    // Marked Unreachable, not OutcomeUnknown, so outcomeUnknown no longer reads it as a lost
    // commit answer.
    return platform::Error(db::errnum::Connection,
                           QStringLiteral("The connection to the database server was lost "
                                          "before the save was kept."),
                           lost.Source(), platform::ErrorCause::Unreachable, lost.Detail());
}

} // namespace shared
