/*
 * Keeps the log-in's command map in log-in state and sets one member of an entry at a time.
 */
#include "CommandMap.h"

#include <shared/Program.h>

namespace department {
namespace {
// This wrapper gives the map its own type to be stored under in log-in state.
struct Commands {
    CommandMap map;
};
} // namespace

CommandMap& commands()
{
    return shared::prog().loginState<Commands>().map;
}

void setEnabled(CommandMap& map, const QString& key, bool enabled)
{
    // operator[] creates the entry when the key is new, so setting one member on an unknown key
    // adds that entry with its other members unset.
    map[key].Enabled = enabled;
}

void setVisible(CommandMap& map, const QString& key, bool visible)
{
    map[key].Visible = visible;
}

void setCaption(CommandMap& map, const QString& key, const QString& caption)
{
    map[key].Caption = caption;
}

} // namespace department
