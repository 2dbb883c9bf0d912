/*
 * Tests the row helpers that check and format grid charge rows before a save. They cover whether
 * any row carries a code, which row first fails the quantity check, which rows no posting revenue
 * would accept and the message naming them, and the text conversions used when a row is written.
 * Every row comes from row(), which fixes the department to XR. Cases that need another
 * department, a location or a description overwrite those fields afterwards.
 */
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
    // A code of only a blank counts as none, so the first list has no coded row at all.
    EXPECT_FALSE(hasCodedRow({row(" ", "1", "100"), row("", "", "")}));
    EXPECT_TRUE(hasCodedRow({row("", "", ""), row("XR001", "1", "100")}));
}

TEST(ChargeRowsTest, TheFirstRowOfAFaultyQuantityIsNamed)
{
    const QList<ChargeRow> rows{row("", "x", ""), row("XR001", "1", "450.00"),
                                row("XR002", "3000000000", "1.00"), row("XR003", "1", "0")};
    EXPECT_EQ(checkRowQuantities(rows, true, false).fault, RowQuantityFault::BadQuantity);
    // Row 0 has no code, so its quantity "x" is not reported; row 2's 3000000000 is the first
    // reported fault, at index 2.
    EXPECT_EQ(checkRowQuantities(rows, true, false).row, 2);
    const QList<ChargeRow> zero{row("XR001", "1", "450.00"), row("XR003", "1", "0.001")};
    EXPECT_EQ(checkRowQuantities(zero, true, false).fault, RowQuantityFault::ZeroQuantity);
    // The zero fault falls on index 1, the row whose amount is 0.001, while the 450.00 row passes.
    EXPECT_EQ(checkRowQuantities(zero, true, false).row, 1);
    // A request handed over is tested by its quantity; a receipt tests no zero at all.
    EXPECT_EQ(checkRowQuantities(zero, true, true).fault, RowQuantityFault::None);
    EXPECT_EQ(checkRowQuantities(zero, false, false).fault, RowQuantityFault::None);
    // A free item passes at nothing.
    EXPECT_EQ(
        checkRowQuantities(zero, true, false, [](const ChargeRow& r) { return r.code == u"XR003"; })
            .fault,
        RowQuantityFault::None);
}

// A save writes a coded row as its department's exam, a doctor's fee, or another revenue's item
// issued from stock; any other row would be written nowhere, so it is named before the save.
TEST(ChargeRowsTest, RowsWrittenNowhereUnderTheirDepartmentAreNamed)
{
    // Each case is one row checked alone, and unpostable says whether its index 0 is expected
    // back.
    struct Case {
        const char* what;
        const char* department;
        const char* code;
        const char* location;
        bool unpostable;
    };
    const Case cases[] = {
        {"an exam of the posting department", "XR", "XR001", "", false},
        {"a doctor's fee", "MD", "D003", "", false},
        {"an item issued from stock", "CS", "10001", "CSR", false},
        {"an exam of another department", "CT", "CT001", "", true},
        {"an item kept at no location", "PH", "20001", "", true},
        {"a row without a code", "CT", " ", "", false},
    };
    // The CT department's rows post under CT; every other revenue under X-ray.
    const PostingRevenueOf postingRevenueOf = [](const QString& revenue) {
        return revenue == u"CT" ? QStringLiteral("CT") : QStringLiteral("XR");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChargeRow r = row(c.code, "1", "100");
        r.department = c.department;
        r.location = c.location;
        EXPECT_EQ(unpostableRows({r}, [](const QString&) { return QStringLiteral("XR"); }),
                  c.unpostable ? QList<int>{0} : QList<int>{});
    }
    ChargeRow ct = row("CT001", "1", "3500");
    ct.department = "CT";
    ct.description = "CT SCAN BRAIN PLAIN ";
    ChargeRow drug = row("20001", "1", "80");
    drug.department = "PH";
    drug.description = "SALINE";
    const QList<ChargeRow> rows{ct, row("XR001", "1", "450"), drug};
    // With CT posting under CT the CT scan passes, leaving only the drug at index 2, which has no
    // location; with every revenue posting under XR, index 0 is named as well.
    EXPECT_EQ(unpostableRows(rows, postingRevenueOf), QList<int>{2});
    EXPECT_EQ(unpostableRows(rows, [](const QString&) { return QStringLiteral("XR"); }),
              (QList<int>{0, 2}));
    // The message trims each description, follows it with its department in parentheses and names
    // XR, the resolver's answer, as the posting department.
    EXPECT_EQ(unpostableRowsText(rows, {0, 2}, [](const QString&) { return QStringLiteral("XR"); }),
              "These lines cannot be posted under department XR: CT SCAN BRAIN PLAIN (CT), SALINE "
              "(PH). Only a department's own exams, doctors' fees and items issued from stock are "
              "posted under it. Remove the lines or save them with their own department current. "
              "Nothing was saved.");
}

TEST(ChargeRowsTest, SaveValuesOfARow)
{
    EXPECT_EQ(moneyCellText("1234.5"), "1234.50");
    // Routine becomes "0" both as a flag and as a type, while Stat becomes "1" as a flag but stays
    // the word Stat as a type.
    EXPECT_EQ(requestStatFlag("Routine"), "0");
    EXPECT_EQ(requestStatFlag("Stat"), "1");
    EXPECT_EQ(requestTypeValue("Routine"), "0");
    EXPECT_EQ(requestTypeValue("Stat"), "Stat");
    // Surrounding blanks pass; 2147483648 is one more than the largest 32-bit int, so it fails
    // just as a word does.
    EXPECT_TRUE(quantityFits(" 2 "));
    EXPECT_FALSE(quantityFits("2147483648"));
    EXPECT_FALSE(quantityFits("two"));
}

} // namespace
