/*
 * Answers single lookups. Each one runs a query or stored procedure on the caller's connection,
 * and the current row, or its absence, becomes the result. A missing row maps to a fixed fallback
 * for each function: false, empty text, 0, "Unknown" or an empty optional. The Confirm functions
 * and WarnUnpaidAccounts put a message box on top of these lookups. GetServerDateTime also stores
 * the server time in CommonState.
 */
#include "CommonLookups.h"

#include "Program.h"

#include <db/Connection.h>
#include <db/Recordset.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Host.h>

namespace shared {

namespace ui = platform::ui;

namespace {

// The first row of a statement with its values bound by position; Eof() when there is none.
db::Recordset firstRow(db::Connection& conn, const QString& sql, const QVariantList& values)
{
    // Callers read only the current row, so any further rows are ignored.
    return conn.cached(DB_HERE, sql).bindAll(values).query();
}

// A date and time as the workstation writes it: "MM/dd/yyyy h:mm:ss AM/PM", the date alone at
// midnight, "" for Null.
QString dateTimeText(const db::Recordset& rs, QStringView column)
{
    // A Null gives empty text, which is kept apart from a missing row; callers return a missing
    // row as an empty optional.
    return rs.isNull(column) ? QString() : platform::runtime::CStr(rs.dateTime(column)).trimmed();
}

} // namespace

CommonState& commonState()
{
    return prog().loginState<CommonState>();
}

bool DoctorExists(db::Connection& conn, const QString& doctorId)
{
    return !firstRow(conn,
                     QStringLiteral("SELECT DoctorID FROM BUILD_FILE..tbCoDoctor "
                                    "WHERE DoctorID = ?"),
                     {doctorId})
                .Eof();
}

QString GetDoctorFullName(db::Connection& conn, const QString& doctorId)
{
    // A doctor without a middle name still has a name: the parts are joined as texts.
    const db::Recordset rs =
        firstRow(conn,
                 QStringLiteral("SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') "
                                "|| ' ' || COALESCE(Middlename, '') AS Emp "
                                "FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"),
                 {doctorId});
    // Example: last name X, first name Y and no middle name give "X, Y " upper-cased, with a
    // trailing blank.
    return rs.Eof() ? QString() : db::fromStored(rs.text(u"Emp")).toUpper();
}

bool CheckSectionID(db::Connection& conn, const QString& code)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_CheckSectionID"), {code});
    // True only when a row exists and its SectionID is exactly "H"; a missing row gives false.
    return !rs.Eof() && rs.text(u"SectionID") == QLatin1String("H");
}

QString SearchFileNum(db::Connection& conn, const QString& revenueId, const QString& hospNum)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearchFileNum"),
                  {revenueId, QStringLiteral("2"), hospNum});
    return rs.Eof() ? QString() : rs.text(u"FileNum");
}

bool GetOPDRateType(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rs = conn.call(hospital::Database::PatientData,
                                       QStringLiteral("sp_Get_OPD_Classification"), {idNum});
    // False only when a row exists with RateType "A"; no row, or any other rate type, gives true.
    return rs.Eof() || rs.text(u"RateType") != QLatin1String("A");
}

QString GetCivilStatus(db::Connection& conn, const QString& civilStatusId)
{
    const db::Recordset rs =
        firstRow(conn,
                 QStringLiteral("SELECT civilStatus FROM BUILD_FILE..tbCoCivilStatus "
                                "WHERE civilStatusId = ?"),
                 {civilStatusId});
    // "Unknown" when there is no row, so callers always have text to show.
    return rs.Eof() ? QStringLiteral("Unknown") : db::fromStored(rs.text(u"civilStatus"));
}

bool IsImagingEmployee(db::Connection& conn, const QString& employeeId)
{
    // True when the employee's OriginalDepartment is one of the two listed codes.
    return !firstRow(
                conn,
                QStringLiteral("SELECT OriginalDepartment AS Emp FROM PASSWORD..tbPasswordMain "
                               "WHERE EmployeeID = ? AND OriginalDepartment IN ('IMG', '00')"),
                {employeeId})
                .Eof();
}

double GetNurseCommunicationAmount(db::Connection& conn, const QString& idNum,
                                   const QString& itemId, const QString& revenueId)
{
    const db::Recordset rs =
        firstRow(conn,
                 QStringLiteral("SELECT Amount FROM STATION..tbNurseCommunicationFile "
                                "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? "
                                "AND COALESCE(RecordStatus, '') = ''"),
                 {idNum.trimmed(), itemId.trimmed(), revenueId.trimmed()});
    return rs.Eof() ? 0.0 : rs.number(u"Amount");
}

