/*
 * Fingerprint data in DEDUVUROZ..tbFingerPrint, keyed by the trimmed employee code and the finger
 * code. It lists enrolled fingers, reads their templates and replaces one template. It also reads
 * the site's OPD password and runs the server's verify check. Both readers sort by Finger, so the
 * i-th template of storedFingerprints belongs to the i-th code of enrolledFingers as long as no
 * row changes between the two calls.
 */
#include "Fingerprints.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <hospital/names/Databases.h>
#include <hospital/PasswordCipher.h>

namespace security {

QStringList enrolledFingers(db::Connection& connection, const QString& employeeCode)
{
    db::Recordset rows =
        connection
            .cached(DB_HERE, QStringLiteral("SELECT Finger FROM DEDUVUROZ..tbFingerPrint "
                                            "WHERE empnum = ? ORDER BY Finger"))
            .bind(1, employeeCode.trimmed())
            .query();
    QStringList fingers;
    for (; !rows.Eof(); rows.MoveNext())
        fingers.append(rows.text(0));
    return fingers;
}

QList<QByteArray> storedFingerprints(db::Connection& connection, const QString& employeeCode)
{
    db::Recordset rows =
        connection
            .cached(DB_HERE, QStringLiteral("SELECT FingerPrint FROM DEDUVUROZ..tbFingerPrint "
                                            "WHERE empnum = ? ORDER BY Finger"))
            .bind(1, employeeCode.trimmed())
            .query();
    QList<QByteArray> templates;
    // Templates are read as raw bytes, one per row.
    for (; !rows.Eof(); rows.MoveNext())
        templates.append(rows.bytes(0));
    return templates;
}

void saveFingerprint(db::Connection& connection, const QString& employeeCode, const QString& finger,
                     const QByteArray& templateBytes)
{
    const QString code = employeeCode.trimmed();
    // Delete, then insert, in one transaction. This leaves exactly one row for this employee and
    // finger, so enrolling again replaces the template instead of adding one.
    db::withImmediateTransaction(connection, [&] {
        connection
            .cached(DB_HERE, QStringLiteral("DELETE FROM DEDUVUROZ..tbFingerPrint "
                                            "WHERE empnum = ? AND Finger = ?"))
            .bind(1, code)
            .bind(2, finger)
            .execute();
        connection
            .cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbFingerPrint "
                                            "(empnum, FingerPrint, Finger) VALUES (?, ?, ?)"))
            .bind(1, code)
            .bind(2, templateBytes)
            .bind(3, finger)
            .execute();
    });
}

std::optional<QString> OPDPassword(db::Connection& connection)
{
    // Only the first site record is read; with none, the answer is nullopt.
    db::Recordset rows = connection.query(
        QStringLiteral("SELECT OPDPassword FROM PATIENT_DATA..tbHospitalInfo LIMIT 1"));
    if (rows.Eof())
        return std::nullopt;
    return rows.text(0);
}

std::optional<QString> checkIfCanVerify(db::Connection& connection, const QString& revenueId,
                                        const QString& employeeCode, const QString& password)
{
    // The password is sent only as hospital::passwordCipherText. Any returned row means
    // acceptance, and its VerifyName column is the answer.
    db::Recordset rows = connection.call(
        hospital::Database::Deduvuroz, QStringLiteral("spRadio_CheckIfCanVerify"),
        {revenueId, employeeCode.trimmed(), hospital::passwordCipherText(password)});
    if (rows.Eof())
        return std::nullopt;
    return rows.text(u"VerifyName");
}

} // namespace security
