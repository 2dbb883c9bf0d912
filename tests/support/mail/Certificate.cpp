/*
 * Makes a self-signed loopback certificate by running the openssl command-line tool, returning
 * both file paths only when the tool exits cleanly.
 */
#include "Certificate.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace platform::mail::tests {

std::optional<Certificate> makeLoopbackCertificate(const QString& folder, const QString& name)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (tool.isEmpty())
        return std::nullopt;
    const QDir dir(folder);
    Certificate made{dir.filePath(name + QStringLiteral(".crt")),
                     dir.filePath(name + QStringLiteral(".key"))};
    QProcess openssl;
    openssl.start(tool, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                         QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                         QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                         QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                         made.keyFile, QStringLiteral("-out"), made.certificateFile});
    // Waits up to a minute; a timeout, a crash or a nonzero exit gives nothing, and files already
    // written stay in the folder.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        return std::nullopt;
    return made;
}

} // namespace platform::mail::tests
