/*
 * Backs the pharmacy and central-supply ward item windows: the code mappings for each kind, the
 * checks that refuse a patient before charging, the attending-doctor lookup, and the save that
 * files each grid row in the ward log book. The refusal checks run in a fixed order, and the first
 * one that applies is returned. Saving wraps every row and an optional caller step in one
 * transaction.
 */
#include "WardItems.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <department/ClosedAccount.h>
#include <hospital/names/Databases.h>
#include <shared/CommonLookups.h>
#include <platform/ui/Constants.h>

namespace ward {

namespace ui = platform::ui;

QString wardItemDepartment(WardItemKind kind)
{
    return kind == WardItemKind::Pharmacy ? QStringLiteral("PH") : QStringLiteral("CS");
}

QString wardItemLocation(WardItemKind kind)
{
    return kind == WardItemKind::Pharmacy ? QStringLiteral("20") : QStringLiteral("21");
}

std::optional<PatientRefusal> refuseWardItemPatient(db::Connection& conn, QChar type,
                                                    const QString& idNum,
                                                    const QString& billingDate, const QDate& today)
{
    const QString id = idNum.trimmed();
    // The closed-bill check is made first, from the billing date and today.
    if (department::isAccountClosed(department::ChargingWindow::WardItems, billingDate, today))
        return PatientRefusal{
            QStringLiteral("Cannot post charges because the patient's account has already been "
                           "closed. \r\nPlease contact BILLING DEPARTMENT for further "
                           "instructions."),
            ui::vbExclamation, QStringLiteral("Closed Bill")};
    const db::Recordset flags =
        conn.cached(DB_HERE, "SELECT Askcashbasis, OkeyPH FROM PATIENT_DATA..tbPatient2 "
                             "WHERE IDNum = ?")
            .bind(1, id)
            .query();
    // A patient with no tbPatient2 row skips both flag checks.
    if (!flags.Eof()) {
        // A flag matches only when it is not Null and its trimmed text equals the number; for
        // example, " 1" matches 1, but Null does not.
        const auto is = [&](const char* column, int value) {
            const QString name = QString::fromLatin1(column);
            return !flags.isNull(name) && flags.text(name).trimmed() == QString::number(value);
        };
        // Cash basis refuses either patient type, with a message worded for each type.
        if (is("Askcashbasis", 1))
            return PatientRefusal{
                type == u'I'
                    ? QStringLiteral("Patient's account has been placed under cash basis.")
                    : QStringLiteral("Cannot post charges because the patient's account has "
                                     "been made under cash basis. "),
                ui::vbInformation, QStringLiteral("Message")};
        // An OkeyPH of 0 refuses admitted patients only.
        if (type == u'I' && is("OkeyPH", 0))
            return PatientRefusal{QStringLiteral("Patient's account has already been closed."),
                                  ui::vbInformation, QStringLiteral("Message")};
    }
    if (type == u'O') {
        const db::Recordset visit =
            conn.cached(DB_HERE, "SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?")
                .bind(1, id)
                .query();
        // A visit with no tbOutPatient row is refused in the same way as a revoked one, whose
        // status is "R".
        if (visit.Eof() || visit.text(u"OPDStatus").trimmed() == QLatin1String("R"))
            return PatientRefusal{QStringLiteral("Patient's Registration is Revoked."),
                                  ui::vbInformation, QStringLiteral("Message")};
    }
    return std::nullopt;
}

QString attendingDoctorOf(db::Connection& conn, QChar type, const QString& idNum)
{
    // Type 'I' reads the first attending doctor from tbPatient, and any other type reads the first
    // doctor from tbOutPatient.
    const db::Recordset found =
        type == u'I'
            ? conn.cached(DB_HERE, "SELECT AttendingDR1 AS Doctor FROM PATIENT_DATA..tbPatient "
                                   "WHERE IDNum = ?")
                  .bind(1, idNum.trimmed())
                  .query()
            : conn.cached(DB_HERE, "SELECT DoctorID1 AS Doctor FROM PATIENT_DATA..tbOutPatient "
                                   "WHERE IDNum = ?")
                  .bind(1, idNum.trimmed())
                  .query();
    return found.Eof() ? QString() : found.text(u"Doctor").trimmed();
}

QDateTime saveWardItems(db::Connection& conn, const WardItemRequest& request,
                        const std::function<void()>& inside)
{
    const QString department = wardItemDepartment(request.kind);
    const WardItemPatient& p = request.patient;
    // The server time is read once inside the transaction, so every row and the returned value
    // share it.
    return db::withImmediateTransaction(conn, [&] {
        const QDateTime now = shared::GetServerDateTime(conn);
        for (const WardItemRow& row : request.rows) {
            // The values are passed by position: the department code fills two of them, and the
            // remarks and description are stored through toStored.
            conn.call(hospital::Database::Station, "Nurse_AppendNurseLogBook",
                      {p.hospNum.trimmed(),
                       p.idNum.trimmed(),
                       QString(p.type),
                       row.code,
                       row.amount,
                       row.quantity,
                       row.frequency,
                       department,
                       now,
                       department,
                       p.attendingDoctor,
                       QString(),
                       request.employee,
                       db::toStored(row.remarks),
                       db::toStored(row.description),
                       request.requestingRevenue,
                       QStringLiteral("N"),
                       row.flag.trimmed(),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       0});
        }
        // The caller's step runs after all the rows and inside the same transaction, so if it
        // fails the rows are discarded too.
        if (inside)
            inside();
        return now;
    });
}

} // namespace ward
