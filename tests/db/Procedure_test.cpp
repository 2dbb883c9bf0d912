#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>

#include <gtest/gtest.h>

namespace {

class ProcedureTest : public db::tests::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        conn.executeScript("CREATE TABLE DEDUVUROZ..tbLog (Proc TEXT NOCASE, Args INTEGER, "
                           "Value TEXT NOT NULL)");
        // One name, three argument lists, as the callers use them.
        for (int count : {0, 2, 3}) {
            conn.registerProcedure("DEDUVUROZ", "spRadio_Save", count,
                                   [count](db::Connection& c, const QVariantList& args) {
                                       for (const QVariant& v : args)
                                           c.execute(
                                               "INSERT INTO DEDUVUROZ..tbLog VALUES (?, ?, ?)",
                                               {QStringLiteral("save"), count, v});
                                       return c.query("SELECT Value, Args FROM DEDUVUROZ..tbLog "
                                                      "ORDER BY Value");
                                   });
        }
    }
};

TEST_P(ProcedureTest, EachArgumentCountReachesItsOwnEntry)
{
    const struct {
        const char* database;
        const char* name;
        QVariantList args;
        int rows;
    } cases[] = {
        {"DEDUVUROZ", "spRadio_Save", {}, 0},
        {"radiology", "SPRADIO_SAVE", {"a", "b"}, 2},
        {"Deduvuroz", "spradio_save", {"c", "d", "e"}, 5},
        {"", "spRadio_Save", {"f", "g"}, 7}, // no database: the connection's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size());
        db::Recordset rs =
            conn.call(QString::fromUtf8(c.database), QString::fromUtf8(c.name), c.args);
        EXPECT_EQ(rs.RecordCount(), c.rows);
        if (!c.args.isEmpty()) {
            rs.MoveLast();
            EXPECT_EQ(rs.integer(u"Args"), c.args.size());
        }
    }
}

TEST_P(ProcedureTest, UnknownProcedureOrCountIsAnError)
{
    const struct {
        const char* database;
        const char* name;
        int count;
    } cases[] = {{"DEDUVUROZ", "spRadio_Save", 1},
                 {"DEDUVUROZ", "spRadio_Other", 0},
                 {"BILLING", "spRadio_Save", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantList args;
        for (int i = 0; i < c.count; ++i)
            args << i;
        try {
            conn.call(QString::fromUtf8(c.database), QString::fromUtf8(c.name), args);
            FAIL() << "an unregistered procedure ran";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), db::errnum::NoSuchProcedure);
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.name))) << e.what();
        }
    }
    EXPECT_FALSE(conn.hasProcedure("DEDUVUROZ", "spRadio_Save", 1));
    EXPECT_TRUE(conn.hasProcedure("radiology", "SPRADIO_SAVE", 3));
}

TEST_P(ProcedureTest, FailingProcedureWritesNothingAndNamesItself)
{
    try {
        conn.call("DEDUVUROZ", "spRadio_Save", {"kept?", QVariant()}); // the Null is refused
        FAIL() << "the procedure's failure was not reported";
    } catch (const platform::Error& e) {
        // The procedure is named for the log, never in the message.
        EXPECT_TRUE(e.Source().startsWith("DEDUVUROZ..spRadio_Save")) << e.what();
        EXPECT_FALSE(e.Description().contains("spRadio_Save")) << e.what();
    }
    EXPECT_EQ(conn.Errors().size(), 1);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbLog").integer(0), 0);
    EXPECT_EQ(conn.transactionDepth(), 0);

    // Inside a caller's transaction the failed call leaves the caller's earlier work alone.
    db::Transaction t(conn);
    conn.call("DEDUVUROZ", "spRadio_Save", {"x", "y"});
    EXPECT_THROW(conn.call("DEDUVUROZ", "spRadio_Save", {"z", QVariant()}), platform::Error);
    t.commit();
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbLog").integer(0), 2);
}

// A procedure registered as reading runs read-only: should it write, the call fails and leaves
// nothing. Inside the caller's transaction it reads what the caller has written so far.
TEST_P(ProcedureTest, ReadingProcedureMayNotWrite)
{
    conn.registerProcedure(
        "DEDUVUROZ", "spRadio_Count", 0,
        [](db::Connection& c, const QVariantList&) {
            return c.query("SELECT COUNT(*) AS N FROM DEDUVUROZ..tbLog");
        },
        db::Access::ReadOnly);
    conn.registerProcedure(
        "DEDUVUROZ", "spRadio_CountAndLog", 0,
        [](db::Connection& c, const QVariantList&) {
            c.execute("INSERT INTO DEDUVUROZ..tbLog VALUES ('count', 0, 'x')");
            return c.query("SELECT COUNT(*) AS N FROM DEDUVUROZ..tbLog");
        },
        db::Access::ReadOnly);

    EXPECT_EQ(conn.call("DEDUVUROZ", "spRadio_Count").integer(0), 0);
    EXPECT_THROW(conn.call("DEDUVUROZ", "spRadio_CountAndLog"), platform::Error);
    EXPECT_EQ(conn.transactionDepth(), 0);
    conn.call("DEDUVUROZ", "spRadio_Save", {"written", "after"}); // writing works again
    EXPECT_EQ(conn.call("DEDUVUROZ", "spRadio_Count").integer(0), 2);

    db::withImmediateTransaction(conn, [&] {
        conn.call("DEDUVUROZ", "spRadio_Save", {"a", "b"});
        EXPECT_EQ(conn.call("DEDUVUROZ", "spRadio_Count").integer(0), 4);
    });
}

TEST_P(ProcedureTest, ScalarFunctionRunsInsideSql)
{
    conn.execute("INSERT INTO DEDUVUROZ..tbLog VALUES ('doc', 1, 'Dr. Reyes')");
    db::ScalarFunction f;
    f.database = "DEDUVUROZ";
    f.name = "fn_GetDoctorsName";
    f.argumentCount = 1;
    f.native = [](db::Connection& c, const QVariantList& args) -> QVariant {
        const db::Recordset rs =
            c.query("SELECT Value FROM DEDUVUROZ..tbLog WHERE Proc = ?", {args.value(0)});
        return rs.Eof() ? QVariant() : rs.value(0);
    };
    f.postgresDefinition =
        "CREATE OR REPLACE FUNCTION DEDUVUROZ..fn_GetDoctorsName(code citext) RETURNS text AS "
        "$$ SELECT Value::text FROM DEDUVUROZ..tbLog WHERE Proc = code LIMIT 1 $$ LANGUAGE sql";
    conn.registerFunction(f);
    conn.createFunctionDefinitions();
    const db::Recordset rs = conn.query("Select Deduvuroz.dbo.fn_GetDoctorsName(?) DocName, "
                                        "DEDUVUROZ.DBO.FN_GETDOCTORSNAME('none') "
                                        "AS Nobody",
                                        {QStringLiteral("DOC")});
    EXPECT_EQ(rs.text(u"DocName"), "Dr. Reyes");
    EXPECT_TRUE(rs.isNull(u"Nobody"));
}

RIS_DB_INSTANTIATE_BACKENDS(ProcedureTest);

} // namespace
