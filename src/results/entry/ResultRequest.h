#pragma once

#include <db/Recordset.h>
#include <department/FileNumbers.h>

#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

// What the result window reads of a request when it opens it, and the small writes it makes
// before the result is saved. Each routine takes the connection and returns values; none shows
// a message. Database failures throw platform::Error to the window's handler.
namespace results::entry {

// The department of the request, taken from the department list when the window opens: the
// window reads and saves into it whatever department becomes current meanwhile.
struct ResultDepartment {
    QString revenueId;
    QString gtype;
    QString form;
    QString sectionName;
    QString requestTable;
    QString resultTable;
    QString historyTable;
};

// The department `revenueId`; one the list does not know keeps `gtype` and empty names. The
// department list is read once a log-in: the user's own departments come from the list the
// log-in read (department::departmentContext), another is read at its first use, and kept until
// the log-in ends (shared::Program::loginState).
ResultDepartment captureDepartment(db::Connection& conn, const QString& revenueId,
                                   const QString& gtype);

// A member of the result's staff: the code that is saved and the name that is shown.
struct StaffMember {
    QString code;
    QString name;
};

// The request's result as stored: its status ("X" none, "Y" drafted, "V" verified: it names a
// verifier), its edit count, the code of the template it was written from and that template's
// equipment, and its technologist: its RadTech, else the transcriber when he is no doctor, else
// the user who entered the request (none without a result row). One statement, read at each
// opening.
struct StoredState {
    QString status = QStringLiteral("X");
    int editCount = 0;
    QString interpretationCode;
    QString equipment; // of the department's template of that code; "" when none
    std::optional<StaffMember> technologist;
};
StoredState storedState(db::Connection& conn, const QString& requestNum, const QString& revenueId);

// The stored result's text (rich text, apostrophes restored); none when the request has none.
std::optional<QString> storedText(db::Connection& conn, const ResultDepartment& dept,
                                  const QString& requestNum, const QString& hospNum);

// The stored result's header and staff (spRadio_InquiryResult), read by name; no row when the
// request has no result.
db::Recordset inquiryResult(db::Connection& conn, const QString& gtype, const QString& requestNum);
// The request's header for a request without a result (spRadio_LoadRequest).
db::Recordset requestHeader(db::Connection& conn, const QString& gtype, const QString& requestNum);

// The stored result's other radiologists in the master file, by their codes, in one read: the
// second's name as the common look-up gives it (shared::GetDoctorFullName: "LAST, FIRST
// MIDDLE"; "" when unknown), the third and fourth as the code and "First Middle Last" (none when
// unknown or not named).
struct CoRadiologists {
    QString secondName;
    std::optional<StaffMember> third, fourth;
};
CoRadiologists coRadiologists(db::Connection& conn, const QString& second, const QString& third,
                              const QString& fourth);

// The requesting professional of a request still pending, as its proposed radiologist.
std::optional<StaffMember> requestProfessional(db::Connection& conn, const QString& revenueId,
                                               const QString& requestNum);

// The clinical notes: the ward's remark of the request's exam and the diagnosis record.
struct DiagnosisRecord {
    QString chiefComplaint;
    QString diagnosis;
    QString briefHistory;
    QString imagingReason;
    QString surgicalReason;
};
QString wardRemark(db::Connection& conn, const QString& revenueId, const QString& idNum,
                   const QString& examId);
DiagnosisRecord diagnosisRecord(db::Connection& conn, const QString& requestNum,
                                const QString& revenueId);

// The reason, surgical history and admitting diagnosis once the notes are completed.
struct History {
    QString reason;
    QString surgical;
    QString admittingDiagnosis;
};
// `current` holds what the boxes hold; the ward remark is read only when the reason is empty.
// A surgical history already loaded is kept when the diagnosis record has none.
History completeHistory(const History& current, const QString& remark,
                        const DiagnosisRecord& record);

// The doctor code of an employee's user account; "" when none.
QString GetDocID(db::Connection& conn, const QString& employeeCode);
// The physical-examination findings (and their note) of an ID number, for sections XR and US;
// "" for other sections, without reading.
QString GetFindings(db::Connection& conn, const QString& section, const QString& idNum);
QString GetRemarks(db::Connection& conn, const QString& section, const QString& idNum);

// The first section of a group type; "" when none.
QString GetRevenue(db::Connection& conn, const QString& gtype);
// Whether the user's active verify rights list a group type whose section is `revenueId`.
bool verifyRightsCover(db::Connection& conn, const QString& employeeCode, const QString& revenueId);

// The service class and the case number of the request's line.
struct ServiceClass {
    QString payService;
    QString numCase;
};
std::optional<ServiceClass> serviceClass(db::Connection& conn, const QString& requestNum,
                                         const QString& revenueId, const QString& hospNum);

// The patient's address from its pieces: "street, " "barangay, " and the town and province
// joined by ", ", each piece only when it has something.
QString patientAddress(const QString& houseStreet, const QString& barangay, const QString& town,
                       const QString& province);
// The requesting doctor's name: free text for code "0", the doctor's names for a code, "" for
// none.
QString requestingDoctor(const QString& doctorId, const QString& first, const QString& middle,
                         const QString& last, const QString& doctorName);
// The control number shown for a request: the stored one plus 1, at least ten digits.
QString nextControlNumber(const QString& controlNum);

// The film file number saved for the patient in a section, in a transaction of its own: a
// number "*New" proposed is drawn now (the counter moves on), a typed one is refused when
// another patient holds it (department::storeFileNumberOfSave). Answers the number saved.
struct FileNumberSave {
    QString section;
    QString fileNo;
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    department::ProposedFileNumber proposal;
};
QString saveFileNumber(db::Connection& conn, const FileNumberSave& save);

// The image viewer's address call: the request, department, patient and radiologist, with the
// study UID when opening.
struct ViewerRequest {
    QString requestNum;
    QString department;
    QString hospNum;
    QString birthDate;
    QString patientName;
    QString radiologist;
};
QString studyUid(db::Connection& conn, const QString& hospNum, const QString& requestNum,
                 const QString& department);
// The address the procedure builds: every row's urlstring and urlfldvalue in order; "" when it
// gives no row.
QString viewerAddress(db::Connection& conn, const ViewerRequest& request, bool opening,
                      const QString& studyUid);

} // namespace results::entry
