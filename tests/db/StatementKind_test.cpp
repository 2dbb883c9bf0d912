/*
 * Checks db::readsOnly against a table of statements that each do or do not only read. Leading
 * whitespace and comments are skipped, and words inside literals, quoted or bracketed names and
 * comments are not counted. Row locks, SELECT INTO, nextval, a data-changing WITH, SET and COPY
 * count as writes. So do the empty string and a statement after a leading semicolon.
 */
#include <db/StatementKind.h>

#include <QString>

#include <gtest/gtest.h>

namespace {

// Only a statement that reads is run a second time after a lost connection: a write taken for
// a read would be made twice.
TEST(StatementKindTest, OnlyStatementsThatReadCountAsReads)
{
    // false is the answer that keeps a statement from being run again, so every form that changes
    // anything must give false.
    const struct {
        const char* sql;
        bool reads;
    } kCases[] = {
        {"SELECT COUNT(*) FROM DEDUVUROZ..tbSaved", true},
        {"  select Text from DEDUVUROZ..tbSaved where Text = ?", true},
        {"(SELECT 1) UNION (SELECT 2)", true},
        {"WITH t AS (SELECT 1 AS n) SELECT n FROM t", true},
        {"VALUES (1)", true},
        {"SHOW statement_timeout", true},
        {"-- the count\nSELECT COUNT(*) FROM DEDUVUROZ..tbSaved", true},
        {"SELECT 'DELETE FROM x' AS Text, \"update\" FROM [insert] /* INTO */", true},
        {"SELECT 'it''s; DELETE' FROM DEDUVUROZ..tbSaved", true},
        {"INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES ('SELECT')", false},
        {"UPDATE DEDUVUROZ..tbCTOpd SET CSlip = CSlip + 1 RETURNING CSlip - 1", false},
        {"DELETE FROM DEDUVUROZ..tbSaved", false},
        {"WITH gone AS (DELETE FROM DEDUVUROZ..tbSaved RETURNING *) SELECT COUNT(*) FROM gone",
         false},
        {"SELECT * FROM DEDUVUROZ..tbSaved FOR UPDATE", false},
        {"SELECT Text INTO DEDUVUROZ..tbCopy FROM DEDUVUROZ..tbSaved", false},
        {"SELECT nextval('counter')", false},
        {"CREATE TABLE DEDUVUROZ..tbSaved (Text TEXT)", false},
        {"SET statement_timeout = 1000", false},
        {"COPY DEDUVUROZ..tbSaved (Text) FROM STDIN", false},
        {"", false},
        {"/* SELECT */ DELETE FROM DEDUVUROZ..tbSaved", false},
        {"; DELETE FROM DEDUVUROZ..tbSaved", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db::readsOnly(QString::fromUtf8(c.sql)), c.reads);
    }
}

} // namespace
