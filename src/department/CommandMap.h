#pragma once

#include <platform/ui/ControlMap.h>

#include <QString>

namespace department {

// What the department context and the rights model want of one command of a window (a button,
// a menu item, a label button): each member that is set is applied, the others are left as the
// window has them.
using CommandState = platform::ui::ControlState;

// Commands keyed by "<window>.<control>", a control of an array with its index in brackets:
// "frmMain.btnAssessment", "frmMain.cmdMain(1)", "frmReportBrowser.cmdRadReport(6)",
// "frmSpellCheckWord.cmdAdd". The window that owns a control applies its entries when it loads
// and whenever the map changes, through platform::ui::applyControlMap, which asserts on a key
// that names no control of the window.
using CommandMap = platform::ui::ControlMap;

// The command map of the log-in: the state the department context, the feature switches and the
// rights model want for the commands of the main window, the report browser and the spell-check
// word dialog. It ends with the log-in; the next one starts from the rights' reset.
CommandMap& commands();

// Sets the given members of the command `key`, keeping the others it already has.
void setEnabled(CommandMap& map, const QString& key, bool enabled);
void setVisible(CommandMap& map, const QString& key, bool visible);
void setCaption(CommandMap& map, const QString& key, const QString& caption);

} // namespace department
