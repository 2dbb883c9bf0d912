#include "frmMain.h"

#include <platform/runtime/Constants.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/PrivateFiles.h>
#include <platform/settings/Settings.h>
#include <platform/system/App.h>
#include <platform/system/CrashLog.h>
#include <platform/system/DisplayLoss.h>
#include <platform/ui/Font.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

#include <QApplication>

namespace ui = platform::ui;

int main(int argc, char** argv)
{
    // Without TZ the C library looks at /etc/localtime again for every local date it makes, which
    // dominates reading a list of dates; the zone is the same, only read once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication application(argc, argv);
    const platform::system::DisplayLossGuard displayLoss;
    // The settings store and the default database place are named after the program.
    QApplication::setApplicationName(QStringLiteral("Deduvuroz"));
    QApplication::setApplicationVersion(QStringLiteral(RIS_VERSION));
    ui::setAppTitle(QStringLiteral("Deduvuroz"));
    // Message boxes and menus in the old default window font, as the windows.
    QApplication::setFont(ui::toQFont(ui::Font{}));
    // The workstation's log of caught errors lies beside its settings; a crash leaves its last
    // line there.
    platform::makePrivateFolder(platform::settings::storeFolder());
    platform::setErrorLogFile(platform::settings::storeFolder() + QStringLiteral("/ris.log"));
    platform::system::installCrashLog(platform::errorLogFile());

    if (platform::system::claimSingleInstance()) {
        ui::MsgBox(QStringLiteral("Another instance of an application is already running.") +
                       platform::runtime::vbCrLf +
                       QStringLiteral("Check on machine's application list."),
                   ui::vbInformation | ui::vbOKOnly, QStringLiteral("Raraderizi Vozevuv Uderav"));
        return 0;
    }

    // The program's state, its windows and its connection end here, before the application and
    // before the objects of static lifetime they use.
    const shared::ProgramRun program;
    app::frmMain& main = ui::form<app::frmMain>();
    main.EndProgram = [] { QCoreApplication::exit(0); };
    main.Show();
    if (main.ProgramEnded())
        return 0;
    return QApplication::exec();
}
