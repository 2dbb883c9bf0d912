/*
 * Reads what the result window needs about one request, and makes a few small writes, each routine
 * taking an open connection and answering plain values or a recordset. captureDepartment resolves
 * a revenue code to its department through a cache kept per log-in, then the log-in's own
 * department list, then the revenues table. storedState, storedText, inquiryResult and
 * requestHeader load the stored result or the bare request, and the staff and clinical-note
 * readers fill in names and history around it. The remaining helpers either format values with no
 * database access (address, doctor name, control number) or forward to stored procedures, such as
 * the file-number save and the image viewer's address.
 */
#include "ResultRequest.h"

#include "ResultEntrySetup.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <hospital/names/Databases.h>
#include <shared/CommonLookups.h>
#include <shared/Program.h>

#include <QHash>

namespace results::entry {

namespace {

// Shared by the single-value reads below: the given column of the first row, or "" when the read
// found no row, so callers cannot tell an empty value from a missing row.
QString firstText(db::Recordset rows, int column = 0)
{
    return rows.Eof() ? QString() : rows.text(column);
}

} // namespace

namespace {

// The departments the result windows of this log-in captured, by revenue code in capitals.
struct CapturedDepartments {
    // Keys are trimmed and upper-cased, so " xr" and "XR" share one entry; a code found nowhere is
    // never stored here and is read again at every call.
    QHash<QString, ResultDepartment> byRevenue;
};

} // namespace

ResultDepartment captureDepartment(db::Connection& conn, const QString& revenueId,
                                   const QString& gtype)
{
    // The map lives in the log-in's state, so it is shared by every result window of the log-in
    // and is dropped with it.
    QHash<QString, ResultDepartment>& kept =
        shared::prog().loginState<CapturedDepartments>().byRevenue;
    const QString key = revenueId.trimmed().toUpper();
    if (const auto it = kept.constFind(key); it != kept.constEnd())
        return *it;
    // The user's own departments came with the log-in, from the same rows.
    const auto& list = department::departmentContext().RevenueList;
    // Index 0 is skipped, and the scan stops at the first entry with an empty ID, so entries after
    // such a gap are never looked at.
    for (size_t i = 1; i < list.size() && !list[i].ID.isEmpty(); ++i) {
        const department::RevenueEntry& e = list[i];
        // Only a base department whose section name lacks the default-department mark is taken;
        // any other entry with the same code falls through to the table read.
        if (e.ID.trimmed().toUpper() != key || e.BaseID != e.ID ||
            e.SectionName.endsWith(QLatin1String(department::DefaultDepartmentMark)))
            continue;
        const ResultDepartment listed{e.ID,           e.Gtype,       e.Form,        e.SectionName,
                                      e.RequestTable, e.ResultTable, e.HistoryTable};
        kept.insert(key, listed);
        return listed;
    }
    // The lookup trims the code but keeps its case, unlike the cache key.
    db::Recordset row =
        conn.cached(DB_HERE, "SELECT RevenueID, Gtype, Form, SectionName, RequestTableName, "
                             "resultTableName, HistoryTableName "
                             "FROM DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = ?")
            .bind(1, revenueId.trimmed())
            .query();
    // The fallback keeps `revenueId` exactly as passed, untrimmed, and is not cached.
    if (row.Eof())
        return ResultDepartment{revenueId, gtype, {}, {}, {}, {}, {}};
    const ResultDepartment found{row.text(0), row.text(1), row.text(2), row.text(3),
                                 row.text(4), row.text(5), row.text(6)};
    kept.insert(key, found);
    return found;
}

StoredState storedState(db::Connection& conn, const QString& requestNum, const QString& revenueId)
{
    // The transcriber counts as technologist only when no doctor record carries his code; the
    // equipment is that of the department's own template of the code.
    const QString sql =
        QStringLiteral("SELECT t.VerifyBy, t.EditCount, t.Code, t.RadTech, "
                       "DEDUVUROZ..fn_GetEmployeeName(t.RadTech), "
                       "(SELECT i.Equipment FROM %1 i WHERE i.Code = t.Code LIMIT 1) FROM ("
                       "SELECT COALESCE(Res.VerifyByID, '') AS VerifyBy, "
                       "COALESCE(Res.EditCount, 0) AS EditCount, "
                       "COALESCE(Res.interpretationcode, '') AS Code, "
                       "CASE WHEN COALESCE((SELECT d.UserID FROM BUILD_FILE..tbCoDoctor d "
                       "WHERE d.UserID = Res.TranscribedbyID LIMIT 1), '') "
                       "<> COALESCE(Res.TranscribedbyID, '') "
                       "THEN COALESCE(Res.RadTech, Res.TranscribedbyID) "
                       "ELSE COALESCE(Res.RadTech, Req.EnteredBy) END AS RadTech "
                       "FROM DEDUVUROZ..tbDeduvurozResults Res "
                       "LEFT JOIN DEDUVUROZ..tbDeduvurozRequests Req "
                       "ON Req.RequestNum = Res.RequestNum AND Req.RevenueID = Res.RevenueID "
                       "WHERE Res.RequestNum = ? AND Res.RevenueID = ? LIMIT 1) t")
            .arg(shared::interpretationObject(revenueId));
    // At most one row, because the inner select has LIMIT 1; no row means the request has no
    // result, and the default StoredState (status "X", no technologist) is answered.
    db::Recordset row = conn.cached(DB_HERE, sql).bind(1, requestNum).bind(2, revenueId).query();
    if (row.Eof())
        return {};
    // A verifier that is blank after trimming makes the result a draft "Y"; any verifier makes it
    // "V". With a row, the technologist is always set, even when its code is empty.
    return StoredState{row.text(0).trimmed().isEmpty() ? QStringLiteral("Y") : QStringLiteral("V"),
                       int(row.integer(1)), row.text(2), db::fromStored(row.text(5)),
                       StaffMember{row.text(3), row.text(4)}};
}

// The procedure is keyed by the department's group type, not its revenue code; the request number
// is trimmed, the hospital number is not.
std::optional<QString> storedText(db::Connection& conn, const ResultDepartment& dept,
                                  const QString& requestNum, const QString& hospNum)
{
    db::Recordset text =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_InquiryInterpret"),
                  {dept.gtype, requestNum.trimmed(), hospNum});
    if (text.Eof())
        return std::nullopt;
    return db::fromStored(text.text(u"Interpretation"));
}

