#pragma once

#include <QString>

// The test run's printer queues (scripts/test starts a CUPS server of its own, see
// scripts/lib/cupsserver.sh): the default PDF queue, a second PDF queue that writes to a folder
// of its own, one that is stopped and one that refuses jobs. Without the server the names are
// empty and a test that needs a queue skips.
namespace platform::print::tests {

QString pdfQueue();
QString otherQueue();
QString stoppedQueue();
QString refusingQueue();

// The jobs the program has sent since the test began (platform::print::cups::submittedJobs).
int jobsSent();
// The queue the program sent its last job to; empty before any.
QString lastJobQueue();
// The text (pdftotext, layout order) of the PDF that the queue of the last job the program sent
// wrote into its own folder; empty when none arrived there within a minute.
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

} // namespace platform::print::tests
