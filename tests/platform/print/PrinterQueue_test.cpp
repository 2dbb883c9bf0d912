/*
 * Checks printing through CUPS queues prepared for the test run. It covers listing the queues,
 * choosing the default, sending a job, and failing cleanly on a stopped or refusing queue.
 * printPage runs one fixed sequence of printer calls and returns the first platform::Error raised,
 * so tests can compare job counters and printer state before and after. Tests skip when no PDF
 * queue is configured, and NoQueues covers the case with no queue at all.
 */
#include <platform/print/CupsQueue.h>
#include <platform/print/Printer.h>
#include <platform/runtime/Error.h>
#include <support/print/PrintQueues.h>

#include <gtest/gtest.h>

#include <optional>

using namespace platform::print;

namespace {

// A one-page document on the printer; the error of the step that failed, or none.
std::optional<platform::Error> printPage(Printer& printer, const QString& text)
{
    try {
        printer.setFontSize(14);
        printer.setCurrentX(1440);
        printer.setCurrentY(1440);
        printer.Print(text);
        printer.EndDoc();
    } catch (const platform::Error& e) {
        // The first step that throws ends the page, and the later steps are skipped.
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST(PrinterQueues, TheSystemsQueuesAreListedAndItsDefaultIsTheDefaultPrinter)
{
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    QStringList queues;
    for (const PrinterInfo& p : Printers())
        if (!p.isPdf)
            queues << p.DeviceName;
    EXPECT_TRUE(queues.contains(platform::print::tests::pdfQueue()));
    EXPECT_TRUE(queues.contains(platform::print::tests::stoppedQueue()));
    EXPECT_TRUE(queues.contains(platform::print::tests::refusingQueue()));
    Printer printer;
    // A Printer made without a name takes the system's default queue, which this test run sets to
    // the PDF queue.
    EXPECT_EQ(printer.DeviceName(), platform::print::tests::pdfQueue());
    EXPECT_FALSE(printer.isPdf());
}

TEST(PrinterQueues, ADocumentSentToAQueueArrivesWithItsText)
{
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    Printer printer(platform::print::tests::pdfQueue());
    const int before = platform::print::tests::jobsSent();
    // An empty optional means every step succeeded.
    ASSERT_FALSE(printPage(printer, QStringLiteral("QUEUED PAGE 4711")));
    // Exactly one job must reach the queue for one document.
    ASSERT_EQ(platform::print::tests::jobsSent(), before + 1);
    EXPECT_GT(printer.lastJobId(), 0);
    EXPECT_TRUE(platform::print::tests::lastJobText().contains(QLatin1String("QUEUED PAGE 4711")));
}

TEST(PrinterQueues, AStoppedOrRefusingQueueIsAPrinterErrorAndPrintsNothing)
{
    if (platform::print::tests::pdfQueue().isEmpty())
        GTEST_SKIP() << "the test run has no CUPS server";
    const struct {
        QString queue;
        const char* reason;
    } cases[] = {
        {platform::print::tests::stoppedQueue(), "is stopped"},
        {platform::print::tests::refusingQueue(), "did not accept the document"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue.toStdString());
        Printer printer(c.queue);
        ASSERT_EQ(printer.DeviceName(), c.queue);
        const int before = platform::print::tests::jobsSent();
        const std::optional<platform::Error> error = printPage(printer, QStringLiteral("LOST"));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), platform::errnum::PrinterError);
        EXPECT_TRUE(error->Description().contains(QLatin1String(c.reason)))
            << error->Description().toStdString();
        // A failed document sends no job, records no job id and leaves no document open, so the
        // printer can be used again.
        EXPECT_EQ(platform::print::tests::jobsSent(), before);
        EXPECT_EQ(printer.lastJobId(), 0);
        EXPECT_FALSE(printer.documentOpen());
    }
}

TEST(PrinterQueues, WithoutAnyQueueThePdfPrintersAreAllThereIs)
{
    // none hides the queues for as long as it lives, so it stays in scope for the whole test.
    platform::print::tests::NoQueues none;
    const QList<PrinterInfo> printers = Printers();
    // Only the two PDF printers remain, in this order, and a default Printer falls back to one of
    // them.
    ASSERT_EQ(printers.size(), 2);
    EXPECT_EQ(printers[0].DeviceName, kMicrosoftPrintToPdf);
    EXPECT_EQ(printers[1].DeviceName, kPdfCreator);
    Printer printer;
    EXPECT_TRUE(printer.isPdf());
}
