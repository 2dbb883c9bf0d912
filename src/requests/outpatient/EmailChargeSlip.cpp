/*
 * Finds the request lines of a charge reference or slip number, in line order, each with the price
 * list's e-mail charge flag.
 */
#include "EmailChargeSlip.h"

#include <db/Connection.h>

namespace requests::outpatient {

// A line matches when its RefNum or SlipNum equals the number. A line without a slip number must
// have a revenue whose RefNumSuffix is the number's last character; a line with one must have the
// number's first two characters as its revenue. For example, "AB123X" uses suffix "X" and revenue
// "AB". The flag is true only for "1", so a line with no listing match gives false.
QList<EmailChargeSlipLine> findChargeSlipLines(db::Connection& connection, const QString& number)
{
    db::Recordset rs =
        connection
            .cached(DB_HERE,
                    "SELECT a.RequestNum, a.TransDate, a.HospNum, a.RefNum, a.SlipNum, a.ItemID, "
                    "b.isEmailCharge FROM DEDUVUROZ..tbDeduvurozRequests a "
                    "LEFT JOIN DEDUVUROZ..tbBillExamListing b "
                    "ON a.RevenueID = b.RevenueID AND a.ItemID = b.ItemID "
                    "WHERE (a.RefNum = ?1 OR a.SlipNum = ?1) "
                    "AND ((COALESCE(a.SlipNum, '') = '' AND a.RevenueID IN "
                    "(SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues "
                    "WHERE RefNumSuffix = ?2)) "
                    "OR (COALESCE(a.SlipNum, '') <> '' AND a.RevenueID = ?3)) "
                    "ORDER BY a.LineID")
            .bind(1, number)
            .bind(2, number.right(1))
            .bind(3, number.left(2))
            .query();
    QList<EmailChargeSlipLine> lines;
    for (; !rs.Eof(); rs.MoveNext())
        lines << EmailChargeSlipLine{rs.text(u"RequestNum"), rs.text(u"HospNum"),
                                     rs.text(u"RefNum"),     rs.text(u"SlipNum"),
                                     rs.text(u"ItemID"),     rs.text(u"isEmailCharge") == u"1"};
    return lines;
}

} // namespace requests::outpatient
