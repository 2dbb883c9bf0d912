#include "ResultSaver.h"
#include "ResultSupplies.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>

namespace results::entry {

namespace {

QVariant dateOrNull(const QDateTime& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// The result row as a save finds it, read by the write that holds the row until the
// transaction ends (the no-op update is the portable row lock), in one statement: its verifier
// and its text as stored (grave accents for apostrophes). Empty optional: the request has no
// result.
struct HeldRow {
    QString verifier;
    QString storedText;
};
std::optional<HeldRow> holdResultRow(db::Connection& conn, const ResultDepartment& dept,
                                     const QString& requestNum)
{
    db::Recordset row =
        conn.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozResults SET EditCount = EditCount "
                             "WHERE RequestNum = ? AND RevenueID = ? "
                             "RETURNING COALESCE(VerifyByID, ''), COALESCE(Interpretation, '')")
            .bindAll({requestNum.trimmed(), dept.revenueId})
            .query();
    if (row.Eof())
        return std::nullopt;
    return HeldRow{row.text(0).trimmed(), row.text(1)};
}

// The patient's film file number a save stores (drawn now when "*New" proposed it, refused
// when another patient holds a typed one); the text of the box when none is stored.
QString storeFileNumberOfResult(db::Connection& conn, const ResultSave& s)
{
    if (!s.fileNumberFeature || s.fileNo.trimmed().isEmpty())
        return s.fileNo;
    return department::storeFileNumberOfSave(conn, s.fileNumberSection, s.fileNo, s.fileNoProposal,
                                             {s.hospNum, s.lastName, s.firstName, s.middleName});
}

void writeAudits(db::Connection& conn, const ResultSave& s)
{
    writeAudit(conn, s.actingEmployee, s.department.form, s.auditText);
    if (!s.closingAuditText.isEmpty())
        writeAudit(conn, s.actingEmployee, s.department.form, s.closingAuditText);
}

// The supplies of a verification, posted in its transaction: a failing line undoes the save.
void postSuppliesOfVerification(db::Connection& conn, const ResultSave& s)
{
    if (!s.verifying() || s.supplies.isEmpty())
        return;
    if (!s.stockCard)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The stock card is not available: the supplies used "
                                             "cannot be posted. Nothing was saved."),
                              QStringLiteral("postSupplies"));
    postSupplies(*s.stockCard, conn, s.supplies, s.actingEmployee);
}

} // namespace

SaveOutcome saveNewResult(db::Connection& conn, const ResultSave& s)
{
    return db::withImmediateTransaction(conn, [&] {
        if (holdResultRow(conn, s.department, s.requestNum))
            return SaveOutcome::AlreadySaved;
        // An empty number is not sent: it would stand as the patient's number for the section
        // and collide with every other patient without one. Checked or drawn first, before
        // anything of the result is written.
        const QString fileNo = storeFileNumberOfResult(conn, s);
        const QDateTime now = conn.serverNow();
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveResult"),
                  {s.department.gtype,
                   s.hospNum,
                   s.admNo,
                   s.requestNum,
                   s.examCode,
                   s.transDate,
                   dateOrNull(s.resultDate),
                   s.doctorId,
                   s.radioId,
                   db::toStored(s.rtf),
                   s.roomNo,
                   s.actingEmployee,
                   QString(),
                   QString(),
                   QString(),
                   QString(),
                   QString(),
                   fileNo,
                   s.controlNum,
                   s.doctorId,
                   s.test,
                   s.radioId2,
                   QStringLiteral("Remarks"),
                   dateOrNull(s.examDate),
                   s.verifierCode.trimmed(),
                   now,
                   s.radioId3.trimmed(),
                   s.radioId4.trimmed(),
                   s.storedResultCode,
                   QStringLiteral("Equipment"),
                   QStringLiteral("0|0|0|0|0|0|0"),
                   s.radTechId,
                   db::toStored(s.plainText),
                   s.numCase});
        writeAudits(conn, s);
        postSuppliesOfVerification(conn, s);
        return SaveOutcome::Saved;
    });
}

