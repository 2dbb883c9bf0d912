/*
 * Tests proposing and saving file numbers from a department's counter against each database
 * backend, plus a backend-free check of the new-number question. SetUp sets the CT counter to 99
 * with no prefix, so a proposal with the "C" prefix reads "C100". A proposal reserves nothing: the
 * number is drawn at save, and a proposal already taken by then is drawn afresh. A blank box saves
 * nothing, and a typed number already held throws without moving the counter.
 */
#include <billing/cashier/AssessmentFileNumber.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

using namespace billing::cashier;
using department::FileNumberOwner;
using department::ProposedFileNumber;

namespace {

// The CT counter stands at 99 without a prefix of its own; cash patients' numbers begin "C".
class AssessmentFileNumbers : public shared::testing::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET FileNumber = 99, FileNoPrefix = NULL "
                       "WHERE Department = 'CT'");
    }
    ProposedFileNumber propose()
    {
        const auto p = ProposeAssessmentFileNumber(conn(), "CT", "C");
        // A department without a counter yields an empty ProposedFileNumber, so callers can read
        // Text without checking the optional.
        return p ? *p : ProposedFileNumber{};
    }
    int held(const QString& number, const QString& hospNum)
    {
        // A result of 1 means the number was recorded under that patient's hospital number for CT.
        return count("DEDUVUROZ..tbRadioFileNumbers",
                     "RevenueID = 'CT' AND FileNum = ? AND HospNum = ?", {number, hospNum});
    }
    // The two owners have different hospital numbers, so held() can tell whose save got which
    // number.
    const FileNumberOwner walkIn{"W2", "O'Neil", "Rosa", "Diaz"};
    const FileNumberOwner castro{"H000005", "Castro", "Miguel", "Ong"};
};

TEST_P(AssessmentFileNumbers, ProposedNumbersAreDrawnOnlyWhenSavedAndNeverTwice)
{
    const ProposedFileNumber first = propose();
    const ProposedFileNumber second = propose();
    EXPECT_EQ(first.Text, "C100");
    EXPECT_EQ(second.Text, "C100"); // nothing is reserved by a proposal
    // The spaces around the typed number are trimmed, and this save moves the counter from 99 to
    // 100.
    EXPECT_EQ(SaveAssessmentFileNumber(conn(), "CT", " C100 ", first, walkIn), "C100");
    // The second workstation's proposal is drawn anew at its save.
    EXPECT_EQ(SaveAssessmentFileNumber(conn(), "CT", "C100", second, castro), "C101");
    EXPECT_EQ(held("C100", "W2"), 1);
    EXPECT_EQ(held("C101", "H000005"), 1);
    // The counter stands at 101, so the next proposal is 101 + 1 = "C102".
    EXPECT_EQ(propose().Text, "C102");
}

TEST_P(AssessmentFileNumbers, BlankOrTakenNumbersAreNotSaved)
{
    for (const char* box : {"", " ", "    "})
        EXPECT_FALSE(SaveAssessmentFileNumber(conn(), "CT", box, {}, walkIn)) << box;
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFileNumbers", "RevenueID = 'CT' AND HospNum = 'W2'"), 0);

    EXPECT_EQ(SaveAssessmentFileNumber(conn(), "CT", "CT-77", {}, castro), "CT-77");
    // castro already holds "CT-77", so this save throws, and the next line confirms nothing was
    // written for walkIn.
    EXPECT_THROW(SaveAssessmentFileNumber(conn(), "CT", "CT-77", {}, walkIn), platform::Error);
    EXPECT_EQ(held("CT-77", "W2"), 0);
    // A typed number leaves the counter where it was.
    EXPECT_EQ(propose().Text, "C100");
}

TEST_P(AssessmentFileNumbers, ADepartmentWithoutCounterProposesNothing)
{
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'");
    EXPECT_FALSE(ProposeAssessmentFileNumber(conn(), "CT", "C"));
}

RIS_DB_INSTANTIATE_BACKENDS(AssessmentFileNumbers);

// The first callback counts how often the question is asked. The second returns nullopt to play a
// department without a counter.
TEST(NewFileNumberQuestion, AskedOnlyWhileTheBoxHoldsNoNumberAndNeverInALoop)
{
    const ProposedFileNumber generated{"C100", "100"};
    const struct {
        const char* box;
        bool yes;
        bool counter;
        NewNumberOutcome outcome;
        int questions;
        const char* after;
    } cases[] = {
        {"C55", true, true, NewNumberOutcome::HasNumber, 0, "C55"},
        {"  ", true, true, NewNumberOutcome::HasNumber, 0, "  "},
        {"", false, true, NewNumberOutcome::Declined, 1, ""},
        {" ", true, true, NewNumberOutcome::Generated, 1, "C100"},
        {"", true, false, NewNumberOutcome::NoCounter, 1, ""},
    };
    for (const auto& c : cases) {
        QString box = c.box;
        ProposedFileNumber proposal;
        int questions = 0;
        // A yes with a counter writes the proposal's Text into the box. A no or a missing counter
        // leaves the box as it was.
        const NewNumberOutcome outcome =
            ConfirmNewFileNumber(box, proposal,
                                 {[&] {
                                      ++questions;
                                      return c.yes;
                                  },
                                  [&]() -> std::optional<ProposedFileNumber> {
                                      if (!c.counter)
                                          return std::nullopt;
                                      return generated;
                                  }});
        EXPECT_EQ(outcome, c.outcome) << c.box;
        EXPECT_EQ(questions, c.questions) << c.box;
        EXPECT_EQ(box, c.after) << c.box;
        // The proposal is filled only when a number was generated, so CounterPart is checked only
        // then.
        if (outcome == NewNumberOutcome::Generated) {
            EXPECT_EQ(proposal.CounterPart, "100");
        }
    }
}

} // namespace
