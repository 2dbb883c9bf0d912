#include "CommandPictures.h"

namespace shared {

namespace {

struct CommandIcon {
    const char* command;
    const char* icon;
};

// Names from the freedesktop icon naming specification and the Adwaita theme.
const CommandIcon kCommandIcons[] = {
    // the tabs of the main window
    {"Results", "x-office-document"},
    {"Request", "document-new"},
    {"Maintenance", "preferences-system"},
    {"Reports", "document-print"},
    // the notices of the main window
    {"Pending Requests", "task-due"},
    {"Request Status", "edit-find"},
    {"Package Charges", "package-x-generic"},
    {"Appointments", "x-office-calendar"},
    // maintenance
    {"Request Cancellation", "process-stop"},
    {"Assessment Status", "accessories-calculator"},
    {"Discharge Notice", "mail-mark-important"},
    {"Manual Posting", "document-send"},
    {"Film Inventory", "folder-pictures"},
    {"Film Adjustment", "document-properties"},
    // build file
    {"Exams/Charges", "x-office-spreadsheet"},
    {"Interpretation", "accessories-text-editor"},
    {"Doctor Tagging", "system-users"},
    {"Films", "image-x-generic"},
    {"Verify Rights", "security-high"},
    // the windows' own picture buttons
    {"Find", "system-search"},
    // the marks of the film folder windows: an exam of the folder, and a loan's status
    {"Marked", "emblem-favorite"},
    {"Returned", "emblem-default"},
    {"Out", "document-send"},
    {"Due", "dialog-warning"},
};

} // namespace

QString commandIconName(const QString& command)
{
    for (const CommandIcon& c : kCommandIcons) {
        if (command == QLatin1String(c.command))
            return QString::fromLatin1(c.icon);
    }
    return {};
}

QStringList commandsWithPictures()
{
    QStringList commands;
    for (const CommandIcon& c : kCommandIcons)
        commands.append(QString::fromLatin1(c.command));
    return commands;
}

platform::ui::Picture commandPicture(const QString& command, int pixels)
{
    const QString icon = commandIconName(command);
    return icon.isEmpty() ? platform::ui::Picture() : platform::ui::themePicture(icon, pixels);
}

} // namespace shared
