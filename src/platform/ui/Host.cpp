#include "Host.h"

#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/SoftAssert.h>
#include <platform/runtime/WriteTransactions.h>

#include "Form.h"
#include "QtHost.h"

#include <algorithm>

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

Wait::Wait(const Form* form, Kind kind) : m_form(form), m_kind(kind), m_depth(handlerDepth())
{
    if (inEndedLogIn())
        throw WaitAbandoned{};
    RIS_ASSERT(openWriteTransactions() == 0 && "a wait for a person inside a write transaction", );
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
    // Waits begin and end nested, the innermost last. The handlers beneath an abandoned one
    // are the ended log-in's, down to the innermost kept one beneath it.
    int top = 0;
    for (Wait* wait : waits().inProgress) {
        if (!wait->m_form || !kept.contains(wait->m_form)) {
            wait->m_abandoned = true;
            top = std::max(top, wait->m_depth);
        }
    }
    int floor = 0;
    for (const Wait* wait : waits().inProgress)
        if (!wait->m_abandoned && wait->m_depth < top)
            floor = std::max(floor, wait->m_depth);
    endLogInHandlers(floor, top);
    host().dismissWaiting();
}

bool eventAdmitted(const Form* form)
{
    if (inEndedLogIn())
        return false;
    const QList<Wait*>& inProgress = waits().inProgress;
    // Raised by a handler's code, not by the event loop of the innermost wait.
    if (inProgress.isEmpty() || inProgress.last()->m_depth != handlerDepth())
        return true;
    for (auto it = inProgress.crbegin(); it != inProgress.crend(); ++it) {
        const Wait* wait = *it;
        if (wait->m_kind == Wait::Yielding)
            continue;
        // The modal window, or a window it owns. An owner that is no longer loaded owns nothing
        // (it may be gone); windows may own each other in a ring.
        const QList<Form*> loaded = Forms::loaded();
        int steps = 0;
        for (const Form* f = form; f && steps < 64; ++steps) {
            if (f == wait->m_form)
                return true;
            Form* owner = f->owner();
            f = loaded.contains(owner) ? owner : nullptr;
        }
        return false;
    }
    return true;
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

namespace {

QString notShown(const QString& what)
{
    return QStringLiteral("Not shown, nobody to answer: ") + what;
}

// Runs `ask` as a wait for a person; with nobody there to answer, `logged` goes to the log and
// the answer is `unanswered`.
template <class Answer, class Ask>
Answer waitFor(const QString& logged, Answer unanswered, Ask&& ask)
{
    if (unattended()) {
        RIS_ASSERT(openWriteTransactions() == 0 && "a question inside a write transaction", );
        writeErrorLog(logged, __FILE__, __LINE__);
        return unanswered;
    }
    Wait wait;
    Answer answer = ask();
    wait.done();
    return answer;
}

} // namespace

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const MsgBoxRequest request{prompt, title.isEmpty() ? AppTitle() : title, style};
    const int escape = escapeAnswer(request);
    return waitFor(
        QStringLiteral("Not shown, nobody to answer (answered %1): %2").arg(escape).arg(prompt),
        escape, [&] { return host().msgBox(request); });
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return waitFor(notShown(prompt), QString(), [&] {
        return host()
            .inputBox({prompt, title.isEmpty() ? AppTitle() : title, defaultText})
            .value_or(QString());
    });
}

std::optional<QString> showFileDialog(const FileDialogRequest& request)
{
    return waitFor(notShown(QStringLiteral("the file dialog ") + request.dialogTitle),
                   std::optional<QString>(), [&] { return host().fileDialog(request); });
}

std::optional<OleColor> showColorDialog(const ColorDialogRequest& request)
{
    return waitFor(notShown(QStringLiteral("the colour dialog")), std::optional<OleColor>(),
                   [&] { return host().colorDialog(request); });
}

std::optional<FontDialogAnswer> showFontDialog(const FontDialogRequest& request)
{
    return waitFor(notShown(QStringLiteral("the font dialog")), std::optional<FontDialogAnswer>(),
                   [&] { return host().fontDialog(request); });
}

Menu* showPopupMenu(Form& form, Menu& menu)
{
    return waitFor(notShown(QStringLiteral("a pop-up menu of the window ") + form.Caption()),
                   static_cast<Menu*>(nullptr), [&] { return host().popupMenu(form, menu); });
}

void DoEvents()
{
    Wait wait(nullptr, Wait::Yielding);
    host().doEvents();
    wait.done();
}

} // namespace platform::ui
