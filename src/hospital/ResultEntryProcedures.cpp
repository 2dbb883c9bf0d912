// Stand-ins of the procedures the result window reads when it opens a request: the request
// header, the stored result and its text, the diagnosis record, the staff
// lists, the image viewer's address and the film file number.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Statement.h>

#include <QUrl>

namespace hospital::standin {

namespace {

// Completed years between the birth date and `today`; Null for an unknown birth date.
QVariant completedYears(const QVariant& birth, const QDate& today)
{
    // A birth value that converts to no valid date leaves Age Null, so the window shows no age
    // rather than one counted from a default date.
    const QDate born = db::Recordset::toDateTime(birth).date();
    if (!born.isValid())
        return {};
    // Counts calendar years first, then takes one back if this year's birthday has not come yet:
    // born in month 6 on day 15, with today 24 years later in month 6 on day 14, gives 24 - 1 =
    // 23.
    int years = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --years;
    // A birth date later than today would give a negative count, which is clamped to "0"; the age
    // goes out as text, not as a number.
    return QString::number(std::max(years, 0));
}

// A staff list: rows of code and name whose name starts with the typed text.
db::Recordset staffList(db::Connection& c, const char* sql, const QString& typed)
{
    // The statement uses ?1 in both LIKE tests, so this one binding serves the last-name and the
    // first-name match; a blank typed text becomes '%' and matches every non-null name.
    return c.cached(DB_HERE, QString::fromLatin1(sql)).bind(1, typed.trimmed()).query();
}

// The base address of the picture archive's viewer page the address rows start with.
constexpr char kViewerPage[] = "https://pacs.hospital.local/viewer/index.html";

} // namespace

// Each registration names a procedure on the Deduvuroz database; the braced numbers are the
// argument counts it accepts, which spRadio_GenerateURL relies on when it checks for eleven.
void registerResultEntryProcedures(db::Connection& conn)
{

    // (group type, request number) -> the header of a request of a department of that group.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest"), {2},
        [](db::Connection& c, const QVariantList& a) {
            // The group type is bound as a number, so text that does not parse becomes 0; the join
            // to the revenues keeps only departments of that group, and LIMIT 1 after ORDER BY
            // LineID takes the request's first line. AdmDate comes from the inpatient record, else
            // the outpatient one, and ControlNum is '0' when the patient has no film file record
            // for the department.
            db::Recordset row =
                c.cached(DB_HERE,
                         "SELECT q.ItemID AS Code, q.LastName, q.FirstName, q.MiddleName, "
                         "q.HospNum, q.IdNum, q.RoomID, q.RequestNum, "
                         "COALESCE(p.AdmDate, o.AdmDate) AS AdmDate, q.TransDate, f.FileNum, "
                         "m.Sex, m.BirthDate, q.Description, q.RequestDoctorCode AS DoctorID, "
                         "d.FirstName AS DrFirstName, d.Middlename AS DrMiddleName, "
                         "d.LastName AS DrLastName, CAST(NULL AS TEXT) AS DoctorName, "
                         "COALESCE(f.ControlNum, '0') AS ControlNum, q.ImagingReason, "
                         "q.SurgicalReason, m.CivilStatus, q.RefNum, "
                         "q.Film1, q.Film2, q.Film3, q.Film4, q.Film5, q.Film6, q.Film7, q.Film8 "
                         "FROM DEDUVUROZ..tbDeduvurozRequests q "
                         "JOIN DEDUVUROZ..tbDeduvurozRevenues v ON v.RevenueID = q.RevenueID "
                         "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = q.HospNum "
                         "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IdNum = q.IdNum "
                         "LEFT JOIN PATIENT_DATA..tbOutPatient o ON o.IdNum = q.IdNum "
                         "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = q.RequestDoctorCode "
                         "LEFT JOIN DEDUVUROZ..tbRadioFileNumbers f "
                         "ON f.RevenueID = q.RevenueID AND f.HospNum = q.HospNum "
                         "WHERE q.RequestNum = ? AND v.Gtype = ? ORDER BY q.LineID LIMIT 1")
                    .bind(1, text(a, 1).trimmed())
                    .bind(2, text(a, 0).trimmed().toInt())
                    .query();
            // The age column sits after the birth date, in completed years at the server's date.
            QStringList columns = row.columnNames();
            // BirthDate is the thirteenth column of the statement above (index 12), so Age lands
            // at index 13 and every later column moves one place to the right.
            columns.insert(columns.indexOf(QStringLiteral("BirthDate")) + 1, QStringLiteral("Age"));
            // The new recordset carries the widened column list, so each row copied into it has to
            // gain exactly one value at the same place.
            db::Recordset out(columns);
            // The index is looked up in the source rows, whose columns lack Age, so it marks where
            // the extra value goes while copying.
            const int birth = row.columnIndex(u"BirthDate");
            // LIMIT 1 yields at most one row; with no matching request the result is still
            // returned, empty but with the Age column in place.
            for (int r = 0; r < row.rowCount(); ++r) {
                QVariantList values;
                for (int col = 0; col < row.fieldCount(); ++col) {
                    values << row.at(r, col);
                    // The age value is pushed right after the birth date value, keeping the values
                    // in step with the column list built above; it is counted at the server's
                    // date.
                    if (col == birth)
                        values << completedYears(row.at(r, col), c.serverDate());
                }
                out.addRow(values);
            }
            return out;
        });

