/*
 * Builds the update batch's lines from the line codes stored in the database and, at the end of a
 * session, runs that batch when the site record asks for an update. RunProgramUpdate reads the
 * flag, reads the codes in line order, passes them with the server's date through
 * updateBatchLines, writes the file beside the program and starts it through the shell. Any write
 * failure becomes a platform::Error that the same function catches, logs and shows.
 */
#include "ProgramUpdate.h"

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/system/Desktop.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace app {

namespace {

// The marker is six characters long, and that many are cut from the end of a code that carries it.
const QString kDateMarker = QStringLiteral("{date}");
// The old run time's "Path/File access error".
constexpr long kPathFileAccessError = platform::errnum::PathFileAccess;

} // namespace

QStringList updateBatchLines(const QStringList& lineCodes, const QDate& today)
{
    QStringList lines;
    for (const QString& code : lineCodes) {
        // The match is case-sensitive and only at the end of the code; any other code is copied
        // unchanged.
        if (!code.endsWith(kDateMarker, Qt::CaseSensitive)) {
            lines << code;
            continue;
        }
        // The date uses the "Short Date" format with each '/' made '.', so that it can stand in a
        // file name.
        const QString date =
            platform::runtime::Format(QDateTime(today, QTime(0, 0)), QStringLiteral("Short Date"))
                .replace(QLatin1Char('/'), QLatin1Char('.'));
        // For example, "RIS{date}" has 9 characters, so left(3) keeps "RIS", which becomes "RIS_",
        // the dotted date and ".exe" with the switches.
        lines << code.left(code.size() - kDateMarker.size()) + QLatin1Char('_') + date +
                     QStringLiteral(".exe /c /i /q /h /r /k /y");
        // Each rewritten code gives two lines: the command and then a line of its own holding "F".
        lines << QStringLiteral("F");
    }
    return lines;
}

void RunProgramUpdate(db::Connection& conn)
{
    const QString path = QDir(platform::system::programFolder()).filePath(kUpdateBatchName);
    try {
        const db::Recordset flag = conn.query(
            QStringLiteral("SELECT isRISUpdateAvail FROM PATIENT_DATA..tbHospitalInfo LIMIT 1"));
        // When there is no row, or any value but "1", nothing is written and no message is shown.
        if (flag.Eof() || flag.text(0) != QLatin1String("1"))
            return;
        QStringList codes;
        for (db::Recordset rows = conn.query(QStringLiteral(
                 "SELECT lineCode FROM DEDUVUROZ..tblBatchLineCodes ORDER BY lineNumber"));
             !rows.Eof(); rows.MoveNext())
            codes << rows.text(0);
        // The date comes from the server, not from the workstation's clock.
        const QStringList lines = updateBatchLines(codes, conn.serverDate());

        // Any earlier batch is deleted first, and the file is also opened with Truncate, so no
        // line of an old batch remains.
        QFile::remove(path);
        QFile file(path);
        QByteArray content;
        // Lines are encoded in the local 8-bit encoding and end in CRLF, as a Windows batch file
        // is written.
        for (const QString& line : lines)
            content += line.toLocal8Bit() + "\r\n";
        // A short write or a failed flush counts as a failure, just like a failed open.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(content) != content.size() || !file.flush())
            throw platform::Error(kPathFileAccessError,
                                  QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) +
                                      QStringLiteral("."),
                                  QStringLiteral("RunProgramUpdate"));
        file.close();
#ifdef Q_OS_WIN
        // The batch runs with the program folder as its working folder.
        platform::system::Shell(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), path},
                                platform::system::WindowStyle::MinimizedFocus,
                                platform::system::programFolder());
#else
        platform::system::Shell(QStringLiteral("sh"), {path},
                                platform::system::WindowStyle::MinimizedFocus,
                                platform::system::programFolder());
#endif
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The update was asked for and did not start: the user is told, so that it is not
        // taken for done. The program ends all the same.
        platform::ui::MsgBox(QStringLiteral("The program update could not be started. ") +
                                 e.Description(),
                             platform::ui::vbExclamation | platform::ui::vbOKOnly);
    }
}

} // namespace app
