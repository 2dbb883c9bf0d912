// Stand-ins of the procedures behind a printed result: the print buffer's writer, the page
// layout records and the stored page pieces.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Statement.h>

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

namespace hospital::standin {

namespace {

// A date the writers send as text ("MM/dd/yyyy HH:mm:ss" or "MM/dd/yyyy"); Null when empty or
// not a date.
QVariant sentDate(const QString& value)
{
    // Trims the text, then tries the patterns in order and returns the first one that parses; a
    // date-only text fails the first two patterns and is taken by the third, with a midnight time.
    const QString v = value.trimmed();
    for (const char* pattern : {"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy hh:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime d = QDateTime::fromString(v, QString::fromLatin1(pattern));
        if (d.isValid())
            return d;
    }
    // An empty QVariant, so the buffer's date column is written as NULL rather than an invalid
    // date.
    return {};
}

// "name|POSITION" of a doctor, as the printed signatures split it; "" for an unknown code.
QString signatureOf(db::Connection& c, const QString& doctorId)
{
    // A blank code skips the query. Like an unknown code, it yields "", which spRadio_ResultPrint
    // takes as the sign to fall back to the reader the writer sent.
    if (doctorId.trimmed().isEmpty())
        return {};
    db::Recordset rs = c.cached(DB_HERE, QStringLiteral("SELECT FirstName, Middlename, LastName, "
                                                        "Position FROM BUILD_FILE..tbCoDoctor "
                                                        "WHERE DoctorID = ?"))
                           .bind(1, doctorId.trimmed())
                           .query();
    // No master-file row gives "", the same answer as a blank code.
    if (rs.Eof())
        return {};
    // The position goes after the bar, trimmed and upper-cased. The template filler's {Column|0}
    // and {Column|1} pick the name or the position out of this.
    return joinName({rs.text(0), rs.text(1), rs.text(2)}) + QLatin1Char('|') +
           rs.text(3).trimmed().toUpper();
}

// "name, title" as the writers send a reader, turned into "name|title".
QString signatureFromSent(const QString& sent)
{
    // Splits at the first ", " only. "A B, MD" becomes "A B|MD". Text without the separator keeps
    // a trailing bar, so its part 1 prints empty.
    const qsizetype comma = sent.indexOf(QStringLiteral(", "));
    if (sent.trimmed().isEmpty())
        return {};
    if (comma < 0)
        return sent.trimmed() + QLatin1Char('|');
    return sent.left(comma).trimmed() + QLatin1Char('|') + sent.mid(comma + 2).trimmed();
}

// The patient type printed on a result: an admission number ends in a digit.
QString patientType(const QString& idNum)
{
    // Only the last character decides. An id ending in a digit is IN-PATIENT. An empty id, or one
    // ending in a letter, is OUT-PATIENT.
    const QString id = idNum.trimmed();
    return !id.isEmpty() && id.back().isDigit() ? QStringLiteral("IN-PATIENT")
                                                : QStringLiteral("OUT-PATIENT");
}

// Text as it stands inside an RTF document.
QString rtfEscaped(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            out += QLatin1Char('\\');
        if (ch.unicode() > 127)
            out += QStringLiteral("\\u%1?").arg(int(ch.unicode()));
        else
            out += ch;
    }
    return out;
}

// The alignment columns, in the order the reader returns them, so callers read them by position.
const char* const kAlignmentFields =
    "DLeftMargin, DTopMargin, DRightMargin, DBottomMargin, BodyLeftMargin, BodyTopMargin, "
    "BodyRightMargin, BodyBottomMargin, HTop, HP1Top, HP1Right, HP2Top, HP2Left, HP2Right, "
    "HPL1Top, HPL1Bottom, HPL1Left, HPL1Right, HPL2Top, HPL2Left, HPL2Right, F1Top, F1bottom, "
    "F2Top, F2Right, F3Top, F3Left, F4Top, F4Bottom, F5Top, F6Top";

} // namespace

// Registers the buffer writer and the two readers the printing path calls after it. The template
// reader finds only what spRadio_ResultPrint has stored for the same request, hospital number and
// user.
void registerResultPrintProcedures(db::Connection& conn)
{

    // The print buffer's writer: 26 to 30 positional texts (see tbRadioResult). The server works
    // out what the writers do not send: the finalising date (the verification of the stored
    // result; none for a draft), the birth date, the patient type, and the reading radiologist
    // and the verifier as "name|POSITION". A version number (value 21) prints that version's
    // text instead of the one sent.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_ResultPrint"), {26, 28, 29, 30},
        [](db::Connection& c, const QVariantList& a) {
            // Value 9 is the request number, stored as CTNum. Value 25 is the department; together
            // they key the stored result.
            const QString request = text(a, 8).trimmed();
            const QString revenue = text(a, 24).trimmed();
            // Reads the stored result's radiologist, verifier, verification date and NumCase in
            // one go, plus the department's history table name for a version print.
            db::Recordset result =
                c.cached(DB_HERE, QStringLiteral("SELECT r.RadCode, r.VerifyByID, r.verifydate, "
                                                 "r.NumCase, v.HistoryTableName "
                                                 "FROM DEDUVUROZ..tbDeduvurozResults r "
                                                 "LEFT JOIN DEDUVUROZ..tbDeduvurozRevenues v "
                                                 "ON v.RevenueID = r.RevenueID "
                                                 "WHERE r.RequestNum = ? AND r.RevenueID = ?"))
                    .bindAll({request, revenue})
                    .query();
            // A result counts as verified only when its VerifyByID is non-blank. A draft or a
            // missing result gets no verifier and no ResultDate in the buffer.
            const bool hasResult = !result.Eof();
            const bool verified = hasResult && !result.text(1).trimmed().isEmpty();
            // The master file's name for the stored RadCode wins. When there is no result, or the
            // code is unknown, the reader sent as value 13 ("name, title") is used instead.
            QString radiologist = hasResult ? signatureOf(c, result.text(0)) : QString();
            if (radiologist.isEmpty())
                radiologist = signatureFromSent(text(a, 12));
            // Value 12's text prints unless a version is asked for, a result exists and its
            // department names a history table.
            QString body = text(a, 11);
            const QString version = text(a, 20).trimmed();
            if (!version.isEmpty() && hasResult && !result.text(4).isEmpty()) {
                // The table name comes from the department row read above, never from the caller's
                // values. A version that is not numeric goes in as 0.
                db::Recordset old = c.query(QStringLiteral("SELECT Interpretation FROM "
                                                           "DEDUVUROZ..") +
                                                result.text(4) +
                                                QStringLiteral(" WHERE RequestNum = ? AND "
                                                               "Version = ?"),
                                            {request, version.toLongLong()});
                // A version that has no row keeps the sent text.
                if (!old.Eof())
                    body = old.text(0);
            }
            // The birth date comes from the patient master by hospital number; no master row
            // leaves it NULL.
            db::Recordset patient =
                c.cached(DB_HERE, QStringLiteral("SELECT BirthDate FROM PATIENT_DATA..tbmaster "
                                                 "WHERE HospNum = ?"))
                    .bind(1, text(a, 1).trimmed())
                    .query();
            // Only a 29-value call sends its own case number (value 29). The other counts fall
            // back to the stored result's NumCase, or empty without a result.
            const bool fromVerifySequence = a.size() == 29;
            // Bound in the column order. ResultDate takes the stored verifydate only when the
            // result is verified, so a draft's ResultDate stays NULL. The template reader tests
            // exactly that to print the draft notice.
            c.cached(DB_HERE,
                     QStringLiteral(
                         "INSERT INTO DEDUVUROZ..tbRadioResult (PatientName, HOSPNUM, Doctor, "
                         "Exam, CivilStatus, Age, Sex, AdmNum, CTNum, RoomNo, ExamDate, "
                         "Interpretation, Radiologist, Address, TelNum, FileNum, ControlNum, "
                         "UserID, Radiologist2, Remarks, Version, VerifierCode, Verifier, "
                         "Radiologist3, Radiologist4, RevenueID, TransDate, ResultDate, "
                         "BirthDate, Transplant, Equipment, Measurements, numCase) VALUES (?, ?, "
                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                         "?, ?, ?, ?, ?, ?, ?, ?)"))
                .bindAll({text(a, 0),
                          text(a, 1).trimmed(),
                          text(a, 2),
                          text(a, 3),
                          text(a, 4),
                          text(a, 5),
                          text(a, 6),
                          text(a, 7),
                          request,
                          text(a, 9),
                          sentDate(text(a, 10)),
                          body,
                          radiologist,
                          text(a, 13),
                          text(a, 14),
                          text(a, 15),
                          text(a, 16),
                          text(a, 17),
                          text(a, 18),
                          text(a, 19),
                          version,
                          text(a, 21),
                          verified ? signatureOf(c, result.text(1)) : QString(),
                          text(a, 22),
                          text(a, 23),
                          revenue,
                          sentDate(text(a, 25)),
                          verified ? result.value(2) : QVariant(),
                          patient.Eof() ? QVariant() : patient.value(0),
                          patientType(text(a, 7)),
                          a.size() > 26 ? text(a, 26) : QString(),
                          a.size() > 27 ? text(a, 27) : QString(),
                          fromVerifySequence ? text(a, 28)
                          : hasResult        ? result.text(3)
                                             : QString()})
                .execute();
            // The writer only fills tbRadioResult; it returns an empty recordset.
            return db::Recordset();
        });

