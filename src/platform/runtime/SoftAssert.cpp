/*
 * Routes soft-assert reports to one process-wide handler, kept in a function-local static that
 * starts empty; while it is empty, reports go to the error log.
 */
#include "SoftAssert.h"

#include "ErrorLog.h"

namespace platform {

namespace {
SoftAssertHandler& currentHandler()
{
    static SoftAssertHandler handler;
    return handler;
}
} // namespace

void reportSoftAssert(const char* condition, const char* file, int line)
{
    if (const SoftAssertHandler& handler = currentHandler())
        handler(condition, file, line);
    else
        writeErrorLog(QStringLiteral("SOFT ASSERT: \"%1\"").arg(QString::fromUtf8(condition)), file,
                      line);
}

SoftAssertHandler setSoftAssertHandler(SoftAssertHandler handler)
{
    // Setting an empty handler brings back the log default.
    SoftAssertHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

} // namespace platform