db::Recordset inquiryResult(db::Connection& conn, const QString& gtype, const QString& requestNum)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_InquiryResult"),
                     {gtype, requestNum});
}

db::Recordset requestHeader(db::Connection& conn, const QString& gtype, const QString& requestNum)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest"),
                     {gtype, requestNum});
}

CoRadiologists coRadiologists(db::Connection& conn, const QString& second, const QString& third,
                              const QString& fourth)
{
    CoRadiologists found;
    // Only `second` is tested untrimmed, so a second code of spaces still triggers the read.
    if (second.isEmpty() && third.trimmed().isEmpty() && fourth.trimmed().isEmpty())
        return found;
    db::Recordset rows = conn.cached(DB_HERE, "SELECT DoctorID, FirstName, Middlename, LastName "
                                              "FROM BUILD_FILE..tbCoDoctor "
                                              "WHERE DoctorID IN (?, ?, ?) ORDER BY DoctorID")
                             .bindAll({second, third.trimmed(), fourth.trimmed()})
                             .query();
    // An empty code never matches, so a radiologist who is not named cannot pick up a row.
    const auto same = [](const QString& a, const QString& b) {
        return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
    };
    // Rows come in DoctorID order, and each slot keeps its first match. One row can fill several
    // slots when the same code is named more than once.
    for (; !rows.Eof(); rows.MoveNext()) {
        const QString code = rows.text(0);
        const QString first = rows.text(1), middle = rows.text(2), last = rows.text(3);
        // The second radiologist is formatted "LAST, FIRST MIDDLE" and upper-cased after the
        // stored-text conversion.
        if (same(code, second) && found.secondName.isEmpty())
            found.secondName =
                db::fromStored(last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle)
                    .toUpper();
        const StaffMember member{code, first + QLatin1Char(' ') + middle + QLatin1Char(' ') + last};
        if (same(code, third.trimmed()) && !found.third)
            found.third = member;
        if (same(code, fourth.trimmed()) && !found.fourth)
            found.fourth = member;
    }
    return found;
}

