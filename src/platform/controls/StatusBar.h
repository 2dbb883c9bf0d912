#pragma once

#include <platform/ui/Control.h>

#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QTimer;

namespace platform::ui {

enum PanelStyleConstants {
    sbrText = 0,
    sbrCaps = 1,
    sbrNum = 2,
    sbrIns = 3,
    sbrScrl = 4,
    sbrTime = 5, // the run time's clock as "h:mm AM/PM"
    sbrDate = 6, // the run time's clock as the short date "MM/dd/yyyy"
};
enum PanelBevelConstants { sbrNoBevel = 0, sbrInset = 1, sbrRaised = 2 };
enum PanelAutoSizeConstants { sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2 };

class StatusBar;

class StatusPanel {
public:
    int Index() const { return m_index; }
    QString Key() const { return m_key; }
    QString Text() const { return m_text; }
    void setText(const QString& text);
    int Style() const { return m_style; }
    void setStyle(int style);
    // Twips.
    int Width() const { return m_width; }
    void setWidth(int twips);
    int Bevel() const { return m_bevel; }
    void setBevel(int bevel);
    int AutoSize() const { return m_autoSize; }
    void setAutoSize(int autoSize);
    // What the panel shows: its text, or the date or time for those styles.
    QString shownText() const;

private:
    friend class StatusBar;
    StatusPanel(StatusBar& bar, QLabel* label, int index, QString key);
    void apply();

    StatusBar& m_bar;
    QLabel* m_label;
    int m_index;
    QString m_key;
    QString m_text;
    int m_style = sbrText;
    int m_width = 1440;
    int m_bevel = sbrInset;
    int m_autoSize = sbrNoAutoSize;
};

// A bar of panels along a window's bottom edge. It starts with one panel, as the old bar did.
class StatusBar : public Control {
public:
    StatusBar(Place place, TwipsRect rect);
    ~StatusBar() override;

    // Adds a panel at the end; returns it.
    StatusPanel& Add(const QString& key = {}, const QString& text = {}, int style = sbrText);
    int Count() const;
    // From 1; throws platform::Error 35600 when there is none.
    StatusPanel& Panels(int index);

private:
    friend class StatusPanel;
    void refresh();

    QFrame* m_frame;
    QTimer* m_timer;
    std::vector<std::unique_ptr<StatusPanel>> m_panels;
};

} // namespace platform::ui
