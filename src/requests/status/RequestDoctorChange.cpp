/*
 * Looks up the charge behind a charge-slip or receipt number and changes its requesting doctor.
 * Both go through one stored procedure, told apart by its third argument: "2" reads the charge,
 * "1" writes the new doctor. Before the write, the code is checked against the doctor file unless
 * it is the typed-doctor code 0. The write and the audit-log call share one immediate transaction.
 */
#include "RequestDoctorChange.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Statement.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>

#include <QLocale>

namespace requests::status {

namespace {
const QString kProcedure = QStringLiteral("spRadioChangeRequestDoctor");
}

std::optional<ChargeDoctor> lookUpChargeDoctor(db::Connection& conn, const QString& number,
                                               const QString& revenueId)
{
    const db::Recordset found = conn.call(hospital::Database::Deduvuroz, kProcedure,
                                          {number.trimmed(), revenueId, QStringLiteral("2")});
    if (found.Eof())
        return std::nullopt;
    // A date that parses is shown as MM/dd/yyyy; one that does not is shown as its stored text.
    const QDateTime when = db::Recordset::toDateTime(found.value(u"TransDate"));
    return ChargeDoctor{db::fromStored(found.text(u"PatientName")),
                        when.isValid() ? QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy"))
                                       : found.text(u"TransDate"),
                        db::fromStored(found.text(u"DoctorName"))};
}

bool isTypedDoctor(const QString& doctorCode)
{
    bool number = false;
    // Texts such as "0", "00" or "0.0" parse to zero and count as typed; "" or "ABC" fail to parse
    // and are looked up as codes.
    const double value = doctorCode.trimmed().toDouble(&number);
    return number && value == 0;
}

void changeRequestDoctor(db::Connection& conn, const DoctorChange& change)
{
    db::withImmediateTransaction(conn, [&] {
        // The lookup runs inside the transaction, so a missing doctor throws before anything is
        // written.
        if (!isTypedDoctor(change.doctorCode)) {
            const db::Recordset doctor =
                conn.cached(DB_HERE, "SELECT DoctorID FROM BUILD_FILE..tbCoDoctor "
                                     "WHERE DoctorID = ?")
                    .bind(1, change.doctorCode.trimmed())
                    .query();
            if (doctor.Eof())
                throw platform::Error(platform::errnum::InvalidProcedureCall,
                                      QStringLiteral("Doctor ") + change.doctorCode.trimmed() +
                                          QStringLiteral(" is not on file."),
                                      QStringLiteral("ChangeRequestDoctor"));
        }
        // Mode "1" writes; the doctor's name is passed whatever the code, in its stored form.
        conn.call(hospital::Database::Deduvuroz, kProcedure,
                  {change.number.trimmed(), change.revenueId, QStringLiteral("1"),
                   change.doctorCode.trimmed(), db::toStored(change.doctorName)});
        // The audit row records who changed it, under which form, and the action text in stored
        // form.
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {change.employee, change.revenueForm, db::toStored(change.action)});
    });
}

} // namespace requests::status
