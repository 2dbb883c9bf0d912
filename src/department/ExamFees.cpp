/*
 * Prices an exam by class letter. A row is read from the price list, or at site ZOR for the HMO
 * rate from the exam master, and byClassLetter picks the column formed from the fee family and the
 * letter. GetRoomClass yields the letter to use.
 */
#include "ExamFees.h"

#include "ExamListing.h"
#include "Site.h"

#include <db/Connection.h>
#include <platform/runtime/Conversion.h>

namespace department {
namespace {

namespace runtime = platform::runtime;

// SELECT * fetches every fee column, so byClassLetter can read any family; the item is bound
// before the department to match the placeholder order.
db::Recordset priceListRow(db::Connection& connection, const QString& revenueId,
                           const QString& itemId)
{
    return connection
        .cached(DB_HERE, QStringLiteral("SELECT * FROM DEDUVUROZ..tbBillExamListing "
                                        "WHERE ItemID = ? AND RevenueID = ?"))
        .bindAll({itemId, revenueId})
        .query();
}

// The family's column of the class letter, the A column for a letter outside "A" to "N".
runtime::Currency byClassLetter(const db::Recordset& row, const QString& family,
                                const QString& classLetter)
{
    // No price-list row gives a default Currency.
    if (row.Eof())
        return {};
    // For example, "C" reads ProfFeeC, while "c", "AB", "O" or an empty letter read ProfFeeA.
    const bool ownColumn = classLetter.size() == 1 && classLetter.at(0) >= QLatin1Char('A') &&
                           classLetter.at(0) <= QLatin1Char('N');
    const QString column = family + (ownColumn ? classLetter : QStringLiteral("A"));
    return row.isNull(column) ? runtime::Currency() : runtime::CCur(row.value(column));
}

} // namespace

QString GetRoomClass(db::Connection& connection, const QString& idNum, bool rateByStation)
{
    // The LEFT OUTER JOIN keeps the patient row when the room is unknown, and COALESCE then gives
    // an empty class.
    const db::Recordset rs =
        connection
            .cached(DB_HERE, QStringLiteral("SELECT COALESCE(R.RoomClassID, '') AS RoomClassID, "
                                            "COALESCE(R.StationID, '') AS stationID "
                                            "FROM PATIENT_DATA..tbPatient P "
                                            "LEFT OUTER JOIN BUILD_FILE..tbCoRoom R "
                                            "ON R.RoomID = P.RoomID WHERE P.IDNum = ?"))
            .bind(1, idNum.trimmed())
            .query();
    QString roomClass = rs.Eof() ? QString() : rs.text(u"RoomClassID");
    // The ICU override applies only when a patient row exists.
    if (rateByStation && !rs.Eof() && rs.text(u"stationID") == QLatin1String("ICU"))
        roomClass = QStringLiteral("G");
    // For example, "OP12" with no class gives "A", while "12345" with no class stays empty.
    if (roomClass.isEmpty() && !runtime::IsNumeric(idNum))
        roomClass = QStringLiteral("A");
    return roomClass;
}

runtime::Currency GetExamReaderFee(db::Connection& connection, const QString& revenueId,
                                   const QString& itemId, const QString& classLetter, bool hmo)
{
    return byClassLetter(priceListRow(connection, revenueId, itemId),
                         hmo ? QStringLiteral("HMOReaderFee") : QStringLiteral("ReaderFee"),
                         classLetter);
}

runtime::Currency GetExamProfFee(db::Connection& connection, const QString& revenueId,
                                 const QString& itemId, const QString& classLetter)
{
    return byClassLetter(priceListRow(connection, revenueId, itemId), QStringLiteral("ProfFee"),
                         classLetter);
}

runtime::Currency GetExamHMORate(db::Connection& connection, const QString& revenueId,
                                 const QString& siteCode, const QString& itemId,
                                 const QString& classLetter)
{
    // At site ZOR the HMORate columns come from the exam master instead of the price list.
    const db::Recordset row = atSite(siteCode, Site::ZOR)
                                  ? examMasterRecord(connection, revenueId, itemId)
                                  : priceListRow(connection, revenueId, itemId);
    return byClassLetter(row, QStringLiteral("HMORate"), classLetter);
}

} // namespace department
