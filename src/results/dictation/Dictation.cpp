/*
 * Connects a rich text box and its button to a speech recogniser. dictationDevices fills in
 * default factories in the program-wide DictationDevices state and returns it. cmdDictate_Click
 * reads the button's caption to choose between starting and stopping. On the first start it makes
 * the recogniser and routes its phrase and failure callbacks back to RecoContext_Recognition and
 * RecoContext_Failure. Platform errors are logged and shown, never passed on.
 */
#include "Dictation.h"

#include "DictationVocabulary.h"

#include <platform/richtext/RichTextBox.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <shared/Program.h>

namespace results::dictation {

namespace ui = platform::ui;
namespace devices = platform::devices;

DictationDevices& dictationDevices()
{
    DictationDevices& d = shared::prog().state<DictationDevices>();
    // A factory is set only while it is empty, so factories put in earlier are kept.
    if (!d.recognizer)
        d.recognizer = [](const QString& revenueId) {
            return std::make_unique<devices::SpeechRecognizer>(
                departmentVocabulary(shared::prog().db(), revenueId));
        };
    if (!d.audio)
        d.audio = [] { return devices::microphone(); };
    return d;
}

Dictation::Dictation(platform::richtext::RichTextBox& box, ui::CommandButton& button,
                     std::function<QString()> department)
    : m_box(box), m_button(button), m_department(std::move(department))
{
}

Dictation::~Dictation() = default;

void Dictation::SetDictationState(bool on)
{
    m_button.setCaption(on ? QStringLiteral("Stop") : QStringLiteral("Dictate"));
}

void Dictation::cmdDictate_Click()
{
    try {
        const QString caption = m_button.Caption();
        // A locked box ignores "Dictate", and any other caption does nothing.
        if (caption == QLatin1String("Dictate") && !m_box.Locked()) {
            // The recogniser is made once, so the department is asked only at the first start. If
            // making it throws, m_context stays empty and the next click tries again.
            if (!m_context) {
                // Building the language model of the vocabulary takes a few seconds.
                {
                    // The wait cursor is scoped to the build, so it is restored before wiring and
                    // listening begin.
                    ui::WaitCursor busy;
                    m_context =
                        dictationDevices().recognizer(m_department ? m_department() : QString());
                }
                m_context->onPhrase = [this](const QString& phrase) {
                    RecoContext_Recognition(phrase);
                };
                m_context->onFailure = [this](const QString& reason) {
                    RecoContext_Failure(reason);
                };
            }
            // Each start takes a fresh audio source from the factory.
            m_context->start(dictationDevices().audio());
            SetDictationState(true);
        } else if (caption == QLatin1String("Stop")) {
            if (m_context)
                m_context->stop();
            SetDictationState(false);
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void Dictation::RecoContext_Recognition(const QString& phrase)
{
    // Inserted through the box at the caret, so the text around keeps its formatting; a
    // selection stays and follows the phrase.
    const int p = m_box.SelStart();
    m_box.setSelStart(p);
    m_box.setSelText(QStringLiteral(" ") + phrase);
    // Example: with p = 10 and phrase "normal", " normal" fills positions 10 to 16 and the caret
    // goes to 17, which is 10 + 1 + 6.
    m_box.setSelStart(p + 1 + int(phrase.size()));
}

void Dictation::RecoContext_Failure(const QString& reason)
{
    // The recogniser is stopped but kept, so the next "Dictate" restarts it with the same
    // vocabulary.
    if (m_context)
        m_context->stop();
    SetDictationState(false);
    ui::MsgBox(QStringLiteral("Dictation has stopped. ") + reason,
               ui::vbExclamation | ui::vbOKOnly);
}

} // namespace results::dictation
