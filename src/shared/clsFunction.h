#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace shared {

// The program's shared service object: the activity log of the log-in row, the request log, the
// e-mail address check and the ongoing-result mark. One instance serves the program
// (functions()); it keeps no state of its own.
class clsFunction {
public:
    // Appends `remarks` unchanged (no separator: callers end their texts with "; ") to the
    // remarks of this run's log-in row (LoginSession::LogSequence) of `employeeCode`, in one
    // statement; without a log-in row of this run, to the employee's latest open row. Never
    // shows or raises a failure: answers whether the text was appended now. A line that cannot
    // be appended now is recorded in the log and tried again (PendingWrites), after the lines
    // still waiting.
    bool Update_LogFile(const QString& employeeCode, const QString& remarks);

    // Writes one request log row through Deduvuroz..sp_Radio_InsertLogRemarks. Never shows or
    // raises a failure: answers whether the row was written now; one that was not is tried
    // again as Update_LogFile's lines are.
    bool NewLog_Update_LogFile(const QString& employeeCode, const QString& reqNum,
                               const QString& idNum, const QString& hospNum,
                               const QString& revenueId, const QString& itemId,
                               const QString& remarks);

    // True for a plausible e-mail address: no double quote, no "..", none of
    // "!#$%^&*()=+{}[]|\;:'/?>,< ", something before the first "@", no second "@", and a domain
    // with a "." after its first character that is followed by at least one character.
    static bool ValidEmail(const QString& address);

    // The ongoing-result mark of a request in the request object of department `revenueId`:
    // `userId` when the request carries that user's mark, "N" otherwise (no mark, another
    // user's, or no such request). Errors go to the caller.
    QString isRequestOngoing(const QString& requestNum, const QString& hospNum,
                             const QString& revenueId, const QString& userId);

    // Marks the request as open by the logged-in user (`tag` equal to CurrentEmployeeCode) or
    // clears his mark (any other tag, which becomes empty). A mark is set only on a request that
    // carries none, the user's own of this run (the same user's mark of another run that is
    // still going on stays), or one whose run has ended (RunAlive.h), and only the user's
    // own mark of this run, or of no run, is cleared (the caller asks isRequestOngoing to learn
    // whether the mark is his). A department without a request object changes nothing. Errors
    // go to the caller.
    void UpdateRequestAsOngoingResult(const QString& requestNum, const QString& hospNum,
                                      const QString& revenueId, QString& tag);
};

// The program's one service object.
clsFunction& functions();

// Clears the logged-in user's "open" mark of this run from the request (as
// UpdateRequestAsOngoingResult with an empty tag), at once or, when the database cannot take it
// now, later (PendingWrites): the mark is never left for good because one write failed. Never
// throws.
void releaseOngoingResult(const QString& requestNum, const QString& hospNum,
                          const QString& revenueId);

// Marks the request's result open at this workstation for the logged-in user and this run (as
// UpdateRequestAsOngoingResult with the user's tag), in a transaction of its own whose write goes
// with the next statement sent. Errors go to the caller.
void markOngoingResult(db::Connection& conn, const QString& requestNum, const QString& hospNum,
                       const QString& revenueId);

// Takes the request's mark over from `holder`, whose run may still be going on, for the logged-in
// user and this run, and writes the audit row (module `module`) naming both, in one
// transaction. False, and nothing written, when the request no longer carries the holder's mark
// (or the department has no request object). Errors go to the caller.
bool takeOverOngoingResult(db::Connection& conn, const QString& requestNum, const QString& hospNum,
                           const QString& revenueId, const QString& holder, const QString& module);

// At a log-in (run `currentRun`, its tbDeduvuroz_UserLogin row, at `workstation`): clears the
// ongoing-result marks `employeeCode` holds from his runs that have ended, a run logged off or
// one of this workstation, which ended when this one started (a crash, a power cut). Marks of
// his runs still open at other workstations stay. Answers the number of requests freed. Errors
// go to the caller.
qint64 clearEndedRunMarks(db::Connection& conn, const QString& employeeCode, qint64 currentRun,
                          const QString& workstation);

// The start of run `currentRun` at a log-in: startLoginRow, the hand-over of run `previousRun`
// when the same user comes back (handOverRun; none when 0) and clearEndedRunMarks, in one
// transaction (all written or none). Errors go to the caller.
void startLoginRun(db::Connection& conn, const QString& employeeCode, qint64 currentRun,
                   const QString& workstation, qint64 previousRun = 0);

} // namespace shared
