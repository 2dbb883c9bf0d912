#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform::system {

// The address an old shell "open" would use: text with a scheme (http:, https:, file:, mailto:)
// as a URL, anything else as a file path (relative to the current folder).
QUrl addressToUrl(const QString& address);

// Hands the address to the desktop's handler for it (browser, viewer) and returns at once.
// False when no handler accepted it; nothing is shown.
bool openAddress(const QString& address);

// Replaces what openAddress() calls, so tests start no browser; an empty function restores
// the desktop. Returns the previous replacement.
using AddressOpener = std::function<bool(const QUrl&)>;
AddressOpener setAddressOpener(AddressOpener opener);

// How the old shell asked the started program's window to show. The desktop decides on Linux;
// the style travels with the request so callers state what they ask for.
enum class WindowStyle {
    Hide = 0,
    NormalFocus = 1,
    MinimizedFocus = 2,
    MaximizedFocus = 3,
    NormalNoFocus = 4,
    MinimizedNoFocus = 6,
};

// Starts `program` with `arguments` as a process of its own and does not wait for it. Returns its
// process id. Throws platform::Error(errnum::FileNotFound) when it cannot be started.
qint64 Shell(const QString& program, const QStringList& arguments = {},
             WindowStyle style = WindowStyle::MinimizedFocus, const QString& workingFolder = {});

// Replaces what Shell() starts, so tests can see the request instead of a process; an empty
// function restores the real start. The replacement returns the process id or throws.
using ProcessStarter = std::function<qint64(const QString& program, const QStringList& arguments,
                                            WindowStyle style, const QString& workingFolder)>;
ProcessStarter setProcessStarter(ProcessStarter starter);

} // namespace platform::system
