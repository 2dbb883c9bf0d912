#include <platform/runtime/SoftAssert.h>
#include <platform/settings/Settings.h>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // ctest lists the tests of every test program before a run; listing runs no test, and
    // starting the platform for it would cost each list as much as a test.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (listing) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ris-tests"));
    // Each test program stores its settings apart: what one run stores (the workstation's refused
    // log-ins among it) never reaches another run, nor the user's own settings.
    QTemporaryDir settings;
    platform::settings::setStoreFolder(settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    platform::setSoftAssertHandler([](const char* condition, const char* file, int line) {
        ADD_FAILURE_AT(file, line) << "soft assert failed: " << condition;
    });
    return RUN_ALL_TESTS();
}
