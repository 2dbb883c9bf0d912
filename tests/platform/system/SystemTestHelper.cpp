// A second process for the tests of platform/system.
//   hold NAME        claims NAME, prints "prev=0" or "prev=1", keeps it until stdin closes
//   check NAME       claims NAME, prints "prev=0" or "prev=1" and ends
//   write FILE GATE  waits until GATE exists, then writes its process id into FILE
//   crash HOW LOG    installs the crash log on LOG and crashes: "fault" (a write to a page it
//                    may not write), "abort", "trap" (an illegal instruction), "overflow" (its
//                    stack), or "raise-N" (raises signal N)
#include <platform/system/CrashLog.h>
#include <platform/system/SingleInstance.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>

// Exported (the helper is linked so) to be found by name in the crash line's stack; never
// inlined, and with work after each crash, so that its frame is on the stack.
__attribute__((noinline)) int crashNow(const QString& how, int depth)
{
    volatile int after = depth;
    if (how == QLatin1String("fault")) {
        void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    } else if (how == QLatin1String("abort")) {
        // Called through a pointer, as a function that may return: the frame's return address
        // then lies inside this function.
        void (*volatile abortNow)() = std::abort;
        abortNow();
    } else if (how == QLatin1String("trap")) {
        __builtin_trap();
    } else if (how == QLatin1String("overflow")) {
        volatile char room[4096];
        room[0] = char(depth);
        after = after + crashNow(how, depth + 1) + room[0];
    } else if (how.startsWith(QLatin1String("raise-"))) {
        std::raise(how.mid(6).toInt());
    }
    return after + 1;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    if ((mode == QLatin1String("hold") || mode == QLatin1String("check")) && args.size() == 3) {
        const platform::system::InstanceLock lock(args[2]);
        std::printf("prev=%d\n", lock.PrevInstance() ? 1 : 0);
        std::fflush(stdout);
        if (mode == QLatin1String("hold")) {
            while (std::fgetc(stdin) != EOF) {
            }
        }
        return 0;
    }
    if (mode == QLatin1String("write") && args.size() == 4) {
        for (int waited = 0; !QFile::exists(args[3]); waited += 10) {
            if (waited > 20000)
                return 2;
            QThread::msleep(10);
        }
        QFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly))
            return 3;
        out.write(QByteArray::number(QCoreApplication::applicationPid()));
        return 0;
    }
    if (mode == QLatin1String("crash") && args.size() == 4) {
        if (!platform::system::installCrashLog(args[3]))
            return 2;
        std::printf("%d\n", crashNow(args[2], 0));
        return 3;
    }
    std::fprintf(stderr, "usage: hold NAME | check NAME | write FILE GATE | crash HOW LOG\n");
    return 1;
}
