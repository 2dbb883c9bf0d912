// Nothing waits for a person while a write transaction is open: every other writer, on SQLite
// every other workstation, would wait for that person too. The program reports it as a
// programming error, and a test fails on it.
#include <db/Transaction.h>
#include <platform/runtime/SoftAssert.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <support/db/DbTest.h>
#include <support/ui/ScriptedHost.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

class frmAskedInsideAWrite : public Form {};

// Each test gets the in-memory database of MemoryDbTest with one table to write to. It also
// installs a soft-assert handler that appends each reported condition to asserted instead of
// handling it the usual way.
class WaitInsideAWriteTest : public db::tests::MemoryDbTest {
protected:
    void SetUp() override
    {
        MemoryDbTest::SetUp();
        // write() inserts into this table, so a road that calls it holds a transaction that has
        // really written.
        conn.executeScript("CREATE TABLE DEDUVUROZ..tbLine (RefNum TEXT NOT NULL)");
        // setSoftAssertHandler hands back the handler it replaces. It is kept in m_previous so
        // TearDown can put it back, which ends the capture with the test.
        m_previous = platform::setSoftAssertHandler(
            [this](const char* condition, const char*, int) { asserted << condition; });
    }
    void TearDown() override
    {
        platform::setSoftAssertHandler(std::move(m_previous));
        Forms::reset();
    }
    void write() { conn.execute("INSERT INTO DEDUVUROZ..tbLine (RefNum) VALUES ('1')"); }

    ScriptedHost host;
    // Conditions reported while one road or kind runs. The list is cleared before each one, so a
    // count covers only that one.
    QStringList asserted;

private:
    platform::SoftAssertHandler m_previous;
};

// Only an open transaction that may write counts, the outermost one with its savepoints, until
// its end by any road.
TEST_F(WaitInsideAWriteTest, ABoxInsideAWriteTransactionIsReported)
{
    const auto box = [this] {
        host.expectMsgBox("Saved.");
        MsgBox("Saved.");
    };
    using db::Transaction;
    // Each road puts the same box at one point in a transaction's life and states whether exactly
    // one report is expected there.
    const struct {
        const char* road;
        std::function<void()> run;
        bool reported;
    } roads[] = {
        {"inside a write",
         [&] {
             Transaction t(conn);
             write();
             box();
             t.commit();
         },
         true},
        {"inside a savepoint of a write",
         [&] {
             Transaction t(conn);
             // A second Transaction on the same connection while t is open acts as the savepoint.
             // The box inside it is still inside the outermost write.
             Transaction savepoint(conn);
             write();
             box();
             savepoint.commit();
             t.commit();
         },
         true},
        {"inside a read-only transaction",
         [&] {
             // A read-only transaction cannot write, so a box inside it is not reported.
             Transaction t(conn, db::TransactionKind::ReadOnly);
             box();
             t.commit();
         },
         false},
        {"after a commit",
         [&] {
             {
                 Transaction t(conn);
                 write();
                 t.commit();
             }
             box();
         },
         false},
        {"after a rollback",
         [&] {
             {
                 // t leaves its scope without a commit, so the write is rolled back before the box
                 // appears.
                 Transaction t(conn);
                 write();
             }
             box();
         },
         false},
        // Last: the connection stays closed.
        {"after the connection closed",
         [&] {
             Transaction t(conn);
             write();
             // Closing the connection ends the transaction while t still exists. t is destroyed
             // after the box, on a closed connection, which is why this road has to run last.
             conn.Close();
             box();
         },
         false},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        asserted.clear();
        r.run();
        // ASSERT_EQ stops the loop on a wrong count, so asserted.first() below is read only when
        // there is exactly one entry.
        ASSERT_EQ(asserted.size(), r.reported ? 1 : 0);
        if (r.reported) {
            EXPECT_TRUE(asserted.first().contains("inside a write transaction"))
                << asserted.first().toStdString();
        }
    }
}

// Every kind of wait counts, and so does a question nobody is there to answer.
TEST_F(WaitInsideAWriteTest, EveryKindOfWaitInsideAWriteIsReported)
{
    // Each kind is a different way the program can wait. The host is scripted to answer each one,
    // except DoEvents and the box nobody answers.
    const struct {
        const char* kind;
        std::function<void()> wait;
    } kinds[] = {
        {"message box",
         [this] {
             host.expectMsgBox("Saved.");
             MsgBox("Saved.");
         }},
        {"input box",
         [this] {
             host.expectInputBox("Reason?", "none");
             InputBox("Reason?");
         }},
        {"file dialog",
         [this] {
             host.expectFileDialog(std::nullopt);
             showFileDialog({});
         }},
        {"modal window",
         [this] {
             host.expectModal<frmAskedInsideAWrite>([](Form& w) { w.Unload(); });
             form<frmAskedInsideAWrite>().Show(vbModal);
         }},
        {"DoEvents", [] { DoEvents(); }},
        {"a box nobody answers",
         [] {
             // Unattended is scoped to this lambda. No expectation is set for this box, yet
             // exactly one report is still required below.
             Unattended nobody;
             MsgBox("Saved.");
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        asserted.clear();
        // The transaction is declared in the loop body and committed on each pass, so every kind
        // starts with no write open.
        db::Transaction transaction(conn);
        write();
        k.wait();
        transaction.commit();
        EXPECT_EQ(asserted.size(), 1);
    }
}

} // namespace
