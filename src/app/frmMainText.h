#pragma once

#include <QString>

namespace app {

// The main window's message-box title, and the settings store its notice switch is kept in.
inline const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
inline const QString kStore = QStringLiteral("VANTORDEDUVUROZ");

} // namespace app
