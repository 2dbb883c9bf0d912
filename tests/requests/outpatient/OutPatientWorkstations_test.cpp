#include <support/db/DbTest.h>

#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <QProcess>
#include <QSet>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Two counter workstations saving out-patient requests at once on one hospital database, each
// in its own process.
class OutPatientWorkstations : public dbtest::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        shared = database().sharedInfo();
        hospital::registerStandIns(setup);
        setup.Open(shared);
        hospital::createSchema(setup);
        setup.createFunctionDefinitions();
        hospital::createDemoData(setup);
    }
    void TearDown() override
    {
        setup.Close();
        BackendTest::TearDown();
    }

    QStringList runTwo(int each)
    {
        const QStringList args{shared.where,
                               shared.schemaPrefix.isEmpty() ? "-" : shared.schemaPrefix,
                               QString::number(each)};
        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < 2; ++i) {
            children.push_back(std::make_unique<QProcess>());
            children.back()->start(RIS_OUTPATIENT_CHILD, args);
        }
        QStringList lines;
        for (const auto& p : children) {
            EXPECT_TRUE(p->waitForFinished(300000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (!line.isEmpty())
                    lines << QString::fromUtf8(line);
            }
        }
        return lines;
    }

    db::ConnectionInfo shared;
    db::Connection setup;
};

TEST_P(OutPatientWorkstations, TwoWorkstationsSavingAtOnceGetDifferentSlipNumbers)
{
    constexpr int kEach = 100;
    const qlonglong first = setup.query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0);
    const QStringList printed = runTwo(kEach);
    const QSet<QString> slips(printed.begin(), printed.end());
    EXPECT_EQ(printed.size(), 2 * kEach);
    EXPECT_EQ(slips.size(), 2 * kEach);
    EXPECT_EQ(setup.query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0), first + 2 * kEach);
    const db::Recordset saved =
        setup.query("SELECT COUNT(*) AS N, COUNT(DISTINCT RefNum) AS Slips, "
                    "COUNT(DISTINCT RequestNum) AS Requests FROM DEDUVUROZ..tbDeduvurozRequests "
                    "WHERE IdNum = 'OP000203B' AND ItemID = 'XR001'");
    EXPECT_EQ(saved.integer(u"N"), 2 * kEach);
    EXPECT_EQ(saved.integer(u"Slips"), 2 * kEach);
    EXPECT_EQ(saved.integer(u"Requests"), 2 * kEach);
}

RIS_DB_INSTANTIATE_BACKENDS(OutPatientWorkstations);

} // namespace
