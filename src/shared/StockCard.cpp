/*
 * Writes stock-card lines through the stock component and answers pricing and cash-basis questions
 * from the database. Both append forms share seventeen leading positions from commonPositions and
 * differ in their tail. GetSectionOkey combines the patient's section flag from isSectionOpen with
 * the item's Unrestricted flag from the master that the revenue names.
 */
#include "StockCard.h"

#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>

#include <QHash>
#include <QLocale>

#include <optional>

namespace shared {

namespace rt = platform::runtime;

namespace {

// The C locale keeps digits and order fixed whatever the workstation's locale: a 24-hour clock, no
// seconds.
QString stamp(const QDateTime& when)
{
    return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy HH:mm"));
}

// Positions 1 to 17 of both forms of the component's AppendStockCard.
QVariantList commonPositions(db::Connection& conn, const StockCardItem& item,
                             const QString& actingEmployee)
{
    // The order is the component's argument order; the inventory code fills both positions 16 and
    // 17.
    return {item.hospNum,
            item.idNum,
            item.chargeCode,
            stamp(conn.serverNow()),
            item.refNum,
            item.quantity,
            0,
            item.amount,
            actingEmployee,
            "PRN",
            item.remarks,
            item.location,
            QString(),
            item.room,
            0,
            item.inventoryCode,
            item.inventoryCode};
}

} // namespace

void AppendStockCard(components::StockCardComponent& stock, db::Connection& conn,
                     const StockCardItem& item, const QString& actingEmployee)
{
    QVariantList arguments = commonPositions(conn, item, actingEmployee);
    // The plain form ends at position 22; only the marked form goes on to a value at position 31.
    arguments << QString() << QVariant() << QVariant() << QVariant() << QStringLiteral("O");
    stock.Drug.AppendStockCard(arguments);
}

void appendRequestStockCard(components::StockCardComponent* stock, db::Connection& conn,
                            StockCardItem item, const QString& actingEmployee)
{
    // A null component is a failure here, unlike SearchDrug, which answers false for it.
    if (!stock)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The stock card is not available: the supplies "
                                             "cannot be taken out of stock."),
                              QStringLiteral("AppendStockCard"));
    // `item` is taken by value, so the default code "CS" changes only this copy.
    if (item.inventoryCode.isEmpty())
        item.inventoryCode = QStringLiteral("CS");
    AppendStockCard(*stock, conn, item, actingEmployee);
}

void AppendStockCardMarked(components::StockCardComponent& stock, db::Connection& conn,
                           const StockCardItem& item, const QString& lineType, double value,
                           const QString& actingEmployee)
{
    QVariantList arguments = commonPositions(conn, item, actingEmployee);
    // Position 18 holds "*" and position 22 the caller's line type, where the plain form has an
    // empty string and "O".
    arguments << QStringLiteral("*") << QVariant() << QVariant() << QVariant() << lineType;
    // Eight empty positions, 23 to 30, put the value at position 31, sent as the text rt::CStr
    // makes of it.
    for (int position = 23; position <= 30; ++position)
        arguments << QVariant();
    arguments << rt::CStr(value);
    stock.Drug.AppendStockCard(arguments);
}

bool SearchDrug(components::StockCardComponent* stock, const QVariant& item,
                const QVariant& location, const QString& idNum, bool inventorySwitchOn)
{
    if (!stock)
        return false;
    double itemNumber = 0;
    int locationNumber = 0;
    // A code or location that is no number names no item; that is an answer, not a failure.
    try {
        // rt::Int after CDbl drops the fraction: "12.7" searches item 12.
        itemNumber = rt::Int(rt::CDbl(item));
        locationNumber = rt::CInt(location);
    } catch (const platform::Error&) {
        return false;
    }
    // With the switch on, the ID number goes fourth and the third argument stays null.
    if (inventorySwitchOn)
        return stock->Drug.SearchDrug({itemNumber, locationNumber, QVariant(), idNum});
    return stock->Drug.SearchDrug({itemNumber, locationNumber});
}

rt::Currency GetSocializedPrice(db::Connection& conn, const QString& itemId,
                                const QString& locationId, const QString& idNum,
                                const QString& roomClassId)
{
    // Each ID is trimmed before binding, so codes with trailing spaces still match.
    db::Recordset rs =
        conn.cached(DB_HERE, "SELECT SellingPriceIn, SellingPriceOut "
                             "FROM INVENTORY..tbInvSocialize "
                             "WHERE LocationID = ? AND ItemID = ? AND RoomClassID = ?")
            .bind(1, locationId.trimmed())
            .bind(2, itemId.trimmed())
            .bind(3, roomClassId.trimmed())
            .query();
    if (rs.Eof())
        return {};
    // A numeric ID number picks SellingPriceIn, any other SellingPriceOut; a null price, like a
    // missing row, gives an empty Currency.
    const QVariant price = rs.value(rt::IsNumeric(idNum) ? u"SellingPriceIn" : u"SellingPriceOut");
    return price.isNull() ? rt::Currency() : rt::CCur(price);
}

