#pragma once

#include <db/Recordset.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace security {

// The ten fingers an employee may enrol, in the order of the enrolment window's options: the
// two-letter code stored with each template.
inline const QStringList& fingerCodes()
{
    static const QStringList codes{"LT", "LI", "LM", "LR", "LP", "RT", "RI", "RM", "RR", "RP"};
    return codes;
}

// The finger codes enrolled for the employee (code without surrounding blanks).
QStringList enrolledFingers(db::Connection& connection, const QString& employeeCode);

// The employee's stored templates (code without surrounding blanks), by finger code; a row
// without a template reads as empty bytes.
QList<QByteArray> storedFingerprints(db::Connection& connection, const QString& employeeCode);

// Stores the template of the employee's finger in place of the one stored before, in one
// transaction: a failure leaves the earlier template as it was and throws platform::Error. The
// code is stored without surrounding blanks, as the verification reads it.
void saveFingerprint(db::Connection& connection, const QString& employeeCode, const QString& finger,
                     const QByteArray& templateBytes);

// The site's out-patient password (OPDPassword of the site record); nullopt without a site
// record.
std::optional<QString> OPDPassword(db::Connection& connection);

// The name the server gives with an accepted check of the employee's password for verifying in
// the department; nullopt when it refuses. The password goes out as its cipher text only.
std::optional<QString> checkIfCanVerify(db::Connection& connection, const QString& revenueId,
                                        const QString& employeeCode, const QString& password);

} // namespace security
