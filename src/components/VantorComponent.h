#pragma once

#include "Component.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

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

    // Opens a report and shows it: (full path, window caption, database, parameters in order).
    // This layer cannot reach the program's report launcher; the start-up hands it over.
    using ReportOpener =
        std::function<void(const QString& path, const QString& caption, const QString& database,
                           const QVariantList& parameters)>;
    ReportOpener reportOpener;

    // Set before OpenMainReport; with it on, an empty database (or a Boolean in its place, as
    // some callers pass) reads every table from the template's own database.
    bool UseDefaultDatabase = false;
    // Opens the report at `path` and shows it under `title`; `database` is a database name, or
    // empty or a Boolean for the template's own. Throws platform::Error when no opener was
    // handed over.
    void OpenMainReport(const QString& path, const QString& title, const QVariant& database,
                        const QVariantList& parameters);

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
