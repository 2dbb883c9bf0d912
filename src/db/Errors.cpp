/*
 * Turns database failures into the text a person at the workstation reads. causeText gives fixed
 * plain words for each ErrorCause. engineError builds an error whose description prefers the
 * caller's own words, then the cause's words, then the engine's text, and keeps the engine text as
 * the log detail. saveFailureText finishes a failed save's message with "Nothing was saved."
 */
#include "Errors.h"

namespace db {

QString causeText(platform::ErrorCause cause)
{
    using platform::ErrorCause;
    switch (cause) {
    case ErrorCause::DiskFull:
        return QStringLiteral("The disk of the database is full.");
    case ErrorCause::DiskError:
        return QStringLiteral("The database's disk or file reported an error.");
    case ErrorCause::ReadOnly:
        return QStringLiteral("The database is read-only: it takes no changes.");
    case ErrorCause::Unreachable:
        return QStringLiteral("The database server cannot be reached.");
    case ErrorCause::Busy:
        return QStringLiteral("Another workstation holds the record and did not let it go in "
                              "time.");
    case ErrorCause::TimedOut:
        return QStringLiteral("The database did not answer in time.");
    case ErrorCause::Conflict:
        return QStringLiteral("Another workstation changed the same records at the same moment.");
    case ErrorCause::Refused:
        return QStringLiteral("The database refused the operation.");
    case ErrorCause::Unclassified:
    case ErrorCause::OutcomeUnknown:
        break;
    }
    return QString();
}

platform::Error engineError(long number, platform::ErrorCause cause, const QString& engineText,
                            const QString& ownWords)
{
    // Whitespace-only ownWords counts as none. With Unclassified, causeText is empty, so the
    // engine's text becomes the description as well as the detail.
    const QString text = ownWords.trimmed().isEmpty() ? causeText(cause) : ownWords.trimmed();
    return platform::Error(number, text.isEmpty() ? engineText : text, QString(), cause,
                           engineText);
}

QString saveFailureText(const platform::Error& error)
{
    QString text = error.Description().trimmed();
    if (text.isEmpty())
        text = causeText(error.Cause());
    // OutcomeUnknown is returned as it stands, since the save may have been kept. A text that
    // already says nothing was saved is not told twice.
    if (error.Cause() == platform::ErrorCause::OutcomeUnknown ||
        text.contains(QLatin1String("nothing was saved"), Qt::CaseInsensitive))
        return text;
    // "Disk full" becomes "Disk full. Nothing was saved.". An empty text gives just "Nothing was
    // saved.".
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char('!')) &&
        !text.endsWith(QLatin1Char('?')))
        text += QLatin1Char('.');
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    return text + QStringLiteral("Nothing was saved.");
}

} // namespace db
