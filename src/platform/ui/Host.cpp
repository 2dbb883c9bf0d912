#include "Host.h"

#include "QtHost.h"

namespace platform::ui {

MsgIcon MsgBoxRequest::icon() const
{
    // The icon flags are one field of three bits; the sums with information that appear in
    // styles (80, 96, 112) show the other flag's icon.
    switch (style & 0x70) {
    case vbCritical:
        return MsgIcon::Critical;
    case vbQuestion:
        return MsgIcon::Question;
    case vbExclamation:
        return MsgIcon::Exclamation;
    case vbInformation:
        return MsgIcon::Information;
    case vbInformation + vbCritical:
        return MsgIcon::Critical;
    case vbInformation + vbQuestion:
        return MsgIcon::Question;
    case vbInformation + vbExclamation:
        return MsgIcon::Exclamation;
    default:
        return MsgIcon::None;
    }
}

QList<int> MsgBoxRequest::answers() const
{
    switch (buttons()) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int MsgBoxRequest::defaultButton() const
{
    const int asked = ((style >> 8) & 3) + 1;
    const int count = int(answers().size());
    return asked <= count ? asked : 1;
}

int MsgBoxRequest::defaultAnswer() const
{
    return answers().at(defaultButton() - 1);
}

namespace {

Host* g_host = nullptr;

QString& appTitle()
{
    static QString title = QStringLiteral("Deduvuroz");
    return title;
}

} // namespace

Host& host()
{
    if (g_host)
        return *g_host;
    static QtHost qtHost;
    return qtHost;
}

Host* setHost(Host* newHost)
{
    Host* previous = g_host;
    g_host = newHost;
    return previous;
}

void Host::runTimeError(const RunTimeError& error)
{
    msgBox({error.text(), AppTitle(), vbCritical | vbOKOnly});
}

QString AppTitle()
{
    return appTitle();
}

void setAppTitle(const QString& title)
{
    appTitle() = title;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    return host().msgBox({prompt, title.isEmpty() ? AppTitle() : title, style});
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return host()
        .inputBox({prompt, title.isEmpty() ? AppTitle() : title, defaultText})
        .value_or(QString());
}

void DoEvents()
{
    host().doEvents();
}

} // namespace platform::ui
