// Requests sent to the cashier before the examination: one cashier's line per item of an
// assessment, and one per reader's fee, unpaid until the cashier takes the payment.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <QDate>

namespace hospital::standin {
namespace {

double assessedNumber(const QVariantList& a, int index)
{
    bool ok = false;
    const double value = text(a, index).trimmed().toDouble(&ok);
    return ok ? value : 0;
}

// The line's date: the day the caller gives ("MM/dd/yyyy") at the server's time, else now.
QDateTime cashierLineDate(db::Connection& c, const QString& day)
{
    const QDateTime now = c.serverNow();
    const QDate date = QDate::fromString(day.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? QDateTime(date, now.time()) : now;
}

struct CashierLine {
    QString refNum, name, hospNum, idNum, itemId, revenueId, departmentId, userId;
    QString remarks, readerCode, emailCharge, doctorCode;
    double quantity = 0, amount = 0;
    QDateTime date;
};

void insertCashierLine(db::Connection& c, const CashierLine& l)
{
    c.cached(DB_HERE, "INSERT INTO BILLING..tbCashAssessment (refnum, Name, HospNum, IDNum, "
                      "ItemID, RevenueID, DepartmentID, Quantity, Amount, RecordStatus, "
                      "TransDate, UserID, Remarks, ReaderCode, EmailCharge, RequestDoctorCode) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?)")
        .bind(1, l.refNum)
        .bind(2, l.name)
        .bind(3, l.hospNum)
        .bind(4, l.idNum)
        .bind(5, l.itemId)
        .bind(6, l.revenueId)
        .bind(7, l.departmentId)
        .bind(8, l.quantity)
        .bind(9, l.amount)
        .bind(10, l.date)
        .bind(11, l.userId)
        .bind(12, l.remarks)
        .bind(13, l.readerCode)
        .bind(14, l.emailCharge)
        .bind(15, l.doctorCode)
        .executeLater();
}

// The technologist named for the item at the sites that send one is kept as the results of
// those sites read it: by reference (the assessment number) and item.
void keepTechnologist(db::Connection& c, const QString& refNum, const QString& itemId,
                      const QString& technologist)
{
    if (technologist.isEmpty())
        return;
    c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..RadioRadTech (Radtech, Refnum, itemid) "
                      "VALUES (?, ?, ?)")
        .bind(1, technologist)
        .bind(2, refNum)
        .bind(3, itemId)
        .executeLater();
}

} // namespace

void registerAssessmentProcedures(db::Connection& conn)
{
    // (group type, patient name, date "MM/dd/yyyy", line department, item, quantity, amount,
    // acting employee, assessment number, patient number, hospital number, doctor code, doctor
    // name, department, films 1 to 7, reason, brief history, '0', '0', remarks, reader code, '0',
    // e-mail charge flag, queue number[, '', technologist (site QW) | technologist (site
    // ZEL)]): one unpaid cashier's line of the item, with its requesting doctor, and the
    // technologist the site named for it.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_AssessmentEntry"), {30, 31, 32},
        [](db::Connection& c, const QVariantList& a) {
            CashierLine l;
            l.name = text(a, 1);
            l.date = cashierLineDate(c, text(a, 2));
            l.revenueId = text(a, 3).trimmed();
            l.itemId = text(a, 4).trimmed();
            l.quantity = assessedNumber(a, 5);
            l.amount = assessedNumber(a, 6);
            l.userId = text(a, 7);
            l.refNum = text(a, 8).trimmed();
            l.idNum = text(a, 9).trimmed();
            l.hospNum = text(a, 10).trimmed();
            l.doctorCode = text(a, 11).trimmed();
            l.departmentId = text(a, 13).trimmed();
            l.remarks = text(a, 25);
            l.readerCode = text(a, 26).trimmed();
            l.emailCharge = text(a, 28).trimmed();
            insertCashierLine(c, l);
            keepTechnologist(c, l.refNum, l.itemId,
                             a.size() > 30 ? text(a, int(a.size()) - 1).trimmed() : QString());
            return db::Recordset();
        });

    // (group type, patient name, date, "MD", reader code, "1", fee, user, assessment number,
    // hospital number, patient number, doctor code, doctor name, reader code, fee): the reader's
    // fee of an assessed item as a cashier's line of its own.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_AssessmentEntryDoctor"), {15},
        [](db::Connection& c, const QVariantList& a) {
            CashierLine l;
            l.name = text(a, 1);
            l.date = cashierLineDate(c, text(a, 2));
            l.revenueId = text(a, 3).trimmed();
            l.departmentId = l.revenueId;
            l.itemId = text(a, 4).trimmed();
            l.quantity = assessedNumber(a, 5);
            l.amount = assessedNumber(a, 6);
            l.userId = text(a, 7);
            l.refNum = text(a, 8).trimmed();
            l.hospNum = text(a, 9).trimmed();
            l.idNum = text(a, 10).trimmed();
            l.doctorCode = text(a, 11).trimmed();
            l.readerCode = text(a, 13).trimmed();
            insertCashierLine(c, l);
            return db::Recordset();
        });

    // ('NULL', assessment number, department): a quotation's assessment is revoked at once, so
    // the cashier never takes it; lines already paid stay as they are.
    add(conn, Database::Deduvuroz, QStringLiteral("spAssess_Revoke"), {3},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, "UPDATE BILLING..tbCashAssessment SET RecordStatus = 'R' "
                              "WHERE refnum = ? AND COALESCE(RecordStatus, '') = ''")
                .bind(1, text(a, 1).trimmed())
                .execute();
            return db::Recordset();
        });
}

} // namespace hospital::standin
