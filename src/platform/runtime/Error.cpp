/*
 * Builds the error's what() text once, at construction, from its parts, and copies an error under
 * a new source.
 */
#include "Error.h"

namespace platform {

Error::Error(long number, QString description, QString source, ErrorCause cause, QString detail)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
      m_cause(cause), m_detail(std::move(detail))
{
    // Number 13, description "x", detail "d" and source "Load" give "Error 13: x [d] (Load)".
    QString text = QStringLiteral("Error %1: %2").arg(m_number).arg(m_description);
    if (!m_detail.isEmpty())
        text += QStringLiteral(" [%1]").arg(m_detail);
    if (!m_source.isEmpty())
        text += QStringLiteral(" (%1)").arg(m_source);
    m_what = text.toUtf8();
}

Error Error::withSource(QString source) const
{
    return Error(m_number, m_description, std::move(source), m_cause, m_detail);
}

} // namespace platform
