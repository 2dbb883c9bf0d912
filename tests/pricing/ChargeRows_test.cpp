#include <pricing/ChargeRows.h>

#include <gtest/gtest.h>

using namespace pricing;

namespace {

ChargeRow row(const QString& code, const QString& quantity, const QString& amount)
{
    ChargeRow r;
    r.department = QStringLiteral("XR");
    r.code = code;
    r.quantity = quantity;
    r.amount = amount;
    return r;
}

TEST(ChargeRowsTest, OnlyCodedRowsCount)
{
    EXPECT_FALSE(HasCodedRow({row(" ", "1", "100"), row("", "", "")}));
    EXPECT_TRUE(HasCodedRow({row("", "", ""), row("XR001", "1", "100")}));
}

TEST(ChargeRowsTest, TheFirstRowOfAFaultyQuantityIsNamed)
{
    const QList<ChargeRow> rows{row("", "x", ""), row("XR001", "1", "450.00"),
                                row("XR002", "3000000000", "1.00"), row("XR003", "1", "0")};
    EXPECT_EQ(CheckRowQuantities(rows, true, false).fault, RowQuantityFault::BadQuantity);
    EXPECT_EQ(CheckRowQuantities(rows, true, false).row, 2);
    const QList<ChargeRow> zero{row("XR001", "1", "450.00"), row("XR003", "1", "0.001")};
    EXPECT_EQ(CheckRowQuantities(zero, true, false).fault, RowQuantityFault::ZeroQuantity);
    EXPECT_EQ(CheckRowQuantities(zero, true, false).row, 1);
    // A request handed over is tested by its quantity; a receipt tests no zero at all.
    EXPECT_EQ(CheckRowQuantities(zero, true, true).fault, RowQuantityFault::None);
    EXPECT_EQ(CheckRowQuantities(zero, false, false).fault, RowQuantityFault::None);
    // A free item passes at nothing.
    EXPECT_EQ(
        CheckRowQuantities(zero, true, false, [](const ChargeRow& r) { return r.code == u"XR003"; })
            .fault,
        RowQuantityFault::None);
}

TEST(ChargeRowsTest, SaveValuesOfARow)
{
    EXPECT_EQ(MoneyCellText("1234.5"), "1234.50");
    EXPECT_EQ(RequestStatFlag("Routine"), "0");
    EXPECT_EQ(RequestStatFlag("Stat"), "1");
    EXPECT_EQ(RequestTypeValue("Routine"), "0");
    EXPECT_EQ(RequestTypeValue("Stat"), "Stat");
    EXPECT_TRUE(QuantityFits(" 2 "));
    EXPECT_FALSE(QuantityFits("2147483648"));
    EXPECT_FALSE(QuantityFits("two"));
}

} // namespace
