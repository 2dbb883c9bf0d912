#pragma once

#include <platform/ui/CheckBox.h>
#include <platform/ui/Colors.h>

#include <QString>

// The worklist window's settings, kept per workstation.

namespace worklist {

// VANTORDEDUVUROZ, the program's own settings.
extern const QString kWorklistSettingsApp;

// One setting of the window's section (FRMSTATUSPATIENTLIST), or defaultValue when none is kept.
QString worklistSetting(const QString& key, const QString& defaultValue);
void saveWorklistSetting(const QString& key, const QString& value);

// "1" for a ticked box, "0" otherwise: how the window keeps its boxes.
QString checkedText(const platform::ui::CheckBox& box);

// A colour kept as its decimal number; fallback for anything else.
platform::ui::OleColor colourOf(const QString& text, platform::ui::OleColor fallback);

} // namespace worklist
