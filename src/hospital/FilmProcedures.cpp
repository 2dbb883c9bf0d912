// Stand-ins of the film procedures: the films used and spoiled of a request, their release, the
// film stock postings, the lending and return of film folders with their status, and the film
// file numbers issued.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Errors.h>
#include <platform/runtime/Error.h>

#include <QDateTime>

namespace hospital::standin::films {
namespace {

// Every refusal in these procedures goes through here, so each one carries the same statement
// error number and differs only by its message and the procedure name passed in.
platform::Error filmError(const QString& procedure, const QString& description)
{
    return platform::Error(db::errnum::Statement, description, procedure);
}

// A count as the callers send it (" 3", "-1"): a whole number, blanks around it allowed.
qlonglong countArgument(const QString& procedure, const QVariantList& a, int index)
{
    // The text is parsed after trimming, so " 3" gives 3 and "-1" gives -1, and negative counts
    // are let through.
    bool ok = false;
    const qlonglong value = text(a, index).trimmed().toLongLong(&ok);
    // A blank or missing count fails to parse but is not refused: toLongLong then returns 0, so ""
    // or "  " becomes a count of 0. Text such as "3a" or "2.5" throws instead.
    if (!ok && !text(a, index).trimmed().isEmpty())
        throw filmError(
            procedure,
            QStringLiteral("The film count \"%1\" is not a whole number.").arg(text(a, index)));
    return value;
}

// A date argument: bound as a date and time by the callers; Null when none was given.
QVariant dateArgument(const QString& procedure, const QVariantList& a, int index)
{
    // An index past the end of the arguments is read as Null, so a caller that sends fewer
    // arguments gets the same result as one that sends no date.
    const QVariant value = index < a.size() ? a.at(index) : QVariant();
    // A Null value and an empty string both mean "no date", and the column is then written as
    // Null. A string of blanks is not empty, so it goes on to the conversion below.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return {};
    // Whatever form the caller bound the date in, it is turned into a QDateTime here. A value that
    // cannot be read throws rather than storing a bad date.
    const QDateTime when = db::Recordset::toDateTime(value);
    if (!when.isValid())
        throw filmError(procedure,
                        QStringLiteral("\"%1\" is not a date and time.").arg(value.toString()));
    return when;
}

// The department of the request `requestNum` among the departments of group type `gtype`;
// empty when it has no line there.
QString requestDepartment(db::Connection& c, const QString& gtype, const QString& requestNum)
{
    // The request's lines are joined to their departments so that only departments of the
    // requested group type count. The line with the lowest LineID decides when several match. The
    // group type is parsed with toInt, so non-numeric text is taken as group type 0.
    db::Recordset row =
        c.cached(DB_HERE, "SELECT q.RevenueID FROM DEDUVUROZ..tbDeduvurozRequests q "
                          "JOIN DEDUVUROZ..tbDeduvurozRevenues v "
                          "ON v.RevenueID = q.RevenueID "
                          "WHERE q.RequestNum = ? AND v.Gtype = ? "
                          "ORDER BY q.LineID LIMIT 1")
            .bind(1, requestNum.trimmed())
            .bind(2, gtype.trimmed().toInt())
            .query();
    // With no matching line the result is an empty string, which knownRequestDepartment treats as
    // "not of this department".
    return row.Eof() ? QString() : row.text(0);
}

// Used by the writing procedures before they change anything: it either returns the RevenueID to
// use in their WHERE clauses or throws with the trimmed request number in the message.
QString knownRequestDepartment(db::Connection& c, const QString& procedure, const QString& gtype,
                               const QString& requestNum)
{
    const QString revenueId = requestDepartment(c, gtype, requestNum);
    if (revenueId.isEmpty())
        throw filmError(procedure, QStringLiteral("Request %1 is not a request of this department.")
                                       .arg(requestNum.trimmed()));
    return revenueId;
}

// Makes sure the request has its row of film details.
void ensureFilmRow(db::Connection& c, const QString& revenueId, const QString& requestNum)
{
    // The ?1 and ?2 parameters are used twice, so the row is inserted only when no row for this
    // department and request exists. Calling this twice adds nothing more. The film UPDATEs that
    // follow it need the row to be there, or they would change nothing.
    c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadioRequestFilms (RevenueID, RequestNum) "
                      "SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM "
                      "DEDUVUROZ..tbRadioRequestFilms WHERE RevenueID = ?1 AND RequestNum = ?2)")
        .bind(1, revenueId)
        .bind(2, requestNum.trimmed())
        .execute();
}

// Days a folder lent at `lent` has been out at `now`, counted by calendar day.
QString daysOut(const QDateTime& lent, const QDateTime& now)
{
    // Only the date parts are compared, so a folder lent late one evening and checked early the
    // next morning is 1 day out, not 0. An invalid lent date, such as a Null BorrowedDate, reports
    // "0".
    return lent.isValid() ? QString::number(lent.date().daysTo(now.date())) : QStringLiteral("0");
}

// Registers the procedures that read and write a request's film counts, its spoiled films and
// release details, plus the film stock posting.
void registerRequestFilms(db::Connection& conn)
{
    // (request number, department, '', '') -> Film1 to Film8: the films used of the request.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_FilmUsed"), {4},
              [](db::Connection& c, const QVariantList& a) {
                  // Arguments 2 and 3 are accepted but not used. Only the first line of the
                  // request in that department (lowest LineID) is returned, with each film count
                  // cast to an integer.
                  return c
                      .cached(DB_HERE, "SELECT CAST(Film1 AS INTEGER) AS Film1, "
                                       "CAST(Film2 AS INTEGER) AS Film2, "
                                       "CAST(Film3 AS INTEGER) AS Film3, "
                                       "CAST(Film4 AS INTEGER) AS Film4, "
                                       "CAST(Film5 AS INTEGER) AS Film5, "
                                       "CAST(Film6 AS INTEGER) AS Film6, "
                                       "CAST(Film7 AS INTEGER) AS Film7, "
                                       "CAST(Film8 AS INTEGER) AS Film8 "
                                       "FROM DEDUVUROZ..tbDeduvurozRequests "
                                       "WHERE RequestNum = ? AND RevenueID = ? "
                                       "ORDER BY LineID LIMIT 1")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });

    // (group type, request number) -> the request with its patient, file number, films used
    // and spoiled, the technologist, the date done, the location and the release.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest_Waste"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  // The arguments come in the opposite order from spRadio_FilmUsed: a[0] is the
                  // group type and a[1] is the request. The LEFT JOINs still return the request
                  // when it has no film row, no file number or no matching employees, with those
                  // columns Null. DateDone is returned under two names, XrayDate and CTDate.
                  return c
                      .cached(
                          DB_HERE,
                          "SELECT q.HospNum, q.RequestNum, q.IdNum, q.LastName, q.FirstName, "
                          "q.MiddleName, q.ItemID AS Code, q.Description, fn.FileNum, "
                          "f.WastageCause, f.RadTechCode, "
                          "t.LastName || ', ' || t.FirstName AS RadTech, "
                          "f.DateDone AS XrayDate, f.DateDone AS CTDate, q.TransDate, "
                          "f.FilmsUserCode AS filmsusercode, "
                          "u.LastName || ', ' || u.FirstName AS filmsuser, f.Location, "
                          "f.FilmWaste1, f.FilmWaste2, f.FilmWaste3, f.FilmWaste4, "
                          "f.FilmWaste5, f.FilmWaste6, f.FilmWaste7, f.FilmWaste8, q.RefNum, "
                          "f.FilmsReleased, f.FilmsReceivedBy, f.FilmOnly, f.ResultOnly, "
                          "f.FilmResult, CAST(q.Film1 AS INTEGER) AS Film1, "
                          "CAST(q.Film2 AS INTEGER) AS Film2, "
                          "CAST(q.Film3 AS INTEGER) AS Film3, "
                          "CAST(q.Film4 AS INTEGER) AS Film4, "
                          "CAST(q.Film5 AS INTEGER) AS Film5, "
                          "CAST(q.Film6 AS INTEGER) AS Film6, "
                          "CAST(q.Film7 AS INTEGER) AS Film7, "
                          "CAST(q.Film8 AS INTEGER) AS Film8 "
                          "FROM DEDUVUROZ..tbDeduvurozRequests q "
                          "JOIN DEDUVUROZ..tbDeduvurozRevenues v ON v.RevenueID = q.RevenueID "
                          "LEFT JOIN DEDUVUROZ..tbRadioRequestFilms f "
                          "ON f.RevenueID = q.RevenueID AND f.RequestNum = q.RequestNum "
                          "LEFT JOIN DEDUVUROZ..tbRadioFileNumbers fn "
                          "ON fn.RevenueID = q.RevenueID AND fn.HospNum = q.HospNum "
                          "LEFT JOIN PASSWORD..tbPasswordMain t ON t.EmployeeID = f.RadTechCode "
                          "LEFT JOIN PASSWORD..tbPasswordMain u "
                          "ON u.EmployeeID = f.FilmsUserCode "
                          "WHERE q.RequestNum = ? AND v.Gtype = ? ORDER BY q.LineID LIMIT 1")
                      .bind(1, text(a, 1).trimmed())
                      .bind(2, text(a, 0).trimmed().toInt())
                      .query();
              });

    // (group type, request number, Film1 .. Film8): the films used, on every line of the
    // request. A request the department does not have is an error, not a quiet nothing.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_UpdateFilmsUsed"), {10},
        [](db::Connection& c, const QVariantList& a) {
            const QString name = QStringLiteral("spRadio_UpdateFilmsUsed");
            // This check runs before anything is written, so an unknown request or a request of
            // another department throws and no line is updated.
            const QString revenueId = knownRequestDepartment(c, name, text(a, 0), text(a, 1));
            db::Statement& s = c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRequests SET "
                                                 "Film1 = ?, Film2 = ?, Film3 = ?, Film4 = ?, "
                                                 "Film5 = ?, Film6 = ?, Film7 = ?, Film8 = ? "
                                                 "WHERE RequestNum = ? AND RevenueID = ?");
            // Slots 1 to 8 take arguments 2 to 9, so a[2] is Film1 and a[9] is Film8. Each count
            // is checked as it is bound, so one bad count throws before the UPDATE runs.
            for (int slot = 1; slot <= 8; ++slot)
                s.bind(slot, countArgument(name, a, slot + 1));
            // The WHERE clause has no LineID, so every line of the request in this department gets
            // the same eight counts.
            s.bind(9, text(a, 1).trimmed()).bind(10, revenueId).execute();
            return db::Recordset();
        });

    // (group type, request number, exam code, spoiled 1 .. 7, causes, employee, location,
    // technologist, date done, spoiled 8): the films spoiled and the details of the films.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_UpdateFilmsUsed_Waste"), {16},
        [](db::Connection& c, const QVariantList& a) {
            const QString name = QStringLiteral("spRadio_UpdateFilmsUsed_Waste");
            // Argument 2, the exam code, is never read. The department comes only from the group
            // type and request number.
            const QString revenueId = knownRequestDepartment(c, name, text(a, 0), text(a, 1));
            ensureFilmRow(c, revenueId, text(a, 1));
            // ct is true only when the untrimmed-then-trimmed group type is exactly "1". It
            // decides which employee column argument 13 lands in.
            const bool ct = text(a, 0).trimmed() == QLatin1String("1");
            // When ?12 is 1, the code in ?13 is stored as FilmsUserCode and RadTechCode is left as
            // it was. Otherwise ?13 becomes RadTechCode and FilmsUserCode is kept. The same
            // FilmsUserCode column is also written by spRadio_UpdateFilmsReleased.
            db::Statement& s = c.cached(
                DB_HERE,
                "UPDATE DEDUVUROZ..tbRadioRequestFilms SET FilmWaste1 = ?1, FilmWaste2 = ?2, "
                "FilmWaste3 = ?3, FilmWaste4 = ?4, FilmWaste5 = ?5, FilmWaste6 = ?6, "
                "FilmWaste7 = ?7, FilmWaste8 = ?8, WastageCause = ?9, EncodedBy = ?10, "
                "Location = ?11, RadTechCode = CASE WHEN ?12 = 1 THEN RadTechCode ELSE ?13 END, "
                "FilmsUserCode = CASE WHEN ?12 = 1 THEN ?13 ELSE FilmsUserCode END, "
                "DateDone = ?14 WHERE RevenueID = ?15 AND RequestNum = ?16");
            // Spoiled films 1 to 7 come from arguments 3 to 9 (slot + 2). Spoiled film 8 comes
            // from argument 15, at the end of the list.
            for (int slot = 1; slot <= 7; ++slot)
                s.bind(slot, countArgument(name, a, slot + 2));
            // The cause, the encoding employee and the location are stored untrimmed, while the
            // technologist code is trimmed. A missing or empty date done clears DateDone to Null.
            s.bind(8, countArgument(name, a, 15))
                .bind(9, text(a, 10))
                .bind(10, text(a, 11))
                .bind(11, text(a, 12))
                .bind(12, ct ? 1 : 0)
                .bind(13, text(a, 13).trimmed())
                .bind(14, dateArgument(name, a, 14))
                .bind(15, revenueId)
                .bind(16, text(a, 1).trimmed())
                .execute();
            return db::Recordset();
        });

    // (group type, request number, released at, released by, received by, film only, result
    // only, film and result): the release of the films and the result.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_UpdateFilmsReleased"), {8},
        [](db::Connection& c, const QVariantList& a) {
            const QString name = QStringLiteral("spRadio_UpdateFilmsReleased");
            const QString revenueId = knownRequestDepartment(c, name, text(a, 0), text(a, 1));
            // The film row is created if needed, so releasing the films of a request that never
            // had its spoiled films recorded still has a row to update.
            ensureFilmRow(c, revenueId, text(a, 1));
            // bindAll fills the eight placeholders in order: argument 2 is the release time (Null
            // when none is given), argument 3 is the person who released the films (stored as
            // FilmsUserCode), and arguments 4 to 7 are stored as sent.
            c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbRadioRequestFilms SET FilmsReleased = ?, "
                              "FilmsUserCode = ?, FilmsReceivedBy = ?, FilmOnly = ?, "
                              "ResultOnly = ?, FilmResult = ? "
                              "WHERE RevenueID = ? AND RequestNum = ?")
                .bindAll({dateArgument(name, a, 2), text(a, 3), text(a, 4), text(a, 5), text(a, 6),
                          text(a, 7), revenueId, text(a, 1).trimmed()})
                .execute();
            return db::Recordset();
        });

    // (movement, hospital no., admission no., film code, date, movement, reference no.,
    // quantity, '0', '0', '0', location, employee): one line of the X-ray film stock.
    add(conn, Database::Deduvuroz, QStringLiteral("sp_Inv_XRFilmStocks"), {13},
        [](db::Connection& c, const QVariantList& a) {
            const QString name = QStringLiteral("sp_Inv_XRFilmStocks");
            // Only arguments 0 to 4, 6, 7, 11 and 12 are written. The second movement (a[5]) and
            // the three '0' arguments are ignored. A blank quantity becomes 0 through
            // countArgument, and ArgumentCount is always stored as 13.
            c.cached(DB_HERE, "INSERT INTO INVENTORY..tbInvStockCard (TransType, HospNum, IdNum, "
                              "ItemID, TransDate, RefNum, Quantity, LocationID, UserID, "
                              "ArgumentCount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 13)")
                .bindAll({text(a, 0), text(a, 1), text(a, 2), text(a, 3), dateArgument(name, a, 4),
                          text(a, 6), countArgument(name, a, 7), text(a, 11), text(a, 12)})
                .execute();
            return db::Recordset();
        });
}