QString interpretationObject(const QString& revenueId)
{
    static const struct {
        QStringList revenues;
        const char* object;
    } kObjects[] = {
        {{"US"}, "DEDUVUROZ..tbULInterpretation"},
        {{"XR"}, "DEDUVUROZ..tbXRInterpretation"},
        {{"CT"}, "DEDUVUROZ..tbCTInterpretation"},
        {{"MI", "MS", "RI", "MR"}, "DEDUVUROZ..tbMRIInterpretation"},
        {{"MM", "MG"}, "DEDUVUROZ..tbMMInterpretation"},
        {{"WC", "PG", "O1", "WH"}, "DEDUVUROZ..tbOBInterpretation"},
        {{"NU"}, "DEDUVUROZ..tbNUInterpretation"},
    };
    // The first entry listing the revenue wins: "MS" gives the MRI table, and an unlisted "ZZ"
    // falls through to the temp master.
    for (const auto& o : kObjects) {
        if (o.revenues.contains(revenueId))
            return QString::fromLatin1(o.object);
    }
    return QStringLiteral("DEDUVUROZ..tbInterpretationTempMaster");
}

QString GetInterpretationEquipment(db::Connection& conn, const QString& code,
                                   const QString& revenueId)
{
    // Only the table name is joined into the text, and it comes from the fixed list; the code is
    // bound.
    const db::Recordset rs =
        firstRow(conn,
                 QStringLiteral("SELECT Equipment FROM ") + interpretationObject(revenueId) +
                     QStringLiteral(" WHERE Code = ?"),
                 {code});
    return rs.Eof() ? QString() : db::fromStored(rs.text(u"Equipment"));
}

QDateTime GetServerDateTime(db::Connection& conn)
{
    // Every call refreshes the stored time, so later readers of CommonState see the latest server
    // time.
    commonState().ServerDateTime = conn.serverNow();
    return commonState().ServerDateTime;
}

db::Read inventorySwitchRead()
{
    // COALESCE makes a Null KeyValue read as 0, that is, off.
    return db::Read::statement(QStringLiteral("SELECT COALESCE(KeyValue, 0) AS KeyValue "
                                              "FROM INVENTORY..tbInvSwitch WHERE IDKey = '89'"));
}

bool IsInventorySwitchOn(db::Connection& conn)
{
    const db::Recordset rs = conn.read(inventorySwitchRead());
    // A missing switch row also reads as off.
    return !rs.Eof() && rs.number(u"KeyValue") != 0;
}

std::optional<QString> alreadyRequestedAt(db::Connection& conn, const QString& idNum,
                                          const QString& itemId, const QString& revenueId)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Station, QStringLiteral("Nurse_CheckExamStatus"),
                  {idNum.trimmed(), itemId.trimmed(), revenueId.trimmed()});
    if (rs.Eof())
        return std::nullopt;
    // A row whose RequestDate is Null still counts as requested, with empty text for the time.
    return dateTimeText(rs, u"RequestDate");
}

std::optional<QString> processedTodayAt(db::Connection& conn, const QString& idNum,
                                        const QString& itemId, const QString& revenueId)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Station, QStringLiteral("Nurse_CheckExam_Posted"),
                  {idNum.trimmed(), itemId.trimmed(), revenueId.trimmed()});
    if (rs.Eof())
        return std::nullopt;
    return dateTimeText(rs, u"processdate");
}

QString GetExecutivePackage(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rs = conn.call(hospital::Database::BuildFile,
                                       QStringLiteral("sp_Build_GetExecutivePackage"), {idNum});
    return rs.Eof() ? QString() : db::fromStored(rs.text(u"Package"));
}

std::optional<QString> unpaidAccountsAmount(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rs =
        conn.call(hospital::Database::PatientData,
                  QStringLiteral("sp_Adm_ComputePatientsOldAccounts"), {idNum});
    if (rs.Eof())
        return std::nullopt;
    // A row with a Null amount reads as "0", so a warning is still shown.
    if (rs.isNull(u"Amount"))
        return QStringLiteral("0");
    return platform::runtime::CStr(rs.number(u"Amount"));
}

void WarnUnpaidAccounts(db::Connection& conn, const QString& idNum)
{
    // The message appears whenever a row exists, even for an amount of 0.
    if (const std::optional<QString> amount = unpaidAccountsAmount(conn, idNum))
        ui::MsgBox(QStringLiteral("The patient has unpaid bill of ") + *amount,
                   ui::vbOKOnly | ui::vbInformation, QStringLiteral("Message"));
}

bool ConfirmAlreadyRequested(db::Connection& conn, const QString& idNum, const QString& itemId,
                             const QString& revenueId)
{
    const std::optional<QString> at = alreadyRequestedAt(conn, idNum, itemId, revenueId);
    if (!at)
        return false;
    // True only when the user picks Cancel; OK, or no earlier request, gives false, and no earlier
    // request means no message at all.
    return ui::MsgBox(QStringLiteral(" The Item is already requested at ") + *at +
                          QStringLiteral(". Do you want to proceed? "),
                      ui::vbOKCancel, QStringLiteral("Message ")) == ui::vbCancel;
}

bool ConfirmNoRepeatPosting(db::Connection& conn, const QString& idNum, const QString& itemId,
                            const QString& revenueId)
{
    const std::optional<QString> at = processedTodayAt(conn, idNum, itemId, revenueId);
    if (!at)
        return false;
    // True only when the user answers No; Yes, or no posting today, gives false.
    return ui::MsgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ") + *at +
                          QStringLiteral("! Do you wish to REPEAT it ?"),
                      ui::vbYesNo | ui::vbCritical, QStringLiteral("Message ")) == ui::vbNo;
}

} // namespace shared
