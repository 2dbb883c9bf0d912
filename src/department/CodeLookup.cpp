/*
 * Resolves a typed code to a record, and opens the frmSearch pick list when the code does not give
 * exactly one record.
 */
#include "CodeLookup.h"

#include "frmSearch.h"

#include <platform/runtime/SoftAssert.h>

namespace department {

LookupResult lookUpCode(db::Connection& connection, const CodeLookup& lookup, const QString& typed)
{
    // Without a record function the assertion reports it and an empty NoMatch result comes back.
    RIS_ASSERT(lookup.record, return {});
    LookupResult result;
    result.code = typed;
    result.record = lookup.record(connection, typed);
    // Two or more exact rows do not count as Found; they go on to the count and the pick list.
    if (result.record.RecordCount() == 1) {
        result.outcome = LookupResult::Found;
        return result;
    }
    const qlonglong matches = lookup.count ? lookup.count(connection, typed)
                                           : lookup.list.run(connection, typed).RecordCount();
    // With no matches the pick list is never opened empty.
    if (matches <= 0) {
        result.outcome = LookupResult::NoMatch;
        return result;
    }

    frmSearch& pick = ui::form<frmSearch>();
    pick.SearchCaption = lookup.caption;
    pick.Criteria = typed;
    pick.Query = lookup.list;
    pick.Show(ui::vbModal);
    if (!pick.Valid) {
        result.outcome = LookupResult::Cancelled;
        return result;
    }
    result.code = pick.ResultCode;
    // The chosen code is read again, and MoveFirst puts the record on its first row, as found()
    // results require.
    result.record = (lookup.requery ? lookup.requery : lookup.record)(connection, result.code);
    result.record.MoveFirst();
    result.outcome = result.record.RecordCount() > 0 ? LookupResult::Picked : LookupResult::NoMatch;
    return result;
}

} // namespace department
