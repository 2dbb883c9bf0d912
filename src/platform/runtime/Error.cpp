#include "Error.h"

namespace platform {

Error::Error(long number, QString description, QString source)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source))
{
    QString text = QStringLiteral("Error %1: %2").arg(m_number).arg(m_description);
    if (!m_source.isEmpty())
        text += QStringLiteral(" (%1)").arg(m_source);
    m_what = text.toUtf8();
}

} // namespace platform
