/*
 * Reads and stores the clinical texts and contact number shown on a radiology request form.
 * Loading combines three reads: the visit's history, from a table chosen by the visit number's
 * last character, the patient's newest CT request, and the patient master's telephone number.
 * Recorded CT texts win over the history texts. Texts pass through db::fromStored on the way in
 * and db::toStored on the way out, so callers handle them in shown form.
 */
#include "AdditionalInfo.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace requests::status {

namespace {

// A text left out: Null, or the "|" that marks it so.
bool notRecorded(const db::Recordset& row, int col)
{
    // The "|" test is exact: " |" or "||" count as recorded.
    return row.isNull(col) || row.text(col) == QLatin1String("|");
}

} // namespace

AdditionalInfo loadAdditionalInfo(db::Connection& conn, const QString& visit,
                                  const QString& hospNum)
{
    QString chiefComplaint;
    QString briefHistory;
    const QString idNum = visit.trimmed();
    // A visit ending in a digit reads both texts from the admission history; any other visit,
    // including an empty one, reads only the chief complaint from the out-patient history, so
    // briefHistory stays empty.
    if (!idNum.isEmpty() && idNum.back().isDigit()) {
        const db::Recordset history =
            conn.cached(DB_HERE, "SELECT ChiefComplaint, BriefHistory FROM "
                                 "PATIENT_DATA..tbpatienthistory WHERE idnum = ? LIMIT 1")
                .bind(1, idNum)
                .query();
        if (!history.Eof()) {
            chiefComplaint = history.text(0);
            briefHistory = history.text(1);
        }
    } else {
        const db::Recordset history =
            conn.cached(DB_HERE, "SELECT ChiefComplaints FROM PATIENT_DATA..tboutpatienthistory "
                                 "WHERE idnum = ? LIMIT 1")
                .bind(1, idNum)
                .query();
        if (!history.Eof())
            chiefComplaint = history.text(0);
    }

    AdditionalInfo info;
    // Newest means latest TransDate, and for equal dates the higher LineID.
    const db::Recordset ct =
        conn.cached(DB_HERE, "SELECT particular, precaution, relevant, media, ekg, creatinine, "
                             "oximeter FROM DEDUVUROZ..tbCTRequest WHERE HospNum = ? "
                             "ORDER BY TransDate DESC, LineID DESC LIMIT 1")
            .bind(1, hospNum.trimmed())
            .query();
    if (!ct.Eof()) {
        // Only precaution gets the not-recorded test; media, EKG, creatinine and oximeter are
        // taken as read.
        info.precaution = notRecorded(ct, 1) ? QString() : ct.text(1);
        info.media = ct.text(3);
        info.ekg = ct.text(4);
        info.creatinine = ct.text(5);
        info.oximeter = ct.text(6);
    }
    // With no CT row, or a Null or "|" text, the history texts fill in; an out-patient visit
    // leaves relevant empty.
    info.particular = ct.Eof() || notRecorded(ct, 0) ? chiefComplaint : ct.text(0);
    info.relevant = ct.Eof() || notRecorded(ct, 2) ? briefHistory : ct.text(2);

    // No LIMIT here: several matching rows are possible, and only the first is read.
    const db::Recordset contact =
        conn.cached(DB_HERE, "SELECT TelNum FROM DEDUVUROZ..vwPatientMaster WHERE HospNum = ?")
            .bind(1, hospNum.trimmed())
            .query();
    if (!contact.Eof())
        info.contactNum = contact.text(0);

    // Conversion runs after the fallbacks, so texts taken from the history are converted too.
    for (QString* text : {&info.media, &info.creatinine, &info.ekg, &info.oximeter,
                          &info.particular, &info.relevant, &info.precaution, &info.contactNum})
        *text = db::fromStored(*text);
    return info;
}

void saveAdditionalInfo(db::Connection& conn, const QString& hospNum, const AdditionalInfo& info)
{
    // Positional arguments: the trimmed hospital number, then the eight texts converted with
    // db::toStored, in the order listed.
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_RequestFormDiag"),
              {hospNum.trimmed(), db::toStored(info.media), db::toStored(info.creatinine),
               db::toStored(info.ekg), db::toStored(info.oximeter), db::toStored(info.particular),
               db::toStored(info.relevant), db::toStored(info.precaution),
               db::toStored(info.contactNum)});
}

} // namespace requests::status
