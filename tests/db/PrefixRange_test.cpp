#include <db/PrefixRange.h>
#include <support/db/DbTest.h>

#include <gtest/gtest.h>

namespace {

class PrefixRangeTest : public dbtest::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        conn.executeScript("CREATE TABLE DEDUVUROZ..tbNames (Name TEXT NOCASE);"
                           "CREATE INDEX DEDUVUROZ..ixNames ON DEDUVUROZ..tbNames (Name)");
        for (const char* name :
             {"Dela", "dela Cruz", "DELACRUZ", "Del", "Delb", "Dela`Paz", "Dela\xc3\xb1o",
              "De la Cruz", "Delz", "D", "Ibarra", "Ib", "\xc3\x91unez", "Zz"})
            conn.execute("INSERT INTO DEDUVUROZ..tbNames (Name) VALUES (?)",
                         {QString::fromUtf8(name)});
    }
    QStringList names(const QString& where, const QVariantList& values)
    {
        QStringList out;
        for (db::Recordset rs = conn.query(
                 "SELECT Name FROM DEDUVUROZ..tbNames WHERE " + where + " ORDER BY Name", values);
             !rs.Eof(); rs.MoveNext())
            out << rs.text(0);
        return out;
    }
};

// The range holds exactly the names that LIKE finds by their beginning, whatever their case and
// letters, on both backends; a text that LIKE reads as a pattern gets no range.
TEST_P(PrefixRangeTest, TheRangeHoldsExactlyTheNamesThatBeginWithTheText)
{
    ASSERT_TRUE(conn.keepsBeginningsTogether());
    for (const char* typed :
         {"Dela", "dela", "DEL", "De", "I", "Ib", "Dela`", "Z", "Q", "Dela\xc3\xb1"}) {
        const QString text = QString::fromUtf8(typed);
        SCOPED_TRACE(typed);
        const std::optional<db::PrefixRange> range = db::prefixRange(conn, text);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(names("Name >= ? AND Name < ?", {range->from, range->below}),
                  names("Name LIKE ? || '%'", {text}));
    }
    for (const char* typed : {"", "De%", "D_l", "De\\l"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(db::prefixRange(conn, QString::fromUtf8(typed)).has_value());
    }
}

RIS_DB_INSTANTIATE_BACKENDS(PrefixRangeTest);

} // namespace
