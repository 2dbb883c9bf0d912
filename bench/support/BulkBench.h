#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>

namespace bench {

// The environment a benchmark's windows and dates run in: the local time zone and no display.
// Call before the QApplication is made.
inline void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Reads the benchmark's own arguments; false, with the reason on the error output, when one is
// not known or no bulk database is named in RIS_BULK_DB.
inline bool initializeOnBulk(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    if (qEnvironmentVariableIsEmpty("RIS_BULK_DB")) {
        std::fprintf(stderr, "Set RIS_BULK_DB to a database made by `risdb bulk PATH YEARS`.\n");
        return false;
    }
    return true;
}

} // namespace bench
