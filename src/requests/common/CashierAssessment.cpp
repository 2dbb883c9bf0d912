/*
 * Sends one request's coded rows to the cashier under a freshly drawn assessment number, inside a
 * single counter transaction. sendToCashier refuses a request with no coded row. AssessmentWriter
 * then stamps the server's day, draws a number in the current department, and writes each coded
 * row through writeAssessmentItem, closing the matching ward request lines after each row. It ends
 * with one user-update log call. writeAssessmentItem builds the entry procedure's positional
 * arguments and, for a named reader with a fee, adds a doctor line. assessmentStands answers
 * whether a number already exists in the cash assessment table.
 */
#include "CashierAssessment.h"

#include <db/Connection.h>
#include <department/AssessmentNumber.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <pricing/ChargeRows.h>
#include <pricing/MarkUpAmounts.h>

namespace requests::common {
namespace {

namespace rt = platform::runtime;

bool isCoded(const AssessmentRow& row)
{
    // A row with an empty code is skipped by the writer and does not make a request assessable.
    return !row.code.isEmpty();
}

// The cashier's items and fees of one request under one number.
class AssessmentWriter {
public:
    AssessmentWriter(db::Connection& conn, const AssessmentRequest& r, const AssessmentContext& c)
        : m_conn(conn), m_r(r), m_c(c)
    {
    }

    QString run()
    {
        // The day is read once from the server clock, so every row of the request carries the same
        // date.
        m_day = rt::Format(m_conn.serverNow(), QStringLiteral("MM/dd/yyyy"));
        const department::PostingDepartment& current = m_c.departments.current();
        // The number is drawn in the current department, while each row is written under the
        // department named by its own row.department.
        const QString number = department::drawAssessmentNumber(m_conn, current.revenueId);
        for (const AssessmentRow& row : m_r.rows) {
            if (!isCoded(row))
                continue;
            sendRow(row, number, m_c.departments.of(row.department));
            closeWardRequest(row, number);
        }
        // This runs once, after all rows, with the current department's revenue form and the
        // context's audit action.
        m_conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                    {m_c.actingEmployee, current.revenueForm, m_c.auditAction});
        return number;
    }

private:
    void sendRow(const AssessmentRow& row, const QString& number,
                 const department::PostingDepartment& dept)
    {
        writeAssessmentItem(m_conn, dept, m_r, row,
                            {number, m_day, m_c.actingEmployee,
                             m_c.featureQueueNumber ? m_c.queueNumber : QString()});
    }

    // The ward request the window was opened on is processed under the assessment number; a
    // request typed at the counter has none to close.
    void closeWardRequest(const AssessmentRow& row, const QString& number)
    {
        // When the number is blank or only spaces, no ward lines are touched.
        if (m_r.wardRequestNum.trimmed().isEmpty())
            return;
        // The key goes after the two new values, so the parameters run: number, user code, visit,
        // item code, old request number.
        const QVariantList where{m_r.visitNum, row.code, m_r.wardRequestNum};
        m_conn.execute(
            QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RequestNum = ?, "
                           "RecordStatus = 'X', Revoke_UserID = ? "
                           "WHERE IDNum = ? AND ItemID = ? AND RequestNum = ?"),
            QVariantList{number, m_c.userCode} + where);
        m_conn.execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RequestNum = ?, "
                                      "ProcessBy = ?, RecordStatus = 'X' "
                                      "WHERE IDNum = ? AND ItemID = ? AND RequestNum = ?"),
                       QVariantList{number, m_c.userCode} + where);
    }

    db::Connection& m_conn;
    const AssessmentRequest& m_r;
    const AssessmentContext& m_c;
    QString m_day;
};

} // namespace

void writeAssessmentItem(db::Connection& connection, const department::PostingDepartment& dept,
                         const AssessmentRequest& request, const AssessmentRow& row,
                         const AssessmentStamp& stamp, const AssessmentItemExtras& extras)
{
    QString readerCode = row.readerCode;
    QString readerFee = row.readerFee;
    // A reader of "0" with a fee of "0" means none; both are cleared, so the entry gets empty
    // values and no doctor line follows. When only one of them is "0", both are kept.
    if (readerCode == QLatin1String("0") && readerFee == QLatin1String("0")) {
        readerCode.clear();
        readerFee.clear();
    }
    // Film arguments are filled only for an XRAY department. Otherwise seven empty strings keep
    // the positions, and value(i) also gives an empty string past the end of the list.
    const bool films = dept.revenueForm == QLatin1String("XRAY");
    QVariantList a{dept.gtype,
                   request.patientName,
                   stamp.day,
                   row.department,
                   row.code,
                   row.quantity,
                   pricing::formatAmount(rt::Val(row.amount)),
                   stamp.employee,
                   stamp.number,
                   request.visitNum.trimmed(),
                   request.hospNo.trimmed(),
                   request.doctorId,
                   db::toStored(request.doctorName),
                   dept.revenueId};
    for (int i = 0; i < 7; ++i)
        a << (films ? row.films.value(i) : QString());
    // The arguments are positional and must keep this order. Site arguments always come last.
    a << db::toStored(request.reason.trimmed()) << db::toStored(request.briefHistory.trimmed())
      << QStringLiteral("0") << QStringLiteral("0") << extras.remarks << readerCode
      << QStringLiteral("0") << (extras.emailCharge ? QStringLiteral("1") : QStringLiteral("0"))
      << stamp.queueNumber;
    a += extras.siteArguments;
    connection.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_AssessmentEntry"), a);
    // A reader's fee goes to the cashier for a real reader ("0" stands for none) with a fee. It is
    // dated by the server and made by the acting employee, as the item's own line.
    if (!pricing::namesDoctor(readerCode) || readerFee.isEmpty())
        return;
    connection.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_AssessmentEntryDoctor"),
                    {dept.gtype, request.patientName, stamp.day, QStringLiteral("MD"), readerCode,
                     QStringLiteral("1"), readerFee, stamp.employee, stamp.number,
                     request.hospNo.trimmed(), request.visitNum.trimmed(), request.doctorId,
                     db::toStored(request.doctorName), readerCode, readerFee});
}

bool hasAssessableRows(const AssessmentRequest& request)
{
    for (const AssessmentRow& row : request.rows) {
        if (isCoded(row))
            return true;
    }
    return false;
}

QString sendToCashier(db::Connection& connection, const AssessmentRequest& request,
                      const AssessmentContext& context)
{
    // This throws before any transaction opens, so nothing is written and no number is drawn.
    if (!hasAssessableRows(request))
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("There are no entries to be saved."),
                              QStringLiteral("SendToCashier"));
    return db::withCounterTransaction(
        connection, [&] { return AssessmentWriter(connection, request, context).run(); });
}

bool assessmentStands(db::Connection& connection, const QString& number)
{
    // Answers true when at least one cash assessment row has this refnum; LIMIT 1 stops at the
    // first one.
    return !connection
                .cached(DB_HERE, "SELECT 1 FROM BILLING..tbCashAssessment WHERE refnum = ? LIMIT 1")
                .bind(1, number)
                .query()
                .Eof();
}

} // namespace requests::common
