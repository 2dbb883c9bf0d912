/*
 * Reads and adds to two consignment item lists, chosen by ConsignmentList: a general one and a
 * cath-lab one. The general list stores a description with each item code. The cath-lab list
 * stores a supplier and the user's ID, and its listing takes the item name from the inventory
 * master. addConsignmentItem checks for the code and inserts it inside one immediate transaction.
 */
#include "ConsignmentLists.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>

namespace films {

db::Recordset consignmentItems(db::Connection& conn, ConsignmentList list)
{
    // Any value other than General selects the cath-lab list.
    if (list == ConsignmentList::General)
        return conn.query(QStringLiteral("SELECT * FROM Deduvuroz..tbInvConsignList"));
    // The left join keeps cath-lab items that are missing from the inventory master, with a null
    // Description.
    return conn.query(
        QStringLiteral("Select Itemcode, Supplier, ItemName as Description from "
                       "Deduvuroz..tbInvCathLabConsignList A Left Join Inventory..tbInvMaster B "
                       "on A.Itemcode = B.ItemID"));
}

bool ConsignmentItemExists(db::Connection& conn, ConsignmentList list, const QString& itemCode)
{
    const QString sql =
        list == ConsignmentList::General
            ? QStringLiteral("SELECT ItemCode FROM Deduvuroz..tbInvConsignList "
                             "WHERE ItemCode = ?")
            : QStringLiteral("SELECT ItemCode,Supplier FROM "
                             "Deduvuroz..tbInvCathLabConsignList WHERE ItemCode = ?");
    // The code is trimmed and passed through db::toStored before the lookup, so a code typed with
    // surrounding spaces still matches.
    return !conn.query(sql, {db::toStored(itemCode.trimmed())}).Eof();
}

bool addConsignmentItem(db::Connection& conn, ConsignmentList list, const QString& itemCode,
                        const QString& text, const QString& userId)
{
    const QString code = db::toStored(itemCode.trimmed());
    return db::withImmediateTransaction(conn, [&] {
        // The check runs inside the transaction, so a duplicate code returns false with nothing
        // written.
        if (ConsignmentItemExists(conn, list, code))
            return false;
        // The general list stores the text as the description; the cath-lab list stores it in
        // capitals as the supplier, along with the user's ID.
        if (list == ConsignmentList::General)
            conn.execute(QStringLiteral("Insert into Deduvuroz..tbInvConsignList(ItemCode,"
                                        "Description) Values(?, ?)"),
                         {code, db::toStored(text.trimmed())});
        else
            conn.execute(QStringLiteral("Insert into Deduvuroz..tbInvCathLabConsignList(ItemCode,"
                                        "Supplier,Userid) Values(?, ?, ?)"),
                         {code, db::toStored(text.trimmed().toUpper()), userId});
        return true;
    });
}

} // namespace films
