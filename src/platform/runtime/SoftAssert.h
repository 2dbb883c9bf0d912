#pragma once

#include <functional>

// A programming error that the program survives: it is logged with file and line and the
// action runs (usually a return). Tests install a handler that fails the test.
#define RIS_ASSERT(cond, action)                                                                   \
    if (cond) {                                                                                    \
    } else {                                                                                       \
        ::platform::reportSoftAssert(#cond, __FILE__, __LINE__);                                   \
        action;                                                                                    \
    }                                                                                              \
    do {                                                                                           \
    } while (0)

namespace platform {

using SoftAssertHandler = std::function<void(const char* condition, const char* file, int line)>;

void reportSoftAssert(const char* condition, const char* file, int line);
// Replaces the handler (the default writes a line to the program's log, ErrorLog.h); returns the
// previous one.
SoftAssertHandler setSoftAssertHandler(SoftAssertHandler handler);

} // namespace platform
