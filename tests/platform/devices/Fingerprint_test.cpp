/*
 * Tests FingerprintReader, as returned by openFingerprintReader, against virtual devices:
 * VirtualFingerprintReader takes named fingers through scan, and VirtualFingerprintImages takes
 * synthetic pictures through put. Enrolment and Verification turn a reader's callbacks into
 * fields. Each test starts an operation with a collector's events, feeds scans, then pumps events
 * with processEventsUntil until the collector shows an end. Results are compared as template
 * indexes: match is the first matching position or -1, and tried counts the templates checked.
 */
#include <platform/devices/Fingerprint.h>
#include <support/devices/VirtualFingerprintReader.h>

#include <gtest/gtest.h>

#include <optional>

using namespace platform::devices;
using namespace platform::devices::tests;

namespace {

// An enrolment as the reader reports it.
struct Enrolment {
    // One quality per sample taken, in the order taken.
    QList<SampleQuality> qualities;
    int samples = 0;
    std::optional<QByteArray> templateBytes;
    QString templateId;
    QString problem;

    // Every handler captures this, so the Enrolment must outlive the operation it was passed to.
    EnrolmentEvents events()
    {
        return {[this](const QImage&) { ++samples; },
                [this](SampleQuality q) { qualities.append(q); },
                [this](const QByteArray& bytes, const QString& id) {
                    templateBytes = bytes;
                    templateId = id;
                },
                [this](const QString& p) { problem = p; }};
    }
    // An enrolment ends either with a template or with a problem.
    bool ended() const { return templateBytes.has_value() || !problem.isEmpty(); }
};

struct Verification {
    std::optional<VerificationOutcome> outcome;
    QString problem;

    // The sample handler is left empty; the image tests set sampleReady themselves when they want
    // the picture.
    VerificationEvents events()
    {
        return {{},
                [this](const VerificationOutcome& o) { outcome = o; },
                [this](const QString& p) { problem = p; }};
    }
};

class FingerprintTest : public ::testing::Test {
protected:
    // Declared before reader, so the virtual device exists when SetUp opens the reader and is
    // destroyed after it.
    VirtualFingerprintReader device;
    std::unique_ptr<FingerprintReader> reader;

    void SetUp() override
    {
        reader = openFingerprintReader();
        ASSERT_TRUE(reader);
    }

    QByteArray enrol(const QString& finger)
    {
        Enrolment e;
        reader->startEnrolment(e.events());
        // One scan of the same finger per enrolment stage.
        for (int i = 0; i < reader->enrolmentStages(); ++i)
            EXPECT_TRUE(device.scan(finger));
        EXPECT_TRUE(processEventsUntil([&] { return e.ended(); }));
        EXPECT_EQ(e.problem, "");
        return e.templateBytes.value_or(QByteArray());
    }

