/*
 * Checks `decideClaim` and the mark helpers. The first test runs a table of cases. Each case fills
 * a `ClaimFacts` from its row, records whether the take-over callback was called, and compares the
 * decision's mark and refusal with the row. The second test checks three things: a mark read back
 * matches the user whatever its letter case, a claim also needs the same run number, and the
 * warning names the holder of the mark.
 */
#include <worklist/ResultClaim.h>

#include <gtest/gtest.h>

using namespace worklist;

namespace {

TEST(ResultClaim, TheMarkAndTheStatusDecideWhetherTheResultMayBeClaimed)
{
    // Each row holds the request's state, the two switches and the callback's answer. It then
    // gives the expected mark, the expected refusal and whether the callback must be asked.
    const struct {
        const char* name;
        bool found;
        const char* status;
        const char* mark;
        bool markOngoing, refuseOngoing, mayTakeOver;
        ClaimMark claim;
        ClaimRefusal refusal;
        bool takeOverAsked;
    } cases[] = {
        {"gone", false, "X", "", true, true, true, ClaimMark::NotOnFile, ClaimRefusal::None, false},
        {"unmarked", true, "X", "", true, true, true, ClaimMark::Free, ClaimRefusal::None, false},
        {"the user's own mark, in another case", true, "Y", "rad001", true, false, false,
         ClaimMark::OwnEntry, ClaimRefusal::None, false},
        {"another's mark", true, "X", "RES001", true, false, false, ClaimMark::HeldElsewhere,
         ClaimRefusal::None, true},
        {"another's mark, the user may take it over", true, "X", "RES001", true, false, true,
         ClaimMark::TakeOverOffered, ClaimRefusal::None, true},
        {"marks not kept: any mark is free", true, "X", "RES001", false, false, true,
         ClaimMark::Free, ClaimRefusal::None, false},
        {"cancelled", true, "R", "", true, true, false, ClaimMark::Free, ClaimRefusal::Cancelled,
         false},
        {"cancelled and held elsewhere: the mark is told first", true, "R", "RES001", true, false,
         false, ClaimMark::HeldElsewhere, ClaimRefusal::Cancelled, true},
        {"exam under way, refused", true, "Ex", "", true, true, false, ClaimMark::Free,
         ClaimRefusal::Ongoing, false},
        {"exam under way, not refused", true, "Ex", "", true, false, false, ClaimMark::Free,
         ClaimRefusal::None, false},
        {"verified", true, "V", "", true, true, false, ClaimMark::Free, ClaimRefusal::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool asked = false;
        ClaimFacts facts;
        facts.state.found = c.found;
        facts.state.status = c.status;
        facts.state.ongoingMark = c.mark;
        // The user is given in upper case while the own-mark row stores "rad001", so that row
        // tests the case-blind match.
        facts.user = "RAD001";
        facts.markOngoing = c.markOngoing;
        facts.refuseOngoing = c.refuseOngoing;
        // Only rows where another user's mark meets kept marks expect this call. The "another's
        // mark" row asks, while "marks not kept" and "the user's own mark" do not.
        facts.mayTakeOver = [&] {
            asked = true;
            return c.mayTakeOver;
        };
        const ClaimDecision decision = decideClaim(facts);
        EXPECT_EQ(decision.mark, c.claim);
        EXPECT_EQ(decision.refusal, c.refusal);
        EXPECT_EQ(asked, c.takeOverAsked);
    }
}

TEST(ResultClaim, AMarkReadBackIsTheUsersInAnyCaseOnly)
{
    EXPECT_TRUE(holdsMark("rad001", "RAD001"));
    EXPECT_FALSE(holdsMark("RES001", "RAD001"));
    EXPECT_FALSE(holdsMark("", "RAD001"));
    // Held by this run only: the same user's mark of his run at another workstation is not.
    RequestState marked;
    marked.ongoingMark = "rad001";
    marked.ongoingRun = 41;
    EXPECT_TRUE(holdsClaim(marked, "RAD001", 41));
    EXPECT_FALSE(holdsClaim(marked, "RAD001", 42));
    EXPECT_FALSE(holdsClaim(marked, "RES001", 41));
    // The holder's code ends the warning, in parentheses, after a blank line.
    EXPECT_EQ(openElsewhereText("RES001"),
              "Warning!\r\n\r\nThe result of this request is open at another workstation "
              "(RES001).");
}

} // namespace
