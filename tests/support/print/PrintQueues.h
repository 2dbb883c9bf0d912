#pragma once

#include <QString>

// The test run's printer queues (scripts/test starts a CUPS server of its own, see
// scripts/lib/cupsserver.sh): a PDF queue that prints, one that is stopped and one that refuses
// jobs. Without the server the names are empty and a test that needs a queue skips.
namespace printtest {

QString pdfQueue();
QString stoppedQueue();
QString refusingQueue();

// The jobs the program has sent since the test began (platform::print::cups::submittedJobs).
int jobsSent();
// The text (pdftotext, layout order) of the PDF that the PDF queue wrote for the last job the
// program sent; empty when none arrived within a minute.
QString lastJobText();

// For its lifetime this thread's CUPS client talks to a server that does not exist: the
// workstation has no queue at all.
class NoQueues {
public:
    NoQueues();
    ~NoQueues();
    NoQueues(const NoQueues&) = delete;
    NoQueues& operator=(const NoQueues&) = delete;
};

} // namespace printtest
