#pragma once

#include <QString>

#include <optional>

namespace patients {

// An address of the code picker's list: its code (what a walk-in keeps as its zip code) and
// "town, province" as the walk-in windows show it.
struct PickedAddress {
    QString code;
    QString townProvince;
};

// The address the person picks from the code picker's list, opened on the addresses whose code,
// town or province begins with `text` (all of them for an empty text); a text that is one
// address's code is that address at once. Nullopt when nothing was chosen. Database failures
// throw platform::Error.
std::optional<PickedAddress> chooseAddress(const QString& text);

} // namespace patients
