#pragma once

#include <db/Recordset.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace masters::exams {

// What the exam master window reads. Database errors go to the caller.

// The exams of a department of status "A" (active) or "I" (inactive) whose code or name begins
// with the search text (DEDUVUROZ..spRadio_ViewExams); the code is column 0. The search text
// reaches the procedure in its stored form.
db::Recordset viewExams(db::Connection& conn, const QString& revenueId, const QString& status,
                        const QString& search);

// The exam's details beyond the master record (Deduvuroz..spRadio_SearchExamSub): its open
// quantity and maximum quantity, its result format, its default film and its supply tag.
// nullopt when there are none.
struct ExamSubRecord {
    bool OpenQuantity = false; // "1"
    QString MaxQuantity;
    QString FormType;
    QString FormDescription;
    QString FilmCode;
    QString FilmDesc;
    bool SupplyTag = false; // isSupply "1"
};
std::optional<ExamSubRecord> searchExamSub(db::Connection& conn, const QString& revenueForm,
                                           const QString& revenueId, const QString& examCode);

// The machine list: an empty first item, then "MachineID-MachineName" of each machine by ID.
QStringList machineItems(db::Connection& conn);

// The four build types of an exam's amounts in the price list, each fourteen amounts A to N
// (Null where the price list holds none): 0 exam rates, 1 reader fees, 2 HMO rates, 3 HMO
// reader fees. nullopt when the department has no price-list row of the exam.
using RateSet = std::array<QVariant, 14>;
using RateSets = std::array<RateSet, 4>;
std::optional<RateSets> readRateSets(db::Connection& conn, const QString& revenueId,
                                     const QString& examCode);

// One default supply of an exam: the texts of its supplies-grid row.
struct DefaultSupply {
    QString Department; // the supply's revenue code
    QString Code;
    QString Name;
    QString Quantity;
    QString Location;
    QString InventoryCode;
};
// The exam's default supplies in the department (Deduvuroz..Radio_SaveBuildSupplies '0').
QList<DefaultSupply> readDefaultSupplies(db::Connection& conn, const QString& revenueId,
                                         const QString& examCode);

} // namespace masters::exams
