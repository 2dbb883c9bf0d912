#pragma once

#include <QString>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace patients {

// The registered out-patient look-up: finds one out-patient visit by its visit (admission)
// number and keeps its patient and visit data as texts. A number that is not exactly one visit
// among all visits, current or not, opens the list "Registered Outpatients" (frmRegisteredOPD)
// with the number as its search text. All twenty texts are empty until a look-up succeeds; a
// successful one replaces them all, a cancelled one changes none. Names and address are free
// text as typed (the stored grave accent back to an apostrophe). Database failures throw
// platform::Error to the caller, for whom the look-up then found nothing.
class clsOutpatientSearch {
public:
    // True when a visit was found or picked; the texts are then that visit's.
    bool ValidatePatient(const QString& number);
    bool ValidatePatient(db::Connection& conn, const QString& number);

    const QString& Idnumber() const { return m_Idnumber; }
    const QString& HospitalNumber() const { return m_HospitalNumber; }
    const QString& LastName() const { return m_LastName; }
    const QString& FirstName() const { return m_FirstName; }
    const QString& MiddleName() const { return m_MiddleName; }
    const QString& AccountNum() const { return m_AccountNum; }
    const QString& company() const { return m_company; }
    const QString& AdmDate() const { return m_AdmDate; }         // "mm/dd/yyyy"
    const QString& AdmTime() const { return m_AdmTime; }         // "hh:mmAM"
    const QString& DcrDate() const { return m_DcrDate; }         // "" when not discharged
    const QString& DcrTime() const { return m_DcrTime; }         // "" when not discharged
    const QString& BillingDate() const { return m_BillingDate; } // "" when not billed
    const QString& Sex() const { return m_Sex; }
    const QString& BirthDate() const { return m_BirthDate; }
    const QString& Age() const { return m_Age; }
    const QString& HouseStreet() const { return m_HouseStreet; }
    const QString& Barangay() const { return m_Barangay; }
    const QString& Town() const { return m_Town; }
    const QString& Province() const { return m_Province; }
    const QString& CivilStatus() const { return m_CivilStatus; } // "1" when none is stored

private:
    void fill(const db::Recordset& visit);

    QString m_Idnumber, m_HospitalNumber, m_LastName, m_FirstName, m_MiddleName, m_AccountNum,
        m_company, m_AdmDate, m_AdmTime, m_DcrDate, m_DcrTime, m_BillingDate, m_Sex, m_BirthDate,
        m_Age, m_HouseStreet, m_Barangay, m_Town, m_Province, m_CivilStatus;
};

// The registered out-patient visits of the hospital's registration: current-only flag "1" or
// "0", search type "0" last name or "1" visit number, and the criteria as typed; columns
// IdNum, LastName, FirstName, MiddleName, AdmDate first. Throws platform::Error.
db::Recordset spOutpatient(db::Connection& conn, const QString& currentOnly,
                           const QString& searchType, const QString& criteria);

} // namespace patients
