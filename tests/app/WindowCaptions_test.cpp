#include <app/frmMain.h>
#include <platform/ui/CaptionFit.h>
#include <platform/ui/WindowClasses.h>
#include <support/ui/WindowTest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

class EveryWindow : public platform::ui::tests::WindowTest {};

// The window classes the sources define: every class deriving from Form, but an abstract base.
QSet<QString> windowClassesInSources()
{
    static const QRegularExpression derived(QStringLiteral(
        R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:platform::)?(?:ui::)?Form\b)"));
    QSet<QString> found;
    QDirIterator it(QStringLiteral(RIS_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // without comments: a header may show a window in an example
        static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
        const QString text = QString::fromUtf8(file.readAll()).remove(comment);
        for (const QRegularExpressionMatch& m : derived.globalMatch(text)) {
            // An abstract base of windows (a pure virtual member) is no window of its own.
            const qsizetype end = text.indexOf(QStringLiteral("\n};"), m.capturedEnd());
            static const QRegularExpression pure(QStringLiteral(R"(\)\s*(?:const\s*)?=\s*0\s*;)"));
            if (pure.match(text.mid(m.capturedEnd(), end - m.capturedEnd())).hasMatch())
                continue;
            found.insert(m.captured(1));
        }
    }
    return found;
}

TEST_F(EveryWindow, IsRegisteredForTheChecksOfAllWindows)
{
    // Every window module is linked in whole (ris_link_every_window), reached yet or not.
    ASSERT_NE(&form<app::frmMain>(), nullptr);
    QSet<QString> registered;
    for (const WindowClass& c : WindowClasses::all()) {
        EXPECT_FALSE(registered.contains(c.name)) << "registered twice: " << c.name.toStdString();
        registered.insert(c.name);
    }
    const QSet<QString> defined = windowClassesInSources();
    EXPECT_TRUE(defined.contains(QStringLiteral("frmMain")));
    for (const QString& name : defined)
        EXPECT_TRUE(registered.contains(name)) << name.toStdString() << " has no RIS_WINDOW_CLASS("
                                               << name.toStdString() << ") beside its definition";
}

TEST_F(EveryWindow, ShowsEveryCaptionWholeInItsControl)
{
    ASSERT_FALSE(WindowClasses::all().empty());
    for (const WindowClass& c : WindowClasses::all()) {
        SCOPED_TRACE(c.name.toStdString());
        const std::shared_ptr<Form> window = c.create();
        EXPECT_FALSE(window->isLoaded());
        for (const CutCaption& cut : cutCaptions(*window))
            ADD_FAILURE() << c.name.toStdString() << ": " << describe(cut).toStdString();
    }
}

} // namespace
