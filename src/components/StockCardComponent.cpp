/*
 * Looks up drug and supply items and posts stock-card lines on a shared database connection.
 * InitConnect keeps the connection only when the item, stock, price and stock-card tables can be
 * read, and copies that same pointer into Drug. Drug's calls then reach the database through
 * connected(), which throws while no connection is held. SearchDrug reads one item's stock row and
 * master row into Drug's members. AppendStockCard checks the positional arguments first, then
 * lowers the stock and inserts the line inside one transaction.
 */
#include "StockCardComponent.h"

#include "ConnectionCheck.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <platform/runtime/Error.h>

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace components {

namespace {

// Source name carried by every error this file throws.
const QString kSource = QStringLiteral("StockCard.Drug");

// Turns a missing connection into an ObjectNotSet error, so a Drug call made before a successful
// InitConnect throws and never dereferences null.
db::Connection& connected(db::Connection* connection)
{
    if (!connection)
        throw platform::Error(platform::errnum::ObjectNotSet,
                              QStringLiteral("The stock card is not connected."), kSource);
    return *connection;
}

// The argument at a 1-based position, as the callers number them.
const QVariant& at(const QVariantList& arguments, int position)
{
    // Position 1 maps to index 0. There is no bounds check here, so callers check the argument
    // count first and read position 31 only in the 31-argument form.
    return arguments[position - 1];
}

QString textAt(const QVariantList& arguments, int position)
{
    return at(arguments, position).toString();
}

double numberAt(const QVariantList& arguments, int position)
{
    bool ok = false;
    const double value = at(arguments, position).toDouble(&ok);
    // Rejects text that does not parse as a number and also infinity or NaN. For example "abc" or
    // "inf" as argument 6 throws TypeMismatch, naming the position and the text.
    if (!ok || !std::isfinite(value))
        throw platform::Error(
            platform::errnum::TypeMismatch,
            QStringLiteral("Argument %1 of AppendStockCard is not a number: \"%2\"")
                .arg(position)
                .arg(at(arguments, position).toString()),
            kSource);
    return value;
}

// A whole number written as text, for the item and location keys; nullopt when the value is
// no number.
std::optional<QString> wholeNumberText(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The 1e15 bound keeps the value well inside the qint64 range before the cast.
    if (!ok || !std::isfinite(number) || std::abs(number) > 1e15)
        return std::nullopt;
    // Flooring turns a fractional key into a whole one: 12.7 gives "12", -3.2 gives "-4", and the
    // text "12" gives "12".
    return QString::number(qint64(std::floor(number)));
}

} // namespace

QString StockCardComponent::classId()
{
    return QStringLiteral("RisSupply.StockCard");
}

QString StockCardComponent::libraryName()
{
    return QStringLiteral("ris-stock-card-component");
}

bool StockCardComponent::InitConnect(db::Connection& connection)
{
    static const QStringList tables = {
        QStringLiteral("INVENTORY..tbInvMaster"), QStringLiteral("INVENTORY..tbinvent"),
        QStringLiteral("INVENTORY..tbInvSocialize"), QStringLiteral("INVENTORY..tbInvStockCard")};
    // On failure the pointer becomes nullptr, so a later Drug call throws through connected() and
    // never uses an unchecked connection.
    m_connection = canReadTables(connection, tables) ? &connection : nullptr;
    // Drug shares the component's pointer through friend access; it is set only here.
    Drug.m_connection = m_connection;
    return m_connection != nullptr;
}

bool StockCardDrug::SearchDrug(const QVariantList& arguments)
{
    // The result members are cleared before any check, so a bad argument count, a non-number key
    // or a miss all leave them empty.
    DrugCode.clear();
    DrugName.clear();
    Status = false;
    Invent = {};
    // The 4-argument form is accepted, but only the first two arguments are read.
    if (arguments.size() != 2 && arguments.size() != 4)
        throw platform::Error(
            platform::errnum::InvalidProcedureCall,
            QStringLiteral("SearchDrug takes 2 or 4 arguments, not %1.").arg(arguments.size()),
            kSource);
    const std::optional<QString> item = wholeNumberText(arguments[0]);
    const std::optional<QString> location = wholeNumberText(arguments[1]);
    // A key that is not a number answers false without querying.
    if (!item || !location)
        return false;
    // The LEFT JOIN still finds a stock row that has no master row; its name then comes back
    // empty.
    db::Recordset rs =
        connected(m_connection)
            .cached(DB_HERE, "SELECT i.ItemID, m.ItemName, m.Inactive, i.OnHand, i.SellingPriceIn, "
                             "i.SellingPriceOut FROM INVENTORY..tbinvent i "
                             "LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = i.ItemID "
                             "WHERE i.ItemID = ? AND i.LocationID = ?")
            .bind(1, *item)
            .bind(2, *location)
            .query();
    if (rs.Eof())
        return false;
    DrugCode = rs.text(u"ItemID");
    DrugName = rs.text(u"ItemName");
    // Any nonzero Inactive marks the item as out of use.
    Status = rs.value(u"Inactive").toInt() != 0;
    Invent.StockOnHand = rs.value(u"OnHand").toDouble();
    Invent.SellingPriceIn = rs.text(u"SellingPriceIn");
    Invent.SellingPriceOut = rs.text(u"SellingPriceOut");
    return true;
}

void StockCardDrug::AppendStockCard(const QVariantList& arguments)
{
    const int count = int(arguments.size());
    // The count is checked before anything else, so no position is read beyond the arguments
    // given.
    if (count != 22 && count != 31)
        throw platform::Error(
            platform::errnum::InvalidProcedureCall,
            QStringLiteral("AppendStockCard takes 22 or 31 arguments, not %1.").arg(count),
            kSource);
    db::Connection& conn = connected(m_connection);

    // The C locale keeps parsing the same on every workstation: a two-digit month and day, a
    // four-digit year, and a 24-hour time separated by a space.
    const QDateTime transDate =
        QLocale::c().toDateTime(textAt(arguments, 4), QStringLiteral("MM/dd/yyyy HH:mm"));
    if (!transDate.isValid())
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("AppendStockCard: \"%1\" is no date and time.")
                                  .arg(textAt(arguments, 4)),
                              kSource);
    // Both keys are trimmed so that padded text still matches the stored values.
    const QString item = textAt(arguments, 3).trimmed();
    const QString location = textAt(arguments, 12).trimmed();
    // Both numbers are parsed before the transaction opens, so a bad number throws before anything
    // is written.
    const double quantity = numberAt(arguments, 6);
    const double amount = numberAt(arguments, 8);

    db::withImmediateTransaction(conn, [&] {
        // COALESCE treats a NULL OnHand as 0. With OnHand NULL and quantity 5 the stock becomes
        // -5, and a quantity of -5 adds 5 back.
        const qint64 moved = conn.cached(DB_HERE, "UPDATE INVENTORY..tbinvent "
                                                  "SET OnHand = COALESCE(OnHand, 0) - ? "
                                                  "WHERE ItemID = ? AND LocationID = ?")
                                 .bind(1, quantity)
                                 .bind(2, item)
                                 .bind(3, location)
                                 .execute();
        // Zero rows updated means no stock row exists for this item and location. Throwing inside
        // the transaction means the line below is never inserted.
        if (moved == 0)
            throw platform::Error(
                platform::errnum::InvalidProcedureCall,
                QStringLiteral("Item %1 is not kept at stock location %2.").arg(item, location),
                kSource);
        // Bind slots do not follow argument positions: slot 12 takes position 14 (room), and slot
        // 16 takes position 22. ArgumentCount records which form was posted.
        conn.cached(DB_HERE,
                    "INSERT INTO INVENTORY..tbInvStockCard (HospNum, IdNum, ItemID, TransDate, "
                    "RefNum, Quantity, Amount, UserID, TransType, Remarks, LocationID, RoomID, "
                    "InventoryCode, RevenueID, Marker, LineType, LineValue, ArgumentCount) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(1, textAt(arguments, 1))
            .bind(2, textAt(arguments, 2))
            .bind(3, item)
            .bind(4, transDate)
            .bind(5, textAt(arguments, 5))
            .bind(6, quantity)
            .bind(7, amount)
            .bind(8, textAt(arguments, 9))
            .bind(9, textAt(arguments, 10))
            .bind(10, textAt(arguments, 11))
            .bind(11, location)
            .bind(12, textAt(arguments, 14))
            .bind(13, textAt(arguments, 16))
            .bind(14, textAt(arguments, 17))
            .bind(15, textAt(arguments, 18))
            .bind(16, textAt(arguments, 22))
            .bind(17, count == 31 ? QVariant(textAt(arguments, 31)) : QVariant())
            .bind(18, count)
            .executeLater();
    });
}

} // namespace components
