#pragma once

#include <platform/devices/SpeechRecognition.h>

#include <QString>

#include <functional>
#include <memory>

namespace platform::richtext {
class RichTextBox;
}
namespace platform::ui {
class CommandButton;
}

namespace results::dictation {

// Where a window's dictation gets its recogniser and its audio. By default the department's
// vocabulary (departmentVocabulary) and the workstation's microphone; tests put recorded
// speech in through the same recogniser.
struct DictationDevices {
    // The recogniser of a department's vocabulary, by its revenue ID.
    std::function<std::unique_ptr<platform::devices::SpeechRecognizer>(const QString& revenueId)>
        recognizer;
    std::function<std::unique_ptr<platform::devices::AudioSource>()> audio;
};
DictationDevices& dictationDevices();

// Speech dictation into one window's rich text box, switched on and off by its "Dictate"
// button (caption "Stop" while on). The recogniser is made at the first start and kept for
// the window's lifetime; stopping only stops listening. Each phrase heard goes in at the caret
// through the box, after one blank, with the formatting there; the caret ends after it. A
// microphone that fails while listening is told and the button goes back to "Dictate".
class Dictation {
public:
    // `department` names the department whose templates make the vocabulary, asked at the
    // first start.
    Dictation(platform::richtext::RichTextBox& box, platform::ui::CommandButton& button,
              std::function<QString()> department);
    ~Dictation();

    void cmdDictate_Click();
    // Captions the button "Stop" (true) or "Dictate" (false).
    void SetDictationState(bool on);
    void RecoContext_Recognition(const QString& phrase);
    void RecoContext_Failure(const QString& reason);

    // The recogniser, once made (tests).
    platform::devices::SpeechRecognizer* RecoContext() const { return m_context.get(); }

private:
    platform::richtext::RichTextBox& m_box;
    platform::ui::CommandButton& m_button;
    std::function<QString()> m_department;
    std::unique_ptr<platform::devices::SpeechRecognizer> m_context;
};

} // namespace results::dictation
