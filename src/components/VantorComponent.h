#pragma once

#include "Component.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace components {

class UserComponent;

// The hospital system's utility component (report opener, result e-mail). This holds what the
// start-up gives it; the report members come with the windows that use them.
class VantorComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The program folder, and the user component whose connection and identity it uses.
    QString EXEPath;
    UserComponent* VANTORUser = nullptr;

    // E-mail, one message per instance: set Remarks and QueryAfterEmailSent, add the
    // attachments, then call EMAIL.
    //
    // What the message is about ("|REQ,ID,HN,DE,UID|request|ID|hospital no|revenue"), kept with
    // the component for the caller; the message does not carry it.
    QString Remarks;
    // A statement run on VANTORUser's connection once the mail server accepted the message, with
    // its bound values; nothing when empty.
    QString QueryAfterEmailSent;
    QVariantList QueryAfterEmailSentParameters;
    // Adds a file (full path) that EMAIL sends as an attachment.
    void AddAttachement(const QString& path);
    // Sends the message through the workstation's mail server (settings section MAIL of
    // mailSettingsApp()), to the addresses of `recipients` separated by ";" (a last ";" too),
    // then runs QueryAfterEmailSent. Throws platform::Error when the message cannot be sent
    // (settings, no recipient, a refusing or absent server: nothing is run after it) and when the
    // statement after it fails (the message was sent; the description says so).
    void EMAIL(const QString& sender, const QString& recipients, const QString& subject,
               const QString& body);
    static QString mailSettingsApp();
    static QString mailSettingsSection();

private:
    QStringList m_attachments;
};

} // namespace components
