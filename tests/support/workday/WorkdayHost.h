#pragma once

#include <platform/ui/Form.h>
#include <support/ui/UnattendedHost.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <typeinfo>

namespace app::workday {

// The host of a workday driven through the windows, for a test and for the round-trip benchmark
// alike: the windows a person meets on the way are worked by scripts given in advance (each for
// a class of window, in order), and the message boxes the day expects are answered as given.
// Whatever else comes up (a box, a window, an input box, an error that escaped a handler) gets
// its default answer or is closed, and is written down in `surprises`, which the test expects
// empty and the benchmark prints.
class WorkdayHost : public platform::ui::tests::UnattendedHost {
public:
    // The next modal window is of class F; `script` works it while it is open and closes it.
    template <class F> void expectModal(std::function<void(F&)> script)
    {
        m_modals.push_back({QString::fromLatin1(typeid(F).name()), [script](platform::ui::Form& f) {
                                auto* window = dynamic_cast<F*>(&f);
                                if (window)
                                    script(*window);
                                return window != nullptr;
                            }});
    }
    // A message box whose text begins with `text` is answered with `answer` whenever it comes.
    void answerBox(const QString& text, int answer);

    // What nobody expected, in order.
    QStringList surprises;

    int msgBox(const platform::ui::MsgBoxRequest& request) override;
    void runTimeError(const platform::ui::RunTimeError& error) override;
    std::optional<QString> inputBox(const platform::ui::InputBoxRequest& request) override;
    void runModal(platform::ui::Form& form) override;
    std::optional<QString> fileDialog(const platform::ui::FileDialogRequest&) override;

private:
    struct Modal {
        QString className;
        std::function<bool(platform::ui::Form&)> script;
    };
    std::deque<Modal> m_modals;
    QList<QPair<QString, int>> m_answers;
};

} // namespace app::workday
