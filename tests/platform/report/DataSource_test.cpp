/*
 * Checks two SQL helpers. overrideDatabase puts the given database before ".." in table names.
 * toPositional turns @name parameters into numbered ?n placeholders and lists their values in
 * order of first use.
 */
#include <platform/report/DataSource.h>
#include <platform/runtime/Error.h>

#include <gtest/gtest.h>

using namespace platform::report;

TEST(DataSource, overrideDatabaseRewritesOnlyTableNames)
{
    // Names inside quotes or after "--" stay as they are, as do the single dots of "t.a" and
    // "1.5". Any database prefix is rewritten, in the case given, and an empty database returns
    // the SQL unchanged.
    const struct {
        const char* sql;
        const char* database;
        const char* expected;
    } kCases[] = {
        {"SELECT * FROM DEDUVUROZ..tbA", "PATIENT_DATA", "SELECT * FROM PATIENT_DATA..tbA"},
        {"SELECT a.x FROM BILLING..tbB a JOIN DEDUVUROZ..tbC c ON a.k = c.k", "Patient_data",
         "SELECT a.x FROM Patient_data..tbB a JOIN Patient_data..tbC c ON a.k = c.k"},
        {"SELECT 'DEDUVUROZ..tbA' FROM X..t -- DEDUVUROZ..t", "DB",
         "SELECT 'DEDUVUROZ..tbA' FROM DB..t -- DEDUVUROZ..t"},
        {"SELECT t.a FROM DEDUVUROZ..t WHERE t.a = 1.5", "DB",
         "SELECT t.a FROM DB..t WHERE t.a = 1.5"},
        {"SELECT * FROM DEDUVUROZ..tbA", "", "SELECT * FROM DEDUVUROZ..tbA"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(overrideDatabase(QString::fromUtf8(c.sql), QString::fromUtf8(c.database)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(DataSource, toPositionalNumbersParametersInOrderOfFirstUse)
{
    // Names match ignoring case and the @. "@to" and "@To" both take To's value 2 as ?1, "@FROM"
    // takes 1 as ?2, Unused gets no slot, and a name not in the values throws.
    const NamedValues values{{"@From", 1}, {"To", 2}, {"Unused", 3}};
    const PositionalSql p = toPositional(
        QStringLiteral("SELECT '@From' FROM t WHERE a >= @to AND b < @FROM OR c = @To -- @x"),
        values);
    EXPECT_EQ(p.sql,
              QStringLiteral("SELECT '@From' FROM t WHERE a >= ?1 AND b < ?2 OR c = ?1 -- @x"));
    EXPECT_EQ(p.values, (QVariantList{2, 1}));
    EXPECT_THROW(toPositional(QStringLiteral("SELECT @Missing"), values), platform::Error);
}