    VerificationOutcome verify(const QList<QByteArray>& templates, const QString& finger)
    {
        Verification v;
        EXPECT_TRUE(reader->startVerification(templates, v.events()));
        EXPECT_TRUE(device.scan(finger));
        EXPECT_TRUE(processEventsUntil([&] { return v.outcome || !v.problem.isEmpty(); }));
        EXPECT_EQ(v.problem, "");
        // The -2,-2 fallback cannot be confused with a real "no match" (-1), so a verification
        // that never finished fails the comparisons.
        return v.outcome.value_or(VerificationOutcome{-2, -2});
    }
};

TEST(FingerprintReaderAbsentTest, NoReaderAttachedOpensNothing)
{
    NoFingerprintReader none;
    // With no reader attached, opening returns null rather than a reader that never responds.
    EXPECT_EQ(openFingerprintReader(), nullptr);
}

TEST_F(FingerprintTest, EnrolmentTakesEveryStageAndGivesATemplateThatReadsBack)
{
    Enrolment e;
    reader->startEnrolment(e.events());
    EXPECT_TRUE(reader->running());
    const int stages = reader->enrolmentStages();
    ASSERT_GT(stages, 0);
    for (int i = 0; i < stages; ++i) {
        ASSERT_TRUE(device.scan("thumb"));
        // Each scan must yield exactly one quality report before the next scan is fed, and no
        // template may come before the last stage.
        ASSERT_TRUE(processEventsUntil([&] { return e.qualities.size() == i + 1; }));
        if (i + 1 < stages) {
            EXPECT_FALSE(e.templateBytes.has_value()) << i;
        }
    }
    ASSERT_TRUE(processEventsUntil([&] { return e.ended(); }));
    EXPECT_EQ(e.qualities, QList<SampleQuality>(stages, SampleQuality::Good));
    EXPECT_EQ(e.samples, stages);
    ASSERT_TRUE(e.templateBytes);
    EXPECT_TRUE(isFingerprintTemplate(*e.templateBytes));
    EXPECT_EQ(e.templateId.size(), 8);
    EXPECT_FALSE(reader->running());
}

// A second finger mid-enrolment gets a quality other than Good and does not advance the count:
// stages minus one more thumb scans, beginning at i = 1, still finish it.
TEST_F(FingerprintTest, AnotherFingerDuringEnrolmentIsRefusedAsASampleAndCountsNothing)
{
    Enrolment e;
    reader->startEnrolment(e.events());
    ASSERT_TRUE(device.scan("thumb"));
    ASSERT_TRUE(device.scan("index"));
    ASSERT_TRUE(processEventsUntil([&] { return e.qualities.size() == 2; }));
    EXPECT_EQ(e.qualities[0], SampleQuality::Good);
    EXPECT_NE(e.qualities[1], SampleQuality::Good);
    for (int i = 1; i < reader->enrolmentStages(); ++i)
        ASSERT_TRUE(device.scan("thumb"));
    ASSERT_TRUE(processEventsUntil([&] { return e.ended(); }));
    EXPECT_TRUE(e.templateBytes);
}

// Templates are tried in order and checking stops at the first match. For the index finger against
// {thumb, index}, thumb fails, index matches: match 1, tried 2. A template that does not read also
// stops the check, so in the last case index at position 2 is never reached and tried stays 1.
TEST_F(FingerprintTest, AScanMatchesTheFirstTemplateOfTheSameFingerOnly)
{
    const QByteArray thumb = enrol("thumb");
    const QByteArray index = enrol("index");
    const struct {
        const char* name;
        QList<QByteArray> templates;
        const char* finger;
        int match;
        int tried;
    } cases[] = {
        {"first of two", {thumb, index}, "thumb", 0, 1},
        {"second of two", {thumb, index}, "index", 1, 2},
        {"none of two", {thumb, index}, "ring", -1, 2},
        {"only another", {index}, "thumb", -1, 1},
        {"a template that does not read ends the list",
         {thumb, "not a print", index},
         "index",
         -1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VerificationOutcome o = verify(c.templates, c.finger);
        EXPECT_EQ(o.match, c.match);
        EXPECT_EQ(o.tried, c.tried);
    }
}

// This reader needs at least one readable template to start a verification; compare the image
// reader, which starts with none.
TEST_F(FingerprintTest, WithoutATemplateAReaderThatCannotTakeAFingerAloneStartsNothing)
{
    Verification v;
    EXPECT_FALSE(reader->startVerification({}, v.events()));
    EXPECT_FALSE(reader->startVerification({"not a print"}, v.events()));
    EXPECT_FALSE(reader->running());
    EXPECT_FALSE(isFingerprintTemplate("not a print"));
    EXPECT_FALSE(isFingerprintTemplate({}));
}

TEST_F(FingerprintTest, AStoppedOperationSaysNothingMoreAndTheNextOneRuns)
{
    Enrolment stopped;
    reader->startEnrolment(stopped.events());
    // After stop the old handlers must stay silent while a new enrolment runs to its end.
    reader->stop();
    const QByteArray thumb = enrol("thumb");
    EXPECT_TRUE(isFingerprintTemplate(thumb));
    EXPECT_TRUE(stopped.qualities.isEmpty());
    EXPECT_FALSE(stopped.ended());

    // Starting a verification stops the enrolment that runs.
    Enrolment replaced;
    reader->startEnrolment(replaced.events());
    // Starting the verification replaces the running enrolment, and the replaced one never gets an
    // end.
    EXPECT_EQ(verify({thumb}, "thumb").match, 0);
    EXPECT_FALSE(replaced.ended());
}

TEST_F(FingerprintTest, AReaderClosedWhileWaitingOpensAgain)
{
    Enrolment e;
    reader->startEnrolment(e.events());
    // Destroying the reader mid-enrolment delivers no end, and a fresh open afterwards works
    // normally.
    reader.reset();
    EXPECT_FALSE(e.ended());
    reader = openFingerprintReader();
    ASSERT_TRUE(reader);
    EXPECT_TRUE(isFingerprintTemplate(enrol("thumb")));
}

} // namespace

// An image reader: the minutiae of the pictures are found and matched by libfprint itself.
class FingerprintImageTest : public ::testing::Test {
protected:
    VirtualFingerprintImages images;
    std::unique_ptr<FingerprintReader> reader;

