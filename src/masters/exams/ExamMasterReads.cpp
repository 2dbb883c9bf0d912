/*
 * Reads what the exam master window shows of a department's exams: the exam list, one exam's extra
 * details, the machine choices, its price-list amounts and its default supplies. Each function
 * runs one stored procedure or one cached statement on the connection it is given and turns the
 * rows into plain values, keeping no state between calls. Names and search text pass through
 * db::toStored and db::fromStored on the way in and out.
 */
#include "ExamMasterReads.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace masters::exams {
namespace {

// The price-list column of build type `set` and letter `letter`.
QString rateColumn(int set, QChar letter)
{
    // The position in the array is the build-type number, so `set` must be 0 to 3: set 0 with 'A'
    // gives "RateA", and set 3 with 'N' gives "HMOReaderFeeN".
    static const char* const prefixes[] = {"Rate", "ReaderFee", "HMORate", "HMOReaderFee"};
    return QLatin1String(prefixes[set]) + letter;
}

} // namespace

db::Recordset viewExams(db::Connection& conn, const QString& revenueId, const QString& status,
                        const QString& search)
{
    // Only the search text is converted to its stored form; the department and the status are
    // passed as given.
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ViewExams"),
                     {revenueId, status, db::toStored(search)});
}

std::optional<ExamSubRecord> searchExamSub(db::Connection& conn, const QString& revenueForm,
                                           const QString& revenueId, const QString& examCode)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearchExamSub"),
                  {revenueForm, revenueId, examCode});
    if (rs.Eof())
        return std::nullopt;
    ExamSubRecord sub;
    // The flags arrive as text, and anything other than exactly "1" reads as false.
    sub.OpenQuantity = rs.text(u"OpenQuantity") == QLatin1String("1");
    sub.MaxQuantity = rs.text(u"MaxQuantity");
    sub.FormType = rs.text(u"FORMTYPE");
    sub.FormDescription = db::fromStored(rs.text(u"FormDescription"));
    sub.FilmCode = rs.text(u"FilmCode");
    sub.FilmDesc = db::fromStored(rs.text(u"FilmDesc"));
    sub.SupplyTag = rs.text(u"isSupply") == QLatin1String("1");
    return sub;
}

QStringList machineItems(db::Connection& conn)
{
    db::Recordset rs = conn.cached(DB_HERE, QStringLiteral("SELECT MachineID, MachineName "
                                                           "FROM DEDUVUROZ..tbRadioBuildMachines "
                                                           "ORDER BY MachineID"))
                           .query();
    // The empty item comes first, so the machine that is nth in ID order sits at index n.
    QStringList items{QString()};
    for (; !rs.Eof(); rs.MoveNext())
        items << rs.text(0) + QLatin1Char('-') + db::fromStored(rs.text(1));
    return items;
}

std::optional<RateSets> readRateSets(db::Connection& conn, const QString& revenueId,
                                     const QString& examCode)
{
    QStringList columns;
    // The 56 column names are built set by set: Rate A to N, then ReaderFee, HMORate and
    // HMOReaderFee. The select lists them in this order, so result column set*14+i matches the
    // loop below.
    for (int set = 0; set < 4; ++set) {
        for (int i = 0; i < 14; ++i)
            columns << rateColumn(set, QChar(u'A' + i));
    }
    const db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbBillExamListing "
                                            "WHERE RevenueID = ? AND ItemID = ?")
                                 .arg(columns.join(QStringLiteral(", "))))
            .bindAll({revenueId, examCode})
            .query();
    if (rs.Eof())
        return std::nullopt;
    RateSets sets;
    for (int set = 0; set < 4; ++set) {
        for (int i = 0; i < 14; ++i)
            sets[size_t(set)][size_t(i)] = rs.value(set * 14 + i);
    }
    return sets;
}

QList<DefaultSupply> readDefaultSupplies(db::Connection& conn, const QString& revenueId,
                                         const QString& examCode)
{
    // Mode "0" of this procedure is the read. saveExam calls the same procedure with "2" and "1".
    db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_SaveBuildSupplies"),
                  {QStringLiteral("0"), revenueId, examCode});
    QList<DefaultSupply> supplies;
    for (; !rs.Eof(); rs.MoveNext())
        supplies.append({rs.text(u"RevenueID"), rs.text(u"ItemID"),
                         db::fromStored(rs.text(u"Itemdesc")), rs.text(u"Quantity"),
                         rs.text(u"Location"), rs.text(u"InventoryCode")});
    return supplies;
}

} // namespace masters::exams
