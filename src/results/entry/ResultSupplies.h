#pragma once

#include <components/LookupObjects.h>
#include <shared/StockCard.h>

#include <QList>
#include <QString>

#include <optional>

namespace components {
class StockCardComponent;
}
namespace db {
class Connection;
}

// The supplies an exam used, as the result window's supplies grid keeps them, and their posting
// to the stock card when the result is verified. Plain data: the grid is the window's.
namespace results::entry {

// One row of the supplies grid.
struct SupplyRow {
    QString revenueId; // the charge department of the item
    QString itemCode;
    QString description;
    QString quantity; // as typed
    QString location;
    QString inventoryCode;
    QString examCode; // empty for a row typed from scratch
    QString kind;     // "S": loaded from the exam's default supplies; empty: chosen in the window
};

// The exam's default supplies as the exam master keeps them, each with the given row kind.
// Database failures throw platform::Error.
QList<SupplyRow> loadExamSupplies(db::Connection& conn, const QString& examCode,
                                  const QString& revenueId, const QString& kind);

// The charge department of the supplies when the section (`form`, the department's form: XRAY,
// CTSCAN, ULTRA, MRI, MAMMO, OBULTRA, any other reads as nuclear medicine) has exactly one of the
// central supply's departments active; nullopt when it has none or several. Database failures
// throw platform::Error.
std::optional<QString> soleSupplyDepartment(db::Connection& conn, const QString& form);

// The pick list of the supply items in stock at `location`, by name or code beginning with the
// typed text.
components::LookupStatement supplyItemList(const QString& location);

// The patient and request a posting is for.
struct SupplyPosting {
    QString hospNum;
    QString admNo;
    QString room;
    QString refNum; // the request's charge slip
    QString examCode;
};

// The stock-card lines of the rows to post: those whose item was chosen in the window (kind not
// "S") for the request's exam, each charging its item. A row without an inventory code posts
// under "CS".
QList<shared::StockCardItem> suppliesToPost(const QList<SupplyRow>& rows,
                                            const SupplyPosting& posting);

// Posts the lines through the stock card inside the caller's transaction: one line each.
// Errors go to the caller (whose transaction then writes nothing).
void postSupplies(components::StockCardComponent& stock, db::Connection& conn,
                  const QList<shared::StockCardItem>& items, const QString& actingEmployee);

} // namespace results::entry