    // (group type, request number, hospital number) -> Interpretation of the stored result.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_InquiryInterpret"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  // The hospital number is a filter too, so a result stored under another patient
                  // for the same request and group is not returned.
                  return c
                      .cached(DB_HERE,
                              "SELECT r.Interpretation FROM DEDUVUROZ..tbDeduvurozResults r "
                              "JOIN DEDUVUROZ..tbDeduvurozRevenues v ON v.RevenueID = r.RevenueID "
                              "WHERE r.RequestNum = ? AND v.Gtype = ? AND r.HospNum = ? LIMIT 1")
                      .bind(1, text(a, 1).trimmed())
                      .bind(2, text(a, 0).trimmed().toInt())
                      .bind(3, text(a, 2).trimmed())
                      .query();
              });

    // (group type, request number) -> the stored result's header and staff, read by name.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_InquiryResult"), {2},
        [](db::Connection& c, const QVariantList& a) {
            // Each doctor name joins first, middle and last name with spaces, trims the ends and
            // turns a double space into one: first "Ana", no middle name, last "Cruz" gives "Ana
            // Cruz", then "Ana Cruz". With all three parts missing the empty text becomes NULL.
            // The request is a LEFT JOIN matched on request, revenue and item code, so a result
            // without its request line still comes back with those columns Null.
            return c
                .cached(DB_HERE,
                        "SELECT r.ControlNum, q.Description AS Examination, r.ResultDate, "
                        "q.RequestDoctorCode AS DoctorID, "
                        "NULLIF(REPLACE(TRIM(COALESCE(rd.FirstName, '') || ' ' || "
                        "COALESCE(rd.Middlename, '') || ' ' || COALESCE(rd.LastName, '')), "
                        "'  ', ' '), '') "
                        "AS Doctor, "
                        "CAST(NULL AS TEXT) AS DoctorName, r.RadCode AS RadiologistID, "
                        "NULLIF(REPLACE(TRIM(COALESCE(d.FirstName, '') || ' ' || "
                        "COALESCE(d.Middlename, '') || ' ' || COALESCE(d.LastName, '')), "
                        "'  ', ' '), '') "
                        "AS Radiologist, r.FileNum, "
                        "q.RoomID, r.ExamDate, q.TransDate, r.TranscribedbyID AS TranscribedByID, "
                        "r.VerifyByID, r.interpretationcode AS Resultcode, "
                        "r.RadCode2 AS CoRadiologistID, r.CoRadiologist3 AS CoRadiologistID3, "
                        "r.CoRadiologist4 AS CoRadiologistID4, q.ImagingReason, "
                        "q.SurgicalReason "
                        "FROM DEDUVUROZ..tbDeduvurozResults r "
                        "JOIN DEDUVUROZ..tbDeduvurozRevenues v ON v.RevenueID = r.RevenueID "
                        "LEFT JOIN DEDUVUROZ..tbDeduvurozRequests q ON q.RequestNum = r.RequestNum "
                        "AND q.RevenueID = r.RevenueID AND q.ItemID = r.ItemCode "
                        "LEFT JOIN BUILD_FILE..tbCoDoctor rd ON rd.DoctorID = q.RequestDoctorCode "
                        "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = r.RadCode "
                        "WHERE r.RequestNum = ? AND v.Gtype = ? LIMIT 1")
                .bind(1, text(a, 1).trimmed())
                .bind(2, text(a, 0).trimmed().toInt())
                .query();
        });

    // (request number, section) -> ChiefComplaint, Diagnosis, Finding, BriefHistory,
    // ImagingReason, SurgicalReason of the request's patient.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Rad_print_Diagnosis"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  // The section is matched as the request's RevenueID; Finding is always Null, and
                  // a patient without a history record still gets a row, with Null history
                  // columns, as long as the request exists.
                  return c
                      .cached(DB_HERE,
                              "SELECT h.ChiefComplaint, h.AdmDiagnosis AS Diagnosis, "
                              "CAST(NULL AS TEXT) AS Finding, h.BriefHistory, q.ImagingReason, "
                              "q.SurgicalReason "
                              "FROM DEDUVUROZ..tbDeduvurozRequests q "
                              "LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.idnum = q.IdNum "
                              "WHERE q.RequestNum = ? AND q.RevenueID = ? "
                              "ORDER BY q.LineID LIMIT 1")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });

    // (typed text) -> code and name of the staff of one kind whose last or first name begins
    // with the text.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SelectRadTech"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  // Technologists are employees of the IMG or '00' departments who have no doctor
                  // record linked through UserID.
                  return staffList(c,
                                   "SELECT e.EmployeeID, e.LastName || ', ' || e.FirstName AS Name "
                                   "FROM PASSWORD..tbPasswordMain e "
                                   "WHERE e.OriginalDepartment IN ('IMG', '00') "
                                   "AND NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoDoctor d "
                                   "WHERE d.UserID = e.EmployeeID) "
                                   "AND (e.LastName LIKE ?1 || '%' OR e.FirstName LIKE ?1 || '%') "
                                   "ORDER BY e.LastName, e.FirstName",
                                   text(a, 0));
              });
    // Unlike the technologist list, this one keeps employees of those departments who also have a
    // doctor record.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SelectQA"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return staffList(c,
                                   "SELECT EmployeeID, LastName || ', ' || FirstName AS Name "
                                   "FROM PASSWORD..tbPasswordMain "
                                   "WHERE OriginalDepartment IN ('IMG', '00') "
                                   "AND (LastName LIKE ?1 || '%' OR FirstName LIKE ?1 || '%') "
                                   "ORDER BY LastName, FirstName",
                                   text(a, 0));
              });
    // Only doctors holding the NUCMED role in the radiology staff roles table are listed.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SelectNucMed"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return staffList(c,
                                   "SELECT d.DoctorID, d.LastName || ', ' || d.FirstName AS Name "
                                   "FROM BUILD_FILE..tbCoDoctor d "
                                   "WHERE EXISTS (SELECT 1 FROM DEDUVUROZ..tbRadioStaffRoles r "
                                   "WHERE r.RoleID = 'NUCMED' AND r.StaffCode = d.DoctorID) "
                                   "AND (d.LastName LIKE ?1 || '%' OR d.FirstName LIKE ?1 || '%') "
                                   "ORDER BY d.LastName, d.FirstName",
                                   text(a, 0));
              });
    // The position test is a prefix match, so any position text starting with Anesth qualifies.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SelectAnesthesiologist"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return staffList(c,
                                   "SELECT DoctorID, LastName || ', ' || FirstName AS Name "
                                   "FROM BUILD_FILE..tbCoDoctor WHERE Position LIKE 'Anesth%' "
                                   "AND (LastName LIKE ?1 || '%' OR FirstName LIKE ?1 || '%') "
                                   "ORDER BY LastName, FirstName",
                                   text(a, 0));
              });

    // Open: (request, department, hospital number, 'OEM_LOAD', user, password, birth date,
    // patient, radiologist, '1', study UID); close: the first nine with 'OEM_UNLOAD', then '2'.
    // -> the viewer page's address in pieces, urlstring then urlfldvalue, in row order.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_GenerateURL"), {10, 11},
              [](db::Connection&, const QVariantList& a) {
                  // The connection is not used: every row is built from the arguments and the
                  // viewer page alone.
                  db::Recordset rows({QStringLiteral("urlstring"), QStringLiteral("urlfldvalue")});
                  // Each value is trimmed and percent-encoded, so a space, & or = inside it cannot
                  // break the query string the caller assembles.
                  const auto field = [](const QString& value) {
                      return QString::fromLatin1(QUrl::toPercentEncoding(value.trimmed()));
                  };
                  // The caller joins urlstring and urlfldvalue row by row, giving the page, then
                  // ?action= followed by argument four, 'OEM_LOAD' or 'OEM_UNLOAD'.
                  rows.addRow({QString::fromLatin1(kViewerPage) + QStringLiteral("?action="),
                               field(text(a, 3))});
                  // Accession, department and patient ID come from the first three arguments; the
                  // user, password, birth date, patient and radiologist arguments and the trailing
                  // '1' or '2' never reach the address.
                  rows.addRow({QStringLiteral("&accession="), field(text(a, 0))});
                  rows.addRow({QStringLiteral("&department="), field(text(a, 1))});
                  rows.addRow({QStringLiteral("&patientid="), field(text(a, 2))});
                  // Only the eleven-argument open call can carry a study UID, and a blank one is
                  // left out; close calls send ten arguments and never add it.
                  if (a.size() == 11 && !text(a, 10).trimmed().isEmpty())
                      rows.addRow({QStringLiteral("&studyuid="), field(text(a, 10))});
                  return rows;
              });

    // (section, file number, hospital number, last, first, middle name): the patient's film file
    // number of the section, kept once per patient and section.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_FileNumUpdate"), {6},
        [](db::Connection& c, const QVariantList& a) {
            // The key and the values are kept apart so that values + key lists the six parameters
            // in the order both the UPDATE and the INSERT use: FileNum, LastName, FirstName,
            // MiddleName, RevenueID, HospNum.
            const QVariantList key{text(a, 0).trimmed(), text(a, 2).trimmed()};
            const QVariantList values{text(a, 1).trimmed(), text(a, 3).trimmed(),
                                      text(a, 4).trimmed(), text(a, 5).trimmed()};
            // Whether a row exists for this section and patient decides between overwriting it and
            // adding the first one, so this path keeps at most one row per pair.
            const bool known =
                !c.query(QStringLiteral("SELECT 1 FROM DEDUVUROZ..tbRadioFileNumbers "
                                        "WHERE RevenueID = ? AND HospNum = ?"),
                         key)
                     .Eof();
            if (known)
                c.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioFileNumbers SET FileNum = ?, "
                                         "LastName = ?, FirstName = ?, MiddleName = ? "
                                         "WHERE RevenueID = ? AND HospNum = ?"),
                          values + key);
            else
                c.execute(QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (FileNum, "
                                         "LastName, FirstName, MiddleName, RevenueID, HospNum) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          values + key);
            // Nothing is read back; the caller gets an empty recordset.
            return db::Recordset();
        });

    // (section) -> FileNumber, FileNoPrefix of the section's file-number counter; no row for a
    // section without a set-up record.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Sp_RadioFileNoSetup"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  // Registered under the same name as the writer below but with one argument
                  // instead of two; a missing counter reads as '0' and a missing prefix as an
                  // empty text.
                  return c
                      .cached(DB_HERE, "SELECT COALESCE(FileNumber, '0') AS FileNumber, "
                                       "COALESCE(FileNoPrefix, '') AS FileNoPrefix "
                                       "FROM DEDUVUROZ..tbRadioSetup WHERE Department = ?")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (section, '1'): advances the section's file-number counter after a file number was saved.
    add(conn, Database::Deduvuroz, QStringLiteral("Sp_RadioFileNoSetup"), {2},
        [](db::Connection& c, const QVariantList& a) {
            // The mode is compared untrimmed, so only the exact text "1" advances the counter;
            // anything else goes to unknownMode.
            if (text(a, 1) != QLatin1String("1"))
                unknownMode(QStringLiteral("Sp_RadioFileNoSetup"), text(a, 1));
            // The counter is stored as text: empty or Null counts as '0', and the value is cast to
            // a number, raised by one and written back, so '41' becomes '42' and '0041' also
            // becomes '42'. A section without a set-up row is left unchanged.
            c.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioSetup SET FileNumber = "
                                     "CAST(CAST(COALESCE(NULLIF(FileNumber, ''), '0') AS INTEGER) "
                                     "+ 1 AS TEXT) WHERE Department = ?"),
                      {text(a, 0).trimmed()});
            // As with the file number update, the caller gets an empty recordset back.
            return db::Recordset();
        });
}

} // namespace hospital::standin
