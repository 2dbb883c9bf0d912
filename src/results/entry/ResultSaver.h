#pragma once

#include "ResultRequest.h"

#include <department/FileNumbers.h>

#include <shared/StockCard.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace components {
class StockCardComponent;
}
namespace db {
class Connection;
}

// The saves of the result window over plain data: the first save of a result, the re-save of a
// drafted or verified one, and the audit rows. Each save is one transaction: the result, its
// version, its staff, the request's status, the film file number and the audit row land
// together or nothing does. None shows a message; database failures throw platform::Error.
namespace results::entry {

// What one save writes: the window's values as they stand when the save starts.
struct ResultSave {
    ResultDepartment department; // the request's department, captured when the window opened
    QString requestNum;
    QString hospNum;
    QString admNo;
    QString examCode;
    QString transDate; // the request date as shown
    QDateTime resultDate;
    QDateTime examDate; // invalid when no exam date is set
    QString doctorId;
    QString radioId;
    QString radioId2;
    QString radioId3;
    QString radioId4;
    QString radTechId;
    QString roomNo;
    QString fileNo;
    QString controlNum;
    QString test;
    QString numCase;
    QString rtf;       // the result as typed (apostrophes, not grave accents)
    QString plainText; // the same as plain text
    QString actingEmployee;
    QString verifierCode; // empty: a draft
    QString storedResultCode;

    // The film file number: written with a first save when the feature is on, with a re-save
    // when it differs from the number the window opened with.
    bool fileNumberFeature = false;
    QString fileNumberSection; // "XM" for the exams filed there, else the request's section
    QString loadedFileNo;
    department::ProposedFileNumber fileNoProposal; // what "*New" put into the box
    QString lastName;
    QString firstName;
    QString middleName;

    // A verifying re-save: the department's edit limit, the reason and its categories.
    int editLimit = 0;
    QString reason;
    QString categories; // "1|0|1|0"
    QString otherCategory;

    // The stored text as the window loaded it ("" when the request had no result then). A
    // re-save, draft or verification, writes nothing when another text is stored now (drafted,
    // verified or created at another workstation since). None: the save goes over whatever is
    // stored, because the user agreed to it.
    std::optional<QString> expectedStoredText;

    // The audit row written with the save (action text; the module is the department's form),
    // and the second row a verification closes with; both land with the save or neither does.
    QString auditText;
    QString closingAuditText; // empty: none

    // The stock-card lines of the supplies used, posted with a verifying save in its transaction
    // (and so never for a save that writes nothing). Needs the stock card when not empty.
    QList<shared::StockCardItem> supplies;
    components::StockCardComponent* stockCard = nullptr;

    bool verifying() const { return !verifierCode.trimmed().isEmpty(); }
};

enum class SaveOutcome {
    Saved,
    AlreadySaved,     // a first save found a result saved meanwhile: nothing written
    AlreadyVerified,  // a draft found the result verified meanwhile: nothing written
    EditLimitReached, // a verified result's edits are used up: nothing written
    ChangedMeanwhile, // the stored text changed since the window loaded it: nothing written
};

// The first save of a request without a result (status X).
SaveOutcome saveNewResult(db::Connection& conn, const ResultSave& save);

// The re-save of a request's result. Refused, before anything is written, when the stored text
// is not `expectedStoredText` (when given). A draft re-saves text and staff, refused when the
// result is verified meanwhile. A verification counts one edit (refused when a verified result
// is past the limit: a count above `editLimit`), takes back a release, re-saves with the
// verifier and keeps the text it supersedes, as stored at that moment, as the next version with
// the reason and categories.
// Counting first holds the result row, so two workstations verifying at once take turns: each
// keeps its own version and neither passes the limit.
SaveOutcome saveEditedResult(db::Connection& conn, const ResultSave& save);

// One audit row (BUILD_FILE..spBuild_LogUserUpdate).
void writeAudit(db::Connection& conn, const QString& employee, const QString& module,
                const QString& action);

// Whether the request has a result row, and whether that names a verifier, at this moment.
struct ResultState {
    bool saved = false;
    bool verified = false;
    int editCount = 0;
};
ResultState currentResultState(db::Connection& conn, const ResultDepartment& dept,
                               const QString& requestNum);

// The refusal of an edit past the limit (shown titled "ATTENTION").
QString editLimitText(int limit);

} // namespace results::entry
