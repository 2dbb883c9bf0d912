/*
 * Answers price-list and exam-master questions per department and item, plus one stock lookup.
 * Most functions read a single row with a cached statement. examMasterRecord chooses the master
 * table by department code, and IsFixedRate, GetICURate and GetRateI all build on it. GetOnHand
 * also stores its answer in the login-state StockOnHand.
 */
#include "ExamListing.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <shared/Program.h>

namespace department {
namespace {

// The listing row of an item of a department, for a statement with those two parameters.
db::Recordset listing(db::Statement& statement, const QString& revenueId, const QString& itemId)
{
    // Binds the department before the item, so each statement passed in must put RevenueID before
    // ItemID.
    return statement.bindAll({revenueId, itemId}).query();
}

} // namespace

bool IsFreeItem(db::Connection& connection, const QString& revenueId, const QString& itemId)
{
    const db::Recordset rs = listing(
        connection.cached(DB_HERE, QStringLiteral("SELECT COALESCE(isFreeItem, '0') AS isFreeItem "
                                                  "FROM DEDUVUROZ..tbBillExamListing "
                                                  "WHERE RevenueID = ? AND ItemID = ?")),
        revenueId, itemId);
    // COALESCE turns a null into '0', so only a stored "1" counts as free.
    return !rs.Eof() && rs.text(0) == QLatin1String("1");
}

int GetChargeCount(db::Connection& connection, const QString& revenueId, const QString& itemId)
{
    const db::Recordset rs = listing(
        connection.cached(DB_HERE, QStringLiteral("SELECT COALESCE(ChargeCount, 0) AS ChargeCount "
                                                  "FROM DEDUVUROZ..tbBillExamListing "
                                                  "WHERE RevenueID = ? AND ItemID = ?")),
        revenueId, itemId);
    return rs.Eof() ? 0 : static_cast<int>(rs.integer(0));
}

bool IsEmailCharge(db::Connection& connection, const QString& revenueId, const QString& itemId)
{
    const db::Recordset rs =
        listing(connection.cached(
                    DB_HERE, QStringLiteral("SELECT COALESCE(isEmailCharge, '0') AS isEmailCharge "
                                            "FROM DEDUVUROZ..tbBillExamListing "
                                            "WHERE RevenueID = ? AND ItemID = ?")),
                revenueId, itemId);
    return !rs.Eof() && rs.text(0) == QLatin1String("1");
}

// The statement text varies with the number of items, so it is run directly instead of being
// cached. For example, two items give two ORed pairs with four values, in the same order as the
// pairs.
bool anyEmailCharge(db::Connection& connection, const QList<QPair<QString, QString>>& items)
{
    // Without items the statement would end in an empty "AND ()", so the function answers false
    // first.
    if (items.isEmpty())
        return false;
    QStringList alternatives;
    QVariantList values;
    for (const auto& [revenueId, itemId] : items) {
        alternatives << QStringLiteral("(RevenueID = ? AND ItemID = ?)");
        values << revenueId << itemId;
    }
    // LIMIT 1 stops at the first e-mail charge; only whether a row exists matters.
    return !connection
                .query(QStringLiteral("SELECT 1 FROM DEDUVUROZ..tbBillExamListing "
                                      "WHERE COALESCE(isEmailCharge, '0') = '1' AND (") +
                           alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(") LIMIT 1"),
                       values)
                .Eof();
}

db::Recordset examMasterRecord(db::Connection& connection, const QString& revenueId,
                               const QString& examId)
{
    // The department's code is compared exactly, as the exam masters are named by it.
    if (revenueId == QLatin1String("CT"))
        return connection
            .cached(DB_HERE,
                    QStringLiteral("SELECT * FROM BUILD_FILE..tbCoCTExam WHERE CTExamID = ?"))
            .bind(1, examId)
            .query();
    if (revenueId == QLatin1String("XR"))
        return connection
            .cached(DB_HERE,
                    QStringLiteral("SELECT * FROM BUILD_FILE..tbCoXrayExam WHERE XrayExamID = ?"))
            .bind(1, examId)
            .query();
    if (revenueId == QLatin1String("US"))
        return connection
            .cached(DB_HERE,
                    QStringLiteral("SELECT * FROM BUILD_FILE..tbCoUltraExam WHERE UltraExamID = ?"))
            .bind(1, examId)
            .query();
    if (revenueId == QLatin1String("NU"))
        return connection
            .cached(DB_HERE,
                    QStringLiteral("SELECT * FROM BUILD_FILE..tbCoNucExam WHERE UltraExamID = ?"))
            .bind(1, examId)
            .query();
    // Any other department code, in any letter case, falls through to tbCoOtherRevenue; the code
    // is bound before the department to match the placeholders.
    return connection
        .cached(DB_HERE, QStringLiteral("SELECT * FROM BUILD_FILE..tbCoOtherRevenue "
                                        "WHERE OtherRevenueID = ? AND OtherSectionID = ?"))
        .bindAll({examId, revenueId})
        .query();
}

bool IsFixedRate(db::Connection& connection, const QString& revenueId, const QString& examId)
{
    const db::Recordset master = examMasterRecord(connection, revenueId, examId);
    // Fixrate is trimmed and compared without regard to case, so " n " also opens the price for
    // editing.
    return master.Eof() ||
           master.text(u"Fixrate").trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
}

double GetICURate(db::Connection& connection, const QString& revenueId, const QString& examId,
                  const QString& classCode)
{
    const db::Recordset rs = examMasterRecord(connection, revenueId, examId);
    if (rs.Eof())
        return 0;
    // Only exactly "P" selects HMOICURate.
    return classCode == QLatin1String("P") ? rs.number(u"HMOICURate") : rs.number(u"ICURate");
}

double GetRateI(db::Connection& connection, const QString& revenueId, const QString& examId)
{
    const db::Recordset rs = examMasterRecord(connection, revenueId, examId);
    return rs.Eof() ? 0 : rs.number(u"RateI");
}

double GetSpecialHMORate(db::Connection& connection, const QString& revenueId,
                         const QString& itemCode, const QString& hmoCode)
{
    // The procedure takes the item, the department and the HMO, in that order.
    const db::Recordset rs =
        connection.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_SpecialHMORates"),
                        {itemCode, revenueId, hmoCode});
    return rs.Eof() ? 0 : rs.number(u"Rate");
}

double GetOnHand(db::Connection& connection, const QString& itemId, const QString& locationId)
{
    StockOnHand& stock = stockOnHand();
    // The shared value is reset before the query, so a throw leaves 0 instead of an earlier item's
    // quantity.
    stock.ItemOnHand = 0;
    const db::Recordset rs =
        connection
            .cached(DB_HERE, QStringLiteral("SELECT COALESCE(OnHand, 0) AS Onhand "
                                            "FROM INVENTORY..tbinvent "
                                            "WHERE ItemID = ? AND LocationID = ?"))
            .bindAll({itemId, locationId})
            .query();
    if (!rs.Eof())
        stock.ItemOnHand = rs.number(0);
    return stock.ItemOnHand;
}

StockOnHand& stockOnHand()
{
    // Lives in the program's login state, so every caller shares one StockOnHand.
    return shared::prog().loginState<StockOnHand>();
}

} // namespace department
