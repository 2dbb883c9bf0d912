#pragma once

#include <platform/ui/Picture.h>

#include <QString>
#include <QStringList>

namespace shared {

// The pictures of the program's commands on picture buttons and toolbars: one table from a
// command, as the caption a person reads names it ("Request Cancellation"), to the standard name
// of a desktop icon that says what the command does.

// The icon name of a command; empty when the table has none.
QString commandIconName(const QString& command);
// Every command of the table.
QStringList commandsWithPictures();
// The command's picture, `pixels` square; empty when the command has none or no icon theme
// holds its icon.
platform::ui::Picture commandPicture(const QString& command, int pixels = 32);

} // namespace shared
