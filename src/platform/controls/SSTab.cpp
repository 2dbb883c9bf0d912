/*
 * Puts two tab controls over Qt widgets. SSTab wraps a QTabWidget with one plain page per tab,
 * counted from 0, keeps the selection in m_current and raises Click with the tab selected before.
 * TabStrip wraps a QTabBar with a key for each tab, counted from 1, and raises Click with no
 * argument. Both set m_setting while code changes the widget, so that currentChanged raises
 * nothing meanwhile. Both use OldTabStyle with elision off, so captions keep their whole text.
 */
#include <platform/controls/SSTab.h>

#include <platform/runtime/Error.h>

#include <QApplication>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>

namespace platform::ui {

namespace {

Error badTab(int tab)
{
    return Error(errnum::InvalidPropertyValue, QStringLiteral("Invalid property value"),
                 QStringLiteral("Tab %1").arg(tab));
}

// The old tab controls left a few pixels between a tab's edge and its caption, where the current
// style leaves a dozen on each side: captions laid out for those tabs take their whole text only
// with the old room around them.
class OldTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Tabs show their whole captions: never shortened with an ellipsis.
void showWholeCaptions(QTabBar* bar)
{
    // setStyle does not own the style, so the one instance every tab bar shares is parented to the
    // application.
    static OldTabStyle* style = [] {
        auto* s = new OldTabStyle;
        s->setParent(qApp);
        return s;
    }();
    bar->setStyle(style);
    bar->setElideMode(Qt::ElideNone);
}

} // namespace

SSTab::SSTab(Place place, TwipsRect rect, int tabs)
    : Control(place, new QTabWidget(place.widget()), rect),
      m_tabs(static_cast<QTabWidget*>(widget()))
{
    ownEvents(Click);
    showWholeCaptions(m_tabs->tabBar());
    // The keyboard is in the tab bar: its keys (Tab first) go through the window's handling.
    watch(m_tabs->tabBar());
    // Pages are built with currentChanged muted, captioned "Tab 0", "Tab 1" and so on by index.
    setTabs(tabs);
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        // Only a selection made in the widget passes this test; code changes are muted and raise
        // Click themselves where they need to.
        if (m_setting || index < 0)
            return;
        const int previous = m_current;
        m_current = index;
        nameWindowAnew();
        Click(previous);
    });
}

void SSTab::check(int tab) const
{
    if (tab < 0 || tab >= m_pages.size())
        throw badTab(tab);
}

int SSTab::Tabs() const
{
    touch();
    return int(m_pages.size());
}

void SSTab::setTabs(int tabs)
{
    touch();
    if (tabs < 1)
        throw badTab(tabs);
    m_setting = true;
    // Tabs are added or removed at the end, so the pages that remain keep their indexes.
    while (m_pages.size() < tabs) {
        auto* page = new QWidget;
        m_tabs->addTab(page, QStringLiteral("Tab %1").arg(m_pages.size()));
        m_pages.append(page);
    }
    while (m_pages.size() > tabs) {
        QWidget* page = m_pages.takeLast();
        m_tabs->removeTab(int(m_pages.size()));
        delete page;
    }
    m_setting = false;
    // The selection is cut back to the last tab without a Click: five tabs with tab 4 selected,
    // cut to three, leave tab 2.
    m_current = std::min(m_current, tabs - 1);
}

int SSTab::Tab() const
{
    touch();
    return m_current;
}

void SSTab::setTab(int tab)
{
    touch();
    check(tab);
    // Selecting the current tab again raises nothing. Otherwise Click is raised once here, with
    // the signal muted.
    if (tab == m_current)
        return;
    const int previous = m_current;
    m_current = tab;
    m_setting = true;
    m_tabs->setCurrentIndex(tab);
    m_setting = false;
    nameWindowAnew();
    Click(previous);
}

QString SSTab::TabCaption(int tab) const
{
    touch();
    check(tab);
    return m_tabs->tabText(tab);
}

void SSTab::setTabCaption(int tab, const QString& caption)
{
    touch();
    check(tab);
    m_tabs->setTabText(tab, caption);
}

bool SSTab::TabVisible(int tab) const
{
    touch();
    check(tab);
    return m_tabs->isTabVisible(tab);
}

void SSTab::setTabVisible(int tab, bool visible)
{
    touch();
    check(tab);
    m_setting = true;
    m_tabs->setTabVisible(tab, visible);
    // Hiding or disabling a tab can make the widget select another. Reselecting m_current with the
    // signal muted keeps the selection and raises no Click.
    m_tabs->setCurrentIndex(m_current);
    m_setting = false;
}

