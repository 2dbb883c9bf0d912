#include "WordScan.h"

#include "SpellingState.h"
#include "frmSpellCheckWord.h"

#include <platform/richtext/RichTextBox.h>
#include <platform/ui/Colors.h>
#include <platform/ui/ErrorBarrier.h>

#include <QElapsedTimer>

namespace results::spelling {

namespace {

// The window is let repaint (and take clicks) at most this often while words are found one
// after another: a person sees no more, and a repaint per word would cost more than the scan.
constexpr qint64 kRepaintEveryMs = 25;

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

void run(const std::function<void()>& step)
{
    if (step)
        step();
}

} // namespace

int wordEnd(const QString& text, int position)
{
    int q = position;
    while (q < text.size() && isAsciiLetter(text.at(q)))
        ++q;
    return q;
}

void CheckSpelling(platform::richtext::RichTextBox& box, const WordScanHost& host)
{
    SpellingState& state = spellingState();
    state.SpellCheckStopped = false;
    run(host.start);
    // The box's text, read again whenever the window has taken its events (a person may have
    // typed) or a word was replaced: reading it costs as much as the text is long.
    QString text;
    bool textRead = false;
    QElapsedTimer sinceRepaint;
    const auto repaint = [&](bool always) {
        if (always || sinceRepaint.elapsed() >= kRepaintEveryMs) {
            run(host.repaint);
            textRead = false;
            sinceRepaint.restart();
        }
    };
    sinceRepaint.start();
    repaint(true);

    const auto finish = [&] {
        box.clearMark();
        box.setSelStart(0);
        box.setSelLength(0);
        if (host.showWord)
            host.showWord(QString());
        run(host.end);
    };

    int p = 0;
    try {
        for (;;) {
            if (!textRead) {
                text = box.Text();
                textRead = true;
            }
            if (p >= text.size() || state.SpellCheckStopped ||
                (host.stopTicked && host.stopTicked()))
                break;
            int q = wordEnd(text, p);
            const QString word = text.mid(p, q - p);
            box.setMark(p, q - p, ui::RGB(0, 0, 255));
            if (host.showWord)
                host.showWord(word);
            if (!word.isEmpty()) {
                run(host.beforeLookUp);
                repaint(false);
                frmSpellCheckWord& dialog = ui::form<frmSpellCheckWord>();
                const bool found = dialog.Spellcheck(word);
                run(host.afterLookUp);
                repaint(!found);
                if (!found) {
                    textRead = false;
                    dialog.Show(ui::vbModal);
                    const QString replacement = dialog.ReplacementWord;
                    if (!replacement.isEmpty()) {
                        box.setSelStart(p);
                        box.setSelLength(q - p);
                        box.setSelText(replacement);
                        q = p + int(replacement.size());
                        box.setSelStart(p);
                        box.setSelLength(q - p);
                    }
                }
            }
            box.clearMark();
            p = q + 1;
        }
    } catch (const ui::WaitAbandoned&) {
        // The log-in ended while the dialog waited: its windows are closed, nothing to tidy.
        throw;
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

} // namespace results::spelling
