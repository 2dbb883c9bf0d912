/*
 * Implements the six look-up objects as SQL over department, patient and employee tables. For each
 * type, matches counts the rows with exactly the typed code, and Validate answers yes only when
 * that count is 1. FillUpProperty copies the first matching row into the record fields. The list
 * statements are only built here, as text with named values; the list windows bind the search text
 * and run them. Every query goes through firstRow, so each distinct statement text is prepared
 * once on the connection and then reused.
 */
#include "LookupObjects.h"

#include <db/Connection.h>
#include <db/Recordset.h>
#include <db/Values.h>

namespace components {

namespace {

// A date field as the windows read it: "MM/dd/yyyy", or "" for Null.
QString dateText(const db::Recordset& rs, QStringView column)
{
    // The month comes first and month and day are zero-padded, so every filled date is ten
    // characters long.
    const QDateTime value = rs.dateTime(column);
    return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// Free text as typed: the stored grave accent back to an apostrophe.
QString freeText(const db::Recordset& rs, QStringView column)
{
    return db::fromStored(rs.text(column));
}

// The rows of a look-up statement with its values bound by position; one prepared statement
// per text.
db::Recordset firstRow(db::Connection& conn, const QString& sql, const QVariantList& values)
{
    // The values must follow the order of the ? marks in sql, so a value used twice, such as
    // SectionID in the interpretation test, is listed twice. Callers read only the current row.
    return conn.cached(DB_HERE, sql).bindAll(values).query();
}

int countOf(const db::Recordset& rs)
{
    // An empty result counts as zero matches, so Validate answers false.
    return rs.Eof() ? 0 : int(rs.integer(0));
}

} // namespace

bool LookupObject::Validate(db::Connection& conn, QString& text)
{
    // Set before the query, so SearchCriteria holds the typed text even when the count throws.
    SearchCriteria = text;
    // Zero rows and a code stored twice (count 2) both answer false.
    return matches(conn, text) == 1;
}

// Interpretations ---------------------------------------------------------------------------

namespace {
// Shared by the pick-list and count statements so both filter alike. An empty SectionID makes
// :SectionID = '' true and lets every section of the department through.
const QString kInterpretationFilter =
    QStringLiteral("FROM DEDUVUROZ..tbRadInterpretations WHERE RevenueID = :RevenueID "
                   "AND (:SectionID = '' OR SectionID = :SectionID) ");
}

int InterpretationLookup::matches(db::Connection& conn, const QString& code)
{
    // The positional form of the same filter plus an exact Code. For department R, SectionID ""
    // and code X the binds are R, "", "", X, and the section clause is true for any section.
    return countOf(firstRow(conn,
                            "SELECT COUNT(*) FROM DEDUVUROZ..tbRadInterpretations "
                            "WHERE RevenueID = ? AND (? = '' OR SectionID = ?) AND Code = ?",
                            {RevenueID, SectionID, SectionID, db::toStored(code)}));
}

void InterpretationLookup::FillUpProperty(db::Connection& conn, QString& text)
{
    // The LEFT JOIN keeps an interpretation whose section has no row in tbRadioSection; its
    // SectionName then reads as "".
    const db::Recordset rs = firstRow(
        conn,
        "SELECT i.Code, i.Description, i.ExamCode, i.Interpretation, i.Normal, i.SectionID, "
        "s.RadioSection AS SectionName FROM DEDUVUROZ..tbRadInterpretations i "
        "LEFT JOIN DEDUVUROZ..tbRadioSection s ON s.RadioSectionID = i.SectionID "
        "WHERE i.RevenueID = ? AND (? = '' OR i.SectionID = ?) AND i.Code = ?",
        {RevenueID, SectionID, SectionID, db::toStored(text)});
    // Each field is assigned in both branches, so a code without a record empties all of them
    // rather than leaving the previous record's values.
    const bool found = !rs.Eof();
    Code = found ? rs.text(u"Code") : QString();
    Description = found ? freeText(rs, u"Description") : QString();
    ExamCode = found ? rs.text(u"ExamCode") : QString();
    // Rich text keeps its stored form: the RTF reader turns the grave accents back.
    Interpretation = found ? rs.text(u"Interpretation") : QString();
    Normal = found ? rs.text(u"Normal") : QString();
    // SectionID is also the inherited filter. A fill narrows later searches to this record's
    // section, and a miss widens them to every section (""). Callers that want a given section set
    // it again before each search.
    SectionID = found ? rs.text(u"SectionID") : QString();
    SectionName = found ? freeText(rs, u"SectionName") : QString();
}

QString InterpretationLookup::SearchCaption() const
{
    return QStringLiteral("Interpretations");
}

LookupStatement InterpretationLookup::SearchQuery() const
{
    // Description comes first and Code second, the column the pick list hands back. With text CH,
    // rows whose Code or Description begins with CH remain, sorted by Description.
    return {QStringLiteral("SELECT Description, Code ") + kInterpretationFilter +
                QStringLiteral("AND (Code LIKE ## || '%' OR Description LIKE ## || '%') "
                               "ORDER BY Description, Code"),
            {{QStringLiteral("RevenueID"), RevenueID}, {QStringLiteral("SectionID"), SectionID}}};
}

LookupStatement InterpretationLookup::SearchCount() const
{
    // Must apply the same conditions as SearchQuery, with :SearchText in place of ##, because it
    // stands for the rows the pick list would offer.
    return {QStringLiteral("SELECT COUNT(*) AS RecCount ") + kInterpretationFilter +
                QStringLiteral("AND (Code LIKE :SearchText || '%' "
                               "OR Description LIKE :SearchText || '%')"),
            {{QStringLiteral("RevenueID"), RevenueID}, {QStringLiteral("SectionID"), SectionID}}};
}

// Sections ----------------------------------------------------------------------------------

namespace {
// An empty RevenueID makes the first test true, so sections of every department are offered.
const QString kSectionFilter = QStringLiteral(
    "FROM DEDUVUROZ..tbRadioSection WHERE (:RevenueID = '' OR departmentID = :RevenueID) ");
}

int SectionLookup::matches(db::Connection& conn, const QString& code)
{
    // RevenueID is bound twice because its ? appears twice.
    return countOf(firstRow(conn,
                            "SELECT COUNT(*) FROM DEDUVUROZ..tbRadioSection "
                            "WHERE (? = '' OR departmentID = ?) AND RadioSectionID = ?",
                            {RevenueID, RevenueID, db::toStored(code)}));
}

void SectionLookup::FillUpProperty(db::Connection& conn, QString& text)
{
    const db::Recordset rs = firstRow(conn,
                                      "SELECT RadioSectionID, RadioSection "
                                      "FROM DEDUVUROZ..tbRadioSection "
                                      "WHERE (? = '' OR departmentID = ?) AND RadioSectionID = ?",
                                      {RevenueID, RevenueID, db::toStored(text)});
    const bool found = !rs.Eof();
    // The section's code goes into the inherited SectionID, which SectionLookup itself never uses
    // as a filter.
    SectionID = found ? rs.text(u"RadioSectionID") : QString();
    SectionName = found ? freeText(rs, u"RadioSection") : QString();
}

QString SectionLookup::SearchCaption() const
{
    return QStringLiteral("Sections");
}

LookupStatement SectionLookup::SearchQuery() const
{
    return {QStringLiteral("SELECT RadioSection AS Section, RadioSectionID AS Code ") +
                kSectionFilter +
                QStringLiteral("AND (RadioSection LIKE ## || '%' OR RadioSectionID LIKE ## || '%') "
                               "ORDER BY RadioSection, RadioSectionID"),
            {{QStringLiteral("RevenueID"), RevenueID}}};
}

LookupStatement SectionLookup::SearchCount() const
{
    return {QStringLiteral("SELECT COUNT(*) AS RecCount ") + kSectionFilter +
                QStringLiteral("AND (RadioSection LIKE :SearchText || '%' "
                               "OR RadioSectionID LIKE :SearchText || '%')"),
            {{QStringLiteral("RevenueID"), RevenueID}}};
}

// Employees ---------------------------------------------------------------------------------

int EmployeeLookup::matches(db::Connection& conn, const QString& code)
{
    // No department filter and no RevenueID bound, so a code answers alike in every department.
    return countOf(firstRow(conn,
                            "SELECT COUNT(*) FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?",
                            {db::toStored(code)}));
}

void EmployeeLookup::FillUpProperty(db::Connection& conn, QString& text)
{
    const db::Recordset rs = firstRow(conn,
                                      "SELECT EmployeeID, LastName, FirstName, MiddleName "
                                      "FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?",
                                      {db::toStored(text)});
    const bool found = !rs.Eof();
    EmployeeID = found ? rs.text(u"EmployeeID") : QString();
    LastName = found ? freeText(rs, u"LastName") : QString();
    FirstName = found ? freeText(rs, u"FirstName") : QString();
    MiddleName = found ? freeText(rs, u"MiddleName") : QString();
}

QString EmployeeLookup::SearchCaption() const
{
    return QStringLiteral("Employees");
}

LookupStatement EmployeeLookup::SearchQuery() const
{
    // The list searches last names only, while matches tests EmployeeID. A partial employee code
    // therefore finds list rows only where some last name begins with it.
    return {QStringLiteral(
                "SELECT LastName || ', ' || FirstName || ' ' || COALESCE(MiddleName, '') AS Name, "
                "EmployeeID AS Code FROM PASSWORD..tbPasswordMain "
                "WHERE LastName LIKE ## || '%' ORDER BY LastName, FirstName, EmployeeID"),
            {}};
}

LookupStatement EmployeeLookup::SearchCount() const
{
    return {QStringLiteral("SELECT COUNT(*) AS RecCount FROM PASSWORD..tbPasswordMain "
                           "WHERE LastName LIKE :SearchText || '%'"),
            {}};
}

// Out-patients ------------------------------------------------------------------------------

namespace {

// The address and identity columns of the patient master, read alike for both patient kinds.
template <class Record> void fillPerson(Record& r, const db::Recordset& rs, bool found)
{
    // Serves both patient kinds, so the select of each FillUpProperty must return every column
    // read here under these names. A column added here must be added to both selects.
    r.HospitalNumber = found ? rs.text(u"HospNum") : QString();
    r.LastName = found ? freeText(rs, u"LastName") : QString();
    r.FirstName = found ? freeText(rs, u"FirstName") : QString();
    r.MiddleName = found ? freeText(rs, u"MiddleName") : QString();
    r.AccountNum = found ? rs.text(u"AccountNum") : QString();
    r.BillingDate = found ? dateText(rs, u"BillingDate") : QString();
    r.company = found ? freeText(rs, u"Company") : QString();
    r.Sex = found ? rs.text(u"Sex") : QString();
    r.BirthDate = found ? dateText(rs, u"BirthDate") : QString();
    r.Age = found ? rs.text(u"Age") : QString();
    r.CivilStatus = found ? rs.text(u"CivilStatus") : QString();
    r.HouseStreet = found ? freeText(rs, u"HouseStreet") : QString();
    r.Barangay = found ? freeText(rs, u"Barangay") : QString();
    r.Town = found ? freeText(rs, u"Town") : QString();
    r.Province = found ? freeText(rs, u"Province") : QString();
}

} // namespace

int OutpatientLookup::matches(db::Connection& conn, const QString& code)
{
    // The code is trimmed, so " 123 " counts as 123. The inner join drops a visit whose HospNum
    // has no master row, and closed visits (DcrDate set) still count.
    return countOf(firstRow(conn,
                            "SELECT COUNT(*) FROM PATIENT_DATA..tbOutPatient o "
                            "JOIN PATIENT_DATA..tbmaster m ON m.HospNum = o.HospNum "
                            "WHERE o.IDNum = ?",
                            {db::toStored(code.trimmed())}));
}

void OutpatientLookup::FillUpProperty(db::Connection& conn, QString& text)
{
    const db::Recordset rs = firstRow(
        conn,
        "SELECT o.IDNum, o.HospNum, m.LastName, m.FirstName, m.MiddleName, o.AccountNum, "
        "o.BillingDate, o.Company, o.PatientClass, m.Sex, m.BirthDate, m.Age, m.CivilStatus, "
        "m.HouseStreet, m.Barangay, m.Town, m.Province FROM PATIENT_DATA..tbOutPatient o "
        "JOIN PATIENT_DATA..tbmaster m ON m.HospNum = o.HospNum WHERE o.IDNum = ?",
        {db::toStored(text.trimmed())});
    const bool found = !rs.Eof();
    Idnumber = found ? rs.text(u"IDNum") : QString();
    fillPerson(*this, rs, found);
    CompanyClassID = found ? rs.text(u"PatientClass") : QString();
}

QString OutpatientLookup::SearchCaption() const
{
    return QStringLiteral("Out-Patients");
}

QString OutpatientLookup::CurrentCaption() const
{
    // A non-empty caption shows the window's current-registration box, which binds :CurrentOnly.
    return QStringLiteral("Open visits only");
}

LookupStatement OutpatientLookup::SearchQuery() const
{
    // No values are listed because the window binds :SearchBy, :SearchText and :CurrentOnly. With
    // SearchBy 1 and text 12, only visit numbers beginning with 12 remain, and CurrentOnly 1 drops
    // closed visits. One patient's visits are listed newest first.
    return {QStringLiteral(
                "SELECT o.IDNum AS IDNum, o.HospNum AS HospNum, "
                "m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS Name, "
                "o.AdmDate AS VisitDate, o.Company AS Company, "
                "CASE WHEN o.DcrDate IS NULL THEN '' ELSE 'C' END AS Closed "
                "FROM PATIENT_DATA..tbOutPatient o "
                "JOIN PATIENT_DATA..tbmaster m ON m.HospNum = o.HospNum "
                "WHERE ((:SearchBy = '1' AND o.IDNum LIKE :SearchText || '%') "
                "OR (:SearchBy <> '1' AND m.LastName LIKE :SearchText || '%')) "
                "AND (:CurrentOnly <> '1' OR o.DcrDate IS NULL) "
                "ORDER BY m.LastName, m.FirstName, o.AdmDate DESC, o.IDNum"),
            {}};
}

// In-patients -------------------------------------------------------------------------------

int InpatientLookup::matches(db::Connection& conn, const QString& code)
{
    // Only rows without DcrDate count, so the number of a discharged admission answers false.
    return countOf(firstRow(conn,
                            "SELECT COUNT(*) FROM PATIENT_DATA..tbPatient p "
                            "JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum "
                            "WHERE p.IDNum = ? AND p.DcrDate IS NULL",
                            {db::toStored(code.trimmed())}));
}

void InpatientLookup::FillUpProperty(db::Connection& conn, QString& text)
{
    // Room and doctor are left-joined, so an admission with no room or attending doctor still
    // fills, with those fields "".
    const db::Recordset rs = firstRow(
        conn,
        "SELECT p.IDNum, p.HospNum, m.LastName, m.FirstName, m.MiddleName, p.AccountNum, "
        "p.AdmDate, p.BillingDate, p.RoomID, r.RoomClassID, p.AttendingDR1, "
        "d.LastName || ', ' || d.FirstName || ' ' || COALESCE(d.Middlename, '') AS AttendingDr, "
        "p.Company, m.Sex, m.BirthDate, m.Age, m.CivilStatus, m.HouseStreet, m.Barangay, m.Town, "
        "m.Province FROM PATIENT_DATA..tbPatient p "
        "JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID "
        "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDR1 "
        "WHERE p.IDNum = ? AND p.DcrDate IS NULL",
        {db::toStored(text.trimmed())});
    const bool found = !rs.Eof();
    Idnumber = found ? rs.text(u"IDNum") : QString();
    fillPerson(*this, rs, found);
    AdmDate = found ? dateText(rs, u"AdmDate") : QString();
    RoomID = found ? rs.text(u"RoomID") : QString();
    RoomClassID = found ? rs.text(u"RoomClassID") : QString();
    AttendingDrID = found ? rs.text(u"AttendingDR1") : QString();
    // COALESCE gives "" for a missing middle name, leaving a trailing space; trimming turns "Last,
    // First " into "Last, First".
    AttendingDr = found ? freeText(rs, u"AttendingDr").trimmed() : QString();
}

QString InpatientLookup::SearchCaption() const
{
    return QStringLiteral("Admitted Patients");
}

QString InpatientLookup::CurrentCaption() const
{
    return {}; // the list holds only patients still admitted
}

LookupStatement InpatientLookup::SearchQuery() const
{
    // Every row is still admitted, so column 6 is always "". No :CurrentOnly appears because
    // CurrentCaption is empty and the box stays hidden.
    return {QStringLiteral(
                "SELECT p.IDNum AS IDNum, p.HospNum AS HospNum, "
                "m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS Name, "
                "p.AdmDate AS AdmDate, p.RoomID AS RoomID, '' AS Closed "
                "FROM PATIENT_DATA..tbPatient p "
                "JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum "
                "WHERE p.DcrDate IS NULL "
                "AND ((:SearchBy = '1' AND p.IDNum LIKE :SearchText || '%') "
                "OR (:SearchBy <> '1' AND m.LastName LIKE :SearchText || '%')) "
                "ORDER BY m.LastName, m.FirstName, p.IDNum"),
            {}};
}

// Film file numbers -------------------------------------------------------------------------

int FileNumLookup::matches(db::Connection& conn, const QString& code)
{
    return countOf(firstRow(conn,
                            "SELECT COUNT(*) FROM DEDUVUROZ..tbRadioFileNumbers "
                            "WHERE RevenueID = ? AND FileNum = ?",
                            {RevenueID, db::toStored(code.trimmed())}));
}

bool FileNumLookup::Found(db::Connection& conn, const QString& fileNum)
{
    QString code = fileNum;
    // Unlike Validate, any count above zero is accepted and SearchCriteria is untouched. With a
    // file number stored twice, the fill takes the first row returned.
    if (matches(conn, code) == 0)
        return false;
    FillUpProperty(conn, code);
    return true;
}

void FileNumLookup::FillUpProperty(db::Connection& conn, QString& text)
{
    // The names come from the file-number table itself, not from the patient master.
    const db::Recordset rs =
        firstRow(conn,
                 "SELECT FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum "
                 "FROM DEDUVUROZ..tbRadioFileNumbers WHERE RevenueID = ? AND FileNum = ?",
                 {RevenueID, db::toStored(text.trimmed())});
    const bool found = !rs.Eof();
    FileNum = found ? rs.text(u"FileNum") : QString();
    HospNum = found ? rs.text(u"HospNum") : QString();
    LastName = found ? freeText(rs, u"LastName") : QString();
    FirstName = found ? freeText(rs, u"FirstName") : QString();
    MiddleName = found ? freeText(rs, u"MiddleName") : QString();
    ControlNum = found ? rs.text(u"ControlNum") : QString();
}

QString FileNumLookup::SearchCaption() const
{
    return QStringLiteral("Film File Numbers");
}

LookupStatement FileNumLookup::SearchQuery() const
{
    // RevenueID is the only value listed; the window adds :SearchBy and :SearchText. Column 6 is
    // always "".
    return {
        QStringLiteral("SELECT FileNum AS FileNum, HospNum AS HospNum, "
                       "LastName || ', ' || FirstName || ' ' || COALESCE(MiddleName, '') AS Name, "
                       "ControlNum AS ControlNum, RevenueID AS RevenueID, '' AS Closed "
                       "FROM DEDUVUROZ..tbRadioFileNumbers "
                       "WHERE RevenueID = :RevenueID "
                       "AND ((:SearchBy = '1' AND FileNum LIKE :SearchText || '%') "
                       "OR (:SearchBy <> '1' AND LastName LIKE :SearchText || '%')) "
                       "ORDER BY LastName, FirstName, FileNum"),
        {{QStringLiteral("RevenueID"), RevenueID}}};
}

} // namespace components
