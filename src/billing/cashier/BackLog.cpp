/*
 * Back-log posting for the cashier. A charge slip is looked up in the cash assessment file, the
 * receipt and slip numbers are checked for blanks, and the posting and its audit row are written
 * together. postBackLog repeats the check itself, so a blank entry throws before any transaction
 * opens.
 */
#include "BackLog.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>

namespace billing::cashier {

db::Recordset findChargeSlip(db::Connection& connection, const QString& chargeSlip)
{
    // The slip is trimmed before binding. Only departments listed in the revenue table match, and
    // ORDER BY assessnum with LIMIT 1 returns the first line only.
    return connection
        .cached(DB_HERE,
                QStringLiteral("SELECT AssessID, HospNum, Name AS \"Patient Name\", TransDate, "
                               "RevenueID AS DepartmentID FROM BILLING..tbCashAssessment "
                               "WHERE refnum = ? AND RevenueID IN "
                               "(SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues) "
                               "ORDER BY assessnum LIMIT 1"))
        .bind(1, db::toStored(chargeSlip.trimmed()))
        .query();
}

QString chargeSlipNotFoundText(const QString& typed)
{
    return QStringLiteral("Reference Number ") + typed +
           QStringLiteral(" was not found in cash assessment file.");
}

BackLogRefusal checkBackLog(const QString& chargeSlip, const QString& receiptNumber)
{
    // The receipt number is checked first, so an entry missing both numbers reports the receipt.
    if (receiptNumber.trimmed().isEmpty())
        return BackLogRefusal::NoReceiptNumber;
    if (chargeSlip.trimmed().isEmpty())
        return BackLogRefusal::NoChargeSlip;
    return BackLogRefusal::None;
}

QString refusalText(BackLogRefusal refusal)
{
    switch (refusal) {
    case BackLogRefusal::NoReceiptNumber:
        return QStringLiteral("OR Number is required!");
    case BackLogRefusal::NoChargeSlip:
        return QStringLiteral("Charge slip number is required!");
    case BackLogRefusal::None:
        break;
    }
    // None gives an empty text.
    return {};
}

void postBackLog(db::Connection& connection, const BackLogPosting& posting)
{
    // A caller that skipped checkBackLog gets error 5 with the same refusal text, before any
    // transaction opens.
    if (checkBackLog(posting.chargeSlip, posting.receiptNumber) != BackLogRefusal::None)
        throw platform::Error(5,
                              refusalText(checkBackLog(posting.chargeSlip, posting.receiptNumber)),
                              QStringLiteral("PostBackLog"));
    // Both calls run in one immediate transaction, so a failure in either leaves no posting and no
    // audit row.
    db::withImmediateTransaction(connection, [&] {
        connection.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_BackEntry"),
                        {db::toStored(posting.chargeSlip.trimmed()),
                         db::toStored(posting.receiptNumber.trimmed())});
        // The audit text carries the slip untrimmed, while the posting call above used the trimmed
        // slip.
        connection.call(
            hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
            {posting.actingEmployee, posting.revenueForm,
             QStringLiteral("Back Log entry. Chargeslip : ") + db::toStored(posting.chargeSlip)});
    });
}

} // namespace billing::cashier