    void SetUp() override
    {
        reader = openFingerprintReader();
        ASSERT_TRUE(reader);
    }
};

// Fingers 1 and 2 are enrolled from pictures, then each finger is verified against both templates.
// Every case reports tried 2, even when finger 1 matches at position 0, so this reader checks the
// whole list.
TEST_F(FingerprintImageTest, EnrolsFromPicturesAndPicksTheMatchingTemplate)
{
    QList<QByteArray> templates;
    for (const quint32 finger : {1u, 2u}) {
        Enrolment e;
        reader->startEnrolment(e.events());
        for (int i = 0; i < reader->enrolmentStages(); ++i) {
            ASSERT_TRUE(images.put(syntheticFingerprint(finger)));
            // The wait also ends on ended(), since the last picture may finish the enrolment.
            ASSERT_TRUE(processEventsUntil([&] { return e.qualities.size() > i || e.ended(); }));
        }
        ASSERT_TRUE(processEventsUntil([&] { return e.ended(); }));
        ASSERT_TRUE(e.templateBytes) << e.problem.toStdString();
        EXPECT_EQ(e.qualities,
                  QList<SampleQuality>(reader->enrolmentStages(), SampleQuality::Good));
        templates.append(*e.templateBytes);
    }
    const struct {
        quint32 finger;
        int match;
    } cases[] = {{1, 0}, {2, 1}, {3, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finger);
        Verification v;
        QImage picture;
        VerificationEvents events = v.events();
        events.sampleReady = [&](const QImage& p) { picture = p; };
        ASSERT_TRUE(reader->startVerification(templates, events));
        ASSERT_TRUE(images.put(syntheticFingerprint(c.finger)));
        ASSERT_TRUE(processEventsUntil([&] { return v.outcome || !v.problem.isEmpty(); }));
        ASSERT_TRUE(v.outcome) << v.problem.toStdString();
        EXPECT_EQ(v.outcome->match, c.match);
        EXPECT_EQ(v.outcome->tried, 2);
        EXPECT_FALSE(picture.isNull());
    }
}

// With an empty template list this reader still starts, only takes the picture, and reports match
// -1 with tried 0.
TEST_F(FingerprintImageTest, WithoutATemplateTheFingerIsOnlyTaken)
{
    Verification v;
    QImage picture;
    VerificationEvents events = v.events();
    events.sampleReady = [&](const QImage& p) { picture = p; };
    ASSERT_TRUE(reader->startVerification({}, events));
    ASSERT_TRUE(images.put(syntheticFingerprint(1)));
    ASSERT_TRUE(processEventsUntil([&] { return v.outcome || !v.problem.isEmpty(); }));
    ASSERT_TRUE(v.outcome);
    EXPECT_EQ(v.outcome->match, -1);
    EXPECT_EQ(v.outcome->tried, 0);
    EXPECT_EQ(picture.size(), QSize(256, 360));
}
