/*
 * Opens the cancellation window for a request found through the request search in cancellation
 * mode. It checks the department code and the billing rule first, then stores the slip and request
 * numbers in the login-scoped hand-over that frmCancellation reads when it loads.
 */
#include "RequestCancellationEntry.h"

#include "frmCancellation.h"

#include <department/DepartmentContext.h>
#include <platform/ui/Host.h>
#include <requests/status/clsRequestSearch.h>
#include <requests/status/frmSearchRequest.h>
#include <shared/Program.h>

namespace requests::cancellation {

void OpenRequestCancellation(platform::ui::Form* owner)
{
    namespace ui = platform::ui;
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    requests::status::clsRequestSearch search;
    search.RevenueID = revenueId;
    search.CancelMode = true;
    // A search that ends without a choice returns with no message.
    if (!search.Validate(QString()))
        return;
    const QString requestNumbers = ui::form<requests::status::frmSearchRequest>().RequestNumbers;
    frmCancellation& w = ui::form<frmCancellation>();
    w.RequestNum = search.RequestNum();
    w.chargeslip = search.RefNum();
    w.RequestNums = requestNumbers;

    db::Connection& conn = shared::prog().db();
    // The pick list may have made another department current: it is the request's.
    const QString department = department::departmentContext().CurrentRevenueID;
    if (CheckDeptCodeisSet(conn, department))
        fillDeptCode(conn, department);
    if (!CanCancelBilled(conn, search.IdNum().trimmed())) {
        ui::MsgBox(QStringLiteral("Cannot be cancelled patient is already billed/discharged"),
                   ui::vbCritical, QStringLiteral("Raraderizi Vozevuv Uderav"));
        return;
    }
    // The hand-over is written only after every refusal has returned, so a refused request never
    // reaches the window.
    cancellationHandOver() = {search.RefNum(), requestNumbers};
    w.Show(ui::vbModal, owner);
}

} // namespace requests::cancellation
