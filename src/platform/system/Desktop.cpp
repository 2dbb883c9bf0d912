/*
 * Turns old shell addresses into URLs and opens them through the desktop, and starts detached
 * processes. Each of the two actions goes through a replaceable function held in a function-local
 * static, so tests can intercept it. An empty function falls back to QDesktopServices or QProcess.
 */
#include "Desktop.h"

#include <platform/runtime/Error.h>

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace platform::system {

namespace {

AddressOpener& openerReplacement()
{
    static AddressOpener opener;
    return opener;
}

ProcessStarter& starterReplacement()
{
    static ProcessStarter starter;
    return starter;
}

} // namespace

QUrl addressToUrl(const QString& address)
{
    const QString text = address.trimmed();
    // Two letters or more before the colon: a one-letter "scheme" is a Windows drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(text).hasMatch())
        return QUrl(text, QUrl::TolerantMode);
    // Relative text resolves against the current working folder at call time, so "report.pdf"
    // becomes a file URL under that folder.
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
}

bool openAddress(const QString& address)
{
    const QUrl url = addressToUrl(address);
    if (openerReplacement())
        return openerReplacement()(url);
    return QDesktopServices::openUrl(url);
}

AddressOpener setAddressOpener(AddressOpener opener)
{
    AddressOpener previous = std::move(openerReplacement());
    openerReplacement() = std::move(opener);
    return previous;
}

qint64 Shell(const QString& program, const QStringList& arguments, WindowStyle style,
             const QString& workingFolder)
{
    if (starterReplacement())
        return starterReplacement()(program, arguments, style, workingFolder);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    qint64 pid = 0;
    // Any start failure is reported as FileNotFound, whatever its cause; pid is returned only
    // after a successful start.
    if (!process.startDetached(&pid)) {
        throw Error(errnum::FileNotFound,
                    QStringLiteral("The program %1 could not be started.").arg(program),
                    QStringLiteral("Shell"));
    }
    return pid;
}

ProcessStarter setProcessStarter(ProcessStarter starter)
{
    ProcessStarter previous = std::move(starterReplacement());
    starterReplacement() = std::move(starter);
    return previous;
}

} // namespace platform::system
