#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

// The reference values of nuclear-medicine exams (DEDUVUROZ..tbNucBuild): rows are only added.
namespace results::templates {

struct ReferenceValue {
    QString ItemID;
    QString MinValue;
    QString MaxValue;
    QString NormalValue;
    QString Units;
    QString Gender; // "M", "F" or ""
    QString Guide;
};

// The stored rows of the exam: NormalValue, Guide, Gender.
db::Recordset listReferenceValues(db::Connection& conn, const QString& examCode);

// Adds the row, numbered by the database, and its audit row in one transaction; answers the
// row's number.
qint64 addReferenceValue(db::Connection& conn, const ReferenceValue& value,
                         const QString& actingEmployee, const QString& revenueForm);

} // namespace results::templates