    // (mode '0' preview or '1' direct printing, revenue code, request number) -> the page
    // layout of that engine for the department, else the layout of every department.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_PrintResultAlignment"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  // Any mode other than '0' or '1' goes to unknownMode before the query runs.
                  const QString mode = text(a, 0).trimmed();
                  if (mode != QLatin1String("0") && mode != QLatin1String("1"))
                      unknownMode(QStringLiteral("spRadio_PrintResultAlignment"), mode);
                  // The department's own row sorts before the shared '' row, and LIMIT 1 keeps the
                  // first. A department without a row of its own gets the shared one; with
                  // neither, the result is empty.
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT ") +
                                           QString::fromLatin1(kAlignmentFields) +
                                           QStringLiteral(" FROM DEDUVUROZ..tbRadioPrintAlignment "
                                                          "WHERE Mode = ? AND RevenueID IN (?, '') "
                                                          "ORDER BY CASE WHEN RevenueID = '' "
                                                          "THEN 1 ELSE 0 END LIMIT 1"))
                      .bindAll({mode, text(a, 1).trimmed()})
                      .query();
              });

    // (request number, hospital number, user, "True"/"False") -> the page pieces of the user's
    // print buffer row: the department's stored pieces with {Column} filled from the row, and
    // the row's result text. No row without a buffer row or stored pieces.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_PrintResultTemplate"), {4},
        [](db::Connection& c, const QVariantList& a) {
            // Same order as the pieces SELECT below, because each piece is read by its index i.
            static const QStringList kPieces = {
                QStringLiteral("Header"),  QStringLiteral("Footer1"), QStringLiteral("Footer2"),
                QStringLiteral("Footer3"), QStringLiteral("Footer4"), QStringLiteral("Footer5"),
                QStringLiteral("Footer6"), QStringLiteral("Header2"), QStringLiteral("Header3")};
            // Finds the row spRadio_ResultPrint wrote, matched by the request number it stored as
            // CTNum.
            db::Recordset row =
                c.cached(DB_HERE, QStringLiteral("SELECT * FROM DEDUVUROZ..tbRadioResult "
                                                 "WHERE CTNum = ? AND HOSPNUM = ? AND UserID = ?"))
                    .bindAll({text(a, 0).trimmed(), text(a, 1).trimmed(), text(a, 2).trimmed()})
                    .query();
            // The output's columns are fixed, so every early return still has the nine pieces and
            // Interpretation.
            db::Recordset out(kPieces + QStringList{QStringLiteral("Interpretation")});
            if (row.Eof())
                return out;
            // Picked by the buffer row's department: its own template first, else the shared ''
            // one.
            db::Recordset pieces =
                c.cached(DB_HERE, QStringLiteral("SELECT Header, Footer1, Footer2, Footer3, "
                                                 "Footer4, Footer5, Footer6, Header2, Header3 "
                                                 "FROM DEDUVUROZ..tbRadioPrintTemplate "
                                                 "WHERE RevenueID IN (?, '') ORDER BY CASE WHEN "
                                                 "RevenueID = '' THEN 1 ELSE 0 END LIMIT 1"))
                    .bind(1, row.text(QStringLiteral("RevenueID")))
                    .query();
            if (pieces.Eof())
                return out;
            // {Column}, or {Column|n}: part n of a "name|title" column; DraftNotice, SignedOut
            // and PrintDate are worked out from the row.
            static const QRegularExpression field(
                QStringLiteral("\\{([A-Za-z0-9]+)(?:\\|([01]))?\\}"));
            // NULL ResultDate means the printed result was not verified when the buffer was
            // written.
            const bool draft = row.isNull(QStringLiteral("ResultDate"));
            // These names are checked before the row's columns, so they win over any column with
            // the same name.
            const QHash<QString, QString> worked = {
                {QStringLiteral("DraftNotice"),
                 draft ? QStringLiteral("*Unofficial Result: This is a Draft Report and will not "
                                        "be used for diagnostic study.")
                       : QString()},
                {QStringLiteral("SignedOut"),
                 draft ? QString() : QStringLiteral("**REPORT ELECTRONICALLY SIGNED OUT**")},
                {QStringLiteral("PrintDate"),
                 c.serverNow().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))}};
            QVariantList values;
            // Rebuilds each piece: the text between matches is copied verbatim, and `from` marks
            // the end of the last match.
            for (int i = 0; i < kPieces.size(); ++i) {
                QString piece = pieces.text(i);
                QString filled;
                qsizetype from = 0;
                for (auto it = field.globalMatch(piece); it.hasNext();) {
                    const auto m = it.next();
                    const QString column = m.captured(1);
                    filled += piece.mid(from, m.capturedStart() - from);
                    // Worked values are escaped like column values.
                    if (worked.contains(column)) {
                        filled += rtfEscaped(worked.value(column));
                    } else if (row.columnIndex(column) >= 0) {
                        const QVariant v = row.value(column);
                        // Date-time columns print date only (MM/dd/yyyy); everything else prints
                        // as the row's text.
                        QString shown = v.typeId() == QMetaType::QDateTime
                                            ? v.toDateTime().toString(QStringLiteral("MM/dd/yyyy"))
                                            : row.text(column);
                        // {Radiologist|1} on "A B|MD" gives "MD", while part 0 gives "A B". A
                        // value without a bar keeps all of it in part 0 and gives "" for part 1.
                        if (!m.captured(2).isEmpty())
                            shown = shown.section(QLatin1Char('|'), m.captured(2).toInt(),
                                                  m.captured(2).toInt());
                        // Backquotes become apostrophes before escaping, so they never reach the
                        // RTF as backquotes.
                        filled += rtfEscaped(shown.replace(QLatin1Char('`'), QLatin1Char('\'')));
                    } else {
                        // A placeholder naming neither a worked value nor a column is left in the
                        // piece unchanged.
                        filled += m.captured(0);
                    }
                    from = m.capturedEnd();
                }
                // The tail after the last match; a piece with no placeholder is copied whole here.
                filled += piece.mid(from);
                values << filled;
            }
            // The result text goes out as stored: no filling and no RTF escaping.
            values << row.value(QStringLiteral("Interpretation"));
            // At most one row: the nine filled pieces plus the text.
            out.addRow(values);
            return out;
        });
}

} // namespace hospital::standin
