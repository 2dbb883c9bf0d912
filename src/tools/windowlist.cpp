// ris-windows: prints every window class of the program with the caption it opens with, one
// "caption<TAB>class" line each, in registration order. scripts/make-layout turns the list into
// the window table of docs/layout.md.
#include <platform/ui/WindowClasses.h>

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream out(stdout);
    for (const platform::ui::WindowClass& c : platform::ui::WindowClasses::all()) {
        // A new instance, never loaded: its constructor has set the caption it opens with.
        const auto window = c.create();
        out << window->Caption().simplified() << '\t' << c.name << '\n';
    }
    return 0;
}
