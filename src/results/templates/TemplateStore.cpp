/*
 * Reads and writes a department's interpretation templates, their exam links and their bodies.
 * Searches and saves go through stored procedures in the Deduvuroz database, while single-field
 * reads and the exam links use cached SQL. Inserts, updates and deletes run inside an immediate
 * transaction, and a successful insert or update also logs an audit row through writeAudit. Bodies
 * pass through encodeBody on the way in and decodeBody on the way out, so the editor handles the
 * RTF as written.
 */
#include "TemplateStore.h"

#include "TemplateSupport.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace results::templates {

using detail::rowsAffected;

namespace {

// Logs one audit entry for the employee and revenue form in the BuildFile database; both callers
// run it inside their transaction, after the write it records.
void writeAudit(db::Connection& conn, const QString& actingEmployee, const QString& revenueForm,
                const QString& action)
{
    conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
              {actingEmployee, revenueForm, action});
}

} // namespace

QString encodeBody(const QString& rtf)
{
    return db::toStored(rtf);
}

QString decodeBody(const QString& stored)
{
    QString body = stored;
    // The pairs are removed from the raw stored text, before fromStored changes any character.
    body.remove(QString(QChar(236)) + QChar(10));
    return db::fromStored(body);
}

db::Recordset ListInterpretations(db::Connection& conn, const QString& revenueId,
                                  const QString& search, const QString& userDoctorId)
{
    // Only the search text is stored-encoded, matching how texts are written; the third argument
    // goes as an empty string.
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ViewInterpretation"),
                     {revenueId, db::toStored(search), QString(), userDoctorId});
}

db::Recordset searchTemplates(db::Connection& conn, const QString& revenueId, const QString& search,
                              const QString& examCode, const QString& radCode,
                              const QString& gender)
{
    // Every filter is trimmed, so a value of only spaces counts as empty.
    return conn.call(hospital::Database::Deduvuroz,
                     QStringLiteral("spRadio_ViewInterpretationByRAdio"),
                     {revenueId, db::toStored(search.trimmed()), examCode.trimmed(),
                      radCode.trimmed(), gender.trimmed()});
}

bool templateCodeTaken(db::Connection& conn, const QString& revenueId, const QString& code)
{
    // Any row at all in the answer counts as taken; an empty answer means the code is free.
    return !conn.call(hospital::Database::Deduvuroz,
                      QStringLiteral("spRadio_CheckExistInterpretation"), {revenueId, code})
                .Eof();
}

SaveOutcome insertTemplate(db::Connection& conn, const InterpretationTemplate& t,
                           const QString& actingEmployee, const QString& revenueForm)
{
    return db::withImmediateTransaction(conn, [&] {
        // A zero row count is read as the code being taken, so no separate existence check is
        // made. ExamCode goes in with one space appended, while updateTemplate sends it trimmed;
        // readTemplateDetails joins on TRIM(I.ExamCode), so both forms find the exam.
        const qint64 added = rowsAffected(
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_InsertInterpret"),
                      {t.RevenueID, t.Code, db::toStored(t.Description), t.SectionID,
                       encodeBody(t.Interpretation), t.Normal, t.ExamCode + QLatin1Char(' '),
                       t.RadCode, t.Gender}));
        // Returning before writeAudit means a refused insert logs nothing.
        if (added == 0)
            return SaveOutcome::CodeTaken;
        writeAudit(conn, actingEmployee, revenueForm, QStringLiteral("SAVE NEW INTERPRETATION"));
        return SaveOutcome::Saved;
    });
}

SaveOutcome updateTemplate(db::Connection& conn, const InterpretationTemplate& t,
                           const QString& actingEmployee, const QString& revenueForm)
{
    return db::withImmediateTransaction(conn, [&] {
        // The existence check runs first, inside the transaction, so a missing template is told
        // apart from a zero row count below, which is reported as Unchanged.
        if (!templateCodeTaken(conn, t.RevenueID, t.Code))
            return SaveOutcome::NotFound;
        const QString exam = t.ExamCode.trimmed();
        // The trimmed exam code fills two parameters of the procedure.
        const qint64 changed = rowsAffected(
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_UpdateInterpret"),
                      {t.RevenueID, t.Code, db::toStored(t.Description), t.SectionID,
                       encodeBody(t.Interpretation), t.Normal, exam, exam, t.RadCode, t.Gender}));
        if (changed == 0)
            return SaveOutcome::Unchanged;
        writeAudit(conn, actingEmployee, revenueForm, QStringLiteral("SAVE EDITED INTERPRETATION"));
        return SaveOutcome::Saved;
    });
}

