/*
 * Looks up patients for the cash assessment. It holds thin wrappers over the Deduvuroz patient
 * procedures and a check of whether a patient may be assessed on a cash basis for a department. It
 * also holds the clsAssessInfo methods that read the patient list and, when it has exactly one
 * row, copy that row into the object's fields. PatientList and PatientInformationFound catch
 * database failures, show a message box and answer nullopt or false instead of throwing.
 * assessInfo and assessmentWindow return instances held by the program object.
 */
#include "clsAssessInfo.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

#include <QHash>

namespace patients {

namespace ui = platform::ui;

db::Recordset findCashPatients(db::Connection& connection, const QString& name)
{
    return connection.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_CashPatient"),
                           {name});
}

db::Recordset findCashList(db::Connection& connection, const QString& gtype, const QString& text)
{
    return connection.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_CashList2"),
                           {gtype, text});
}

// Both numbers are sent as decimal text and the search text in stored form, matching the
// procedure's text parameters.
db::Recordset queryPatientList(db::Connection& connection, int listKind, int searchField,
                               const QString& text)
{
    return connection.call(
        hospital::Database::Deduvuroz,
        QStringLiteral("Radio_CashAssessmentInfo_withlastnamesearching"),
        {QString::number(listKind), QString::number(searchField), db::toStored(text)});
}

// The form is trimmed and upper-cased before lookup, so " xray" finds "OkeyXRay"; an unknown form
// gives an empty string.
QString cashBasisColumn(const QString& departmentForm)
{
    static const QHash<QString, QString> columns{
        {QStringLiteral("XRAY"), QStringLiteral("OkeyXRay")},
        {QStringLiteral("CTSCAN"), QStringLiteral("OkeyCT")},
        {QStringLiteral("ULTRA"), QStringLiteral("OkeyUltra")},
        {QStringLiteral("MRI"), QStringLiteral("OkeyMRI")},
        {QStringLiteral("MAMMO"), QStringLiteral("OkeyMM")},
        {QStringLiteral("OBULTRA"), QStringLiteral("OkeyOB")},
        {QStringLiteral("NUCLEAR"), QStringLiteral("OkeyNU")},
    };
    return columns.value(departmentForm.trimmed().toUpper());
}

VisitCheck checkVisit(db::Connection& connection, const QString& idNum,
                      const QString& departmentForm)
{
    // With no column for the form, the query selects the constant 0, so any admitted patient is
    // then Accepted.
    const QString column = cashBasisColumn(departmentForm);
    // The column name is one of the program's own, never typed text.
    db::Recordset admission =
        connection
            .prepare(QStringLiteral("SELECT %1 AS Flag FROM PATIENT_DATA..tbPatient2 "
                                    "WHERE IDNum = ?")
                         .arg(column.isEmpty() ? QStringLiteral("0") : column))
            .bind(1, idNum)
            .query();
    // For an admitted patient, a flag of 1 means NotCashBasis and any other value means Accepted.
    if (!admission.Eof())
        return admission.integer(0) == 1 ? VisitCheck::NotCashBasis : VisitCheck::Accepted;
    // With no admission row, any out-patient row accepts the patient; having neither gives
    // NotFound.
    const qlonglong visits =
        connection
            .cached(DB_HERE, QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient "
                                            "WHERE IDNum = ?"))
            .bind(1, idNum)
            .query()
            .integer(0);
    return visits > 0 ? VisitCheck::Accepted : VisitCheck::NotFound;
}

std::optional<db::Recordset> clsAssessInfo::PatientList(int listKind, int searchField,
                                                        const QString& text)
{
    // An empty result and a failure both give nullopt; only the message box tells them apart.
    try {
        db::Recordset rows = queryPatientList(shared::prog().db(), listKind, searchField, text);
        if (rows.Eof())
            return std::nullopt;
        return rows;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description() + QStringLiteral(" Patient Listing."), ui::vbOKOnly);
        return std::nullopt;
    }
}

bool clsAssessInfo::PatientInformationFound(int listKind, int searchField, const QString& text)
{
    db::Recordset rows;
    try {
        rows = queryPatientList(shared::prog().db(), listKind, searchField, text);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("PatientInformationFound ") + e.Description(), ui::vbOKOnly);
        return false;
    }
    // Only exactly one row fills the fields. Zero or several rows return false and leave whatever
    // an earlier call stored.
    if (rows.RecordCount() != 1)
        return false;
    Idnumber = rows.text(u"IdNum");
    HospNumber = rows.text(u"HospNum");
    // Names, address and doctor name go back to their shown form, while codes and numbers stay as
    // stored.
    FirstName = db::fromStored(rows.text(u"FirstName"));
    LastName = db::fromStored(rows.text(u"LastName"));
    MiddleName = db::fromStored(rows.text(u"MiddleName"));
    ZipCode = rows.text(u"ZipCode");
    Barangay = db::fromStored(rows.text(u"Address"));
    Sex = rows.text(u"Sex");
    BirthDate = rows.text(u"BirthDate");
    CivilStatus = rows.text(u"CivilStatusId");
    Age = rows.text(u"Age");
    ReqDocID = rows.text(u"ReqDocID");
    ReqDocName = db::fromStored(rows.text(u"ReqDocName"));
    return true;
}

clsAssessInfo& assessInfo()
{
    return shared::prog().loginState<clsAssessInfo>();
}

AssessmentWindow& assessmentWindow()
{
    return shared::prog().state<AssessmentWindow>();
}

// The message names the registered walk-in number so the person can find the patient later.
QString assessmentWindowMissingText(const QString& walkInNumber)
{
    return QStringLiteral("Walk-in patient %1 has been registered. The cash assessment window is "
                          "not available in this version of the program; look the patient up "
                          "there by this number once it is.")
        .arg(walkInNumber);
}

} // namespace patients
