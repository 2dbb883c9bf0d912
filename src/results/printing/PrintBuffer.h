#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

// The print buffer DEDUVUROZ..tbRadioResult: one row per result printed by one user, written by
// the server's spRadio_ResultPrint from the values a print command sends, and read back by the
// page road and the result report.
namespace results::printing {

// The commands that fill the buffer; each sends its own count of values.
enum class BufferWriter {
    PrintDispatcher,   // 30 values
    PrintVersion,      // 30 values, 29 and 30 the third and fourth readers' codes
    DirectPrintVerify, // 28 values
    VerifySequence,    // 29 values, 29 the case number
    Email,             // 26 values
};

// What a print command sends, by meaning. Texts as the window shows them; the free texts
// (result, address) are stored with grave accents in place of apostrophes by the writer.
struct PrintBufferEntry {
    QString patientName;      // 1 "Last, First Middle"
    QString hospNum;          // 2
    QString requestingDoctor; // 3 with ", M.D." or empty
    QString exam;             // 4
    QString civilStatus;      // 5 in words
    QString age;              // 6
    QString sex;              // 7 MALE / FEMALE
    QString idNum;            // 8 admission or visit number
    QString requestNum;       // 9
    QString room;             // 10
    QDateTime examDate;       // 11
    QString resultRtf;        // 12
    QString radiologist;      // 13 "name, title"
    QString address;          // 14 (first 60 characters sent)
    QString telephone;        // 15
    QString fileNum;          // 16
    QString controlNum;       // 17
    QString userCode;         // 18
    QString reader2;          // 19 "name, title" or empty
    QString version;          // 21
    QString verifierCode;     // 22 the verifier's doctor code when verified
    QString reader3;          // 23
    QString reader4;          // 24
    QString revenueId;        // 25
    QDate requestDate;        // 26
    QString equipment;        // 27
    QString caseNumber;       // 29 of the verify sequence
    QString reader3Code;      // 29 of the print-version command
    QString reader4Code;      // 30 of the print-version command
};

// The procedure's positional values for that writer.
QVariantList printBufferArguments(const PrintBufferEntry& entry, BufferWriter writer);

// Empties the user's slot for the admission number and fills it again, in one transaction:
// nothing of an older print of the same user and admission stays behind. Database errors go to
// the caller; the slot is then as it was.
void writePrintBuffer(db::Connection& conn, const PrintBufferEntry& entry, BufferWriter writer);

// The buffer row as the page road reads it back: dates as the server writes them as text,
// apostrophes restored.
struct PrintBufferRow {
    QString patientName, age, birthDate, sex, doctor, roomNo, patientType, revenueId;
    QString radiologist, radiologist2, radiologist3, verifier;
    QString resDate;    // the finalising date and time; empty for a draft
    QString exDate;     // the exam date
    QString transaDate; // the request date and time
    QString dateToday;  // the server's clock
    QString resultDate; // empty for a draft
    QString numCase;
    QString interpretation; // RTF
};

// The row of the request, hospital number and user; nullopt when there is none.
std::optional<PrintBufferRow> readPrintBuffer(db::Connection& conn, const QString& requestNum,
                                              const QString& hospNum, const QString& userCode);

// A date and time as the server's text conversion writes it: "Dec 12 2026  9:30AM"; with
// `dateOnly`, "Dec 12 2026". Empty for an invalid one.
QString serverDateText(const QDateTime& value, bool dateOnly = false);

} // namespace results::printing
