/*
 * Builds a status bar as a frame whose horizontal layout holds one label per panel, followed by a
 * trailing stretch. Each StatusPanel keeps its own settings and pushes them into its label through
 * apply, while the bar owns the panels in the order they were added and numbers them from 1. Date
 * and time panels get their text from the clock in refresh, which a one-second timer calls while
 * at least one such panel exists.
 */
#include <platform/controls/StatusBar.h>

#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace platform::ui {

StatusPanel::StatusPanel(StatusBar& bar, QLabel* label, int index, QString key)
    : m_bar(bar), m_label(label), m_index(index), m_key(std::move(key))
{
}

void StatusPanel::setText(const QString& text)
{
    m_text = text;
    apply();
}

void StatusPanel::setStyle(int style)
{
    m_style = style;
    apply();
    // A style change may add or remove the last date or time panel, so refresh starts or stops the
    // timer.
    m_bar.refresh();
}

void StatusPanel::setWidth(int twips)
{
    // Negative widths become 0; the width stays in twips and is turned into pixels only in apply.
    m_width = std::max(0, twips);
    apply();
}

void StatusPanel::setBevel(int bevel)
{
    m_bevel = bevel;
    apply();
}

void StatusPanel::setAutoSize(int autoSize)
{
    m_autoSize = autoSize;
    apply();
}

QString StatusPanel::shownText() const
{
    switch (m_style) {
    case sbrDate:
        return runtime::Format(runtime::Now(), QStringLiteral("mm/dd/yyyy"));
    case sbrTime:
        return runtime::Format(runtime::Now(), QStringLiteral("h:mm AM/PM"));
    default:
        return m_text;
    }
}

void StatusPanel::apply()
{
    m_label->setText(shownText());
    m_label->setFrameShape(m_bevel == sbrNoBevel ? QFrame::NoFrame : QFrame::Panel);
    m_label->setFrameShadow(m_bevel == sbrRaised ? QFrame::Raised : QFrame::Sunken);
    auto* layout = static_cast<QHBoxLayout*>(m_bar.m_frame->layout());
    // Spring panels get stretch factor 1 and so take the spare room; every other panel gets 0.
    layout->setStretchFactor(m_label, m_autoSize == sbrSpring ? 1 : 0);
    // Contents lifts both limits so the label fits its text; spring makes Width a minimum; any
    // other value fixes the label at Width, e.g. the default 1440 twips.
    if (m_autoSize == sbrContents) {
        m_label->setMinimumWidth(0);
        m_label->setMaximumWidth(QWIDGETSIZE_MAX);
    } else if (m_autoSize == sbrSpring) {
        m_label->setMinimumWidth(pixelsFromTwips(m_width));
        m_label->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_label->setFixedWidth(pixelsFromTwips(m_width));
    }
}

StatusBar::StatusBar(Place place, TwipsRect rect)
    : Control(place, new QFrame(place.widget()), rect), m_frame(static_cast<QFrame*>(widget())),
      m_timer(new QTimer(m_frame))
{
    auto* layout = new QHBoxLayout(m_frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    layout->addStretch(0);
    m_timer->setInterval(1000);
    QObject::connect(m_timer, &QTimer::timeout, m_frame, [this] { refresh(); });
    // A new bar already has one empty text panel.
    Add();
}

StatusBar::~StatusBar() = default;

StatusPanel& StatusBar::Add(const QString& key, const QString& text, int style)
{
    touch();
    auto* label = new QLabel(m_frame);
    auto* layout = static_cast<QHBoxLayout*>(m_frame->layout());
    // Inserting before the last layout item keeps the trailing stretch after every panel.
    layout->insertWidget(layout->count() - 1, label);
    auto panel =
        std::unique_ptr<StatusPanel>(new StatusPanel(*this, label, int(m_panels.size()) + 1, key));
    StatusPanel& added = *panel;
    m_panels.push_back(std::move(panel));
    // The fields are set directly so the label is updated once, by apply, and refresh then starts
    // the timer if the new panel shows the date or time.
    added.m_text = text;
    added.m_style = style;
    added.apply();
    refresh();
    return added;
}

int StatusBar::Count() const
{
    touch();
    return int(m_panels.size());
}

StatusPanel& StatusBar::Panels(int index)
{
    touch();
    if (index < 1 || index > int(m_panels.size()))
        throw Error(errnum::IndexOutOfBounds, QStringLiteral("Index out of bounds"),
                    QStringLiteral("StatusBar.Panels(%1)").arg(index));
    return *m_panels[index - 1];
}

// Date and time panels follow the clock; the timer runs only while one is shown.
void StatusBar::refresh()
{
    bool clocked = false;
    for (auto& panel : m_panels) {
        if (panel->Style() == sbrDate || panel->Style() == sbrTime) {
            panel->m_label->setText(panel->shownText());
            clocked = true;
        }
    }
    if (clocked && !m_timer->isActive())
        m_timer->start();
    else if (!clocked)
        m_timer->stop();
}

} // namespace platform::ui