std::optional<StaffMember> requestProfessional(db::Connection& conn, const QString& revenueId,
                                               const QString& requestNum)
{
    // Only a request still in status 'X' (no result yet) gives a professional; the name is "Last,
    // First" plus the middle initial and a period.
    db::Recordset row =
        conn.cached(DB_HERE,
                    "SELECT a.profID, b.LastName || ', ' || b.FirstName || ' ' || "
                    "SUBSTR(COALESCE(b.Middlename, ''), 1, 1) || '.' "
                    "FROM DEDUVUROZ..tbDeduvurozRequests a "
                    "JOIN BUILD_FILE..tbCoDoctor b ON b.DoctorID = a.profID "
                    "WHERE a.RevenueID = ? AND a.RequestNum = ? AND a.Status = 'X' LIMIT 1")
            .bind(1, revenueId)
            .bind(2, requestNum)
            .query();
    if (row.Eof())
        return std::nullopt;
    return StaffMember{row.text(0), row.text(1)};
}

QString wardRemark(db::Connection& conn, const QString& revenueId, const QString& idNum,
                   const QString& examId)
{
    // The remark is converted to stored form before it is returned, and is "" when the ward sent
    // none for this exam.
    return db::toStored(
        firstText(conn.cached(DB_HERE, "SELECT COALESCE(Remarks, '') "
                                       "FROM STATION..tbNurseCommunicationFile "
                                       "WHERE RevenueID = ? AND IDNum = ? AND ItemID = ? LIMIT 1")
                      .bind(1, revenueId)
                      .bind(2, idNum)
                      .bind(3, examId)
                      .query()));
}

DiagnosisRecord diagnosisRecord(db::Connection& conn, const QString& requestNum,
                                const QString& revenueId)
{
    db::Recordset row = conn.call(hospital::Database::Deduvuroz,
                                  QStringLiteral("Rad_print_Diagnosis"), {requestNum, revenueId});
    if (row.Eof())
        return {};
    return DiagnosisRecord{row.text(u"ChiefComplaint"), row.text(u"Diagnosis"),
                           row.text(u"BriefHistory"), row.text(u"ImagingReason"),
                           row.text(u"SurgicalReason")};
}

// Only a blank reason is filled in. The record's imaging reason wins; otherwise the ward remark
// and chief complaint are joined, e.g. "Fever" and "cough" give "Fever; cough".
History completeHistory(const History& current, const QString& remark,
                        const DiagnosisRecord& record)
{
    History out = current;
    if (current.reason.trimmed().isEmpty()) {
        out.reason = record.imagingReason.isEmpty()
                         ? remark + QStringLiteral("; ") + record.chiefComplaint
                         : record.imagingReason;
        // The record's surgical reason replaces whatever is loaded; without one, a loaded history
        // stays, and an empty one becomes "No Surgical History.".
        if (!record.surgicalReason.isEmpty())
            out.surgical = record.surgicalReason;
        else if (current.surgical.isEmpty())
            out.surgical = QStringLiteral("No Surgical History.");
    }
    // Runs whether or not the reason was blank: an empty admitting diagnosis takes the record's
    // brief history, and a filled one is replaced by the record's diagnosis.
    out.admittingDiagnosis =
        current.admittingDiagnosis.isEmpty() ? record.briefHistory : record.diagnosis;
    return out;
}