// The columns of the borrowed-film status, the days out computed at the server's time.
db::Recordset loanStatus(db::Connection& c, db::Recordset rows)
{
    // Builds the result shape of spRadio_BorrowedFilmStatus. The input must have that query's
    // twelve columns in that order, because the loop below reads them by position: 6 is
    // BorrowedDate, 9 is ReturnedDate and 11 is FileNum.
    db::Recordset out({QStringLiteral("RequestNum"), QStringLiteral("HospNum"),
                       QStringLiteral("PatientName"), QStringLiteral("Code"),
                       QStringLiteral("Exam"), QStringLiteral("BorrowedBy"),
                       QStringLiteral("BorrowedDate"), QStringLiteral("Location"),
                       QStringLiteral("returnedby"), QStringLiteral("returneddate"),
                       QStringLiteral("USER"), QStringLiteral("due"), QStringLiteral("Status")});
    // Days out are measured against the database server's clock rather than the caller's, and one
    // reading is shared by every row of the call.
    const QDateTime now = c.serverNow();
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList values;
        // The first eleven input columns are copied as they are, from RequestNum through
        // BorrowedUser (which appears as USER). Only the two date columns are converted.
        for (int col = 0; col < 11; ++col) {
            // The loan's dates as dates, whatever form the backend keeps them in.
            const bool date = col == 6 || col == 9;
            values << (date && !rows.isNullAt(r, col)
                           ? QVariant(db::Recordset::toDateTime(rows.at(r, col)))
                           : rows.at(r, col));
        }
        // The "due" column holds the days out while the loan is open. For example, a loan dated on
        // the 3rd and read on the 10th gives "7". Once ReturnedDate is set, it holds "R" instead.
        values << (rows.isNullAt(r, 9) ? daysOut(db::Recordset::toDateTime(rows.at(r, 6)), now)
                                       : QStringLiteral("R"));
        // The Status column holds the patient's film file number (input column 11), not a loan
        // state.
        values << rows.at(r, 11);
        out.addRow(values);
    }
    return out;
}

