/*
 * Builds a department's vocabulary from two queries. Template texts are kept in a stored RTF form;
 * each is rendered to plain text and cut into sentences that become phrases, in template code
 * order. The words come from a dictionary that is not filtered by department.
 */
#include "DictationVocabulary.h"

#include <db/Connection.h>
#include <platform/richtext/RtfReader.h>

#include <QRegularExpression>
#include <QTextDocument>

namespace results::dictation {

platform::devices::RecognitionVocabulary departmentVocabulary(db::Connection& conn,
                                                              const QString& revenueId)
{
    platform::devices::RecognitionVocabulary vocabulary;
    // For example, "No fracture. Normal alignment\r\n" splits into "No fracture" and "Normal
    // alignment". The expression is built once per process.
    static const QRegularExpression sentenceEnd(QStringLiteral("[.:;!?\\r\\n]+"));
    db::Recordset templates =
        conn.cached(DB_HERE, "SELECT Interpretation FROM DEDUVUROZ..tbRadInterpretations "
                             "WHERE RevenueID = ? ORDER BY Code")
            .bind(1, revenueId)
            .query();
    for (; !templates.Eof(); templates.MoveNext()) {
        QTextDocument doc;
        platform::richtext::readRtf(doc, platform::richtext::fromStoredForm(templates.text(0)));
        // Pieces that are only blanks are dropped, and the rest are stored trimmed.
        for (const QString& sentence : doc.toPlainText().split(sentenceEnd, Qt::SkipEmptyParts))
            if (!sentence.trimmed().isEmpty())
                vocabulary.phrases << sentence.trimmed();
    }
    db::Recordset words =
        conn.query(QStringLiteral("SELECT DISTINCT Word FROM BUILD_FILE..Dictionary"));
    for (; !words.Eof(); words.MoveNext())
        vocabulary.words << words.text(0);
    return vocabulary;
}

} // namespace results::dictation
