/*
 * Tests the spelling dictionary store against each database backend, plus reading word-list files.
 * words() reads every row as "word|soundex", sorted without regard to case, so the checks do not
 * depend on the order a backend returns. Recreating is all or nothing when an error is thrown, but
 * keeps its progress when asked to stop. Updating adds only new words and counts what it read.
 * Progress callbacks must run while no write transaction is open.
 */
#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/WriteTransactions.h>
#include <results/spelling/Dictionary.h>
#include <support/hospital/HospitalBackendTest.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace results::spelling;

namespace {

class DictionaryTest : public hospital::tests::HospitalBackendTest {
protected:
    QStringList words()
    {
        db::Recordset rs = conn.query("SELECT Word, Soundex FROM BUILD_FILE..Dictionary");
        QStringList list;
        for (; !rs.Eof(); rs.MoveNext())
            list << rs.text(0) + "|" + rs.text(1);
        // The sort ignores case and runs in the test, so the backend's row order has no effect.
        list.sort(Qt::CaseInsensitive);
        return list;
    }
};

TEST_P(DictionaryTest, RecreatingReplacesEveryRowAndKeepsDuplicatesAndEmptyLines)
{
    recreateDictionary(conn, {"old"});
    // Returns 4: duplicates and the empty line are stored as given, and the empty word has an
    // empty soundex.
    EXPECT_EQ(recreateDictionary(conn, {"liver", "Lung", "liver", ""}), 4);
    // A soundex is four characters padded with spaces, e.g. "L18 " for liver.
    EXPECT_EQ(words(), (QStringList{"liver|L18 ", "liver|L18 ", "Lung|L52 ", "|"}));
}

TEST_P(DictionaryTest, AFailedRecreationLeavesTheOldDictionaryWhole)
{
    recreateDictionary(conn, {"pleura", "effusion"});
    // The callback throws after two words, so the whole recreation is undone and the previous two
    // words remain.
    EXPECT_THROW(recreateDictionary(conn, {"a", "b", "c"},
                                    [](int done) -> bool {
                                        if (done == 2)
                                            throw platform::Error(5, "disk full");
                                        return false;
                                    }),
                 platform::Error);
    EXPECT_EQ(words(), (QStringList{"effusion|E125", "pleura|P48 "}));
}

TEST_P(DictionaryTest, StoppingARecreationKeepsTheWordsAddedSoFar)
{
    recreateDictionary(conn, {"old"});
    // Returning true after two words stops the run, which reports 2; the old word is gone and a
    // and b stay.
    EXPECT_EQ(recreateDictionary(conn, {"a", "b", "c", "d"}, [](int done) { return done == 2; }),
              2);
    EXPECT_EQ(words(), (QStringList{"a|A   ", "b|B   "}));
}

TEST_P(DictionaryTest, WordsAreFoundWithoutRegardToCaseAndTypedTextIsNeverSql)
{
    recreateDictionary(conn, {"fracture", "FRACTION", "fractures"});
    const struct {
        const char* word;
        bool found;
    } cases[] = {{"fracture", true}, {"Fracture", true}, {"fraction", true},
                 {"fractre", false}, {"o'brien", false}, {"x' OR '1'='1", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(isInDictionary(conn, c.word), c.found);
    }
    // All three stored words share the code F823.
    EXPECT_EQ(wordsWithSoundex(conn, "F823").size(), 3);
    EXPECT_EQ(wordsWithSoundex(conn, "L18 "), QStringList{});
}

TEST_P(DictionaryTest, AnAddedWordIsStoredOnceInLowerCase)
{
    recreateDictionary(conn, {"liver"});
    // Words are stored lower-cased, and a word already held, whatever its case, is not added
    // again.
    addDictionaryWord(conn, "Pleura");
    addDictionaryWord(conn, "PLEURA");
    addDictionaryWord(conn, "Liver");
    EXPECT_EQ(words(), (QStringList{"liver|L18 ", "pleura|P48 "}));
}

TEST_P(DictionaryTest, AnUpdateAddsOnlyTheWordsNotHeldYet)
{
    recreateDictionary(conn, {"liver", "lung"});
    const UpdateCounts counts =
        updateDictionary(conn, {"LIVER", "spleen", "lung", "spleen", "kidney"});
    EXPECT_EQ(counts.read, 5);
    // LIVER and lung match stored words, and the second spleen matches the one just added: 3
    // existing, 2 added, of 5 read.
    EXPECT_EQ(counts.existing, 3); // the second "spleen" finds the first
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(words(), (QStringList{"kidney|K35 ", "liver|L18 ", "lung|L52 ", "spleen|S145"}));
}

TEST_P(DictionaryTest, AFailedUpdateAddsNothing)
{
    recreateDictionary(conn, {"liver"});
    // The error is thrown once two words have been read, and nothing from the update is kept.
    EXPECT_THROW(updateDictionary(conn, {"spleen", "kidney", "bowel"},
                                  [](const UpdateCounts& c) -> bool {
                                      if (c.read == 2)
                                          throw platform::Error(5, "lost connection");
                                      return false;
                                  }),
                 platform::Error);
    EXPECT_EQ(words(), QStringList{"liver|L18 "});
}

// The window lets its input through from `progress` (a person may tick "Stop"): never while the
// dictionary's write is open, when every other writer would wait for that person too.
TEST_P(DictionaryTest, ProgressComesWhileNoWriteIsOpen)
{
    int calls = 0;
    int insideAWrite = 0;
    const auto during = [&] {
        ++calls;
        insideAWrite += platform::openWriteTransactions();
        return false;
    };
    // Progress is called once per word: two calls per run, four in all.
    recreateDictionary(conn, {"liver", "lung"}, [&](int) { return during(); });
    updateDictionary(conn, {"spleen", "liver"}, [&](const UpdateCounts&) { return during(); });
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(insideAWrite, 0);
}

RIS_DB_INSTANTIATE_BACKENDS(DictionaryTest);

TEST(WordListTest, LinesAreTrimmedAndLoseTheirApostrophes)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("wl.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Holds a CRLF line, padding, a blank line, single bytes 0xE9 and no final newline.
    file.write("don't\r\n  fracture  \n\nsoci\xe9t\xe9\nlast");
    file.close();
    // Lines are trimmed, blank lines stay as "", apostrophes are dropped, and 0xE9 comes back as
    // é.
    EXPECT_EQ(
        readWordList(file.fileName()),
        (QStringList{"dont", "fracture", "", QString::fromUtf8("soci\u00e9t\u00e9"), "last"}));
}

TEST(WordListTest, AMissingListSaysSo)
{
    QTemporaryDir dir;
    try {
        // A missing file raises platform::Error with FileNotFound and a description that names the
        // file.
        readWordList(dir.filePath("dictionaries/wl.txt"));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), platform::errnum::FileNotFound);
        EXPECT_TRUE(e.Description().contains("wl.txt")) << e.Description().toStdString();
    }
}

} // namespace