// Registers the film folder loan procedures: listing a folder's exams, reading and saving loans
// and returns, reporting loan status, and the last file number.
void registerFolderLoans(db::Connection& conn)
{
    // (request number, department) -> the exams of the patient's film folder in the department:
    // request number, hospital number, exam, request date, who has the films, and "Y" for the
    // exams of a folder out on loan.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_GetExamsPerFolder"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  // The patient is found from the given request's first line in the department,
                  // and then all of that patient's requests there are listed. An unknown request
                  // makes the subquery Null, so no rows come back. Requests whose swfin is 'C' are
                  // left out. Only loans not yet returned are joined, so BorrowedBy is empty for
                  // exams whose films are in.
                  return c
                      .cached(DB_HERE,
                              "SELECT q.RequestNum, q.HospNum, q.Description AS Exam, "
                              "q.TransDate AS RequestDate, "
                              "COALESCE(l.BorrowedBy, '') AS BorrowedBy, "
                              "CASE WHEN l.ByFolder = '1' THEN 'Y' ELSE '' END AS Mark "
                              "FROM DEDUVUROZ..tbDeduvurozRequests q "
                              "LEFT JOIN DEDUVUROZ..tbRadioBorrowedFilms l "
                              "ON l.RevenueID = q.RevenueID AND l.RequestNum = q.RequestNum "
                              "AND l.ReturnedDate IS NULL "
                              "WHERE q.RevenueID = ?2 AND q.HospNum = (SELECT h.HospNum "
                              "FROM DEDUVUROZ..tbDeduvurozRequests h WHERE h.RequestNum = ?1 "
                              "AND h.RevenueID = ?2 ORDER BY h.LineID LIMIT 1) "
                              "AND COALESCE(q.swfin, '') <> 'C' "
                              "ORDER BY q.TransDate DESC, q.LineID")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });

    // (department, request number) -> the loan of the request that is out, if any.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadBorrowedFilm"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  // The newest open loan (highest LoanID) is returned, or no row when the films
                  // are in.
                  return c
                      .cached(DB_HERE, "SELECT BorrowedBy, Location, BorrowedDate, "
                                       "ByFolder AS byfolder FROM DEDUVUROZ..tbRadioBorrowedFilms "
                                       "WHERE RevenueID = ? AND RequestNum = ? "
                                       "AND ReturnedDate IS NULL ORDER BY LoanID DESC LIMIT 1")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });

    // Loan: (department, '0', request number, borrowed by, location, employee, borrower code,
    // by folder, folder list "n1|n2"). Return: (department, '1', request number, returned by,
    // '', employee, returner code). A loan of a request already out, or a return of one that is
    // not, is refused.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveBorrowedFilm1"), {9, 7},
        [](db::Connection& c, const QVariantList& a) {
            // The {9, 7} counts match the nine-argument loan form and the seven-argument return
            // form described above.
            const QString name = QStringLiteral("spRadio_SaveBorrowedFilm1");
            const QString revenueId = text(a, 0).trimmed();
            // One server time is used for every row written by this call, so all requests lent
            // together share the same BorrowedDate.
            const QDateTime now = c.serverNow();
            // The mode is compared without trimming, so " 1" is not taken as a return; it falls
            // through to the mode check below.
            if (text(a, 1) == QLatin1String("1")) {
                // A return looks up the folder of the newest open loan of the request, not that
                // loan's own id.
                db::Recordset loan =
                    c.cached(DB_HERE, "SELECT FolderLoanID FROM DEDUVUROZ..tbRadioBorrowedFilms "
                                      "WHERE RevenueID = ? AND RequestNum = ? "
                                      "AND ReturnedDate IS NULL ORDER BY LoanID DESC LIMIT 1")
                        .bind(1, revenueId)
                        .bind(2, text(a, 2).trimmed())
                        .query();
                if (loan.Eof())
                    throw filmError(name, QStringLiteral("The films of request %1 are not out.")
                                              .arg(text(a, 2).trimmed()));
                // The update matches by FolderLoanID, so returning any one request of a folder
                // lent together returns every still-open request of that folder at once. The
                // argument a[4] of the return form is not used.
                c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbRadioBorrowedFilms SET ReturnedBy = ?, "
                                  "ReturnerCode = ?, ReturnedDate = ?, ReturnedUser = ? "
                                  "WHERE FolderLoanID = ? AND ReturnedDate IS NULL")
                    .bindAll({text(a, 3), text(a, 6).trimmed(), now, text(a, 5), loan.value(0)})
                    .execute();
                return db::Recordset();
            }
            if (text(a, 1) != QLatin1String("0"))
                unknownMode(name, text(a, 1));
            // When a folder list is given, it replaces argument 2 completely. Empty pieces such as
            // in "n1||n2" are dropped. Only a list with no pieces at all falls back to the single
            // request in argument 2.
            QStringList requests = text(a, 8).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            if (requests.isEmpty())
                requests << text(a, 2);
            // 0 means no folder yet. The first row inserted becomes the folder, and its LoanID is
            // shared by the later requests of the same call.
            qlonglong folder = 0;
            for (const QString& request : requests) {
                const QString number = request.trimmed();
                // One query gets both the patient's HospNum from the request's first line and the
                // number of open loans of the request, so existence and "already out" are checked
                // before each insert.
                db::Recordset line = c.cached(DB_HERE, "SELECT HospNum, "
                                                       "(SELECT COUNT(*) FROM "
                                                       "DEDUVUROZ..tbRadioBorrowedFilms l "
                                                       "WHERE l.RevenueID = ?1 AND "
                                                       "l.RequestNum = ?2 AND "
                                                       "l.ReturnedDate IS NULL) AS OutNow "
                                                       "FROM DEDUVUROZ..tbDeduvurozRequests "
                                                       "WHERE RevenueID = ?1 AND RequestNum = ?2 "
                                                       "ORDER BY LineID LIMIT 1")
                                         .bind(1, revenueId)
                                         .bind(2, number)
                                         .query();
                if (line.Eof())
                    throw filmError(name, QStringLiteral("Request %1 is not a request of this "
                                                         "department.")
                                              .arg(number));
                // A request that appears twice in the list is refused on its second turn, because
                // the first insert has already made it open.
                if (line.integer(1) > 0)
                    throw filmError(
                        name,
                        QStringLiteral("The films of request %1 are out already.").arg(number));
                // The first row is inserted with a Null FolderLoanID. The later rows get the
                // folder's id. For "n1|n2", if n1 gets LoanID 40, then n1's FolderLoanID becomes
                // 40 and n2's row is inserted with FolderLoanID 40.
                db::Recordset inserted =
                    c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadioBorrowedFilms (FolderLoanID, "
                                      "RevenueID, RequestNum, HospNum, BorrowedBy, BorrowerCode, "
                                      "Location, BorrowedDate, BorrowedUser, ByFolder) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING LoanID")
                        .bindAll({folder ? QVariant(folder) : QVariant(), revenueId, number,
                                  line.text(0), text(a, 3), text(a, 6).trimmed(), text(a, 4), now,
                                  text(a, 5), text(a, 7)})
                        .query();
                const qlonglong id = inserted.integer(0);
                // Only the first request of the call reaches this branch. It points the new row's
                // FolderLoanID at its own LoanID, so a single-request loan is a folder of one.
                if (!folder) {
                    folder = id;
                    c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbRadioBorrowedFilms SET FolderLoanID = "
                                      "LoanID WHERE LoanID = ?")
                        .bind(1, id)
                        .execute();
                }
            }
            return db::Recordset();
        });

    // (department, mode, text) -> the loans of the department, the newest first: mode '1' all,
    // '2' by borrower, '3' by the patient's last name, '4' of one request; each with its days
    // out ("R" once returned) and the patient's file number.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_BorrowedFilmStatus"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  // Modes 2 and 3 are prefix matches through LIKE, and mode 4 is an exact request
                  // number. Any other trimmed mode goes to unknownMode.
                  const QString mode = text(a, 1).trimmed();
                  const char* where = nullptr;
                  if (mode == QLatin1String("1"))
                      where = "";
                  else if (mode == QLatin1String("2"))
                      where = "AND l.BorrowedBy LIKE ?2 || '%' ";
                  else if (mode == QLatin1String("3"))
                      where = "AND l.HospNum IN (SELECT m.HospNum FROM PATIENT_DATA..tbmaster m "
                              "WHERE m.LastName LIKE ?2 || '%') ";
                  else if (mode == QLatin1String("4"))
                      where = "AND l.RequestNum = ?2 ";
                  else
                      unknownMode(QStringLiteral("spRadio_BorrowedFilmStatus"), mode);
                  // The filter text depends on the mode, so the statement is put together for each
                  // call instead of being one fixed cached statement. Code and Exam come from the
                  // request's lowest LineID. The twelve selected columns must stay in the order
                  // loanStatus reads them.
                  const QString sql =
                      QStringLiteral(
                          "SELECT l.RequestNum, l.HospNum, "
                          "m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') "
                          "AS PatientName, q.ItemID AS Code, q.Description AS Exam, "
                          "l.BorrowedBy, l.BorrowedDate, l.Location, l.ReturnedBy, "
                          "l.ReturnedDate, l.BorrowedUser, fn.FileNum "
                          "FROM DEDUVUROZ..tbRadioBorrowedFilms l "
                          "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = l.HospNum "
                          "LEFT JOIN DEDUVUROZ..tbDeduvurozRequests q ON q.LineID = "
                          "(SELECT MIN(r.LineID) FROM DEDUVUROZ..tbDeduvurozRequests r "
                          "WHERE r.RequestNum = l.RequestNum AND r.RevenueID = l.RevenueID) "
                          "LEFT JOIN DEDUVUROZ..tbRadioFileNumbers fn "
                          "ON fn.RevenueID = l.RevenueID AND fn.HospNum = l.HospNum "
                          "WHERE l.RevenueID = ?1 ") +
                      QLatin1String(where) +
                      QStringLiteral("ORDER BY l.BorrowedDate DESC, l.LoanID DESC");
                  // ?1 is always the department. The search text is added as ?2 only for modes
                  // whose filter uses it, because mode 1's statement has no second placeholder.
                  QVariantList values{text(a, 0).trimmed()};
                  if (mode != QLatin1String("1"))
                      values << text(a, 2).trimmed();
                  return loanStatus(c, c.query(sql, values));
              });

    // (department) -> FileNum: the film file number the department issued last.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_LastFileNum"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  // The file number with the highest ControlNum is taken, and FileNum breaks ties.
                  // A department that has issued none gets an empty result.
                  return c
                      .cached(DB_HERE, "SELECT FileNum FROM DEDUVUROZ..tbRadioFileNumbers "
                                       "WHERE RevenueID = ? "
                                       "ORDER BY ControlNum DESC, FileNum DESC LIMIT 1")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });
}

} // namespace
} // namespace hospital::standin::films

namespace hospital::standin {

// Everything above sits in an unnamed namespace, so this is the only way from other files to
// register the film procedures. It adds both groups to the given connection.
void registerFilmProcedures(db::Connection& conn)
{
    films::registerRequestFilms(conn);
    films::registerFolderLoans(conn);
}

} // namespace hospital::standin
