#pragma once

#include <db/Connection.h>
#include <db/Transaction.h>
#include <platform/runtime/Error.h>

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace shared {

// Whether `e` is the failure of a commit whose answer never came: the save may stand or not.
bool outcomeUnknown(const platform::Error& e);

// What a window says of a save whose commit went unanswered and that could not be looked up
// since: the server is away, and the next save looks for it before it writes anything.
platform::Error stillUnknown(const platform::Error& lost);

// What a window says of a save whose commit went unanswered and that was looked up and not
// found: nothing of it stands (saveFailureText adds "Nothing was saved.").
platform::Error notKept(const platform::Error& lost);

// A window's save over a network that may lose the answer to its commit, after which the save
// may stand or not. The window keeps one (a member) and saves through it: what the save returns
// is known before its commit, and a save whose commit went unanswered is looked up by what it
// was given (its number), at once and, while the server cannot be asked, before the next save.
// So a save is shown as saved when it stands, and a second press never writes it twice.
//
//     saved = m_saveOnce.landedEarlier(db);              // an earlier unanswered save that stands
//     if (!saved)
//         saved = m_saveOnce.save(db, [&] { return SaveOutCharges(db, ...); });
template <class Saved> class SaveOnce {
public:
    // Whether the save that returned `saved` inside its transaction stands in the database.
    using Landed = std::function<bool(db::Connection&, const Saved&)>;
    explicit SaveOnce(Landed landed) : m_landed(std::move(landed)) {}

    // Whether a save's outcome is still unknown.
    bool pending() const { return m_pending.has_value(); }
    // Forgets a save whose outcome is unknown (the window's entries are gone).
    void forget() { m_pending.reset(); }

    // What the earlier save whose outcome was unknown saved, when it stands; nothing when no
    // save is unknown or it does not stand (forgotten then: the entries may be saved anew). A
    // failure to look throws stillUnknown and the save stays unknown.
    std::optional<Saved> landedEarlier(db::Connection& conn)
    {
        if (!m_pending)
            return std::nullopt;
        bool landed = false;
        try {
            landed = m_landed(conn, *m_pending);
        } catch (const platform::Error& e) {
            throw stillUnknown(e);
        }
        std::optional<Saved> earlier = std::move(m_pending);
        m_pending.reset();
        if (!landed)
            return std::nullopt;
        return earlier;
    }

    // Runs `save` (a data routine that writes in one transaction and returns what it saved)
    // inside one write transaction, whose commit is this one's. When the commit's answer is
    // lost, looks at once whether the save stands: its value when it does; when it does not,
    // throws notKept; when the server cannot be asked either, keeps it unknown for
    // landedEarlier and throws stillUnknown. Every other failure throws as the save's.
    template <class Fn> Saved save(db::Connection& conn, Fn&& save)
    {
        std::optional<Saved> given;
        try {
            return db::withImmediateTransaction(conn, [&] {
                given = save();
                return *given;
            });
        } catch (const platform::Error& e) {
            if (!given || !outcomeUnknown(e) || conn.transactionDepth() > 0)
                throw;
            m_pending = std::move(given);
            if (std::optional<Saved> stands = landedEarlier(conn))
                return *stands;
            throw notKept(e);
        }
    }

private:
    Landed m_landed;
    std::optional<Saved> m_pending;
};

} // namespace shared
