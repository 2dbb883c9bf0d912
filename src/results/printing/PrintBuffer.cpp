/*
 * Builds the positional values that spRadio_ResultPrint takes for each print command, writes them
 * into the print buffer after clearing the user's earlier row for the same admission, and reads a
 * buffer row back. printBufferArguments fixes the order and count of the values. writePrintBuffer
 * runs the delete and the procedure call in one immediate transaction. readPrintBuffer turns every
 * date except the birth date into the server's text form through serverDateText.
 */
#include "PrintBuffer.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

#include <QLocale>

namespace results::printing {

QVariantList printBufferArguments(const PrintBufferEntry& e, BufferWriter writer)
{
    // The two verify writers send the status string without its trailing "+ "; PrintDispatcher and
    // PrintVersion send it with that suffix.
    const bool shortForm =
        writer == BufferWriter::DirectPrintVerify || writer == BufferWriter::VerifySequence;
    // Values 1 to 26 are shared by every writer, and the procedure reads them by position, so a
    // new value must go at the end. Value 20 is always the literal text "Remarks".
    QVariantList v = {e.patientName,
                      e.hospNum.trimmed(),
                      e.requestingDoctor,
                      e.exam.trimmed(),
                      e.civilStatus,
                      e.age,
                      e.sex,
                      e.idNum,
                      e.requestNum,
                      e.room,
                      e.examDate.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")),
                      db::toStored(e.resultRtf),
                      e.radiologist,
                      db::toStored(e.address.left(60)),
                      e.telephone.trimmed(),
                      e.fileNum,
                      e.controlNum,
                      e.userCode,
                      e.reader2,
                      QStringLiteral("Remarks"),
                      e.version,
                      e.verifierCode,
                      e.reader3,
                      e.reader4,
                      e.revenueId,
                      e.requestDate.toString(QStringLiteral("MM/dd/yyyy"))};
    // The e-mail command stops at 26 values, with no equipment, status string or tail.
    if (writer == BufferWriter::Email)
        return v;
    v << e.equipment
      << (shortForm ? QStringLiteral("0|0|0|0|0|0|0") : QStringLiteral("0|0|0|0|0|0|0+ "));
    // Tails by writer: VerifySequence adds the case number (29 values), PrintDispatcher two empty
    // texts (30), and PrintVersion the third and fourth readers' codes (30). DirectPrintVerify
    // falls to default and stays at 28.
    switch (writer) {
    case BufferWriter::VerifySequence:
        v << e.caseNumber;
        break;
    case BufferWriter::PrintDispatcher:
        v << QString() << QString();
        break;
    case BufferWriter::PrintVersion:
        v << e.reader3Code << e.reader4Code;
        break;
    default:
        break;
    }
    return v;
}

void writePrintBuffer(db::Connection& conn, const PrintBufferEntry& entry, BufferWriter writer)
{
    // The delete and the call share one transaction, so a failing call leaves the old row in place
    // rather than an empty slot.
    db::withImmediateTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM DEDUVUROZ..tbRadioResult "
                                    "WHERE UserID = ? AND AdmNum = ?"),
                     {entry.userCode, entry.idNum});
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ResultPrint"),
                  printBufferArguments(entry, writer));
    });
}

QString serverDateText(const QDateTime& value, bool dateOnly)
{
    if (!value.isValid())
        return {};
    // The C locale keeps the month abbreviation in English whatever the system language.
    const QLocale c = QLocale::c();
    QString out = c.toString(value.date(), QStringLiteral("MMM")) +
                  QStringLiteral(" %1 %2")
                      .arg(value.date().day(), 2, 10, QLatin1Char(' '))
                      .arg(value.date().year());
    if (dateOnly)
        return out;
    // This uses a twelve-hour clock: hour 0 becomes 12 AM and hour 12 becomes 12 PM. For example,
    // 09:30 on 12 Dec 2026 gives "Dec 12 2026" then " 9:30AM", with the hour padded by a space and
    // the minute by a zero.
    int hour = value.time().hour() % 12;
    if (hour == 0)
        hour = 12;
    return out + QStringLiteral(" %1:%2%3")
                     .arg(hour, 2, 10, QLatin1Char(' '))
                     .arg(value.time().minute(), 2, 10, QLatin1Char('0'))
                     .arg(value.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::optional<PrintBufferRow> readPrintBuffer(db::Connection& conn, const QString& requestNum,
                                              const QString& hospNum, const QString& userCode)
{
    // The row is keyed by request, hospital number and user, while the write's delete keys by user
    // and admission number.
    db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT * FROM DEDUVUROZ..tbRadioResult "
                                            "WHERE CTNum = ? AND HOSPNUM = ? AND UserID = ?"))
            .bindAll({requestNum, hospNum, userCode})
            .query();
    if (rs.Eof())
        return std::nullopt;
    auto text = [&](const char* column) {
        return db::fromStored(rs.text(QString::fromLatin1(column)));
    };
    PrintBufferRow r;
    r.patientName = text("PatientName");
    r.age = text("Age");
    r.birthDate = rs.dateTime(QStringLiteral("BirthDate"))
                      .toString(QStringLiteral("MM/dd/yyyy")); // as the request shows it
    r.sex = text("Sex");
    r.doctor = text("Doctor");
    r.roomNo = text("RoomNo");
    r.patientType = text("Transplant");
    r.revenueId = text("RevenueID");
    r.radiologist = text("Radiologist");
    r.radiologist2 = text("Radiologist2");
    r.radiologist3 = text("Radiologist3");
    r.verifier = text("Verifier");
    r.resDate = serverDateText(rs.dateTime(QStringLiteral("ResultDate")));
    r.exDate = serverDateText(rs.dateTime(QStringLiteral("ExamDate")), true);
    r.transaDate = serverDateText(rs.dateTime(QStringLiteral("TransDate")));
    r.dateToday = serverDateText(conn.serverNow());
    // Only a null ResultDate marks a draft; otherwise resultDate repeats resDate's text.
    r.resultDate = rs.isNull(QStringLiteral("ResultDate")) ? QString() : r.resDate;
    r.numCase = text("numCase");
    r.interpretation = text("Interpretation");
    return r;
}

} // namespace results::printing
