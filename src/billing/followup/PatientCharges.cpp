/*
 * Reads what the patient-charges follow-up shows and prints. loadRegistration turns the
 * registration procedure's first row into a RegistrationRecord, with dates and times as text.
 * LoadPatientCharges and verifiedSlip pass procedure results straight on. prepareLedger runs the
 * ledger procedure for an in- or out-patient, as patientKind decides. ledgerParameters then builds
 * the report's named values from a heading and the record, which may be absent.
 */
#include "PatientCharges.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Format.h>

namespace billing::followup {

QString RegistrationRecord::address() const
{
    // An empty second line adds no trailing blank: "A" and "" give "A", while "A" and "B" give "A
    // B".
    return Address2.isEmpty() ? Address1 : Address1 + QLatin1Char(' ') + Address2;
}

std::optional<RegistrationRecord> loadRegistration(db::Connection& conn, const QString& hospNum,
                                                   const QString& idNum)
{
    db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_Hemo_PatientInfoForSOA"),
                  {hospNum.trimmed(), idNum.trimmed()});
    // Only the first row is read; an empty result gives nullopt.
    if (rs.Eof())
        return std::nullopt;
    RegistrationRecord r;
    r.AccountNum = rs.text(u"AccountNum");
    r.PatientName = rs.text(u"PatientName");
    r.Address1 = rs.text(u"Address1");
    r.Address2 = rs.text(u"Address2");
    r.company = rs.text(u"company");
    r.HospNum = rs.text(u"HospNum");
    // Dates as the workstation shows them, times of day with their AM/PM.
    const auto date = [&](const char16_t* name) {
        return platform::runtime::Format(rs.dateTime(QStringView(name)),
                                         QStringLiteral("mm/dd/yyyy"));
    };
    const auto time = [&](const char16_t* name) {
        return platform::runtime::Format(rs.dateTime(QStringView(name)),
                                         QStringLiteral("hh:mm AM/PM"));
    };
    r.AdmDate = date(u"AdmDate");
    r.DcrDate = date(u"DcrDate");
    r.RoomID = rs.text(u"RoomID");
    r.RoomRate = rs.text(u"RoomRate");
    r.AdmTime = time(u"AdmTime");
    r.DcrTime = time(u"DcrTime");
    return r;
}

db::Recordset LoadPatientCharges(db::Connection& conn, const QString& revenueId,
                                 const QString& idNum)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ChargesbyPatient"),
                     {revenueId, idNum.trimmed()});
}

QString patientKind(const QString& idNum)
{
    const QString number = idNum.trimmed();
    // The last character decides. "A123" gives I, while "123A", an empty number and a blank number
    // give O.
    return !number.isEmpty() && number.back().isDigit() ? QStringLiteral("I") : QStringLiteral("O");
}

void prepareLedger(db::Connection& conn, const QString& idNum, const QString& revenueId,
                   const QString& employee)
{
    // The kind, the trimmed number, the department and the employee go in that order; nothing is
    // read back.
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_Ledger"),
              {patientKind(idNum), idNum.trimmed(), revenueId, employee});
}

QList<std::pair<QString, QString>> ledgerParameters(const LedgerHeading& heading,
                                                    const std::optional<RegistrationRecord>& record)
{
    // A missing record gives empty fields, so the report still receives every name.
    const RegistrationRecord r = record.value_or(RegistrationRecord{});
    // A company equal to the hospital number is shown as PERSONAL. An empty company stays empty,
    // even when HospNum is empty too.
    const QString company =
        !r.company.isEmpty() && r.company == r.HospNum ? QStringLiteral("PERSONAL") : r.company;
    // TIN is always sent empty. The title upper-cases the section name, so "Radiology" gives
    // "PATIENT'S RADIOLOGY LEDGER".
    return {
        {QStringLiteral("HOSPITAL"), heading.hospital},
        {QStringLiteral("ADDRESS"), heading.address},
        {QStringLiteral("TIN"), QString()},
        {QStringLiteral("TITLE"),
         QStringLiteral("PATIENT'S ") + heading.sectionName.toUpper() + QStringLiteral(" LEDGER")},
        {QStringLiteral("USERID"), heading.employeeCode},
        {QStringLiteral("PATIENT"), r.PatientName},
        {QStringLiteral("ADDRESS1"), r.Address1},
        {QStringLiteral("ADDRESS2"), r.Address2},
        {QStringLiteral("ACCTNO"), r.AccountNum},
        {QStringLiteral("COMPANY"), company},
        {QStringLiteral("ADMISSION"), heading.idNum.trimmed()},
        {QStringLiteral("HOSPITALNO"), r.HospNum},
        {QStringLiteral("ROOM"), r.RoomID},
        {QStringLiteral("ADMITTED"), r.AdmDate},
        {QStringLiteral("ADMITTEDTIME"), r.AdmTime},
        {QStringLiteral("DISCHARGED"), r.DcrDate},
        {QStringLiteral("DISCHARGEDTIME"), r.DcrTime},
    };
}

db::Recordset verifiedSlip(db::Connection& conn, const QString& number)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_VerifySlip"), {number});
}

} // namespace billing::followup
