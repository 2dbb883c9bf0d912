/*
 * Talks to the CUPS server over the default connection. queueProblem looks a queue up and reads
 * its state options. submitPdf sends a PDF file as one job and turns a refusal into
 * platform::Error. Each accepted job is recorded in a process-wide list that submittedJobs copies
 * out. Failure details are read from CUPS's last-error state right after the call that set it.
 */
#include "CupsQueue.h"

#include <platform/runtime/Error.h>

#include <QFile>

#include <cups/cups.h>

namespace platform::print::cups {

namespace {

QString lastError()
{
    // The text of the most recent CUPS error, used as the reason inside messages.
    return QString::fromUtf8(cupsLastErrorString());
}

QStringList& jobs()
{
    // Created on first use and never cleared, so it grows by one entry per accepted job for the
    // life of the process.
    static QStringList sent;
    return sent;
}

} // namespace

QString queueProblem(const QString& queue)
{
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return QStringLiteral("The printer %1 is not found (%2).").arg(queue, lastError());
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    // Copied into a QString here because the option strings belong to dest, which cupsFreeDests
    // releases below.
    const QString message =
        QString::fromUtf8(cupsGetOption("printer-state-message", dest->num_options, dest->options));
    QString problem;
    // IPP printer-state 5: stopped. A stopped queue keeps its jobs without printing them.
    if (state && qstrcmp(state, "5") == 0)
        problem = message.isEmpty()
                      ? QStringLiteral("The printer %1 is stopped.").arg(queue)
                      : QStringLiteral("The printer %1 is stopped (%2).").arg(queue, message);
    cupsFreeDests(1, dest);
    return problem;
}

int submitPdf(const QString& queue, const QString& pdfFile, const QString& title,
              const QString& media)
{
    cups_option_t* options = nullptr;
    int count = 0;
    if (!media.isEmpty())
        count = cupsAddOption("media", media.toUtf8().constData(), count, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(),
                                   QFile::encodeName(pdfFile).constData(),
                                   title.toUtf8().constData(), count, options);
    // Read straight after the print call, while the last-error state still describes it.
    const ipp_status_t status = cupsLastError();
    const QString reason = lastError();
    cupsFreeOptions(count, options);
    // A job number of zero or less means no job was made; the options were freed above, so nothing
    // is left allocated when this throws.
    if (job <= 0)
        throw Error(errnum::PrinterError,
                    status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS
                        ? QStringLiteral("The printer %1 did not accept the document: it takes "
                                         "no jobs now.")
                              .arg(queue)
                        : QStringLiteral("The printer %1 did not accept the document (%2).")
                              .arg(queue, reason),
                    QStringLiteral("Printer.EndDoc"));
    jobs().append(queue + QLatin1Char('-') + QString::number(job));
    return job;
}

QStringList submittedJobs()
{
    return jobs();
}

} // namespace platform::print::cups
