#include <department/Site.h>
#include <department/SiteRecord.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace department;

namespace {

// Every site the program knows, read from the one list: the codes of Site's values from the
// first on, up to the first value that has none.
QStringList knownCodes()
{
    QStringList codes;
    for (int i = 0;; ++i) {
        const QString code = siteCode(static_cast<Site>(i));
        if (code.isEmpty())
            return codes;
        codes << code;
    }
}

TEST(Site, AnInstallationIsASiteOnlyByItsExactCode)
{
    const QStringList codes = knownCodes();
    ASSERT_TRUE(codes.contains(QStringLiteral("ZEL")));
    ASSERT_TRUE(codes.contains(QStringLiteral("Y2VO")));
    EXPECT_EQ(codes.size(), QSet<QString>(codes.begin(), codes.end()).size())
        << "two sites share a code";

    const struct {
        const char* code;
        bool zel;
    } cases[] = {{"ZEL", true}, {"zel", false}, {"ZEL ", false}, {"", false}, {"DEMO", false}};
    SiteRecord& record = siteRecord();
    const QString before = record.SiteCode;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        record.SiteCode = QString::fromLatin1(c.code);
        EXPECT_EQ(atSite(Site::ZEL), c.zel);
        EXPECT_EQ(atSite(QString::fromLatin1(c.code), Site::ZEL), c.zel);
        EXPECT_FALSE(atSite(Site::ZOR));
    }
    record.SiteCode = before;
}

// A site rule written with the code as text would not be found by a search for the site, and a
// misspelt code would never match: every rule asks atSite, and only Site.cpp spells the codes.
TEST(Site, NoSourceSpellsASiteCodeOutsideTheSiteList)
{
    const QStringList codes = knownCodes();
    const QRegularExpression literal(QStringLiteral("\"(%1)\"").arg(codes.join(u'|')));
    QStringList found;
    QDirIterator it(QStringLiteral(RIS_SOURCE_DIR "/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral("/src/department/Site.cpp")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (literal.match(lines[i]).hasMatch())
                found << QStringLiteral("%1:%2: %3").arg(path).arg(i + 1).arg(lines[i].trimmed());
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

} // namespace
