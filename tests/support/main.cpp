#include <platform/runtime/SoftAssert.h>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ris-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    platform::setSoftAssertHandler([](const char* condition, const char* file, int line) {
        ADD_FAILURE_AT(file, line) << "soft assert failed: " << condition;
    });
    return RUN_ALL_TESTS();
}
