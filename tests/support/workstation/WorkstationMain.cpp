#include "WorkstationMain.h"

#include <hospital/StandIns.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace hospital::tests {

int workstationMain(int argc, char** argv, int arguments,
                    const std::function<WorkstationSave(Workstation&)>& prepare)
{
    // argv[0] to argv[3] are the program, where, prefix and count, so with arguments = 1 at least
    // five entries are needed.
    if (argc < 4 + arguments)
        return 2;
    db::ConnectionInfo info;
    info.where = QString::fromUtf8(argv[1]);
    if (std::strcmp(argv[2], "-") != 0)
        info.schemaPrefix = QString::fromUtf8(argv[2]);
    try {
        db::Connection conn;
        registerStandIns(conn);
        conn.Open(info);
        // std::atoi gives 0 for a count that is not a number, so the loop below then makes no save
        // and prints nothing.
        Workstation workstation{
            conn, std::atoi(argv[3]), {}, QString::number(QCoreApplication::applicationPid())};
        for (int i = 4; i < argc; ++i)
            workstation.arguments << QString::fromUtf8(argv[i]);
        const WorkstationSave save = prepare(workstation);
        for (int i = 0; i < workstation.count; ++i)
            std::printf("%s\n", save().toUtf8().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace hospital::tests
