#include "FormPosition.h"

#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Form.h>

#include <cmath>

namespace shared {

namespace {

const QString kApp = QStringLiteral("RIS");

// The stored number of a key; 0 when it is absent, not a number or out of range.
int storedNumber(const QString& section, const QString& key)
{
    const double value =
        platform::runtime::Val(platform::settings::GetSetting(kApp, section, key, {}));
    if (!std::isfinite(value) || value <= 0 || value > 1e8)
        return 0;
    return int(value);
}

// Runs one step; a value the window refuses leaves it as it was and the next step goes on.
template <class F> void ignoringErrors(F step)
{
    try {
        step();
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        // A window position is a preference: a value that cannot be applied or stored is
        // dropped, never shown.
    }
}

} // namespace

void RestoreFormPosition(platform::ui::Form& window, const QString& section)
{
    if (window.BorderStyle() != platform::ui::vbFixedSingle) {
        ignoringErrors([&] {
            if (const int width = storedNumber(section, QStringLiteral("Width")))
                window.setWidth(width);
        });
        ignoringErrors([&] {
            if (const int height = storedNumber(section, QStringLiteral("Height")))
                window.setHeight(height);
        });
    }
    ignoringErrors([&] {
        if (const int left = storedNumber(section, QStringLiteral("Left")))
            window.setLeft(left);
    });
    ignoringErrors([&] {
        if (const int top = storedNumber(section, QStringLiteral("Top")))
            window.setTop(top);
    });
    ignoringErrors([&] {
        const int state = storedNumber(section, QStringLiteral("WinState"));
        if (state == platform::ui::vbMinimized || state == platform::ui::vbMaximized)
            window.setWindowState(state);
    });
}

void SaveFormPosition(const platform::ui::Form& window, const QString& section)
{
    const platform::settings::SettingList values = {
        {QStringLiteral("Width"), QString::number(window.Width())},
        {QStringLiteral("Height"), QString::number(window.Height())},
        {QStringLiteral("Left"), QString::number(window.Left())},
        {QStringLiteral("Top"), QString::number(window.Top())},
        {QStringLiteral("WinState"), QString::number(window.WindowState())},
    };
    ignoringErrors([&] { platform::settings::saveSettings(kApp, section, values); });
}

} // namespace shared
