/*
 * Wraps the database calls of a department's discharge clearance: listing notices, checking
 * pending work in the laboratory database, loading one notice, saving a clearance with its audit
 * row, and building the patient-ledger report's parameters. Each function makes its own calls on
 * the given connection, and only the clearance groups two calls in one transaction.
 */
#include "DischargeClearance.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <shared/DoctorPatientLookups.h>

namespace ward {

namespace rt = platform::runtime;

db::Recordset dischargeNotices(db::Connection& conn, const QString& revenueId)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadDischargeNotice"),
                     {revenueId});
}

bool hasPendingForDischarge(db::Connection& conn, const QString& idNum, const QString& revenueId)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Laboratory, QStringLiteral("Lab_CheckWithPending"),
                  {idNum.trimmed(), revenueId});
    // An empty result counts as nothing pending, and only the first row's Total is read.
    return !rs.Eof() && rs.number(u"Total") > 0;
}

std::optional<DischargeNotice> loadDischargeNotice(db::Connection& conn, const QString& idNum,
                                                   const QString& revenueId)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz,
                  QStringLiteral("spRadio_LoadDischargeNoticePatient"), {idNum, revenueId});
    if (rs.Eof())
        return std::nullopt;
    // Each text column is read through db::fromStored, the reading counterpart of the toStored
    // applied to remarks on save; dates are read directly.
    const auto text = [&](const char16_t* field) { return db::fromStored(rs.text(field)); };
    DischargeNotice n;
    n.LastName = text(u"LastName");
    n.FirstName = text(u"FirstName");
    n.MiddleName = text(u"MiddleName");
    n.HospNum = text(u"HospNum");
    n.IdNum = text(u"IdNum");
    n.AdmDate = rs.dateTime(u"AdmDate");
    n.Doctor = text(u"Doctor");
    n.RoomID = text(u"RoomID");
    n.NoticeDate = rs.dateTime(u"NoticeDate");
    n.OrderedDate = rs.dateTime(u"OrderedDate");
    n.DischargeNurse = text(u"DischargeNurse");
    n.Remarks = text(u"Remarks");
    n.UserID = text(u"UserID");
    n.ClearDate = rs.dateTime(u"ClearDate");
    n.ClearRemarks = text(u"ClearRemarks");
    return n;
}

void clearPatientForDischarge(db::Connection& conn, const QString& idNum, const QString& revenueId,
                              const QString& revenueForm, const QString& actingEmployee,
                              const QString& remarks)
{
    // The clearance and its audit row run in one immediate transaction, so a failure in the audit
    // call also abandons the clearance.
    db::withImmediateTransaction(conn, [&] {
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ClearPatientForDischarge"),
                  {idNum, revenueId, actingEmployee, db::toStored(remarks)});
        // The audit row goes to the BuildFile database under the department's form code, with a
        // text naming the admission number.
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {actingEmployee, revenueForm,
                   QStringLiteral("SAVE CLEARANCE OF PATIENT; IDNUM:") + idNum});
    });
}

QVariantList patientLedgerParameters(db::Connection& conn, const QString& hospNum,
                                     const QString& idNum, const QString& hospitalName,
                                     const QString& hospitalAddress)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_Hemo_PatientInfoForSOA"),
                  {hospNum.trimmed(), idNum});
    // With no row, every field reads as an empty string, and so does a Null column; other values
    // are converted by CStr.
    const auto field = [&](const char16_t* name) {
        const QVariant value = rs.Eof() ? QVariant() : rs.value(name);
        return value.isNull() ? QString() : rt::CStr(value);
    };
    // The type is worked out only when a ledger row exists: an admission number gives "I" and an
    // out-patient visit gives "O".
    const QString patientType = rs.Eof()                                     ? QString()
                                : shared::isAdmissionNumber(idNum.trimmed()) ? QStringLiteral("I")
                                                                             : QStringLiteral("O");
    // These fourteen values follow the report's parameter order, and the empty strings hold the
    // places the report is given no data for.
    return {patientType,
            idNum,
            hospitalName,
            hospitalAddress,
            QString(),
            field(u"PatientName"),
            QString(),
            QString(),
            field(u"AccountNum"),
            field(u"company"),
            field(u"HospNum"),
            field(u"AdmDate"),
            field(u"DcrDate"),
            field(u"RoomID")};
}

} // namespace ward
