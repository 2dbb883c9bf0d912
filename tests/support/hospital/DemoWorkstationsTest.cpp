/*
 * Sets up tests that run two workstation processes against one copy of the ready demo database and
 * gathers what they print. SetUp takes the database's shared connection info from the base class
 * and opens setup on it. runTwo passes that same info to both children, so all three connections
 * work on one database.
 */
#include "DemoWorkstationsTest.h"
#include "ReadyDatabase.h"

#include <hospital/StandIns.h>

#include <QProcess>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace hospital::tests {

db::tests::Origin DemoWorkstationsTest::origin()
{
    return readyOrigin(kind(), Ready::Demo);
}

void DemoWorkstationsTest::SetUp()
{
    BackendTest::SetUp();
    // After a fatal failure in the base SetUp there is no database to use, so nothing below may
    // run.
    if (HasFatalFailure())
        return;
    try {
        shared = database().sharedInfo();
    } catch (const std::exception& e) {
        // FAIL returns from SetUp, so setup is never opened when the shared info cannot be had.
        FAIL() << e.what();
    }
    hospital::registerStandIns(setup);
    setup.Open(shared);
    learnSchema(setup);
}

void DemoWorkstationsTest::TearDown()
{
    setup.Close();
    BackendTest::TearDown();
}

QStringList DemoWorkstationsTest::runTwo(const QString& program, int each,
                                         const QStringList& arguments)
{
    // With no schema prefix, each 5 and no arguments, each child gets the database place, "-" and
    // "5".
    const QStringList args =
        QStringList{shared.where, shared.schemaPrefix.isEmpty() ? "-" : shared.schemaPrefix,
                    QString::number(each)} +
        arguments;
    std::vector<std::unique_ptr<QProcess>> children;
    // Both children start before either is waited for, so they run at the same time.
    for (int i = 0; i < 2; ++i) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->start(program, args);
    }
    QStringList lines;
    for (const auto& p : children) {
        // Each child gets up to 300000 ms, five minutes. Lines come from the first child, then the
        // second, with empty lines dropped.
        EXPECT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                lines << QString::fromUtf8(line);
        }
    }
    return lines;
}

} // namespace hospital::tests
