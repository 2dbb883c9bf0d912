/*
 * Parses expression text, binds its names to column and parameter slots through a Binder,
 * evaluates it against an ExpressionContext and renders the result with displayText. TestContext
 * plays both roles with one row, two parameters, fixed page numbers and a print time. Its
 * aggregates evaluate their argument again over a fixed column. The tests cover operators,
 * functions and formats, parse errors and their messages, unknown names and division by zero at
 * run time, whether an expression uses pages or aggregates, and how compareValues orders values of
 * different kinds.
 */
#include <platform/report/Expression.h>
#include <platform/runtime/Error.h>

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// One row of named values and two parameters; aggregates fold a fixed column of numbers.
class TestContext : public ExpressionContext, public Binder {
public:
    // names and row run in parallel: the index that resolveName returns picks the value in row.
    // Empty is null so that the cases show how nulls behave.
    QStringList names{"Name", "Amount", "Qty", "Born", "Empty", "Flag"};
    QVariantList row{QStringLiteral("Reyes"), 12.5,       qlonglong(3),
                     QDate(1980, 2, 29),      QVariant(), true};
    QStringList params{"HospNum", "Sort"};
    QVariantList paramValues{QStringLiteral("H-001"), qlonglong(2)};
    // These are the values the aggregates fold. The null entry is skipped, so sum is 4 + 10 + 1 =
    // 15 and count is 3.
    QVariantList column{qlonglong(4), qlonglong(10), QVariant(), qlonglong(1)};

    // Matching ignores case, so "name" finds Name. The empty Slot returned for an unknown name
    // makes eval throw.
    Slot resolveName(const QString& name) const override
    {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return {Slot::Column, i};
        return {};
    }
    Slot resolveParameter(const QString& name) const override
    {
        for (int i = 0; i < params.size(); ++i)
            if (params[i].compare(name, Qt::CaseInsensitive) == 0)
                return {Slot::Parameter, i};
        return {};
    }
    QVariant slotValue(const Slot& slot) const override
    {
        // While aggregate loops, every slot reads the current column entry, whatever column or
        // parameter the slot names.
        if (m_aggregateRow >= 0)
            return column[m_aggregateRow];
        return slot.kind == Slot::Column ? row[slot.index] : paramValues[slot.index];
    }
    // Evaluates the argument once per column entry by moving m_aggregateRow. Count yields the
    // count, every other function the sum, and the scope argument is ignored.
    QVariant aggregate(Aggregate fn, const ExpressionNode& arg, int) const override
    {
        double sum = 0;
        qlonglong count = 0;
        for (m_aggregateRow = 0; m_aggregateRow < column.size(); ++m_aggregateRow) {
            const QVariant v = evaluateNode(arg, *this);
            if (v.isNull())
                continue;
            sum += v.toDouble();
            ++count;
        }
        // Back to -1 so that later reads see the row and the parameters again.
        m_aggregateRow = -1;
        return fn == Aggregate::Count ? QVariant(count) : QVariant(sum);
    }
    int pageNumber() const override { return 3; }
    int pageCount() const override { return 7; }
    QDateTime printTime() const override { return QDateTime(QDate(2024, 1, 5), QTime(14, 30)); }

    // Parses, binds the names to slots, evaluates, then turns the value into display text.
    QString eval(const QString& text) const
    {
        const Expression e = Expression::parse(text);
        e.bind(*this);
        return displayText(e.evaluate(*this));
    }

private:
    // mutable so the const aggregate can move it; -1 means no aggregate is running.
    mutable int m_aggregateRow = -1;
};

} // namespace

