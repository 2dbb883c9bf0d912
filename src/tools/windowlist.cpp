// ris-windows: prints every window class of the program with the caption the screen shows for
// it, one "class<TAB>caption" line each, in registration order. scripts/make-layout turns the list
// into the window table of docs/layout.md.
//
// The caption is the one a new window opens with. A window that has none then takes one when it
// loads, mostly from the data (the department, the site, the user): the tool loads it on a demo
// database, logged in as the demo administrator in the X-ray department, and takes the caption it
// shows then. A window that shows none even so is named by its title band, the label on the band
// across its top, as the person sees it; with no band either its opener gives it a caption, and
// the tool says so.
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>
#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/WindowClasses.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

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

// A new demo database in `folder`, and the demo administrator logged in on it in the X-ray
// department, as the program's start leaves him. False, with the reason on standard error, when
// the database cannot be made.
bool logInOnDemo(const QString& folder)
{
    const QString path = folder + QStringLiteral("/demo.db");
    try {
        db::Connection conn;
        hospital::registerStandIns(conn);
        conn.Open(db::ConnectionInfo::file(path), QString(),
                  db::Connection::OpenMode::CreateDatabases);
        hospital::createSchema(conn);
        conn.createFunctionDefinitions();
        hospital::createDemoData(conn);
    } catch (const platform::Error& e) {
        QTextStream(stderr) << "The demo database cannot be made: " << e.Description() << '\n';
        return false;
    }
    auto user = std::make_unique<components::UserComponent>();
    if (const std::optional<QString> refused =
            user->logIn(QString::fromLatin1(hospital::demo::AdminCode), QStringLiteral("admin"),
                        path, QString())) {
        QTextStream(stderr) << "The demo administrator cannot log in: " << *refused << '\n';
        return false;
    }
    shared::prog().setUserComponent(std::move(user));
    shared::loginSession().CurrentEmployeeCode = QString::fromLatin1(hospital::demo::AdminCode);
    try {
        db::Connection& conn = shared::prog().db();
        department::LoadHospitalInfo(conn);
        department::LoadFeatureSettings();
        department::LoadRevenueList(true);
        department::SelectRevenue(QStringLiteral("XR"));
    } catch (const platform::Error& e) {
        QTextStream(stderr) << "The demo department cannot be chosen: " << e.Description() << '\n';
        return false;
    }
    return true;
}

// The text of the window's title band: the highest label lying on the shape that starts at the
// window's top left corner; empty when there is none.
QString titleBand(const ui::Form& window)
{
    const ui::Shape* band = nullptr;
    for (const ui::Control* control : window.allControls()) {
        const auto* shape = dynamic_cast<const ui::Shape*>(control);
        if (shape && !shape->Container() && shape->Left() == 0 && shape->Top() == 0) {
            band = shape;
            break;
        }
    }
    if (!band)
        return {};
    const ui::Label* title = nullptr;
    for (const ui::Control* control : window.allControls()) {
        const auto* label = dynamic_cast<const ui::Label*>(control);
        if (!label || label->Container() || label->Caption().simplified().isEmpty() ||
            label->Left() >= band->Width() || label->Top() + label->Height() > band->Height())
            continue;
        if (!title || label->Top() < title->Top())
            title = label;
    }
    return title ? title->Caption().simplified() : QString();
}

// What the screen names the window once it is loaded: its caption, else its title band; empty
// when it shows neither or its load fails.
QString loadedName(ui::Form& window)
{
    try {
        window.Load();
        QString name = window.Caption().simplified();
        if (name.isEmpty())
            name = titleBand(window);
        window.Unload();
        return name;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "Loading failed: " << e.what() << '\n';
        return {};
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SilentHost host;
    ui::setHost(&host);
    // What the windows write while they load (settings, files) stays in a folder of the run's own.
    QTemporaryDir folder;
    platform::settings::setStoreFolder(folder.filePath(QStringLiteral("store")));
    platform::system::setProgramFolder(folder.path());
    if (!logInOnDemo(folder.path()))
        return 1;
    QTextStream out(stdout);
    for (const ui::WindowClass& c : ui::WindowClasses::all()) {
        // A new instance: its constructor has set the caption it opens with.
        const auto window = c.create();
        QString caption = window->Caption().simplified();
        if (caption.isEmpty())
            caption = loadedName(*window);
        if (caption.isEmpty())
            caption = QStringLiteral("(its opener's caption)");
        out << c.name << '\t' << caption << '\n';
        out.flush();
    }
    // The windows go while the application and the host still stand.
    ui::Forms::reset();
    shared::resetProgram();
    ui::setHost(nullptr);
    return 0;
}
