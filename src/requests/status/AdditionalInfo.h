#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace requests::status {

// What the request form tells the radiologist of a patient: the CT request's clinical texts and
// the patient's contact number, as shown (apostrophes as typed).
struct AdditionalInfo {
    QString media;
    QString creatinine;
    QString ekg;
    QString oximeter;
    QString particular;
    QString relevant;
    QString precaution;
    QString contactNum;
};

// The texts of the patient's newest CT request. A particular clinical attention or relevant
// clinical data not recorded there (Null, or "|") is the visit's chief complaint,
// respectively brief history: an admission's (`visit` ending in a digit) from its patient
// history, an out-patient visit's chief complaint from its out-patient history. A patient
// without a CT request gets only those two. The contact number is the patient master's.
// Database errors go to the caller.
AdditionalInfo loadAdditionalInfo(db::Connection& conn, const QString& visit,
                                  const QString& hospNum);

// Stores the texts through DEDUVUROZ..spRadio_RequestFormDiag: the clinical texts on the
// patient's newest CT request, the contact number in the patient master. Throws platform::Error
// (nothing written) when the patient has no CT request or a statement fails.
void saveAdditionalInfo(db::Connection& conn, const QString& hospNum, const AdditionalInfo& info);

} // namespace requests::status