QString GetDocID(db::Connection& conn, const QString& employeeCode)
{
    // With several doctor records on one user account, the lowest DoctorID wins.
    return firstText(conn.cached(DB_HERE, "SELECT DoctorID FROM BUILD_FILE..tbCoDoctor "
                                          "WHERE UserID = ? ORDER BY DoctorID LIMIT 1")
                         .bind(1, employeeCode)
                         .query());
}

namespace {

QString physicalExamination(db::Connection& conn, const QString& section, const QString& idNum,
                            int column)
{
    // The section is compared as given, case and spaces included, so " xr" reads nothing.
    if (section != QLatin1String("XR") && section != QLatin1String("US"))
        return {};
    // Column 0 is the findings and column 1 its note; both come from the patient's first
    // examination row.
    return firstText(conn.cached(DB_HERE, "SELECT XrayFindings, XrayFindingsNote "
                                          "FROM REGISTER..tbPhysicalExamination "
                                          "WHERE idNum = ? LIMIT 1")
                         .bind(1, idNum)
                         .query(),
                     column);
}

} // namespace

QString GetFindings(db::Connection& conn, const QString& section, const QString& idNum)
{
    return physicalExamination(conn, section, idNum, 0);
}

QString GetRemarks(db::Connection& conn, const QString& section, const QString& idNum)
{
    return physicalExamination(conn, section, idNum, 1);
}

QString GetRevenue(db::Connection& conn, const QString& gtype)
{
    bool number = false;
    // A group type that is not a whole number after trimming answers "" without a read; " 3 "
    // reads type 3, and the lowest RevenueID of that type is answered.
    const int type = gtype.trimmed().toInt(&number);
    if (!number)
        return {};
    return firstText(conn.cached(DB_HERE, "SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues "
                                          "WHERE Gtype = ? ORDER BY RevenueID LIMIT 1")
                         .bind(1, type)
                         .query());
}

bool verifyRightsCover(db::Connection& conn, const QString& employeeCode, const QString& revenueId)
{
    // Only the first active rights row of the employee is read; no row gives "" and so no group
    // types.
    const QString access =
        firstText(conn.cached(DB_HERE, "SELECT R.Access FROM DEDUVUROZ..tbRadioUserRights E "
                                       "LEFT JOIN DEDUVUROZ..tbVerifyRights R "
                                       "ON E.EmployeeID = R.EmployeeId "
                                       "WHERE E.EmployeeID = ? AND R.isActive = '1' LIMIT 1")
                      .bind(1, employeeCode.trimmed())
                      .query());
    // Each non-empty group type costs one read. The section is compared with `revenueId` exactly,
    // and the loop stops at the first match.
    for (const QString& type : verifyRightsGroupTypes(access)) {
        if (!type.isEmpty() && GetRevenue(conn, type) == revenueId)
            return true;
    }
    return false;
}

std::optional<ServiceClass> serviceClass(db::Connection& conn, const QString& requestNum,
                                         const QString& revenueId, const QString& hospNum)
{
    // The request's first line, by LineID, supplies both the service class and the case number.
    db::Recordset row =
        conn.cached(DB_HERE, "SELECT MSSClassification, NumCase "
                             "FROM DEDUVUROZ..tbDeduvurozRequests "
                             "WHERE RequestNum = ? AND RevenueID = ? AND HospNum = ? "
                             "ORDER BY LineID LIMIT 1")
            .bind(1, requestNum)
            .bind(2, revenueId)
            .bind(3, hospNum)
            .query();
    if (row.Eof())
        return std::nullopt;
    return ServiceClass{row.text(0), row.text(1)};
}

