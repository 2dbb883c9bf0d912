#include "SoftAssert.h"

#include <QtGlobal>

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
        qWarning("SOFT ASSERT: \"%s\" in %s:%d", condition, file, line);
}

SoftAssertHandler setSoftAssertHandler(SoftAssertHandler handler)
{
    SoftAssertHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

} // namespace platform
