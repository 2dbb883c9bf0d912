// A second process for the tests of platform/system.
//   hold NAME        claims NAME, prints "prev=0" or "prev=1", keeps it until stdin closes
//   check NAME       claims NAME, prints "prev=0" or "prev=1" and ends
//   write FILE GATE  waits until GATE exists, then writes its process id into FILE
#include <platform/system/SingleInstance.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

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
    std::fprintf(stderr, "usage: hold NAME | check NAME | write FILE GATE\n");
    return 1;
}
