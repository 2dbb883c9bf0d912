#pragma once

#include <db/Recordset.h>
#include <platform/ui/ControlMap.h>

#include <QMap>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace results::entry {

// Everything the result window's control state depends on when it opens a request: the
// request's section and result, the site, the feature switches, the department's set-up, the
// user's right and doctor record, and what the opening read on the way.
struct SetupInputs {
    QString section;           // the request's RevenueID: XR, US, CT, MM, NU, P4, C1, WC ...
    QString site;              // SiteCode
    QString form;              // form code of the request's department (XRAY, ULTRA ...)
    QString status;            // X no result, Y drafted, V verified (read from the database)
    bool storedResult = false; // a stored result was read (status other than X)
    bool verified = false;     // the stored result names a verifier

    // Feature switches
    bool spellCheck = false;
    bool insertTable = false;
    bool insertImage = false;
    bool userAsRadiologist = false;
    bool fileNumber = false;
    bool draftHistory = false;
    bool procedureDate = false;
    bool filmsPanel = false;
    bool verifyRights = false;
    bool caseNumber = false;

    // Department set-up
    bool dictation = false;
    bool pacs = false;
    bool resultUpdateOnlyByRadiologist = false;

    bool rightVerifyResult = false;
    QString userDoctorID;
    bool userIsRadiologist = false;
    // The user's own doctor code differs from the result's radiologist (only read when
    // userAsRadiologist is on).
    bool userIsNotTheRadiologist = false;
    // For a verified result: whether its edit count is still within the department's limit.
    bool editWithinLimit = false;
    // With verifyRights: the user's verify rights list a group type of the request's section.
    bool verifyRightsCoverSection = false;
    // The workstation shows the line-break counter.
    bool lineBreakCounter = false;
    // The procedure date handed over differs from the exam date shown.
    bool procedureDateDiffers = false;
    // The program has the window of the films used, and that of the films released.
    bool filmsUsedWindow = false;
    bool filmsReleasedWindow = false;
};

// What the opening leaves in the window's controls, beyond their design: the enabled, visible
// and caption states by control name ("cmdSave", "Label9(3)"), the read-only state of the
// result text, the toolbar buttons by position, and the caption's suffix.
struct SetupStates {
    platform::ui::ControlMap controls;
    std::optional<bool> resultReadOnly;
    QMap<int, bool> toolbarEnabled; // formatting toolbar button (from 1) -> enabled
    std::optional<int> technologistLabelTop;
    QString captionSuffix;
    // The result text is read-only: the formatting toolbar and the File menu's Open are off too.
    bool textToolsOff = false;

    // The state of one control, empty members where the design stands.
    platform::ui::ControlState of(const QString& name) const { return controls.value(name); }
};

// The controls' state for a request, as the opening's rules leave it: each rule in the order
// the opening applies them, a later one overriding an earlier for the controls it touches.
SetupStates resultEntrySetup(const SetupInputs& in);

// The verify rights of a user ("|1|3": group types joined by "|"): the group types it grants.
// The first element is never one of them, so a list that begins with a group type loses it.
QStringList verifyRightsGroupTypes(const QString& access);

// The radiologist label's design caption and its text for the sonologist and cardiologist.
QString radiologistCaption(const QString& title, int blanks);

// The staff that `procedure` lists (doctors, technologists, quality control, encoders) whose name
// `typed` finds. Throws platform::Error.
db::Recordset findStaff(db::Connection& conn, const QString& procedure, const QString& typed);

} // namespace results::entry
