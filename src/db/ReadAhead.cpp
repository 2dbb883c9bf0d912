/*
 * Builds Read values through two factories, one filling the statement text and the other the
 * database and procedure. ReadAhead can only be moved, and a move hands over its shared
 * AheadAnswers.
 */
#include "ReadAhead.h"

#include "PostgresBackend.h"

namespace db {

Read Read::statement(QString sql, QVariantList values)
{
    Read r;
    r.sql = std::move(sql);
    r.values = std::move(values);
    return r;
}

Read Read::call(QString database, QString procedure, QVariantList arguments)
{
    Read r;
    r.database = std::move(database);
    r.procedure = std::move(procedure);
    r.values = std::move(arguments);
    return r;
}

ReadAhead::ReadAhead() = default;
ReadAhead::ReadAhead(std::shared_ptr<AheadAnswers> answers) : m_answers(std::move(answers)) {}
ReadAhead::ReadAhead(ReadAhead&&) noexcept = default;
ReadAhead& ReadAhead::operator=(ReadAhead&&) noexcept = default;
ReadAhead::~ReadAhead() = default;

int ReadAhead::waiting() const
{
    // A default-made ReadAhead has no answers and reports 0.
    return m_answers ? int(m_answers->answers.size()) : 0;
}

} // namespace db
