/*
 * Bookkeeping for writes nobody awaits: each group id maps to the callbacks to tell if its
 * exchange fails. written drops a group silently; failed moves its callbacks, each with the error,
 * into the untold queue and sets broken. takeUntold hands the queue over and clears broken.
 */
#include "WritesAlong.h"

namespace db {

int WritesAlong::add(Failed failed)
{
    // Ids start at 1 and only grow, so no id is handed out twice while the count fits in an int.
    const int group = ++m_nextGroup;
    m_groups[group].push_back(std::move(failed));
    return group;
}

void WritesAlong::join(int from, int into)
{
    const auto it = m_groups.find(from);
    if (it == m_groups.end() || from == into)
        return;
    // operator[] creates an entry for `into` if it has none, so the moved callbacks always have a
    // group.
    std::vector<Failed>& target = m_groups[into];
    for (Failed& f : it->second)
        target.push_back(std::move(f));
    m_groups.erase(from);
}

void WritesAlong::written(int group)
{
    m_groups.erase(group);
}

void WritesAlong::failed(int group, const platform::Error& error)
{
    const auto it = m_groups.find(group);
    if (it == m_groups.end())
        return;
    for (Failed& f : it->second)
        m_untold.emplace_back(std::move(f), error);
    m_groups.erase(it);
    m_broken = true;
}

void WritesAlong::failNow(Failed failed, const platform::Error& error)
{
    m_untold.emplace_back(std::move(failed), error);
    m_broken = true;
}

std::vector<std::pair<WritesAlong::Failed, platform::Error>> WritesAlong::takeUntold()
{
    std::vector<std::pair<Failed, platform::Error>> untold = std::move(m_untold);
    // A moved-from vector is only valid but unspecified; clear makes it surely empty.
    m_untold.clear();
    m_broken = false;
    return untold;
}

} // namespace db
