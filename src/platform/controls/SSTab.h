#pragma once

#include <platform/ui/Control.h>

#include <QList>

class QTabBar;
class QTabWidget;

namespace platform::ui {

// A tabbed dialog: pages numbered from 0, each a container for controls placed on it with
// Place(&tabs, tabs.page(i)). Changing Tab, by the person or by code, raises Click with the tab
// that was shown before.
class SSTab : public Control {
public:
    SSTab(Place place, TwipsRect rect, int tabs = 3);

    int Tabs() const;
    // Adds or drops pages at the end (the controls of a dropped page go with it).
    void setTabs(int tabs);
    int Tab() const;
    // Throws platform::Error 380 outside 0 .. Tabs - 1.
    void setTab(int tab);
    QString TabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    bool TabVisible(int tab) const;
    void setTabVisible(int tab, bool visible);
    bool TabEnabled(int tab) const;
    void setTabEnabled(int tab, bool enabled);

    QWidget* page(int tab) const;
    QWidget* childArea() const override;

    Event<int> Click; // PreviousTab

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    void check(int tab) const;

    QTabWidget* m_tabs;
    QList<QWidget*> m_pages;
    int m_current = 0;
    bool m_setting = false;
};

// A strip of tabs without pages (the window shows what belongs to the selected tab). Tabs are
// numbered from 1. Selecting a tab, by the person or by code, raises Click.
class TabStrip : public Control {
public:
    TabStrip(Place place, TwipsRect rect);

    // Adds a tab at the end; returns its index.
    int Add(const QString& key, const QString& caption);
    void Remove(int index);
    void Clear();
    int Count() const;
    QString Caption(int index) const;
    void setCaption(int index, const QString& caption);
    QString Key(int index) const;
    // The selected tab, 0 when there is none.
    int SelectedItem() const;
    void setSelectedItem(int index);

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    void check(int index) const;
    QTabBar* bar() const;

    QStringList m_keys;
    bool m_setting = false;
};

} // namespace platform::ui
