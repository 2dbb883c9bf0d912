#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace shared {

// A read-only record of one patient, looked up by hospital number. A window makes one, calls
// Search and, when it answers true, reads the fields. A Search that finds nothing leaves the
// fields as the last successful one set them. Database failures throw platform::Error.
class clsPatientInfo {
public:
    // The hospital number the database gives for another key (an admission or visit number);
    // "CASH" when it knows none, "" when its row carries no number.
    QString getHospNum(db::Connection& conn, const QString& key) const;
    // Looks the patient up (windows pass the hospital number and three empty texts); false when
    // the database has no such patient.
    bool Search(db::Connection& conn, const QString& hospNum, const QString& secondKey = {},
                const QString& revenueId = {}, const QString& examId = {});

    const QString& HospNum() const { return m_hospNum; }
    const QString& LastName() const { return m_lastName; }
    const QString& FirstName() const { return m_firstName; }
    const QString& MiddleName() const { return m_middleName; }
    const QString& CivilStatus() const { return m_civilStatus; } // the code "0".."5"
    const QString& Sex() const { return m_sex; }
    const QString& BirthDate() const { return m_birthDate; }
    const QString& Age() const { return m_age; }
    const QString& XRayNum() const { return m_xRayNum; }
    const QString& UltraNum() const { return m_ultraNum; }
    const QString& CTNum() const { return m_ctNum; }
    const QString& MRINum() const { return m_mriNum; }
    const QString& MAMMONum() const { return m_mammoNum; }
    const QString& OBNum() const { return m_obNum; }
    const QString& NucNum() const { return m_nucNum; }
    const QString& TelNum() const { return m_telNum; }
    const QString& HouseStreet() const { return m_houseStreet; }
    const QString& Barangay() const { return m_barangay; }
    const QString& ZipCode() const { return m_zipCode; }
    QString Town() const { return m_town.toUpper(); }
    QString Province() const { return m_province.toUpper(); }

private:
    QString m_hospNum, m_lastName, m_firstName, m_middleName, m_civilStatus, m_sex, m_birthDate,
        m_age, m_xRayNum, m_ultraNum, m_ctNum, m_mriNum, m_mammoNum, m_obNum, m_nucNum, m_telNum,
        m_houseStreet, m_barangay, m_zipCode, m_town, m_province;
};

} // namespace shared