TEST(Expression, evaluatesTheLanguage)
{
    // Worked values: 7 / 2 gives 3.5, so division is not integral, and Amount * Qty is 12.5 * 3.
    // "+" joins text when a side is text, and a doubled quote stands for one. Born + 1 is the next
    // day, and a difference of dates is a count of days.
    const struct {
        const char* text;
        const char* expected;
    } kCases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 / 2", "3.5"},
        {"7 mod 3", "1"},
        {"-Qty + 1", "-2"},
        {"Amount * Qty", "37.5"},
        {"'Mr. ' & Name", "Mr. Reyes"},
        {"Name + ', ' + @HospNum", "Reyes, H-001"},
        {"'It''s'", "It's"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"Qty & ' items'", "3 items"},
        {"Amount > 10", "True"},
        {"Amount <= 10", "False"},
        {"name = 'REYES'", "True"}, // texts compare without regard to case
        {"Empty = ''", "True"},
        {"Empty & 'x'", "x"},
        {"Qty <> 3 or Flag", "True"},
        {"not Flag and Qty = 3", "False"},
        {"if @Sort = 2 then 'by name' else 'by date'", "by name"},
        {"if Empty then 1 else if Qty > 2 then 2 else 3", "2"},
        {"format(1234567.456, '#,##0.00')", "1,234,567.46"},
        {"format(-5, '0.0')", "-5.0"},
        {"format(0.5, '#.00')", ".50"},
        {"format(Amount, 'P #,##0.00')", "P 12.50"},
        {"format(Born, 'MMMM d, yyyy')", "February 29, 1980"},
        {"format(Born, 'MM/dd/yyyy')", "02/29/1980"},
        {"Born", "02/29/1980"},
        {"Born + 1", "03/01/1980"},
        {"date(1980, 3, 1) - Born", "1"},
        {"year(Born) & '-' & month(Born)", "1980-2"},
        {"date('12/31/2000')", "12/31/2000"},
        {"upper(left(Name, 3)) & lower(right(Name, 2))", "REYes"},
        {"mid(Name, 2, 3) & len(Name)", "eye5"},
        {"trim('  a  ') & '|'", "a|"},
        {"replace(@HospNum, '-', '')", "H001"},
        {"round(2.345, 2)", "2.35"},
        {"val('1,200.5') + 1", "1201.5"},
        {"isnull(Empty)", "True"},
        {"'Page ' & pagenumber() & ' of ' & pagecount()", "Page 3 of 7"},
        {"format(printdate(), 'MM/dd/yyyy')", "01/05/2024"},
        {"sum(Amount)", "15"},
        {"count(Amount)", "3"},
        {"totext(Flag)", "True"},
    };
    TestContext ctx;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ctx.eval(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST(Expression, refusesBadTextWithItsPosition)
{
    const struct {
        const char* text;
        const char* message;
    } kCases[] = {
        {"1 +", "unexpected end"},
        {"(1 + 2", "expected \")\""},
        {"'open", "unterminated text"},
        {"if 1 then 2", "expected \"else\""},
        {"nosuch(1)", "unknown function \"nosuch\""},
        {"left('a')", "wrong number of arguments"},
        {"sum(Amount, 'page')", "scope"},
        {"1 2", "unexpected"},
        {"", "empty expression"},
    };
    // Only parse runs here, with no binding, so the errors caught are syntax, unknown functions,
    // argument counts and a summary scope such as 'page' that is not accepted.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        try {
            Expression::parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "parsed";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

TEST(Expression, unknownNamesAndRunTimeFaultsAreErrors)
{
    TestContext ctx;
    EXPECT_THROW(ctx.eval(QStringLiteral("NoColumn + 1")), platform::Error);
    EXPECT_THROW(ctx.eval(QStringLiteral("@NoParam")), platform::Error);
    try {
        // Qty - 3 is 0, so the division raises DivisionByZero instead of giving a value.
        ctx.eval(QStringLiteral("Amount / (Qty - 3)"));
        ADD_FAILURE() << "divided by zero";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), platform::errnum::DivisionByZero);
    }
}

TEST(Expression, knowsWhetherItNeedsPagesOrAggregates)
{
    EXPECT_TRUE(Expression::parse(QStringLiteral("'p' & pagecount()")).usesPages());
    EXPECT_FALSE(Expression::parse(QStringLiteral("Amount")).usesPages());
    EXPECT_TRUE(Expression::parse(QStringLiteral("1 + max(Amount)")).hasAggregate());
}

TEST(Expression, comparesValuesOfEachKind)
{
    // An integer and a double compare as numbers, and texts compare ignoring case. A date comes
    // before a later time on the same date, and null sorts before text but equals zero.
    EXPECT_LT(compareValues(qlonglong(2), 10.0), 0);
    EXPECT_GT(compareValues(QStringLiteral("b"), QStringLiteral("A")), 0);
    EXPECT_EQ(compareValues(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_LT(compareValues(QDate(2020, 1, 1), QDateTime(QDate(2020, 1, 1), QTime(1, 0))), 0);
    EXPECT_LT(compareValues(QVariant(), QStringLiteral("a")), 0);
    EXPECT_EQ(compareValues(QVariant(), qlonglong(0)), 0);
}
