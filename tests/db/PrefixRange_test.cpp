#include <db/PrefixRange.h>
#include <support/db/DbTest.h>
#include <support/db/ServerDatabase.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kNames[] = {"Dela",
                              "dela Cruz",
                              "DELACRUZ",
                              "Del",
                              "Delb",
                              "Dela`Paz",
                              "Dela\xc3\xb1o",
                              "De la Cruz",
                              "Delz",
                              "D",
                              "Ibarra",
                              "Ib",
                              "\xc3\x91unez",
                              "Zz",
                              "Ibanez",
                              "Iba\xc3\xb1",
                              "Iba\xc3\xb1"
                              "ez",
                              "iba\xc3\xb1"
                              "es"};

class PrefixRangeTest : public db::tests::BackendTest {
protected:
    void fill(db::Connection& c)
    {
        c.executeScript("CREATE TABLE DEDUVUROZ..tbNames (Name TEXT NOCASE);"
                        "CREATE INDEX DEDUVUROZ..ixNames ON DEDUVUROZ..tbNames (Name)");
        for (const char* name : kNames)
            c.execute("INSERT INTO DEDUVUROZ..tbNames (Name) VALUES (?)",
                      {QString::fromUtf8(name)});
    }
    static QStringList names(db::Connection& c, const QString& where,
                             const std::optional<db::PrefixRange>& range, const QString& typed)
    {
        db::Statement s =
            c.prepare("SELECT Name FROM DEDUVUROZ..tbNames WHERE " + where + " ORDER BY Name");
        if (range)
            s.bind(u"nameFrom", range->from).bind(u"nameBelow", range->below);
        else
            s.bind(1, typed);
        QStringList out;
        for (db::Recordset rs = s.query(); !rs.Eof(); rs.MoveNext())
            out << rs.text(0);
        return out;
    }
    // The range holds exactly the names that LIKE finds by their beginning, whatever their case
    // and letters.
    static void expectTheRangeIsTheBeginnings(db::Connection& c)
    {
        for (const char* typed : {"Dela", "dela", "DEL", "De", "I", "Ib", "Dela`", "Z", "Q",
                                  "Dela\xc3\xb1", "Iba\xc3\xb1", "IBAN", "\xc3\xb1"}) {
            const QString text = QString::fromUtf8(typed);
            SCOPED_TRACE(typed);
            const std::optional<db::PrefixRange> range = db::prefixRange(c, text);
            ASSERT_TRUE(range.has_value());
            EXPECT_EQ(names(c, range->condition("Name", "name"), range, text),
                      names(c, "Name LIKE ? || '%'", std::nullopt, text));
        }
    }
};

// On both backends, and on the server also under a collation that orders an accented letter
// with its plain one ("Ibanez" between "Ibañ" and "Ibañez"), where the names of one beginning
// do not lie together in the column's own index. A text that LIKE reads as a pattern gets no
// range.
TEST_P(PrefixRangeTest, TheRangeHoldsExactlyTheNamesThatBeginWithTheText)
{
    fill(conn);
    expectTheRangeIsTheBeginnings(conn);
    for (const char* typed : {"", "De%", "D_l", "De\\l"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(db::prefixRange(conn, QString::fromUtf8(typed)).has_value());
    }
    if (kind() != db::BackendKind::Postgres)
        return;
    const std::unique_ptr<db::tests::ServerDatabase> accented =
        db::tests::ServerDatabase::accentBlind();
    db::Connection server;
    server.setCatalog(conn.catalog());
    accented->open(server);
    server.createDatabases();
    ASSERT_TRUE(db::tests::ServerDatabase::ordersAccentsWithPlainLetters(server));
    fill(server);
    expectTheRangeIsTheBeginnings(server);
}

RIS_DB_INSTANTIATE_BACKENDS(PrefixRangeTest);

} // namespace
