#pragma once

#include <db/Values.h>
#include <shared/RecordsetTable.h>

namespace patients {

// The rows of a patient list as a person reads them: the grave accent that the hospital's rows
// hold in place of an apostrophe is shown as the apostrophe.
class TypedTextTable : public shared::RecordsetTable {
public:
    using RecordsetTable::RecordsetTable;

    QString text(int row, int column) const override
    {
        return db::fromStored(RecordsetTable::text(row, column));
    }
};

} // namespace patients
