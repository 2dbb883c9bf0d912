#include "CrashLog.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform::system {

namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kMaxFrames = 48;

// What the handler needs, made before any signal comes; the handler only reads it.
int g_logFd = -1;
// A pipe through which backtrace_symbols_fd hands the frames back to the handler, which turns
// them into one line. Both ends never block: frames that do not fit are left out.
int g_frames[2] = {-1, -1};
long g_utcOffsetSeconds = 0; // the local zone's offset at start-up
char g_program[128] = "";
// The handler runs on a stack of its own, so that a stack that overflowed is recorded too.
alignas(16) char g_handlerStack[64 * 1024];

// One line built without allocating.
struct Line {
    char text[16384];
    size_t length = 0;

    void add(char c)
    {
        if (length < sizeof text - 1)
            text[length++] = c;
    }
    void add(const char* s)
    {
        while (*s)
            add(*s++);
    }
    void addNumber(long long value, int digits = 1)
    {
        char reversed[24];
        int n = 0;
        const bool negative = value < 0;
        unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
        do {
            reversed[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0 && n < 24);
        if (negative)
            add('-');
        for (int pad = n; pad < digits; ++pad)
            add('0');
        while (n > 0)
            add(reversed[--n]);
    }
};

Line g_line;

// "yyyy-MM-dd HH:mm:ss" of the local time, as the log's other lines begin (days to civil date
// after H. Hinnant's algorithm, which needs no library call).
void addTime(Line& line)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + g_utcOffsetSeconds;
    long long days = local / 86400;
    long long seconds = local % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    line.addNumber(year, 4);
    line.add('-');
    line.addNumber(month, 2);
    line.add('-');
    line.addNumber(day, 2);
    line.add(' ');
    line.addNumber(seconds / 3600, 2);
    line.add(':');
    line.addNumber(seconds / 60 % 60, 2);
    line.add(':');
    line.addNumber(seconds % 60, 2);
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "?";
    }
}

void onFatalSignal(int signal)
{
    const int savedErrno = errno;
    if (g_logFd >= 0) {
        Line& line = g_line;
        line.length = 0;
        addTime(line);
        line.add(" Fatal signal ");
        line.addNumber(signal);
        line.add(" (");
        line.add(signalName(signal));
        line.add(") in ");
        line.add(g_program);
        line.add(": the program ends. Stack: ");
        void* frames[kMaxFrames];
        const int count = backtrace(frames, kMaxFrames);
        // The first frame is this handler's.
        if (g_frames[1] >= 0 && count > 1) {
            backtrace_symbols_fd(frames + 1, count - 1, g_frames[1]);
            char buffer[1024];
            bool between = false;
            for (ssize_t got; (got = ::read(g_frames[0], buffer, sizeof buffer)) > 0;) {
                for (ssize_t i = 0; i < got; ++i) {
                    if (buffer[i] == '\n') {
                        between = true;
                        continue;
                    }
                    if (between)
                        line.add(" | ");
                    between = false;
                    line.add(buffer[i]);
                }
            }
        }
        line.text[line.length++] = '\n';
        for (size_t written = 0; written < line.length;) {
            const ssize_t w = ::write(g_logFd, line.text + written, line.length - written);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                break;
            written += size_t(w);
        }
    }
    errno = savedErrno;
    // The handler is gone (SA_RESETHAND): the signal raised again takes its default action, and
    // ends the program, as soon as this handler returns.
    ::raise(signal);
}

} // namespace

bool installCrashLog(const QString& logPath)
{
    // backtrace() loads the unwinder on its first call, which allocates: done now.
    void* warmUp[2];
    backtrace(warmUp, 2);
    if (g_frames[0] < 0 && ::pipe2(g_frames, O_CLOEXEC | O_NONBLOCK) != 0)
        g_frames[0] = g_frames[1] = -1;

    const QByteArray program = (QCoreApplication::applicationName() + QLatin1Char(' ') +
                                QCoreApplication::applicationVersion())
                                   .trimmed()
                                   .toUtf8()
                                   .left(sizeof g_program - 1);
    std::copy(program.begin(), program.end(), g_program);
    g_program[program.size()] = '\0';
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    g_utcOffsetSeconds = local.tm_gmtoff;

    const int fd = ::open(QFile::encodeName(logPath).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    const int previous = g_logFd;
    g_logFd = fd;
    if (previous >= 0)
        ::close(previous);

    stack_t handlerStack{};
    handlerStack.ss_sp = g_handlerStack;
    handlerStack.ss_size = sizeof g_handlerStack;
    ::sigaltstack(&handlerStack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (const int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);
    return fd >= 0;
}

} // namespace platform::system
