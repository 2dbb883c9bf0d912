#pragma once

#include <QString>

#include <optional>

namespace department {

// The supply list of a stock location: the pick list titled `title` of the items kept there
// whose name or number begins with `typed`; the number of the item chosen, or nullopt.
std::optional<QString> pickSupplyItem(const QString& title, const QString& typed,
                                      const QString& location);

} // namespace department
