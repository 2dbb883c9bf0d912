#pragma once

#include <QString>
#include <QByteArray>

#include <exception>

namespace platform {

// Every error number the program raises or tests for, in one table. The numbers are those of the
// old run time, controls and data-access library, so a handler that tests Number() reads as
// before; a layer may give one of them a name of its own, but always from this table.
namespace errnum {
// Run time.
constexpr long InvalidProcedureCall = 5;
constexpr long Overflow = 6;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long FileNotFound = 53;
constexpr long ObjectNotSet = 91;   // an object the call needs was never given
constexpr long PathFileAccess = 75; // a file or folder cannot be read, written or made
constexpr long InvalidPattern = 93;
constexpr long InvalidUseOfNull = 94;
constexpr long InvalidFileFormat = 321;
constexpr long CannotCreateObject = 429;
constexpr long AutomationError = 440; // what escapes a handler that is not an Error
constexpr long CancelError = 32755;

// Forms and controls.
constexpr long ControlArrayElementMissing = 340;
constexpr long ObjectAlreadyLoaded = 360;
constexpr long CannotUnloadDesignTimeControl = 362;
constexpr long InvalidPropertyValue = 380;
constexpr long InvalidPropertyArrayIndex = 381;
constexpr long PropertyReadOnly = 383;
constexpr long InvalidPicture = 481;
constexpr long PrinterError = 482;
constexpr long IndexOutOfBounds = 35600;
constexpr long ElementNotFound = 35601;
constexpr long KeyNotUnique = 35602;

// Database.
// The database refused a statement (syntax, constraint, missing object, aborted transaction).
constexpr long DbStatement = -2147217900;
// A statement or a lock wait ran longer than the connection's CommandTimeout.
constexpr long DbTimeout = -2147217871;
// The database could not be opened or the connection is closed.
constexpr long DbConnection = -2147467259;
// Another transaction changed what this one read, or the two waited for each other: the server
// ended this one, which may be run again from the start.
constexpr long DbConflict = 1205;
// No procedure or function of that database, name and argument count is registered.
constexpr long NoSuchProcedure = 2812;
// Reading a field with no current record (EOF or BOF).
constexpr long NoCurrentRecord = 3021;
// A field name or position that the result does not have.
constexpr long NoSuchField = 3265;

// The program's own (vbObjectError + n).
// A number a save needs has no counter to be drawn from: the save is refused.
constexpr long NoCounter = -2147221504 + 1001;

// Mail (the numbers of the old mail controls).
// The mail server could not be reached, no secure connection could be made, or the server refused
// the message; also a message that cannot be sent as given (no recipient, a malformed address).
constexpr long MailNotSent = 32002;
// The mail server refused the log-in of the account.
constexpr long MailLoginFailed = 32003;

// Speech: the voice data or the voice asked for is not installed, or the synthesis failed.
constexpr long SpeechUnavailable = -2147221504 + 1002;

// Fingerprint readers: the readers cannot be listed or opened, or a template cannot be read.
constexpr long FingerprintReader = -2147221504 + 1003;
} // namespace errnum

// Why stored data could not be read or written, as far as the layer that raised the error could
// tell. The database layer sorts the engines' failures into these; an error that the program's
// own code raises with words of its own carries Unclassified.
enum class ErrorCause {
    Unclassified,
    DiskFull,    // no room is left where the database keeps its data
    DiskError,   // the disk or the file of the database failed (an I/O error, a damaged file)
    ReadOnly,    // the database takes no changes
    Unreachable, // the database server cannot be reached
    Busy,        // another workstation held the rows longer than a statement may wait
    TimedOut,    // the database did not answer within the time a statement may take
    Conflict,    // another workstation changed the same rows at the same moment
    Refused,     // the database refused the statement (a rule of the data, a fault of the program)
    // The connection went while a commit was under way: what it wrote may have been kept.
    OutcomeUnknown
};

// The one error type of the platform and database layers: a number and a description that says
// what was being done. Windows catch it at their handlers and show Description(), which is
// written for the person at the workstation; what only the support desk can use (an engine's
// own text, its error code) is the Detail(), which goes to the log.
class Error : public std::exception {
public:
    Error(long number, QString description, QString source = {},
          ErrorCause cause = ErrorCause::Unclassified, QString detail = {});

    long Number() const { return m_number; }
    const QString& Description() const { return m_description; }
    // What raised it: the function, statement or file being worked on.
    const QString& Source() const { return m_source; }
    ErrorCause Cause() const { return m_cause; }
    // The technical account of the failure, for the log only; never shown.
    const QString& Detail() const { return m_detail; }

    // The same error raised by `source` (a statement, a procedure) instead.
    Error withSource(QString source) const;

    const char* what() const noexcept override { return m_what.constData(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    ErrorCause m_cause;
    QString m_detail;
    QByteArray m_what;
};

} // namespace platform