bool deleteTemplate(db::Connection& conn, const QString& revenueId, const QString& code)
{
    return db::withImmediateTransaction(conn, [&] {
        // Both keys are trimmed here; a count above 0 becomes the answer, so deleting a missing
        // code answers false without an error.
        return rowsAffected(conn.call(hospital::Database::Deduvuroz,
                                      QStringLiteral("spRadio_DeleteInterpret"),
                                      {revenueId.trimmed(), code.trimmed()})) > 0;
    });
}

void linkExam(db::Connection& conn, const QString& revenueId, const QString& templateCode,
              const QString& examCode, const QString& examName)
{
    // Numbered parameters let ?1, ?3 and ?4 serve both the new row and the NOT EXISTS test, so
    // linking the same exam a second time adds nothing and raises no error.
    conn.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbBuildInterpretExamCode "
                         "(ItemID, Description, InterpretCode, RevenueID) "
                         "SELECT ?1, ?2, ?3, ?4 WHERE NOT EXISTS (SELECT 1 "
                         "FROM DEDUVUROZ..tbBuildInterpretExamCode "
                         "WHERE ItemID = ?1 AND InterpretCode = ?3 AND RevenueID = ?4)")
        .bind(1, examCode)
        .bind(2, db::toStored(examName))
        .bind(3, templateCode)
        .bind(4, revenueId)
        .execute();
}

void unlinkExam(db::Connection& conn, const QString& revenueId, const QString& templateCode,
                const QString& examCode)
{
    // Removes every matching link row; when none matches, nothing is deleted and nothing is
    // reported.
    conn.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbBuildInterpretExamCode "
                         "WHERE ItemID = ? AND InterpretCode = ? AND RevenueID = ?")
        .bind(1, examCode)
        .bind(2, templateCode)
        .bind(3, revenueId)
        .execute();
}

TemplateDetails readTemplateDetails(db::Connection& conn, const QString& revenueId,
                                    const QString& code)
{
    // The LEFT JOIN keeps a template whose exam is not in tbBillExamListing, giving an empty
    // ExamName; the join trims the stored exam code, and LIMIT 1 takes one row should the join
    // give several.
    const db::Recordset rs =
        conn.cached(DB_HERE,
                    "SELECT COALESCE(E.Description, '') AS ExamName, "
                    "COALESCE(I.Gender, 'N') AS Gender, COALESCE(I.RadCode, '') AS RadCode, "
                    "DEDUVUROZ..fn_GetDoctorsName(I.RadCode) AS RadName "
                    "FROM DEDUVUROZ..tbRadInterpretations I "
                    "LEFT JOIN DEDUVUROZ..tbBillExamListing E "
                    "ON TRIM(I.ExamCode) = E.ItemID AND I.RevenueID = E.RevenueID "
                    "WHERE I.Code = ? AND I.RevenueID = ? LIMIT 1")
            .bind(1, code.trimmed())
            .bind(2, revenueId)
            .query();
    // With no template, the default TemplateDetails answers: found false and all texts empty.
    if (rs.Eof())
        return {};
    return {true, db::fromStored(rs.text(u"ExamName")), rs.text(u"Gender"), rs.text(u"RadCode"),
            rs.text(u"RadName")};
}

TemplateEquipment readTemplateEquipment(db::Connection& conn, const QString& revenueId,
                                        const QString& code)
{
    const db::Recordset rs =
        conn.cached(DB_HERE, "SELECT Equipment FROM DEDUVUROZ..tbRadInterpretations "
                             "WHERE Code = ? AND RevenueID = ?")
            .bind(1, code)
            .bind(2, revenueId)
            .query();
    // Zero rows and more than one row both answer not found, with Equipment empty.
    if (rs.rowCount() != 1)
        return {};
    return {true, db::fromStored(rs.text(u"Equipment"))};
}

QString readTemplateBody(db::Connection& conn, const QString& revenueId, const QString& code)
{
    const db::Recordset rs =
        conn.cached(DB_HERE, "SELECT Interpretation FROM DEDUVUROZ..tbRadInterpretations "
                             "WHERE Code = ? AND RevenueID = ?")
            .bind(1, code)
            .bind(2, revenueId)
            .query();
    // No row gives an empty body; a found one goes through decodeBody, so the pair removal and the
    // grave-accent reversal both apply here.
    return rs.Eof() ? QString() : decodeBody(rs.text(u"Interpretation"));
}

} // namespace results::templates
