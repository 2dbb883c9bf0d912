/*
 * Opens reports through an opener function handed over at start-up, and sends a result e-mail,
 * optionally followed by a statement on the user component's connection. EMAIL checks the
 * connection needed for that statement before anything is sent. It then sends the message, runs
 * the statement, and reports a statement failure as separate from the sending.
 */
#include "VantorComponent.h"

#include "UserComponent.h"

#include <platform/mail/Mail.h>
#include <platform/runtime/Error.h>

namespace components {

QString VantorComponent::classId()
{
    return QStringLiteral("RisUtility.Utility");
}

QString VantorComponent::libraryName()
{
    return QStringLiteral("ris-utility-component");
}

QString VantorComponent::mailSettingsApp()
{
    return QStringLiteral("VANTORDEDUVUROZ");
}

QString VantorComponent::mailSettingsSection()
{
    return QStringLiteral("MAIL");
}

void VantorComponent::AddAttachement(const QString& path)
{
    // Attachments accumulate for the life of the instance; nothing in this file clears them, so
    // each EMAIL call sends every file added so far.
    m_attachments.append(path);
}

void VantorComponent::EMAIL(const QString& sender, const QString& recipients,
                            const QString& subject, const QString& body)
{
    // Whatever would stop the statement after sending is checked first: a message must never
    // go out without the request being marked.
    if (!QueryAfterEmailSent.isEmpty() &&
        (!VANTORUser || VANTORUser->SQLConnection().State() != db::Connection::StateOpen)) {
        throw platform::Error(platform::errnum::ObjectNotSet,
                              QStringLiteral("The utility component has no open connection for "
                                             "the statement after sending."),
                              QStringLiteral("EMAIL"));
    }

    platform::mail::Message message;
    message.from = sender;
    // addressList splits the semicolon-separated text into separate addresses.
    message.to = platform::mail::addressList(recipients);
    message.subject = subject;
    message.body = body;
    message.attachments = m_attachments;
    platform::mail::send(
        platform::mail::readServerSettings(mailSettingsApp(), mailSettingsSection()), message);

    if (QueryAfterEmailSent.isEmpty())
        return;
    try {
        VANTORUser->SQLConnection().execute(QueryAfterEmailSent, QueryAfterEmailSentParameters);
    } catch (const platform::Error& e) {
        // The number and source of the failed statement are kept; only the description is
        // prefixed, so callers can tell that the mail went out.
        throw platform::Error(
            e.Number(),
            QStringLiteral("The message was sent, but the statement after it failed: %1")
                .arg(e.Description()),
            e.Source());
    }
}

void VantorComponent::OpenMainReport(const QString& path, const QString& title,
                                     const QVariant& database, const QVariantList& parameters)
{
    if (!reportOpener)
        throw platform::Error(platform::errnum::CannotCreateObject,
                              QStringLiteral("The utility component has no report opener"),
                              QStringLiteral("OpenMainReport"));
    // A Boolean, or a value whose text is empty, passes an empty database name to the opener. Any
    // other text is passed as the name.
    const bool named = database.typeId() != QMetaType::Bool && !database.toString().isEmpty();
    reportOpener(path, title, named ? database.toString() : QString(), parameters);
}

} // namespace components
