#pragma once

#include <QString>
#include <QByteArray>

#include <exception>

namespace platform {

// Error numbers of the old run time that callers test for.
namespace errnum {
constexpr long Overflow = 6;
constexpr long TypeMismatch = 13;
constexpr long InvalidProcedureCall = 5;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long InvalidPattern = 93;
constexpr long InvalidUseOfNull = 94;
constexpr long FileNotFound = 53;
constexpr long AutomationError = 440; // what escapes a handler that is not an Error
constexpr long PrinterError = 482;
constexpr long NoCurrentRecord = 3021;
constexpr long CancelError = 32755;
}  // namespace errnum

// The one error type of the platform and database layers: a number and a description that says
// what was being done. Windows catch it at their handlers and show Description().
class Error : public std::exception {
public:
    Error(long number, QString description, QString source = {});

    long Number() const { return m_number; }
    const QString& Description() const { return m_description; }
    // What raised it: the function, statement or file being worked on.
    const QString& Source() const { return m_source; }

    const char* what() const noexcept override { return m_what.constData(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

}  // namespace platform