namespace {

// The patient's cash-basis flag of the department's section, by group type; a section with no
// flag of its own is always open.
QString okeyColumn(const QString& groupType)
{
    // A group type outside "1" to "7" gives an empty name, which isSectionOpen reads as open
    // without a query.
    static const QHash<QString, QString> columns = {
        {"1", "OkeyCT"}, {"2", "OkeyXRay"}, {"3", "OkeyUltra"}, {"4", "OkeyMRI"},
        {"5", "OkeyMM"}, {"6", "OkeyOB"},   {"7", "OkeyNU"}};
    return columns.value(groupType);
}

} // namespace

bool isSectionOpen(db::Connection& conn, const QString& groupType, const QString& idNum)
{
    const QString column = okeyColumn(groupType);
    if (column.isEmpty())
        return true;
    // The column name comes from the fixed table above, never from the caller.
    const db::Recordset rs = conn.query(
        "SELECT COALESCE(p2." + column +
            ", 1) AS Okey FROM PATIENT_DATA..tbpatient p "
            "LEFT JOIN PATIENT_DATA..tbpatient2 p2 ON p.idnum = p2.idnum WHERE p.idnum = ?",
        {idNum});
    // COALESCE counts a missing tbpatient2 row or null flag as open; no patient row at all is open
    // too.
    return rs.Eof() || rs.value(u"Okey").toInt() != 0;
}

namespace {

// The inventory location of the supply revenues whose items the inventory masters hold.
QString inventoryLocation(const QString& revenueId)
{
    // Looked up upper-cased, so "cx" finds the same location as "CX"; any other revenue gives an
    // empty location.
    static const QHash<QString, QString> locations = {{"CX", "117"}, {"CY", "22"},  {"WM", "236"},
                                                      {"WS", "237"}, {"UP", "235"}, {"XS", "233"}};
    return locations.value(revenueId.toUpper());
}

// The item's master row under the revenue: nullopt when the master holds no such item, else
// its Unrestricted flag.
std::optional<QString> unrestrictedFlag(db::Connection& conn, const QString& revenueId,
                                        const QString& itemId)
{
    // Compared upper-cased, while the other-revenue query binds revenueId as given.
    const QString revenue = revenueId.toUpper();
    db::Recordset rs;
    if (revenue == "CT")
        rs = conn.query("SELECT Unrestricted FROM BUILD_FILE..tbCoCTExam WHERE CTExamID = ?",
                        {itemId});
    else if (revenue == "XR")
        rs = conn.query("SELECT Unrestricted FROM BUILD_FILE..tbCoXrayExam WHERE XrayExamID = ?",
                        {itemId});
    else if (revenue == "US")
        rs = conn.query("SELECT Unrestricted FROM BUILD_FILE..tbCoUltraExam WHERE UltraExamID = ?",
                        {itemId});
    else if (revenue == "NU")
        rs = conn.query("SELECT Unrestricted FROM BUILD_FILE..tbCoNucExam WHERE UltraExamID = ?",
                        {itemId});
    else if (const QString location = inventoryLocation(revenue); !location.isEmpty())
        rs = conn.query("SELECT i.Unrestricted FROM INVENTORY..tbinvent i "
                        "LEFT OUTER JOIN INVENTORY..tbinvmaster im ON i.itemid = im.itemid "
                        "WHERE i.LocationID = ? AND i.ItemID = ?",
                        {location, itemId});
    else
        rs = conn.query("SELECT Unrestricted FROM BUILD_FILE..tbCoOtherRevenue "
                        "WHERE OtherRevenueID = ? AND OtherSectionID = ?",
                        {itemId, revenueId});
    if (rs.Eof())
        return std::nullopt;
    return rs.text(u"Unrestricted");
}

} // namespace

bool GetSectionOkey(db::Connection& conn, const CashBasisRule& rule, QString& revenueId,
                    const QString& itemId, const QString& idNum)
{
    // Filled in through the reference, so the caller sees the current revenue even when the check
    // is off.
    if (revenueId.isEmpty())
        revenueId = rule.currentRevenueId;
    // A feature value that rt::Val reads as 0 answers false before any query.
    if (rt::Val(rule.featureCashBasisCheck) == 0)
        return false;
    const bool open = isSectionOpen(conn, rule.currentGroupType, idNum);
    const std::optional<QString> unrestricted = unrestrictedFlag(conn, revenueId, itemId);
    // Without a master row only the MD revenue passes, whatever the section flag.
    if (!unrestricted)
        return revenueId.compare("MD", Qt::CaseInsensitive) == 0;
    // Any one suffices: an open section, an empty item ID or a flag of "1"; a closed section with
    // flag "0" gives false.
    return open || itemId.isEmpty() || *unrestricted == "1";
}

} // namespace shared
