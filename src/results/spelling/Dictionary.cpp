#include "Dictionary.h"

#include "modSpellCheck.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <platform/richtext/Codepage1252.h>
#include <platform/runtime/Error.h>

#include <QFile>
#include <QSet>

namespace results::spelling {

namespace {

const QString kInsert =
    QStringLiteral("INSERT INTO BUILD_FILE..Dictionary (Word, Soundex) VALUES (?, ?)");

QString fromCp1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes)
        text += platform::richtext::fromCp1252(static_cast<unsigned char>(c));
    return text;
}

} // namespace

bool isInDictionary(db::Connection& conn, const QString& word)
{
    return !conn.cached(DB_HERE, QStringLiteral("SELECT 1 FROM BUILD_FILE..Dictionary "
                                                "WHERE Word = ? LIMIT 1"))
                .bind(1, word)
                .query()
                .Eof();
}

QStringList wordsWithSoundex(db::Connection& conn, const QString& soundex)
{
    db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT Word FROM BUILD_FILE..Dictionary "
                                            "WHERE Soundex = ?"))
            .bind(1, soundex)
            .query();
    QStringList words;
    for (; !rs.Eof(); rs.MoveNext())
        words << rs.text(0);
    return words;
}

void addDictionaryWord(db::Connection& conn, const QString& word)
{
    const QString lower = word.toLower();
    db::withImmediateTransaction(conn, [&] {
        if (!isInDictionary(conn, lower))
            conn.execute(kInsert, {lower, WordSoundex(lower)});
    });
}

QStringList readWordList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::errnum::FileNotFound,
                              QStringLiteral("File not found: ") + path);
    QStringList words;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        words << fromCp1252(line).trimmed().remove(QLatin1Char('\''));
    }
    if (file.error() != QFileDevice::NoError)
        throw platform::Error(platform::errnum::PathFileAccess,
                              path + QStringLiteral(": ") + file.errorString());
    return words;
}

// Both runs take their time with the words first, where the person may stop them (progress
// lets the window take its input); what goes into the dictionary is then written in one
// transaction, in which nothing waits for a person: meanwhile every other writer waits.

int recreateDictionary(db::Connection& conn, const QStringList& words, const WordProgress& progress)
{
    QList<QVariantList> rows;
    rows.reserve(words.size());
    for (const QString& word : words) {
        rows << QVariantList{word, WordSoundex(word)};
        if (progress && progress(int(rows.size())))
            break;
    }
    db::withImmediateTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM BUILD_FILE..Dictionary"));
        // The words go in some thousands at a time: a word list is tens of thousands of rows.
        constexpr qsizetype kBatch = 5000;
        for (qsizetype from = 0; from < rows.size(); from += kBatch)
            conn.insertRows(QStringLiteral("BUILD_FILE..Dictionary"),
                            {QStringLiteral("Word"), QStringLiteral("Soundex")},
                            rows.mid(from, kBatch));
    });
    return int(rows.size());
}

UpdateCounts updateDictionary(db::Connection& conn, const QStringList& words,
                              const std::function<bool(const UpdateCounts&)>& progress)
{
    UpdateCounts counts;
    QStringList toAdd;
    QSet<QString> planned;
    for (const QString& word : words) {
        if (planned.contains(word) || isInDictionary(conn, word)) {
            ++counts.existing;
        } else {
            planned.insert(word);
            toAdd << word;
            ++counts.added;
        }
        ++counts.read;
        if (progress && progress(counts))
            break;
    }
    if (toAdd.isEmpty())
        return counts;
    // Looked up again as each goes in: another workstation may have added it meanwhile, or the
    // list holds it twice in spellings the database takes for one word.
    const int added = db::withImmediateTransaction(conn, [&] {
        db::Statement insert = conn.prepare(kInsert);
        int inserted = 0;
        for (const QString& word : toAdd) {
            if (isInDictionary(conn, word))
                continue;
            insert.bind(1, word).bind(2, WordSoundex(word)).execute();
            ++inserted;
        }
        return inserted;
    });
    counts.existing += counts.added - added;
    counts.added = added;
    return counts;
}

} // namespace results::spelling