QString patientAddress(const QString& houseStreet, const QString& barangay, const QString& town,
                       const QString& province)
{
    // The street and barangay each carry their own ", ", while the town and province are joined,
    // e.g. "H", "", "T", "P" gives "H, T, P". With no town or province the text ends in ", ".
    QString address;
    if (!houseStreet.isEmpty())
        address += houseStreet + QStringLiteral(", ");
    if (!barangay.isEmpty())
        address += barangay + QStringLiteral(", ");
    QStringList place;
    for (const QString& piece : {town, province}) {
        if (!piece.isEmpty())
            place << piece;
    }
    return address + place.join(QStringLiteral(", "));
}

QString requestingDoctor(const QString& doctorId, const QString& first, const QString& middle,
                         const QString& last, const QString& doctorName)
{
    // Only the code is trimmed; "0" hands back the free-text name as given, and any other code
    // joins the non-empty name parts with single spaces.
    const QString id = doctorId.trimmed();
    if (id.isEmpty())
        return {};
    if (id == QLatin1String("0"))
        return doctorName;
    QString name = first;
    if (!middle.isEmpty())
        name += QLatin1Char(' ') + middle;
    if (!last.isEmpty())
        name += QLatin1Char(' ') + last;
    return name;
}

QString nextControlNumber(const QString& controlNum)
{
    bool number = false;
    // A stored number that does not parse counts as 0, so "" gives "0000000001" and "41" gives
    // "0000000042"; a result longer than ten digits is kept whole.
    const qlonglong value = controlNum.trimmed().toLongLong(&number);
    return QString::number((number ? value : 0) + 1).rightJustified(10, QLatin1Char('0'));
}

QString saveFileNumber(db::Connection& conn, const FileNumberSave& save)
{
    // The patient's hospital number and names travel as one group to the department routine, which
    // owns the transaction and the numbering.
    return department::saveFileNumber(
        conn, save.section, save.fileNo, save.proposal,
        {save.hospNum, save.lastName, save.firstName, save.middleName});
}

QString studyUid(db::Connection& conn, const QString& hospNum, const QString& requestNum,
                 const QString& department)
{
    // When the request has several lines, the first by LineID gives the study UID; "" when none
    // matches.
    return firstText(conn.cached(DB_HERE, "SELECT studyuid FROM DEDUVUROZ..tbDeduvurozRequests "
                                          "WHERE HospNum = ? AND RequestNum = ? AND RevenueID = ? "
                                          "ORDER BY LineID LIMIT 1")
                         .bind(1, hospNum)
                         .bind(2, requestNum)
                         .bind(3, department)
                         .query());
}

QString viewerAddress(db::Connection& conn, const ViewerRequest& request, bool opening,
                      const QString& studyUid)
{
    // The log-in word of the picture archive, sent as its user name and its password.
    const QString word = QStringLiteral("kruvo");
    // The procedure reads its arguments by position: opening sends "OEM_LOAD" and "1" and appends
    // the study UID as an eleventh argument, while closing sends "OEM_UNLOAD", "2" and only ten.
    QVariantList arguments{request.requestNum,
                           request.department,
                           request.hospNum,
                           opening ? QStringLiteral("OEM_LOAD") : QStringLiteral("OEM_UNLOAD"),
                           word,
                           word,
                           request.birthDate,
                           request.patientName,
                           request.radiologist,
                           opening ? QStringLiteral("1") : QStringLiteral("2")};
    if (opening)
        arguments << studyUid;
    const db::Recordset rows =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_GenerateURL"), arguments);
    // The two columns are located by name once, then each row appends its piece followed by its
    // value, in the row order the procedure returns.
    const int piece = rows.columnIndex(u"urlstring");
    const int value = rows.columnIndex(u"urlfldvalue");
    QString address;
    for (int r = 0; r < rows.rowCount(); ++r)
        address += rows.textAt(r, piece) + rows.textAt(r, value);
    return address;
}

} // namespace results::entry
