/*
 * Adds a focus outline on top of whatever the application style draws. The base style draws plain
 * frames, line-edit frames and scroll bars first, and the frame helper then outlines the widget
 * when the style option says it has the focus. Every widget passed to drawFocusFrame shares one
 * such style.
 */
#include "FocusFrame.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace platform::ui {

namespace {

class FocusFrameStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_Frame || element == PE_FrameLineEdit)
            frame(option, painter);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ScrollBar)
            frame(option, painter);
    }

private:
    static void frame(const QStyleOption* option, QPainter* painter)
    {
        // Unfocused widgets keep the base style's look untouched.
        if (!(option->state & State_HasFocus))
            return;
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1));
        painter->setBrush(Qt::NoBrush);
        // The rect shrinks by one pixel so the one-pixel pen stays inside it: a 100×20 rect
        // outlines from 0,0 to 99,19.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

void drawFocusFrame(QWidget* widget)
{
    // The style is built on the first call and parented to the application, so it lives as long as
    // the application.
    static FocusFrameStyle* style = [] {
        auto* s = new FocusFrameStyle;
        s->setParent(qApp);
        return s;
    }();
    widget->setStyle(style);
}

} // namespace platform::ui
