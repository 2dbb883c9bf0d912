/*
 * Turns an exam's supplies into stock-card lines and posts them. loadExamSupplies fills grid rows
 * from the exam master's procedure and tags each with a kind the caller chooses.
 * soleSupplyDepartment finds the one charge department whose section flag is set. suppliesToPost
 * keeps only the window-chosen items of the request's exam. postSupplies appends them on the
 * caller's connection, so they land in whatever transaction that caller holds; a verifying result
 * save calls it last, and a failing line undoes the whole save.
 */
#include "ResultSupplies.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>

namespace results::entry {

namespace {

// The revenue code's column that marks a department active in the section; the column name is
// never typed text.
QString departmentFlag(const QString& form)
{
    // Form-to-column pairs; the matched column name is spliced into the query text, so only these
    // literal names and the fallback can ever reach the SQL.
    static const std::pair<const char*, const char*> flags[] = {
        {"XRAY", "XRActive"}, {"CTSCAN", "CTActive"},   {"ULTRA", "USActive"},
        {"MRI", "MRIActive"}, {"MAMMO", "MAMMOActive"}, {"OBULTRA", "OBActive"}};
    // Exact, case-sensitive match: "xray" or "XRAY " falls through to the fallback column.
    for (const auto& [name, flag] : flags)
        if (form == QLatin1String(name))
            return QString::fromLatin1(flag);
    // Any form not listed, an empty one included, reads the NUCActive column.
    return QStringLiteral("NUCActive");
}

} // namespace

std::optional<QString> soleSupplyDepartment(db::Connection& conn, const QString& form)
{
    // Both columns are coalesced so the text read later is never null; only departments whose
    // StockCardRevenueID is 'CS' count.
    const db::Recordset rs = conn.query(
        QStringLiteral("SELECT COALESCE(RevenueID, '') AS RevenueID, COALESCE(ItemName, '') "
                       "AS Revenue FROM BUILD_FILE..tbcoRevenueCode WHERE %1 = 'Y' "
                       "AND StockCardRevenueID IN ('CS')")
            .arg(departmentFlag(form)));
    // Zero rows and two or more rows both give nullopt: with CTActive = 'Y' on two such
    // departments there is no single one to charge.
    if (rs.RecordCount() != 1)
        return std::nullopt;
    return rs.text(u"RevenueID");
}

// The two ## markers take the typed text as a prefix of the item name or of the item code; the
// location is bound by name.
components::LookupStatement supplyItemList(const QString& location)
{
    return {QStringLiteral(
                "SELECT m.ItemName AS Name, m.ItemID AS Code FROM INVENTORY..tbInvMaster m "
                "JOIN INVENTORY..tbinvent i ON i.ItemID = m.ItemID AND i.LocationID = :location "
                "WHERE m.ItemName LIKE ## || '%' OR m.ItemID LIKE ## || '%' ORDER BY m.ItemName"),
            {{QStringLiteral("location"), location}}};
}

QList<SupplyRow> loadExamSupplies(db::Connection& conn, const QString& examCode,
                                  const QString& revenueId, const QString& kind)
{
    db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_SaveBuildSupplies"),
                  {QStringLiteral("0"), revenueId, examCode});
    QList<SupplyRow> rows;
    // One SupplyRow per recordset row, in the procedure's order; the kind comes from the caller,
    // not from the data, which is how loaded defaults get "S".
    for (; !rs.Eof(); rs.MoveNext())
        rows << SupplyRow{rs.text(u"RevenueID"), rs.text(u"ItemID"),
                          rs.text(u"Itemdesc"),  rs.text(u"Quantity"),
                          rs.text(u"Location"),  rs.text(u"InventoryCode"),
                          rs.text(u"ExamCode"),  kind};
    return rows;
}

QList<shared::StockCardItem> suppliesToPost(const QList<SupplyRow>& rows,
                                            const SupplyPosting& posting)
{
    QList<shared::StockCardItem> items;
    for (const SupplyRow& row : rows) {
        // Three skips: a row with no item, a row for another exam (a row typed from scratch has an
        // empty exam code and so passes only when the posting's exam code is empty too), and an
        // exam default of kind "S".
        if (row.itemCode.isEmpty() || row.examCode != posting.examCode ||
            row.kind == QLatin1String("S"))
            continue;
        shared::StockCardItem item;
        item.inventoryCode = row.inventoryCode.isEmpty() ? QStringLiteral("CS") : row.inventoryCode;
        item.hospNum = posting.hospNum;
        item.idNum = posting.admNo;
        // The item itself: the stock card takes the quantity out of that item's stock.
        item.chargeCode = row.itemCode;
        item.refNum = posting.refNum;
        // The quantity was kept as typed; Val reads a number from its start, so "2 pcs" posts 2
        // and "pcs" posts 0.
        item.quantity = platform::runtime::Val(row.quantity);
        // The line carries no amount, only the quantity.
        item.amount = 0;
        item.location = row.location;
        item.room = posting.room;
        items << item;
    }
    return items;
}

void postSupplies(components::StockCardComponent& stock, db::Connection& conn,
                  const QList<shared::StockCardItem>& items, const QString& actingEmployee)
{
    // Lines are appended in order; the first one that throws ends the loop, and the lines already
    // appended stand or fall with the caller's transaction.
    for (const shared::StockCardItem& item : items)
        shared::AppendStockCard(stock, conn, item, actingEmployee);
}

} // namespace results::entry
