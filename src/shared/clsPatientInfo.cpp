/*
 * Looks up a patient through stored procedures of the Deduvuroz database: one call maps a key to a
 * hospital number, another fills the object's fields from the returned row. Search overwrites the
 * fields only when a row comes back, so a failed search leaves the previous patient's details in
 * place.
 */
#include "clsPatientInfo.h"

#include <db/Connection.h>
#include <db/Recordset.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>

namespace shared {

QString clsPatientInfo::getHospNum(db::Connection& conn, const QString& key) const
{
    const db::Recordset rs = conn.call(hospital::Database::Deduvuroz,
                                       QStringLiteral("spRadio_GetHospitalNumber"), {key});
    // An empty result answers the literal "CASH" rather than an empty string, so callers never get
    // a blank number.
    return rs.Eof() ? QStringLiteral("CASH") : rs.text(u"HospNum");
}

bool clsPatientInfo::Search(db::Connection& conn, const QString& hospNum, const QString& secondKey,
                            const QString& revenueId, const QString& examId)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_PatientInfo"),
                  {hospNum, secondKey, revenueId, examId});
    if (rs.Eof())
        return false;
    // Every text column passes through db::fromStored before it is kept; only BirthDate is read as
    // a date.
    const auto field = [&rs](QStringView column) { return db::fromStored(rs.text(column)); };
    m_hospNum = field(u"HospNum");
    m_lastName = field(u"LastName");
    m_firstName = field(u"FirstName");
    m_middleName = field(u"MiddleName");
    m_civilStatus = field(u"CivilStatus");
    m_sex = field(u"Sex");
    // Held as the old run time turns a date into text: "MM/dd/yyyy", "" for none.
    m_birthDate = rs.isNull(u"BirthDate")
                      ? QString()
                      : platform::runtime::CStr(rs.dateTime(u"BirthDate")).trimmed();
    m_age = field(u"Age");
    m_xRayNum = field(u"XRayNum");
    m_ultraNum = field(u"UltraNum");
    m_ctNum = field(u"CTNum");
    m_mriNum = field(u"MRINum");
    m_mammoNum = field(u"MAMMONum");
    m_obNum = field(u"OBNum");
    m_nucNum = field(u"NucNum");
    m_telNum = field(u"TelNum");
    m_houseStreet = field(u"HouseStreet");
    m_barangay = field(u"Barangay");
    m_zipCode = field(u"ZipCode");
    m_town = field(u"Town");
    m_province = field(u"Province");
    return true;
}

} // namespace shared
