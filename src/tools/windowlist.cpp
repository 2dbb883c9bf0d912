// ris-windows: prints every window class of the program with the caption it opens with, one
// "class<TAB>caption" line each, in registration order. scripts/make-layout turns the list into
// the window table of docs/layout.md.
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>

#include <QApplication>
#include <QTextStream>

namespace ui = platform::ui;

namespace {

// Nothing waits for a person while the windows are made: every question gets its default
// answer and every dialog is cancelled.
class SilentHost : public ui::Host {
public:
    int msgBox(const ui::MsgBoxRequest& request) override { return request.defaultAnswer(); }
    void runTimeError(const ui::RunTimeError&) override {}
    std::optional<QString> inputBox(const ui::InputBoxRequest&) override { return {}; }
    void runModal(ui::Form&) override {}
    void modalEnded(ui::Form&) override {}
    ui::Menu* popupMenu(ui::Form&, ui::Menu&) override { return nullptr; }
    std::optional<QString> fileDialog(const ui::FileDialogRequest&) override { return {}; }
    std::optional<ui::OleColor> colorDialog(const ui::ColorDialogRequest&) override { return {}; }
    std::optional<ui::FontDialogAnswer> fontDialog(const ui::FontDialogRequest&) override
    {
        return {};
    }
    void doEvents() override {}
    void mousePointerChanged(int) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SilentHost host;
    ui::setHost(&host);
    QTextStream out(stdout);
    for (const ui::WindowClass& c : ui::WindowClasses::all()) {
        // A new instance, never loaded: its constructor has set the caption it opens with.
        const auto window = c.create();
        out << c.name << '\t' << window->Caption().simplified() << '\n';
        out.flush();
    }
    // The windows go while the application and the host still stand.
    ui::Forms::reset();
    ui::setHost(nullptr);
    return 0;
}
