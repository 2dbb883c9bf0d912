// Request entry for admitted patients: the section charge of an admission.

#include <hospital/names/Databases.h>
#include "RequestLines.h"
#include "StandInSupport.h"

namespace hospital::standin {
namespace {

// 36 arguments (sites QW and ZEL add 2 and 3): group type, admission, code, name, quantity,
// amount, hospital number, doctor, room, acting employee, reference, films 1 to 7,
// classification, doctor's name, department, portable, department, ward request number, the
// seven clinical texts, reason, brief history, STAT, STAT, reader. The company receivables send
// 23: the same down to the films, then '', the doctor's name, '', portable and the department.
void saveInCharge(db::Connection& c, const QVariantList& a)
{
    RequestLine l;
    l.idNum = text(a, 1).trimmed();
    l.itemId = text(a, 2);
    l.quantity = number(a, 4);
    l.amount = number(a, 5);
    l.hospNum = text(a, 6).trimmed();
    l.doctor = text(a, 7).trimmed();
    l.room = text(a, 8).trimmed();
    l.enteredBy = text(a, 9);
    l.refNum = text(a, 10);
    for (int i = 0; i < 7; ++i)
        l.films[i] = filmOf(a, 11 + i);
    l.revenueId = text(a, a.size() == 23 ? 22 : 20);
    readClinicalTexts(l, a, 24);
    l.stat = text(a, 33) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    insertLine(c, l);
    insertCharge(c, Patient::In, l.idNum, l.refNum, l.hospNum, l.revenueId, l.itemId, l.quantity,
                 l.amount, l.enteredBy);
}

} // namespace

void registerInPatientProcedures(db::Connection& conn)
{
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveInCharge"), {36, 38, 39, 23},
        [](db::Connection& c, const QVariantList& a) {
            saveInCharge(c, a);
            return db::Recordset();
        });
}

} // namespace hospital::standin
