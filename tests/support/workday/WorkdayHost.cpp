/*
 * Answers the program's dialogs during a scripted day. Message boxes get the answer of the first
 * registered text that begins their prompt. Modal windows are handed in turn to a queue of
 * scripts. Input boxes and file dialogs are cancelled. Anything unexpected is added to surprises
 * and its window hidden, so the day goes on.
 */
#include "WorkdayHost.h"

#include <QCoreApplication>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace app::workday {

namespace {

// Gives the demangled type name, or the raw mangled one when demangling fails; the buffer is
// released with std::free.
QString className(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

} // namespace

void WorkdayHost::answerBox(const QString& text, int answer)
{
    m_answers.append({text, answer});
}

int WorkdayHost::msgBox(const platform::ui::MsgBoxRequest& request)
{
    // Registrations are tried in the order added, so an earlier, shorter prefix shadows later
    // ones.
    for (const auto& [text, answer] : m_answers) {
        if (request.prompt.startsWith(text))
            return answer;
    }
    surprises << QStringLiteral("message box: ") + request.prompt;
    return request.defaultAnswer();
}

void WorkdayHost::runTimeError(const platform::ui::RunTimeError& error)
{
    surprises << QStringLiteral("run-time error: ") + error.text();
}

std::optional<QString> WorkdayHost::inputBox(const platform::ui::InputBoxRequest& request)
{
    surprises << QStringLiteral("input box: ") + request.prompt;
    return std::nullopt;
}

std::optional<QString> WorkdayHost::fileDialog(const platform::ui::FileDialogRequest& request)
{
    surprises << QStringLiteral("file dialog: ") + request.dialogTitle;
    return std::nullopt;
}

void WorkdayHost::runModal(platform::ui::Form& form)
{
    const QString what = className(typeid(form));
    if (m_modals.empty()) {
        surprises << QStringLiteral("modal window: ") + what;
        form.Hide();
        return;
    }
    // Taken off before it runs: a window its script opens takes the next one.
    const Modal next = m_modals.front();
    m_modals.pop_front();
    // A script that declines the window goes back to the front, still waiting for its own window.
    if (!next.script(form)) {
        m_modals.push_front(next);
        surprises << QStringLiteral("modal window: ") + what;
        form.Hide();
        return;
    }
    if (form.shownModally()) {
        surprises << QStringLiteral("modal window left open: ") + what;
        form.Hide();
    }
}

} // namespace app::workday
