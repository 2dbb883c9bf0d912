/*
 * Reads the run's queue names from environment variables and derives the last job's queue and PDF
 * text from the jobs the CUPS wrapper recorded, polling that queue's output folder for the file.
 * NoQueues points this thread's CUPS client at a socket path under the temporary folder, and
 * restores the default server when destroyed.
 */
#include "PrintQueues.h"

#include <platform/print/CupsQueue.h>
#include <support/report/OutputFiles.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <cups/cups.h>

namespace platform::print::tests {

namespace {

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

} // namespace

QString pdfQueue()
{
    return env("RIS_CUPS_QUEUE");
}

QString otherQueue()
{
    return env("RIS_CUPS_OTHER_QUEUE");
}

QString stoppedQueue()
{
    return env("RIS_CUPS_STOPPED_QUEUE");
}

QString refusingQueue()
{
    return env("RIS_CUPS_REFUSING_QUEUE");
}

int jobsSent()
{
    return int(platform::print::cups::submittedJobs().size());
}

QString lastJobQueue()
{
    const QStringList jobs = platform::print::cups::submittedJobs();
    // A job reads as queue, dash, number, and everything before the last dash is the queue, so
    // "PDF-Other-42" gives "PDF-Other".
    return jobs.isEmpty() ? QString() : jobs.last().section(QLatin1Char('-'), 0, -2);
}

QString lastJobText()
{
    const QStringList jobs = platform::print::cups::submittedJobs();
    if (jobs.isEmpty())
        return {};
    const QString queue = lastJobQueue();
    // Only the other queue writes elsewhere; the emptiness check keeps an unset other queue from
    // matching an empty queue name.
    const QString folder = env(!queue.isEmpty() && queue == otherQueue() ? "RIS_CUPS_OTHER_PDF_DIR"
                                                                         : "RIS_CUPS_PDF_DIR");
    if (folder.isEmpty())
        return {};
    const QString number = jobs.last().section(QLatin1Char('-'), -1);
    const QStringList pattern{QStringLiteral("*-job_") + number + QStringLiteral(".pdf")};
    QElapsedTimer clock;
    clock.start();
    // The queue converts the job with Ghostscript; the file is whole once it reads as a PDF.
    while (clock.elapsed() < 60000) {
        const QStringList found = QDir(folder).entryList(pattern, QDir::Files);
        if (!found.isEmpty()) {
            const QString path = QDir(folder).filePath(found.first());
            // A matching file may exist before it is whole, so it is read only once it has a page.
            if (platform::report::tests::pdfPageCount(path) > 0)
                return platform::report::tests::pdfText(path);
        }
        QThread::msleep(100);
    }
    return {};
}

NoQueues::NoQueues()
{
    static const QByteArray missing =
        QDir::temp().filePath(QStringLiteral("ris-no-cups-here.sock")).toLocal8Bit();
    cupsSetServer(missing.constData());
}

NoQueues::~NoQueues()
{
    cupsSetServer(nullptr);
}

} // namespace platform::print::tests
