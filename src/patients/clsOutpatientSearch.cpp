/*
 * Looks one out-patient visit up and keeps it as texts. ValidatePatient asks spOutpatient for the
 * number among all visits. When the answer is not exactly one row, it falls back to the Registered
 * Outpatients list and reads the picked visit again. Only then does fill overwrite the texts.
 * Dates and times are written with the C locale, so their form does not follow the machine's
 * language settings.
 */
#include "clsOutpatientSearch.h"

#include "frmRegisteredOPD.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/ui/Constants.h>
#include <shared/Program.h>

#include <QLocale>

namespace patients {

namespace ui = platform::ui;

namespace {

// A null column gives an empty text, which is how an undischarged or unbilled visit shows;
// otherwise the month and day always have two digits.
QString dateText(const db::Recordset& rs, QStringView column)
{
    if (rs.isNull(column))
        return {};
    return QLocale::c().toString(rs.dateTime(column), QStringLiteral("MM/dd/yyyy"));
}

// The 12-hour clock with two-digit hours and AM or PM after the minutes: "02:05PM".
QString timeText(const db::Recordset& rs, QStringView column)
{
    if (rs.isNull(column))
        return {};
    return QLocale::c().toString(rs.dateTime(column), QStringLiteral("hh:mmAP"));
}

} // namespace

db::Recordset spOutpatient(db::Connection& conn, const QString& currentOnly,
                           const QString& searchType, const QString& criteria)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spGlobal_RegisteredOPD"),
                     {currentOnly, searchType, criteria});
}

bool clsOutpatientSearch::ValidatePatient(const QString& number)
{
    return ValidatePatient(shared::prog().db(), number);
}

bool clsOutpatientSearch::ValidatePatient(db::Connection& conn, const QString& number)
{
    // Current-only "0" and search type "1": the visit number is searched among every visit, so a
    // discharged visit is found too.
    db::Recordset visit = spOutpatient(conn, QStringLiteral("0"), QStringLiteral("1"), number);
    // No row and several rows both open the list, with the number as its search text.
    if (visit.RecordCount() != 1) {
        frmRegisteredOPD& list = ui::form<frmRegisteredOPD>();
        list.setPatientRecord(number);
        list.Show(ui::vbModal);
        // A list closed without a pick leaves every text as it was.
        if (!list.Valid())
            return false;
        // The chosen visit is read again over all visits, not taken from the list's row.
        visit = spOutpatient(conn, QStringLiteral("0"), QStringLiteral("1"), list.ResultCode());
        if (visit.Eof())
            return false;
    }
    // fill reads the recordset's current row.
    fill(visit);
    return true;
}

void clsOutpatientSearch::fill(const db::Recordset& visit)
{
    m_Idnumber = visit.text(u"IdNum");
    m_HospitalNumber = visit.text(u"HospNum");
    m_LastName = db::fromStored(visit.text(u"LastName"));
    m_FirstName = db::fromStored(visit.text(u"FirstName"));
    m_MiddleName = db::fromStored(visit.text(u"MiddleName"));
    m_AccountNum = visit.text(u"AccountNum");
    m_company = db::fromStored(visit.text(u"company"));
    m_AdmDate = dateText(visit, u"AdmDate");
    // The date and the time both come from the one AdmDate column, read twice in different forms.
    m_AdmTime = timeText(visit, u"AdmDate");
    m_DcrDate = dateText(visit, u"DcrDate");
    m_DcrTime = timeText(visit, u"DcrDate");
    m_BillingDate = dateText(visit, u"BillingDate");
    m_Sex = visit.text(u"Sex");
    m_BirthDate = visit.isNull(u"BirthDate") ? QString() : dateText(visit, u"BirthDate");
    m_Age = visit.text(u"Age");
    m_HouseStreet = db::fromStored(visit.text(u"HouseStreet"));
    m_Barangay = db::fromStored(visit.text(u"Barangay"));
    m_Town = db::fromStored(visit.text(u"Town"));
    m_Province = db::fromStored(visit.text(u"Province"));
    m_CivilStatus = visit.text(u"CivilStatus");
    if (m_CivilStatus.isEmpty())
        m_CivilStatus = QStringLiteral("1");
}

} // namespace patients
