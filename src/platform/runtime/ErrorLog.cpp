#include "ErrorLog.h"

#include "Error.h"
#include "PrivateFiles.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace platform {

namespace {

struct LogFile {
    QMutex mutex;
    QString path;
};

// Never destroyed: what goes wrong while the objects of static lifetime are destroyed, in
// whatever order, and a crash at that moment are still written.
LogFile& logFile()
{
    static auto* file = new LogFile;
    return *file;
}

// The place in the sources from src/ on: the same on every machine.
QString place(const char* file, int line)
{
    QString path = QString::fromUtf8(file);
    const qsizetype src = path.lastIndexOf(QLatin1String("/src/"));
    if (src >= 0)
        path = path.mid(src + 5);
    return path + QLatin1Char(':') + QString::number(line);
}

} // namespace

void setErrorLogFile(const QString& path)
{
    QMutexLocker lock(&logFile().mutex);
    logFile().path = path;
    if (!path.isEmpty())
        keepToOwner(path);
}

QString errorLogFile()
{
    QMutexLocker lock(&logFile().mutex);
    return logFile().path;
}

void writeErrorLog(const QString& text, const char* file, int line)
{
    try {
        const QString entry =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
            QLatin1Char(' ') + text + QStringLiteral(" [") + place(file, line) +
            QStringLiteral("]\n");
        QMutexLocker lock(&logFile().mutex);
        if (!logFile().path.isEmpty()) {
            QFile out(logFile().path);
            if (out.open(QIODevice::Append | QIODevice::Text,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                out.write(entry.toUtf8()) == entry.toUtf8().size())
                return;
        }
        qWarning("%s", qUtf8Printable(entry.trimmed()));
    } catch (...) {
        // A record that cannot be made must not turn the error it records into another one.
    }
}

void logCaughtError(const Error& error, const char* file, int line)
{
    QString text =
        QStringLiteral("Caught error %1: %2").arg(error.Number()).arg(error.Description());
    if (!error.Detail().isEmpty())
        text += QStringLiteral(" [%1]").arg(error.Detail());
    if (!error.Source().isEmpty())
        text += QStringLiteral(" (%1)").arg(error.Source());
    writeErrorLog(text, file, line);
}

} // namespace platform
