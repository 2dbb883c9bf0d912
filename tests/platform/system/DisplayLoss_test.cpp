#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The X server goes away under a running program: it ends at once with status 1 and says why,
// without running the destructors of its static objects under its live windows.
TEST(DisplayLossTest, ProgramEndsAtOnceWhenTheXServerGoesAway)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";

    QProcess server;
    // -displayfd 1: the server picks a free display and writes its number to standard output.
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(10000)) << server.errorString().toStdString();
    ASSERT_TRUE(server.waitForReadyRead(20000)) << "Xvfb named no display";
    const QByteArray display = server.readLine().trimmed();
    ASSERT_FALSE(display.isEmpty());

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"),
                       QStringLiteral(":") + QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DISPLAY_LOSS_HELPER), {});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    ASSERT_TRUE(program.waitForReadyRead(20000)) << program.readAllStandardError().toStdString();
    ASSERT_EQ(program.readLine().trimmed(), "ready");

    server.kill();
    server.waitForFinished(10000);
    ASSERT_TRUE(program.waitForFinished(20000)) << "the program went on without its display";
    const QByteArray errors = program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("The connection to the display was lost")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("static destructor ran")) << errors.toStdString();
}

} // namespace
