#include "Host.h"

#include <platform/runtime/ErrorLog.h>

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

namespace {

struct Waits {
    QList<Wait*> inProgress;
    int unattended = 0;
};

Waits& waits()
{
    static Waits w;
    return w;
}

// The answer of a box's escape: Cancel where it has one, else No, else its first button.
int escapeAnswer(const MsgBoxRequest& request)
{
    const QList<int> answers = request.answers();
    for (int answer : {vbCancel, vbNo})
        if (answers.contains(answer))
            return answer;
    return answers.value(0, vbOK);
}

} // namespace

Wait::Wait(const Form* form) : m_form(form)
{
    waits().inProgress.append(this);
}

Wait::~Wait()
{
    waits().inProgress.removeAll(this);
}

void Wait::done() const
{
    if (m_abandoned)
        throw WaitAbandoned{};
}

void abandonWaits(const QList<const Form*>& kept)
{
    for (Wait* wait : waits().inProgress)
        if (!wait->m_form || !kept.contains(wait->m_form))
            wait->m_abandoned = true;
    host().dismissWaiting();
}

Unattended::Unattended()
{
    ++waits().unattended;
}

Unattended::~Unattended()
{
    --waits().unattended;
}

bool unattended()
{
    return waits().unattended > 0;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const MsgBoxRequest request{prompt, title.isEmpty() ? AppTitle() : title, style};
    if (unattended()) {
        const int answer = escapeAnswer(request);
        writeErrorLog(
            QStringLiteral("Not shown, nobody to answer (answered %1): %2").arg(answer).arg(prompt),
            __FILE__, __LINE__);
        return answer;
    }
    Wait wait;
    const int answer = host().msgBox(request);
    wait.done();
    return answer;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (unattended()) {
        writeErrorLog(QStringLiteral("Not shown, nobody to answer: %1").arg(prompt), __FILE__,
                      __LINE__);
        return QString();
    }
    Wait wait;
    const QString text = host()
                             .inputBox({prompt, title.isEmpty() ? AppTitle() : title, defaultText})
                             .value_or(QString());
    wait.done();
    return text;
}

void DoEvents()
{
    host().doEvents();
}

} // namespace platform::ui
