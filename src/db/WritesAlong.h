#pragma once

#include <platform/runtime/Error.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace db {

// The writes nobody waits for (Connection::writeAlong), shared by the connection and the
// server's backend: who is told of each group that waits for its exchange, and the failures found
// and not told yet, in the order they were found. Only the connection tells them
// (Connection::tellFailedWrites); the backend only records.
struct WritesAlong {
    using Failed = std::function<void(const platform::Error&)>;

    // A new group, whose failure `failed` is told.
    int add(Failed failed);
    // Group `from` went into the transaction of group `into`: its callers are told with those of
    // `into`, after them.
    void join(int from, int into);
    // The group was written: nobody is told.
    void written(int group);
    // The group failed with `error`: its callers are told at the next telling.
    void failed(int group, const platform::Error& error);
    // `failed` is told `error` at the next telling (a write that failed at once, or was not sent).
    void failNow(Failed failed, const platform::Error& error);
    bool waiting(int group) const { return m_groups.count(group) > 0; }
    bool hasUntold() const { return !m_untold.empty(); }
    // The failures not told yet, in their order, taken out.
    std::vector<std::pair<Failed, platform::Error>> takeUntold();

    // A write failed and its failure is not told yet: a write along made meanwhile is not sent,
    // so that none lands before the one made before it is tried again.
    bool broken() const { return m_broken; }

private:
    std::map<int, std::vector<Failed>> m_groups;
    std::vector<std::pair<Failed, platform::Error>> m_untold;
    bool m_broken = false;
    int m_nextGroup = 0;
};

} // namespace db
