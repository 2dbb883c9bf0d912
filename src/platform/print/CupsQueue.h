#pragma once

#include <QString>
#include <QStringList>

// The workstation's CUPS queues, as far as printing needs them beyond what Qt's CUPS support
// gives: whether a queue can take a job now, and the sending of a finished document whose
// refusal Qt would not report.
namespace platform::print::cups {

// Why the queue cannot print now ("The printer X is stopped.", "... is not found."), or an empty
// text when it can.
QString queueProblem(const QString& queue);

// Sends the PDF file to the queue as one job titled `title`, on the paper `media` ("A4",
// "Letter", "Legal"), and answers the job's number. Throws platform::Error (printer error 482)
// with the server's reason when the queue refuses it; nothing is printed then.
int submitPdf(const QString& queue, const QString& pdfFile, const QString& title,
              const QString& media);

// The jobs this program has sent to queues, oldest first, as "queue-number" ("RIS-PDF-12").
QStringList submittedJobs();

} // namespace platform::print::cups
