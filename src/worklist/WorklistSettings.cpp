/*
 * Keeps the worklist window's settings under one application name and one section. It also turns a
 * check box into the "1" or "0" text stored there, and turns stored colour text back into a
 * colour.
 */
#include "WorklistSettings.h"

#include <platform/settings/Settings.h>
#include <platform/ui/Constants.h>

namespace worklist {

namespace ui = platform::ui;

const QString kWorklistSettingsApp = QStringLiteral("VANTORDEDUVUROZ");

namespace {
const QString kSection = QStringLiteral("FRMSTATUSPATIENTLIST");
}

QString worklistSetting(const QString& key, const QString& defaultValue)
{
    return platform::settings::GetSetting(kWorklistSettingsApp, kSection, key, defaultValue);
}

void saveWorklistSetting(const QString& key, const QString& value)
{
    platform::settings::SaveSetting(kWorklistSettingsApp, kSection, key, value);
}

QString checkedText(const ui::CheckBox& box)
{
    return box.Value() == ui::vbChecked ? QStringLiteral("1") : QStringLiteral("0");
}

ui::OleColor colourOf(const QString& text, ui::OleColor fallback)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Only a whole non-negative number, with spaces trimmed, is taken: " 255 " gives 255, while
    // "", "abc" or "-1" give the fallback.
    return ok && value >= 0 ? ui::OleColor(value) : fallback;
}

} // namespace worklist
