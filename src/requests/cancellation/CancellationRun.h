#pragma once

#include <db/Recordset.h>

#include <QList>
#include <QString>

namespace components {
class StockCardComponent;
}
namespace db {
class Connection;
}

namespace requests::cancellation {

// One item of a cancellation, as the window's item list shows it.
struct CancelItem {
    int examRow = 0; // the item list's row
    QString code;
    QString amount; // "0.00"
    QString quantity;
    QString revenueId;
    QString requestNum;
    QString locationId;
    QString inventoryCode;
};

// One default supply of an exam on the item list, given back to stock when the exam is
// cancelled.
struct DefaultSupply {
    int examRow = 0; // the item list's row of the exam it belongs to
    QString revenueId;
    QString code;
    QString quantity;
    QString location;
    QString inventoryCode;
};

// What a cancellation run knows besides the items: the department of the request (captured
// when the window opened), the patient and slip shown, and who acts.
struct CancelContext {
    QString revenueId;
    QString gtype;
    QString revenueForm;
    bool perSlip = false;
    bool siteFund = false;
    bool featureQueueNumber = false;
    QString actingEmployee; // the confirmed employee, else the logged-in user
    QString userCode;       // the logged-in user
    QString chargeSlip;
    QString admNo;
    QString hospNo;
    QString roomNo;
    QString transNo;    // the header's request number
    QString requestNum; // the request the search found
    QString reason;
    QString stockRefNum; // the slip whose stock lines a supply's reversal reads
};

// How an item is taken back, in the order the classes are tested.
enum class ItemClass { Cash, InPatient, OutPatient, DoctorFee, Supply, Other };
ItemClass classify(const CancelContext& context, const CancelItem& item);

// True when the admission number (trimmed) ends with a digit: an admitted patient's.
bool isAdmission(const QString& admNo);

// Cancels one item in one transaction: its cancellation and revoke procedures, the audit row,
// the fund and stock reversals and the return of the exam's default supplies to stock. Throws
// platform::Error with nothing of the item written.
void cancelItemRow(db::Connection& conn, const CancelContext& context, const CancelItem& item,
                   const QList<DefaultSupply>& supplies, components::StockCardComponent* stock);

// Marks the department's request lines of the charge slip cancelled and, with the queue-number
// feature, deletes the slip's queue number; one transaction. An empty slip number is refused
// with platform::Error, so that no line without a slip is touched.
void markSlipCancelled(db::Connection& conn, const QString& revenueId, const QString& chargeSlip,
                       bool featureQueueNumber);

// What the stock card shows issued of the item at the location under the reference number:
// the lines taken out less the lines put back (0 when nothing was taken out).
double issuedOnSlip(db::Connection& conn, const QString& itemCode, const QString& location,
                    const QString& refNum);

// True while the stock card still holds the item under the reference number: the lines taken
// out and put back do not cancel each other out, in quantity or amount.
bool CheckInventoryCancelled(db::Connection& conn, const QString& itemCode, const QString& refNum);

// The billing rule: may the charges of the admission or visit still be cancelled.
bool CanCancelBilled(db::Connection& conn, const QString& idNum);
// True when the revenue's department code is blank (a revenue with no row gives false).
bool CheckDeptCodeisSet(db::Connection& conn, const QString& revenueId);
// Gives the revenue its own ID as department code.
void fillDeptCode(db::Connection& conn, const QString& revenueId);

// The header of the request: spRadio_LoadRequest_New's first row, or none.
db::Recordset LoadRequestHeader(db::Connection& conn, const QString& refNum,
                                const QString& requestNumbers);
// The items: every item of the slip per charge slip, else those of the chosen requests.
db::Recordset loadRequestItems(db::Connection& conn, bool perSlip, const QString& chargeSlip,
                               const QString& gtype, const QString& requestNumbers);
// The default supplies of an exam of the department.
db::Recordset LoadExamSupplies(db::Connection& conn, const QString& revenueId,
                               const QString& examCode);

} // namespace requests::cancellation
