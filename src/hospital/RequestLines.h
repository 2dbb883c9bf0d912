#pragma once

#include "StandInSupport.h"

#include <db/Recordset.h>

// The request lines and charges that the request entries' stand-ins write: one line of the
// department's worklist per exam, item or fee, and the charge of an out-patient or an admission.
namespace hospital::standin {

// The patient's names, birth date and sex: a registered patient's, else a walk-in's.
db::Recordset personOf(db::Connection& c, const QString& hospNum);

// Argument `index` read as a number; 0 for an empty or non-numeric text.
double number(const QVariantList& a, int index);
// A film count argument: Null when empty.
QVariant filmOf(const QVariantList& a, int index);

// One request line of the worklist.
struct RequestLine {
    QString revenueId, itemId, refNum, idNum, hospNum, room, doctor, enteredBy;
    double quantity = 0, amount = 0;
    QString stat = QStringLiteral("0");
    QString reason, history, media, creatinine, ekg, oximeter, particular, relevant, precaution;
    QVariantList films{QVariant(), QVariant(), QVariant(), QVariant(),
                       QVariant(), QVariant(), QVariant()};
    QString emailResult;
};
// The clinical texts of a line sent from argument `first` on: media, creatinine, EKG, oximeter,
// particular, relevant, precaution and, when `reasonAndHistory`, the reason and brief history.
void readClinicalTexts(RequestLine& l, const QVariantList& a, int first,
                       bool reasonAndHistory = true);
// Writes the line (status X, for the worklist) under the department's next request number.
void insertLine(db::Connection& c, const RequestLine& l);
// The statement that reads the highest request number stored in a department (one value: the
// department), from the end of the index of the numbers (ixRequestsDeptNumber).
extern const char* const HighestRequestNumberSql;

// Whose charge: an out-patient visit's (BILLING..tbBillOPDailyOut) or an admission's
// (BILLING..tbBillDailyBill).
enum class Patient { Out, In };
void insertCharge(db::Connection& c, Patient kind, const QString& idNum, const QString& refNum,
                  const QString& hospNum, const QString& revenueId, const QString& itemId,
                  double quantity, double amount, const QString& user);

} // namespace hospital::standin