bool SSTab::TabEnabled(int tab) const
{
    touch();
    check(tab);
    return m_tabs->isTabEnabled(tab);
}

void SSTab::setTabEnabled(int tab, bool enabled)
{
    touch();
    check(tab);
    m_setting = true;
    m_tabs->setTabEnabled(tab, enabled);
    m_tabs->setCurrentIndex(m_current);
    m_setting = false;
}

QWidget* SSTab::page(int tab) const
{
    check(tab);
    return m_pages[tab];
}

QWidget* SSTab::childArea() const
{
    // value gives nullptr when m_current has no page.
    return m_pages.value(m_current);
}

// A window's next load shows the tab its constructor left selected.
void SSTab::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Tab")] = m_current;
}

void SSTab::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    m_current = state.value(QStringLiteral("Tab")).toInt();
    m_setting = true;
    // The restored tab is selected without a Click.
    m_tabs->setCurrentIndex(m_current);
    m_setting = false;
}

TabStrip::TabStrip(Place place, TwipsRect rect) : Control(place, new QTabBar(place.widget()), rect)
{
    showWholeCaptions(bar());
    QObject::connect(bar(), &QTabBar::currentChanged, bar(), [this](int index) {
        // Here both clicks and code reach Click, except while m_setting is on.
        if (!m_setting && index >= 0)
            Control::Click();
    });
}

QTabBar* TabStrip::bar() const
{
    return static_cast<QTabBar*>(widget());
}

void TabStrip::check(int index) const
{
    // Positions count from 1 up to the number of tabs.
    if (index < 1 || index > m_keys.size())
        throw Error(errnum::IndexOutOfBounds, QStringLiteral("Index out of bounds"),
                    QStringLiteral("TabStrip.Tabs(%1)").arg(index));
}

int TabStrip::Add(const QString& key, const QString& caption)
{
    touch();
    m_keys.append(key);
    // Adding the first tab makes it current and emits currentChanged; muting keeps that from
    // raising Click.
    m_setting = true;
    bar()->addTab(caption);
    m_setting = false;
    return int(m_keys.size());
}

void TabStrip::Remove(int index)
{
    touch();
    check(index);
    m_keys.removeAt(index - 1);
    // Removal is not muted: when it moves the selection, currentChanged raises Click.
    bar()->removeTab(index - 1);
}

void TabStrip::Clear()
{
    touch();
    m_setting = true;
    while (bar()->count() > 0)
        bar()->removeTab(0);
    m_setting = false;
    m_keys.clear();
}

int TabStrip::Count() const
{
    touch();
    return int(m_keys.size());
}

QString TabStrip::Caption(int index) const
{
    touch();
    check(index);
    return bar()->tabText(index - 1);
}

void TabStrip::setCaption(int index, const QString& caption)
{
    touch();
    check(index);
    bar()->setTabText(index - 1, caption);
}

QString TabStrip::Key(int index) const
{
    touch();
    check(index);
    return m_keys[index - 1];
}

int TabStrip::SelectedItem() const
{
    touch();
    // With no tabs, currentIndex is -1 and this gives 0.
    return bar()->currentIndex() + 1;
}

void TabStrip::setSelectedItem(int index)
{
    touch();
    check(index);
    if (bar()->currentIndex() == index - 1)
        return;
    bar()->setCurrentIndex(index - 1); // raises Click through currentChanged
}

} // namespace platform::ui

namespace platform::ui {

// A window's next load has the tabs its constructor made; tabs added later are gone.
void TabStrip::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    QStringList captions;
    for (int i = 0; i < bar()->count(); ++i)
        captions << bar()->tabText(i);
    // Keys and captions are kept as two lists in the same order.
    state[QStringLiteral("Keys")] = m_keys;
    state[QStringLiteral("Captions")] = captions;
}

void TabStrip::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    // Rebuilt through Add, which mutes the signal, so restoring raises no Click. A missing caption
    // becomes an empty one.
    Clear();
    const QStringList keys = state.value(QStringLiteral("Keys")).toStringList();
    const QStringList captions = state.value(QStringLiteral("Captions")).toStringList();
    for (int i = 0; i < keys.size(); ++i)
        Add(keys[i], captions.value(i));
}

} // namespace platform::ui
