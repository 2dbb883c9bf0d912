#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace db {

// A read given as data: what a loader reads first, written once in a function of its own that
// the loader runs through Connection::read, so that the read sent ahead (Connection::readAhead)
// is the very statement the loader asks for later. Either a statement in the layer's notation
// with its values, or the call of a reading procedure that runs one statement (registered as a
// StatementProcedure) with its arguments.
struct Read {
    static Read statement(QString sql, QVariantList values = {});
    static Read call(QString database, QString procedure, QVariantList arguments = {});
    bool isCall() const { return !procedure.isEmpty(); }

    QString sql;
    QVariantList values; // the statement's values, or the call's arguments
    QString database;    // of a call
    QString procedure;   // of a call
};

struct AheadAnswers;

// The answers of reads sent ahead, owned by the stretch of work that uses them: while this object
// lives, a statement with the same text and values as a read sent ahead takes its answer, once,
// instead of asking the server; when it goes, the answers not taken go with it. A write, a
// transaction that may write or a lost session drops them earlier. It answers nothing on the
// embedded file, inside a transaction, or when the reads could not be sent.
class [[nodiscard]] ReadAhead {
public:
    ReadAhead();
    ReadAhead(ReadAhead&&) noexcept;
    ReadAhead& operator=(ReadAhead&&) noexcept;
    ~ReadAhead();
    // The answers not taken yet.
    int waiting() const;

private:
    friend class Connection;
    explicit ReadAhead(std::shared_ptr<AheadAnswers> answers);
    std::shared_ptr<AheadAnswers> m_answers;
};

} // namespace db
