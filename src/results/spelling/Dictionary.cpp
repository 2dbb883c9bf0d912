#include "Dictionary.h"

#include "modSpellCheck.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <platform/richtext/Codepage1252.h>
#include <platform/runtime/Error.h>

#include <QFile>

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

bool IsInDictionary(db::Connection& conn, const QString& word)
{
    return !conn.cached(DB_HERE, QStringLiteral("SELECT 1 FROM BUILD_FILE..Dictionary "
                                                "WHERE Word = ? LIMIT 1"))
                .bind(1, word)
                .query()
                .Eof();
}

QStringList WordsWithSoundex(db::Connection& conn, const QString& soundex)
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

void AddDictionaryWord(db::Connection& conn, const QString& word)
{
    const QString lower = word.toLower();
    db::withImmediateTransaction(conn, [&] {
        if (!IsInDictionary(conn, lower))
            conn.execute(kInsert, {lower, WordSoundex(lower)});
    });
}

QStringList ReadWordList(const QString& path)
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

int RecreateDictionary(db::Connection& conn, const QStringList& words, const WordProgress& progress)
{
    return db::withImmediateTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM BUILD_FILE..Dictionary"));
        // The words go in some thousands at a time: a word list is tens of thousands of rows.
        constexpr qsizetype kBatch = 5000;
        QList<QVariantList> batch;
        const auto add = [&] {
            conn.insertRows(QStringLiteral("BUILD_FILE..Dictionary"),
                            {QStringLiteral("Word"), QStringLiteral("Soundex")}, batch);
            batch.clear();
        };
        int added = 0;
        for (const QString& word : words) {
            batch << QVariantList{word, WordSoundex(word)};
            ++added;
            if (batch.size() == kBatch)
                add();
            if (progress && progress(added))
                break;
        }
        add();
        return added;
    });
}

UpdateCounts UpdateDictionary(db::Connection& conn, const QStringList& words,
                              const std::function<bool(const UpdateCounts&)>& progress)
{
    return db::withImmediateTransaction(conn, [&] {
        db::Statement insert = conn.prepare(kInsert);
        UpdateCounts counts;
        for (const QString& word : words) {
            if (IsInDictionary(conn, word)) {
                ++counts.existing;
            } else {
                insert.bind(1, word).bind(2, WordSoundex(word)).execute();
                ++counts.added;
            }
            ++counts.read;
            if (progress && progress(counts))
                break;
        }
        return counts;
    });
}

} // namespace results::spelling
