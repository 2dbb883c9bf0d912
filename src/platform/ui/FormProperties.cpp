/*
 * Form's properties: every getter and setter here calls touch() first, and each setter stores its
 * value in a member before pushing it onto the Qt window (m_window) or its client area (m_client),
 * often through an apply helper that the other setters share. Position and size are in twips,
 * converted to and from pixels. Left, Top, Width and Height measure the outer frame including its
 * decorations, while Move turns an outer size into an inner one by subtracting the frame's
 * thickness. Caption and WindowState take account of ConcealedWindows: while a form is concealed
 * its title bar stays blank, and its state is read as though it were showing.
 */
#include "FormWindow.h"

#include "Accessibility.h"
#include "ControlArray.h"
#include "Control.h"
#include "Host.h"
#include "Keys.h"
#include "Menu.h"
#include "Screen.h"
#include "Twips.h"

#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/SoftAssert.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform::ui {

namespace {

// Maps the pointer constants onto Qt cursor shapes. vbSizePointer and vbSizeAll both give the
// four-way size cursor, and any value not listed gives the arrow. vbDefault never reaches this
// function, because applyMousePointer handles it first.
Qt::CursorShape cursorOf(int pointer)
{
    switch (pointer) {
    case vbArrow:
        return Qt::ArrowCursor;
    case vbCrosshair:
        return Qt::CrossCursor;
    case vbIbeam:
        return Qt::IBeamCursor;
    case vbSizePointer:
    case vbSizeAll:
        return Qt::SizeAllCursor;
    case vbSizeNESW:
        return Qt::SizeBDiagCursor;
    case vbSizeNS:
        return Qt::SizeVerCursor;
    case vbSizeNWSE:
        return Qt::SizeFDiagCursor;
    case vbSizeWE:
        return Qt::SizeHorCursor;
    case vbUpArrow:
        return Qt::UpArrowCursor;
    case vbHourglass:
        return Qt::WaitCursor;
    case vbNoDrop:
        return Qt::ForbiddenCursor;
    case vbArrowHourglass:
        return Qt::BusyCursor;
    case vbArrowQuestion:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

QString Form::Caption() const
{
    touch();
    return m_caption;
}

void Form::setCaption(const QString& caption)
{
    touch();
    // The caption is stored even while the form is concealed, and the end of ConcealedWindows puts
    // this stored value back on the title bar.
    m_caption = caption;
    // Behind ConcealedWindows the title bar says nothing until they end.
    if (!m_concealed)
        m_window->setWindowTitle(titleBarText(caption));
    // With a title the window is named by it, not by the heading that named it before.
    if (!caption.trimmed().isEmpty() && !m_window->accessibleName().isEmpty())
        m_window->setAccessibleName(QString());
}

OleColor Form::BackColor() const
{
    touch();
    return m_backColor;
}

void Form::setBackColor(OleColor color)
{
    touch();
    m_backColor = color;
    applyBackColor();
}

// Sets both the Window and WindowText palette roles, so setForeColor uses this helper too and both
// colours are always applied together.
void Form::applyBackColor()
{
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, toQColor(m_backColor));
    pal.setColor(QPalette::WindowText, toQColor(m_foreColor));
    m_client->setPalette(pal);
}

OleColor Form::ForeColor() const
{
    touch();
    return m_foreColor;
}

void Form::setForeColor(OleColor color)
{
    touch();
    m_foreColor = color;
    applyBackColor();
}

ui::Font Form::Font() const
{
    touch();
    return m_font;
}

void Form::setFont(const ui::Font& font)
{
    touch();
    m_font = font;
    m_client->setFont(toQFont(font));
}

int Form::WindowState() const
{
    touch();
    // While the window is showing, or hidden only until ConcealedWindows ends, its state is read
    // from the window itself. Otherwise the value last given to setWindowState is returned.
    if (m_window->isVisible() || m_showWhenRevealed) {
        if (m_window->isMinimized())
            return vbMinimized;
        if (m_window->isMaximized())
            return vbMaximized;
        return vbNormal;
    }
    return m_windowState;
}

void Form::setWindowState(int state)
{
    touch();
    // The value is always stored. It reaches the window at once only when the window is visible; a
    // hidden window keeps it in m_windowState alone.
    m_windowState = state;
    if (m_window->isVisible())
        showWindow();
}

int Form::BorderStyle() const
{
    touch();
    return m_borderStyle;
}

void Form::setBorderStyle(int style)
{
    touch();
    m_borderStyle = style;
    applyBorderStyle();
}

void Form::applyBorderStyle()
{
    // vbFixedDialog, vbFixedToolWindow and vbSizableToolWindow replace Qt::Window outright.
    // vbBSNone and vbFixedSingle add a hint to it, and any other style leaves a plain resizable
    // window.
    Qt::WindowFlags flags = Qt::Window;
    switch (m_borderStyle) {
    case vbBSNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case vbFixedSingle:
        flags |= Qt::MSWindowsFixedSizeDialogHint;
        break;
    case vbFixedDialog:
        flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case vbFixedToolWindow:
        flags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case vbSizableToolWindow:
        flags = Qt::Tool;
        break;
    default:
        break;
    }
    // setWindowFlags hides a visible widget, so visibility is read beforehand and the window is
    // shown again afterwards.
    const bool visible = m_window->isVisible();
    m_window->setWindowFlags(flags);
    if (visible)
        m_window->show();
}

int Form::MousePointer() const
{
    touch();
    return m_mousePointer;
}

void Form::setMousePointer(int pointer)
{
    touch();
    m_mousePointer = pointer;
    applyMousePointer();
}

void Form::applyMousePointer()
{
    // vbDefault unsets the cursor so the window falls back to the inherited one instead of forcing
    // the arrow.
    if (m_mousePointer == vbDefault)
        m_window->unsetCursor();
    else
        m_window->setCursor(cursorOf(m_mousePointer));
}

Picture Form::Icon() const
{
    touch();
    return m_icon;
}

void Form::setIcon(const Picture& icon)
{
    touch();
    m_icon = icon;
    m_window->setWindowIcon(QIcon(QPixmap::fromImage(icon.image())));
}

bool Form::KeyPreview() const
{
    touch();
    return m_keyPreview;
}

void Form::setKeyPreview(bool preview)
{
    touch();
    // Only stored here; nothing is pushed to the window.
    m_keyPreview = preview;
}

bool Form::Visible() const
{
    touch();
    return m_window->isVisible();
}

void Form::setVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

bool Form::Enabled() const
{
    touch();
    return m_enabled;
}

void Form::setEnabled(bool enabled)
{
    touch();
    m_enabled = enabled;
    m_window->setEnabled(enabled);
}

QString Form::Tag() const
{
    touch();
    return m_tag;
}

void Form::setTag(const QString& tag)
{
    touch();
    m_tag = tag;
}

int Form::Left() const
{
    touch();
    // frameGeometry includes the title bar and borders, so all four position readers report outer
    // coordinates.
    return twipsFromPixels(m_window->frameGeometry().left());
}

int Form::Top() const
{
    touch();
    return twipsFromPixels(m_window->frameGeometry().top());
}

int Form::Width() const
{
    touch();
    return twipsFromPixels(m_window->frameGeometry().width());
}

int Form::Height() const
{
    touch();
    return twipsFromPixels(m_window->frameGeometry().height());
}

void Form::setLeft(int twips)
{
    touch();
    // Only left is passed, so Move keeps the frame's current top and the inner size unchanged.
    Move(twips);
}

void Form::setTop(int twips)
{
    touch();
    Move(Left(), twips);
}

void Form::setWidth(int twips)
{
    touch();
    Move(Left(), Top(), twips);
}

void Form::setHeight(int twips)
{
    touch();
    Move(Left(), Top(), Width(), twips);
}

void Form::Move(int left, std::optional<int> top, std::optional<int> width,
                std::optional<int> height)
{
    touch();
    const QRect frame = m_window->frameGeometry();
    const QRect inner = m_window->geometry();
    // The frame thickness is outer minus inner size. For example, a frame 816 pixels wide around
    // an inner width of 800 gives frameW 16.
    const int frameW = frame.width() - inner.width();
    const int frameH = frame.height() - inner.height();
    m_window->move(pixelsFromTwips(left), top ? pixelsFromTwips(*top) : frame.top());
    // An outer width that converts to 816 pixels, with frameW 16, gives an inner width of 800. A
    // request smaller than the frame itself is clamped to 0.
    const int w = width ? std::max(0, pixelsFromTwips(*width) - frameW) : inner.width();
    const int h = height ? std::max(0, pixelsFromTwips(*height) - frameH) : inner.height();
    // For a hidden window, the outer size that was asked for is remembered in m_outerSize.
    if (!m_window->isVisible() && (width || height))
        m_outerSize = QSize(w + frameW, h + frameH);
    resizeInner(QSize(w, h));
}

void Form::resizeInner(QSize size)
{
    // Clamps any negative dimension to 0.
    size = size.expandedTo(QSize(0, 0));
    // Fixed border styles use setFixedSize so the window cannot be resized by dragging; the other
    // styles resize normally.
    if (m_borderStyle == vbFixedSingle || m_borderStyle == vbFixedDialog ||
        m_borderStyle == vbFixedToolWindow)
        m_window->setFixedSize(size);
    else
        m_window->resize(size);
}

int Form::ScaleWidth() const
{
    touch();
    // Measured on the client widget, so the frame and the menu bar above it are excluded.
    return twipsFromPixels(m_client->width());
}

int Form::ScaleHeight() const
{
    touch();
    return twipsFromPixels(m_client->height());
}

} // namespace platform::ui
