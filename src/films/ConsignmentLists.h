#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

namespace films {

// The two consignment item lists of the inventory reports: the general one (item code and
// description) and the cath-lab one (item code, supplier, who added it; listed with the item's
// name from the inventory master). The item code is the key of each list.
enum class ConsignmentList { General, CathLab };

db::Recordset consignmentItems(db::Connection& conn, ConsignmentList list);
bool ConsignmentItemExists(db::Connection& conn, ConsignmentList list, const QString& itemCode);

// Adds the item (its code trimmed; the general list's description trimmed, the cath-lab list's
// supplier trimmed and in upper case, with the user who adds it). False, and nothing written,
// when the code is listed already (also when another workstation listed it a moment ago).
bool addConsignmentItem(db::Connection& conn, ConsignmentList list, const QString& itemCode,
                        const QString& text, const QString& userId);

} // namespace films