SaveOutcome saveEditedResult(db::Connection& conn, const ResultSave& s)
{
    return db::withImmediateTransaction(conn, [&] {
        const QString request = s.requestNum.trimmed();
        const std::optional<HeldRow> held = holdResultRow(conn, s.department, request);
        if (!held)
            throw platform::Error(platform::errnum::DbStatement,
                                  QStringLiteral("Request %1 has no saved result; nothing was "
                                                 "saved.")
                                      .arg(request),
                                  QStringLiteral("saveEditedResult"));
        if (!s.verifying() && !held->verifier.isEmpty())
            return SaveOutcome::AlreadyVerified;
        // Read under the held row: what the save replaces, whoever saved it.
        const QString& superseded = held->storedText;
        if (s.expectedStoredText && db::fromStored(superseded) != *s.expectedStoredText)
            return SaveOutcome::ChangedMeanwhile;
        if (s.verifying()) {
            // The count and the limit in one statement: a verified result past the limit is
            // left as it is.
            const qint64 counted =
                conn.cached(DB_HERE,
                            "UPDATE DEDUVUROZ..tbDeduvurozResults "
                            "SET EditCount = COALESCE(EditCount, 0) + 1 "
                            "WHERE RequestNum = ? AND RevenueID = ? "
                            "AND (COALESCE(VerifyByID, '') = '' OR COALESCE(EditCount, 0) <= ?)")
                    .bindAll({request, s.department.revenueId, s.editLimit})
                    .execute();
            if (counted == 0)
                return SaveOutcome::EditLimitReached;
            // The text verified now is not the one that was released: the result lists as
            // verified until it is printed or sent again.
            conn.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozResults SET isReleased = NULL "
                                 "WHERE RequestNum = ? AND RevenueID = ? "
                                 "AND isReleased IS NOT NULL")
                .bindAll({request, s.department.revenueId})
                .executeLater();
        }
        const QDateTime now = conn.serverNow();
        const QVariant resultDay =
            s.resultDate.isValid() ? QVariant(QDateTime(s.resultDate.date(), QTime())) : QVariant();
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveRetrieve"),
                  {s.department.gtype, request, s.radioId.trimmed(), s.doctorId.trimmed(),
                   db::toStored(s.rtf), QStringLiteral("Remarks"), s.radioId2.trimmed(), resultDay,
                   dateOrNull(s.examDate), s.actingEmployee, s.verifierCode.trimmed(), now,
                   s.radioId3.trimmed(), s.radioId4.trimmed(), QString(), s.storedResultCode,
                   s.radTechId, db::toStored(s.plainText), s.numCase});
        if (s.verifying())
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveVersion"),
                      {s.department.gtype, request, s.radioId.trimmed(), s.doctorId.trimmed(),
                       superseded, db::toStored(s.reason), s.radioId2.trimmed(), resultDay,
                       dateOrNull(s.examDate), s.actingEmployee, s.verifierCode.trimmed(), now,
                       s.storedResultCode, QString(), QString(), s.categories,
                       db::toStored(s.otherCategory)});
        if (s.fileNumberFeature && s.fileNo.trimmed() != s.loadedFileNo.trimmed()) {
            const QString fileNo = storeFileNumberOfResult(conn, s);
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_UpdateFileNumber"),
                      {s.hospNum.trimmed(), fileNo.trimmed(), s.department.gtype, request});
        }
        writeAudits(conn, s);
        postSuppliesOfVerification(conn, s);
        return SaveOutcome::Saved;
    });
}

void writeAudit(db::Connection& conn, const QString& employee, const QString& module,
                const QString& action)
{
    conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
              {employee, module, action});
}

ResultState currentResultState(db::Connection& conn, const ResultDepartment& dept,
                               const QString& requestNum)
{
    db::Recordset row =
        conn.cached(DB_HERE, "SELECT COALESCE(VerifyByID, ''), COALESCE(EditCount, 0) "
                             "FROM DEDUVUROZ..tbDeduvurozResults "
                             "WHERE RequestNum = ? AND RevenueID = ?")
            .bindAll({requestNum.trimmed(), dept.revenueId})
            .query();
    if (row.Eof())
        return {};
    return ResultState{true, !row.text(0).trimmed().isEmpty(), int(row.integer(1))};
}

QString editLimitText(int limit)
{
    return QStringLiteral("Cannot edit verified result more than ") + QString::number(limit) +
           QStringLiteral(" times. Please contact IT Department for setting assistance.");
}

} // namespace results::entry
