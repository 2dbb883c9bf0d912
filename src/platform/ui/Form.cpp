#include "Form.h"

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

// The title bar shows the caption as it is; an empty one stays empty, where the window system
// would otherwise show the program's name.
QString titleBarText(const QString& caption)
{
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

// The inside of a new window in twips, for a window that is shown without ever being sized.
constexpr int kNewWindowScaleWidth = 4680;
constexpr int kNewWindowScaleHeight = 3195;

// Window activation reported by a real window system is followed; the offscreen platform of
// the tests activates windows on its own schedule, so there only Show and Hide decide.
bool followSystemActivation()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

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

// The old controls always drew their focus frame; Qt's styles draw it only once the keyboard has
// moved the focus in the window.
void showFocus(QWidget* window)
{
    window->setAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace

// The top-level Qt window of a Form: a menu bar when the window has menus, and the client
// area where the controls sit.
class Form::Window : public QWidget {
public:
    explicit Window(Form& form) : m_form(form)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_client = new QWidget(this);
        m_client->setAutoFillBackground(true);
        layout->addWidget(m_client, 1);
        setFocusPolicy(Qt::StrongFocus);
    }

    QWidget* client() const { return m_client; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The window goes only through Unload, which hides it when no handler cancels.
        event->ignore();
        if (m_form.isLoaded())
            m_form.Unload(vbFormControlMenu);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_form.resized();
    }

    bool event(QEvent* event) override
    {
        // Tab is the window's own focus move, before Qt's.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                keyPressEvent(key);
                return true;
            }
        }
        return QWidget::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event == m_form.m_forwardedKey) {
            event->ignore();
            return;
        }
        if (!m_form.handleKeyPress(nullptr, this, event))
            QWidget::keyPressEvent(event);
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event == m_form.m_forwardedKey) {
            event->ignore();
            return;
        }
        if (!m_form.handleKeyRelease(nullptr, event))
            QWidget::keyReleaseEvent(event);
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
            followSystemActivation() && m_form.isLoaded())
            Forms::activate(&m_form);
    }

private:
    Form& m_form;
    QWidget* m_client = nullptr;
};

Form::Form() : m_window(std::make_unique<Window>(*this))
{
    m_client = m_window->client();
    markFormWindow(m_window.get());
    m_window->setWindowTitle(titleBarText(QString()));
    applyBackColor();
    // The controls take the window's font unless they are given their own: by default the old
    // default window font, which the layouts in twips were made for.
    m_client->setFont(toQFont(m_font));
}

Form::~Form()
{
    if (m_state == State::Loaded || m_state == State::Loading)
        Forms::unloadedNow(this);
    // Controls of the derived window are gone; only the window's own widgets remain.
    m_window.reset();
}

void Form::ready(bool newInstance)
{
    m_newInstance = newInstance;
    if (m_state == State::Constructing)
        m_state = State::Unloaded;
}

bool Form::isLoaded() const
{
    return m_state == State::Loaded || m_state == State::Loading;
}

void Form::touch() const
{
    if (m_state == State::Unloaded && !m_clearing && !(m_newInstance && m_everLoaded))
        const_cast<Form*>(this)->Load();
}

void Form::Load()
{
    if (isLoaded())
        return;
    if (inEndedLogIn()) {
        // Code of a log-in that has ended opens nothing for whoever comes next.
        writeErrorLog(
            QStringLiteral("Not loaded, its log-in has ended: the window %1").arg(m_caption),
            __FILE__, __LINE__);
        return;
    }
    m_state = State::Loading;
    if (!m_designSaved)
        saveDesign();
    else
        restoreDesign();
    m_everLoaded = true;
    ++m_loads;
    m_resizePending = true;
    Forms::loadedNow(this);
    for (Control* control : QList<Control*>(m_controls))
        control->onFormLoad();
    runHandler([this] { Form_Load(); });
    if (m_state == State::Loading)
        m_state = State::Loaded;
    // Shown during its load: it is laid out now that the load is over.
    if (m_resizePending && m_state == State::Loaded && m_window->isVisible())
        resized();
}

bool Form::Unload(int unloadMode)
{
    if (!isLoaded() || m_closing != Closing::No)
        return true;
    const unsigned load = m_loads;
    m_closing = Closing::Asking;
    int cancel = 0;
    bool abandoned = false;
    runHandler([&] {
        try {
            Form_QueryUnload(cancel, unloadMode);
        } catch (const WaitAbandoned&) {
            abandoned = true;
            throw;
        }
    });
    // Closed while a question waited: its Unload ran then, under the log-in that asked.
    const bool closedMeanwhile = m_loads != load || !isLoaded();
    if (abandoned) {
        // A window the end of the log-in kept stays: nobody answered. Code of the ended log-in
        // that asked for the close goes no further.
        if (!closedMeanwhile)
            m_closing = Closing::No;
        if (inEndedLogIn())
            throw WaitAbandoned{};
        return closedMeanwhile;
    }
    if (closedMeanwhile)
        return true;
    if (cancel == 0) {
        m_closing = Closing::Unloading;
        runHandler([&] { Form_Unload(cancel); });
    }
    m_closing = Closing::No;
    if (cancel != 0 || !isLoaded())
        return cancel == 0;
    finishUnload();
    return true;
}

void Form::forceUnload()
{
    if (!isLoaded() || m_closing == Closing::Unloading)
        return;
    int cancel = 0;
    if (m_closing == Closing::No) {
        m_closing = Closing::Asking;
        runHandler([&] { Form_QueryUnload(cancel, vbAppTaskManager); });
        cancel = 0;
    }
    m_closing = Closing::Unloading;
    runHandler([&] { Form_Unload(cancel); });
    m_closing = Closing::No;
    if (isLoaded())
        finishUnload();
}

void Form::finishUnload()
{
    m_state = State::Unloaded;
    m_activeControl = nullptr;
    for (Control* control : QList<Control*>(m_controls))
        control->onFormUnload();
    for (ControlArrayBase* array : QList<ControlArrayBase*>(m_arrays))
        array->unloadRuntimeElements();
    m_window->hide();
    m_window->setWindowModality(Qt::NonModal);
    if (!m_newInstance && m_designSaved) {
        // Its next touch loads it afresh anyway: the last user's rows and texts go now.
        m_clearing = true;
        restoreDesign();
        m_clearing = false;
    }
    const bool wasModal = m_modalOpen;
    m_modalOpen = false;
    Forms::unloadedNow(this);
    if (wasModal)
        host().modalEnded(*this);
}

void Form::saveDesign()
{
    m_design = {
        {QStringLiteral("Caption"), m_caption},
        {QStringLiteral("Tag"), m_tag},
        {QStringLiteral("BackColor"), m_backColor},
        {QStringLiteral("ForeColor"), m_foreColor},
        {QStringLiteral("Font"), toQFont(m_font)},
        {QStringLiteral("WindowState"), m_windowState},
        {QStringLiteral("MousePointer"), m_mousePointer},
        {QStringLiteral("KeyPreview"), m_keyPreview},
        {QStringLiteral("Enabled"), m_enabled},
        {QStringLiteral("Geometry"), m_window->geometry()},
    };
    m_controlDesign.clear();
    for (const Control* control : m_controls) {
        QVariantMap state;
        control->saveState(state);
        m_controlDesign[control] = state;
    }
    m_menuDesign.clear();
    for (const Menu* menu : m_menus) {
        m_menuDesign[menu] = {{QStringLiteral("Caption"), menu->m_action->text()},
                              {QStringLiteral("Checked"), menu->m_action->isChecked()},
                              {QStringLiteral("Enabled"), menu->m_enabled},
                              {QStringLiteral("Visible"), menu->m_visible},
                              {QStringLiteral("Tag"), menu->m_tag}};
    }
    m_designSaved = true;
}

void Form::restoreDesign()
{
    m_caption = m_design.value(QStringLiteral("Caption")).toString();
    m_window->setWindowTitle(titleBarText(m_caption));
    m_tag = m_design.value(QStringLiteral("Tag")).toString();
    m_backColor = m_design.value(QStringLiteral("BackColor")).value<OleColor>();
    m_foreColor = m_design.value(QStringLiteral("ForeColor")).value<OleColor>();
    applyBackColor();
    m_font = fromQFont(m_design.value(QStringLiteral("Font")).value<QFont>());
    m_client->setFont(toQFont(m_font));
    m_windowState = m_design.value(QStringLiteral("WindowState")).toInt();
    m_mousePointer = m_design.value(QStringLiteral("MousePointer")).toInt();
    applyMousePointer();
    m_keyPreview = m_design.value(QStringLiteral("KeyPreview")).toBool();
    m_enabled = m_design.value(QStringLiteral("Enabled")).toBool();
    m_window->setEnabled(m_enabled);
    m_window->setGeometry(m_design.value(QStringLiteral("Geometry")).toRect());
    for (Control* control : QList<Control*>(m_controls)) {
        const auto it = m_controlDesign.find(control);
        if (it != m_controlDesign.end())
            control->restoreState(it->second);
    }
    for (Menu* menu : m_menus) {
        const auto it = m_menuDesign.find(menu);
        if (it == m_menuDesign.end())
            continue;
        menu->setCaption(it->second.value(QStringLiteral("Caption")).toString());
        menu->m_action->setChecked(it->second.value(QStringLiteral("Checked")).toBool());
        menu->setEnabled(it->second.value(QStringLiteral("Enabled")).toBool());
        menu->setVisible(it->second.value(QStringLiteral("Visible")).toBool());
        menu->m_tag = it->second.value(QStringLiteral("Tag")).toString();
    }
}

void Form::Show(int modal, Form* owner)
{
    if (modal == vbModal && inEndedLogIn())
        throw WaitAbandoned{};
    if (!isLoaded())
        Load();
    if (!isLoaded())
        return;
    if (owner && owner != this)
        m_owner = owner;
    if (m_modalOpen)
        return;
    if (modal == vbModal && unattended()) {
        // Nobody is there to use it: the window closes unseen, as its close box would.
        writeErrorLog(QStringLiteral("Not shown, nobody to answer: the window %1").arg(m_caption),
                      __FILE__, __LINE__);
        Unload(vbAppTaskManager);
        return;
    }
    if (modal == vbModal) {
        m_window->setWindowModality(Qt::ApplicationModal);
        m_modalOpen = true;
    }
    showWindow();
    Forms::activate(this);
    if (modal != vbModal || !m_modalOpen)
        return;
    Wait wait(this);
    host().runModal(*this);
    if (m_modalOpen) {
        // A host that returned while the window is still up gives it back as modeless.
        m_modalOpen = false;
    }
    if (!m_window->isVisible())
        m_window->setWindowModality(Qt::NonModal);
    wait.done();
}

void Form::showWindow()
{
    nameForAccessibility();
    if (m_owner && m_owner->m_window && m_owner != this) {
        m_window->winId();
        m_owner->m_window->winId();
        if (m_window->windowHandle() && m_owner->m_window->windowHandle())
            m_window->windowHandle()->setTransientParent(m_owner->m_window->windowHandle());
    }
    if (!m_window->testAttribute(Qt::WA_Resized)) {
        // A window never given a size has a new window's inside; Qt's own choice would be the
        // empty client's, a width of nothing, which the window system never puts on screen.
        resizeInner(
            QSize(pixelsFromTwips(kNewWindowScaleWidth), pixelsFromTwips(kNewWindowScaleHeight)));
    }
    const bool wasVisible = m_window->isVisible();
    switch (m_windowState) {
    case vbMaximized:
        m_window->showMaximized();
        break;
    case vbMinimized:
        m_window->showMinimized();
        break;
    default:
        m_window->showNormal();
        break;
    }
    if (wasVisible)
        m_window->raise();
    if (m_outerSize) {
        // The frame is known now: the outer size asked for before becomes the window's.
        const QSize outer = *m_outerSize;
        m_outerSize.reset();
        const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
        resizeInner(outer - frame);
    }
    if (m_resizePending)
        resized();
}

void Form::Hide()
{
    touch();
    if (!isLoaded() || (!m_window->isVisible() && !m_modalOpen))
        return;
    m_window->hide();
    m_window->setWindowModality(Qt::NonModal);
    const bool wasModal = m_modalOpen;
    m_modalOpen = false;
    Forms::leave(this);
    if (wasModal)
        host().modalEnded(*this);
}

QString Form::Caption() const
{
    touch();
    return m_caption;
}

void Form::setCaption(const QString& caption)
{
    touch();
    m_caption = caption;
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
    if (m_window->isVisible()) {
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
    const int frameW = frame.width() - inner.width();
    const int frameH = frame.height() - inner.height();
    m_window->move(pixelsFromTwips(left), top ? pixelsFromTwips(*top) : frame.top());
    const int w = width ? std::max(0, pixelsFromTwips(*width) - frameW) : inner.width();
    const int h = height ? std::max(0, pixelsFromTwips(*height) - frameH) : inner.height();
    if (!m_window->isVisible() && (width || height))
        m_outerSize = QSize(w + frameW, h + frameH);
    resizeInner(QSize(w, h));
}

void Form::resizeInner(QSize size)
{
    size = size.expandedTo(QSize(0, 0));
    if (m_borderStyle == vbFixedSingle || m_borderStyle == vbFixedDialog ||
        m_borderStyle == vbFixedToolWindow)
        m_window->setFixedSize(size);
    else
        m_window->resize(size);
}

int Form::ScaleWidth() const
{
    touch();
    return twipsFromPixels(m_client->width());
}

int Form::ScaleHeight() const
{
    touch();
    return twipsFromPixels(m_client->height());
}

Control* Form::ActiveControl() const
{
    touch();
    return m_activeControl;
}

QList<Control*> Form::Controls() const
{
    touch();
    return m_controls;
}

Control* Form::namedControl(const QString& name, int index) const
{
    if (name.isEmpty())
        return nullptr;
    for (Control* control : m_controls) {
        if (control->Name() == name && control->Index() == index)
            return control;
    }
    return nullptr;
}

Menu* Form::namedMenu(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (Menu* menu : m_menus) {
        if (menu->Name() == name)
            return menu;
    }
    return nullptr;
}

void Form::PopupMenu(Menu& menu)
{
    touch();
    if (Menu* chosen = showPopupMenu(*this, menu))
        chosen->Click();
}

void Form::focusNextControl(bool forward)
{
    touch();
    if (m_activeControl && m_activeControl->isReachable() &&
        m_activeControl->focusNextPart(forward))
        return;
    Control* next = nextInTabOrder(m_activeControl, forward);
    // Shift+Tab comes into a control of several parts at its last part.
    if (next && moveFocus(next) && !forward && m_activeControl == next) {
        const qsizetype parts = next->keyboardParts().size();
        for (qsizetype i = 0; i < parts && next->focusNextPart(true); ++i) {
        }
    }
}

void Form::Refresh()
{
    touch();
    m_window->repaint();
}

QWidget* Form::window() const
{
    return m_window.get();
}

QWidget* Form::clientArea() const
{
    return m_client;
}

QMenuBar* Form::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(m_window.get());
        m_menuBar->setNativeMenuBar(false);
        static_cast<QVBoxLayout*>(m_window->layout())->setMenuBar(m_menuBar);
    }
    return m_menuBar;
}

void Form::updateMenuBar()
{
    if (!m_menuBar)
        return;
    const bool any = std::any_of(m_menus.begin(), m_menus.end(), [](const Menu* menu) {
        return !menu->parentMenu() && menu->m_visible;
    });
    m_menuBar->setVisible(any);
}

void Form::addControl(Control* control)
{
    m_controls.append(control);
    m_tabOrder.append(control);
}

void Form::removeControl(Control* control)
{
    m_controls.removeAll(control);
    m_tabOrder.removeAll(control);
    m_controlDesign.erase(control);
    if (m_activeControl == control)
        m_activeControl = nullptr;
    if (m_defaultButton == control)
        m_defaultButton = nullptr;
    if (m_cancelButton == control)
        m_cancelButton = nullptr;
    if (m_escapeButton == control)
        m_escapeButton = nullptr;
}

void Form::addArray(ControlArrayBase* array)
{
    m_arrays.append(array);
}

void Form::removeArray(ControlArrayBase* array)
{
    m_arrays.removeAll(array);
}

void Form::addMenu(Menu* menu)
{
    m_menus.append(menu);
}

void Form::removeMenu(Menu* menu)
{
    m_menus.removeAll(menu);
    m_menuDesign.erase(menu);
}

void Form::setDefaultButton(Control* button, bool on)
{
    if (on)
        m_defaultButton = button;
    else if (m_defaultButton == button)
        m_defaultButton = nullptr;
}

void Form::setCancelButton(Control* button, bool on)
{
    if (on)
        m_cancelButton = button;
    else if (m_cancelButton == button)
        m_cancelButton = nullptr;
}

Control* Form::defaultButton() const
{
    return m_defaultButton;
}

Control* Form::cancelButton() const
{
    return m_cancelButton;
}

int Form::tabIndexOf(const Control* control) const
{
    return int(m_tabOrder.indexOf(const_cast<Control*>(control)));
}

void Form::moveInTabOrder(Control* control, int index)
{
    m_tabOrder.removeAll(control);
    m_tabOrder.insert(std::clamp(index, 0, int(m_tabOrder.size())), control);
}

Control* Form::nextInTabOrder(Control* from, bool forward) const
{
    const int count = int(m_tabOrder.size());
    if (count == 0)
        return nullptr;
    const int start = from ? int(m_tabOrder.indexOf(from)) : (forward ? -1 : count);
    for (int step = 1; step <= count; ++step) {
        const int i = ((forward ? start + step : start - step) % count + count) % count;
        Control* candidate = m_tabOrder.at(i);
        if (candidate != from && candidate->m_tabStop && candidate->canTakeFocus() &&
            candidate->isReachable())
            return candidate;
    }
    return nullptr;
}

bool Form::moveFocus(Control* target)
{
    if (!target || !isLoaded())
        return false;
    if (target == m_activeControl) {
        giveKeyboard(*target);
        showFocus(m_window.get());
        return true;
    }
    if (!target->canTakeFocus() || !target->isReachable())
        return false;
    Control* old = m_activeControl;
    m_movingFocus = true;
    if (old && target->m_causesValidation) {
        bool cancel = false;
        old->Validate(cancel);
        if (cancel || m_activeControl != old) {
            if (cancel && old->widget())
                old->widget()->setFocus(Qt::OtherFocusReason);
            m_movingFocus = false;
            return m_activeControl == target;
        }
    }
    m_activeControl = nullptr;
    if (old)
        old->LostFocus();
    if (m_activeControl || !isLoaded()) {
        // LostFocus put the focus somewhere itself (often back where it was).
        m_movingFocus = false;
        return m_activeControl == target;
    }
    m_activeControl = target;
    giveKeyboard(*target);
    showFocus(m_window.get());
    m_movingFocus = false;
    target->onFocus();
    target->GotFocus();
    return true;
}

void Form::giveKeyboard(Control& control)
{
    QWidget* w = control.widget();
    if (!w)
        return;
    // Read as it stands now: a box over a grid is named by the column it is placed in.
    nameForAccessibility(control);
    // A click on one part of a control of several (the edit of a date box) keeps the keyboard
    // where it went.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->isEnabled() &&
        (focused == w || control.keyboardParts().contains(focused)))
        return;
    w->setFocus(Qt::OtherFocusReason);
}

void Form::focusArrived(Control* control)
{
    if (m_movingFocus || control == m_activeControl || !isLoaded())
        return;
    moveFocus(control);
}

Menu* Form::menuForKey(const QKeyEvent& event) const
{
    const QKeySequence pressed(event.keyCombination());
    for (Menu* menu : m_menus) {
        if (!menu->shortcut().isEmpty() && menu->shortcut() == pressed && menu->isAvailable())
            return menu;
    }
    return nullptr;
}

bool Form::handleKeyPress(Control* control, QObject* watched, QKeyEvent* event)
{
    if (!isLoaded())
        return false;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && plain) {
        focusNextControl(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (Menu* menu = menuForKey(*event)) {
        menu->Click();
        return true;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && plain && control && control->pressesOnEnter()) {
        control->press();
        return true;
    }
    if (enter && plain && m_defaultButton && m_defaultButton->isReachable()) {
        m_defaultButton->press();
        return true;
    }
    if (event->key() == Qt::Key_Escape && m_cancelButton && m_cancelButton->isReachable()) {
        m_cancelButton->press();
        return true;
    }

    const int shift = shiftFromQt(event->modifiers());
    int keyCode = keyCodeFromQt(event->key(), event->modifiers());
    if (keyCode != 0) {
        if (m_keyPreview || !control)
            runHandler([&] { Form_KeyDown(keyCode, shift); });
        if (!isLoaded())
            return true;
        if (keyCode != 0 && control)
            control->KeyDown(keyCode, shift);
        if (!isLoaded())
            return true;
    }

    const int typed = keyAsciiFromEvent(*event);
    if (typed == 0)
        return false;
    int keyAscii = typed;
    if (m_keyPreview || !control)
        runHandler([&] { Form_KeyPress(keyAscii); });
    if (!isLoaded())
        return true;
    if (keyAscii != 0 && control)
        control->KeyPress(keyAscii);
    if (!isLoaded())
        return true;
    // A key filter refuses characters: Ctrl+A, which a KeyPress sees as character 1, still
    // selects the box's text.
    if (keyAscii == 0)
        return !(control && event->matches(QKeySequence::SelectAll));
    if (event->key() == Qt::Key_Escape && keyAscii == 27 && keyCode != 0 && m_closesOnEscape) {
        // Through the window's own way of closing, so its questions are still asked.
        if (m_escapeButton && m_escapeButton->isReachable())
            m_escapeButton->press();
        else
            Unload(vbFormControlMenu);
        return true;
    }
    if (keyAscii != typed && control) {
        control->typeCharacter(watched, *event, keyAscii);
        return true;
    }
    return false;
}

bool Form::handleKeyRelease(Control* control, QKeyEvent* event)
{
    if (!isLoaded())
        return false;
    int keyCode = keyCodeFromQt(event->key(), event->modifiers());
    if (keyCode == 0)
        return false;
    const int shift = shiftFromQt(event->modifiers());
    if (m_keyPreview || !control)
        runHandler([&] { Form_KeyUp(keyCode, shift); });
    if (keyCode != 0 && control && isLoaded())
        control->KeyUp(keyCode, shift);
    return false;
}

void Form::typePasted(Control* control, const QString& keys)
{
    for (const QChar c : keys) {
        if (!isLoaded() || m_activeControl != control)
            return;
        int keyAscii = c.unicode();
        if (m_keyPreview)
            runHandler([&] { Form_KeyPress(keyAscii); });
        if (keyAscii != 0 && isLoaded())
            control->KeyPress(keyAscii);
        if (keyAscii != 0 && isLoaded())
            control->typePasted(keyAscii);
    }
}

void Form::activated()
{
    runHandler([this] { Form_Activate(); });
    if (Forms::activeForm() != this || !isLoaded())
        return;
    if (!m_activeControl) {
        if (Control* first = nextInTabOrder(nullptr, true))
            moveFocus(first);
    } else if (m_activeControl->widget()) {
        m_activeControl->widget()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void Form::deactivated()
{
    runHandler([this] { Form_Deactivate(); });
}

void Form::resized()
{
    if (m_state != State::Loaded)
        return;
    m_resizePending = false;
    runHandler([this] { Form_Resize(); });
}

// ---------------------------------------------------------------------------------------------

namespace {

struct Registry {
    QList<Form*> loaded;
    QList<Form*> history; // most recently active last
    Form* active = nullptr;
    std::unordered_map<Form*, std::weak_ptr<Form>> instances;
    std::unordered_map<Form*, std::shared_ptr<Form>> kept;
    std::vector<std::shared_ptr<Form>> released;
    bool releasePosted = false;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Lets the released windows go once control is back in the event loop with no handler
// running. Code of one may still be on the stack beneath a handler: it closed itself, or its
// log-in ended while it waited for a person.
void releaseLater()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (handlerDepth() > 0) {
            whenHandlersReturn(releaseLater);
            return;
        }
        Registry& reg = registry();
        reg.releasePosted = false;
        auto released = std::move(reg.released);
        reg.released.clear();
    });
}

bool showing(Form* form)
{
    return form && form->isLoaded() && form->window()->isVisible();
}

Form* nextActive(Form* leaving)
{
    Registry& r = registry();
    if (leaving && leaving->owner() && leaving->owner() != leaving && showing(leaving->owner()))
        return leaving->owner();
    for (auto it = r.history.rbegin(); it != r.history.rend(); ++it) {
        if (*it != leaving && showing(*it))
            return *it;
    }
    return nullptr;
}

} // namespace

std::unordered_map<std::type_index, std::unique_ptr<Form>>& Forms::defaults()
{
    static std::unordered_map<std::type_index, std::unique_ptr<Form>> instances;
    static const bool cleanUp = [] {
        // Windows go when the program's event loop ends, while the application still stands.
        // Any left when the application object itself goes are let go without destroying
        // them: their widgets would outlive what they need.
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             [] { Forms::reset(); });
        qAddPostRoutine([] { Forms::abandon(); });
        return true;
    }();
    (void)cleanUp;
    return instances;
}

void Forms::abandon()
{
    Registry& r = registry();
    for (auto& [type, form] : defaults())
        (void)form.release();
    defaults().clear();
    for (auto& [form, strong] : r.kept)
        new std::shared_ptr<Form>(std::move(strong));
    r.kept.clear();
    for (auto& strong : r.released)
        new std::shared_ptr<Form>(std::move(strong));
    r.released.clear();
    r.loaded.clear();
    r.history.clear();
    r.active = nullptr;
}

void Forms::keep(std::shared_ptr<Form> form)
{
    auto& instances = registry().instances;
    std::erase_if(instances, [](const auto& entry) { return entry.second.expired(); });
    instances[form.get()] = form;
}

QList<Form*> Forms::loaded()
{
    return registry().loaded;
}

Form* Forms::activeForm()
{
    return registry().active;
}

void Forms::loadedNow(Form* form)
{
    Registry& r = registry();
    if (!r.loaded.contains(form))
        r.loaded.append(form);
    const auto it = r.instances.find(form);
    if (it != r.instances.end()) {
        if (auto strong = it->second.lock())
            r.kept[form] = strong;
    }
}

void Forms::unloadedNow(Form* form)
{
    Registry& r = registry();
    r.loaded.removeAll(form);
    r.history.removeAll(form);
    if (r.active == form) {
        r.active = nullptr;
        if (Form* next = nextActive(form))
            activate(next);
    }
    const auto it = r.kept.find(form);
    if (it != r.kept.end()) {
        r.released.push_back(std::move(it->second));
        r.kept.erase(it);
        if (!r.releasePosted && QCoreApplication::instance()) {
            r.releasePosted = true;
            whenHandlersReturn(releaseLater);
        }
    }
}

void Forms::activate(Form* form)
{
    Registry& r = registry();
    if (!form || r.active == form || !form->isLoaded())
        return;
    Form* old = r.active;
    r.active = form;
    r.history.removeAll(form);
    r.history.append(form);
    if (old && old->isLoaded())
        old->deactivated();
    if (r.active == form && form->isLoaded())
        form->activated();
}

void Forms::leave(Form* form)
{
    Registry& r = registry();
    if (r.active != form)
        return;
    r.active = nullptr;
    form->deactivated();
    if (r.active)
        return;
    if (Form* next = nextActive(form))
        activate(next);
}

bool Forms::closeAll(const QList<const Form*>& kept, bool ask)
{
    // A window may close or open others as it goes: each step takes the most recently loaded
    // window still open that was not tried yet (one already closing stays as it is, but for one
    // whose question the end of its log-in abandons: forceUnload).
    QList<const Form*> tried = kept;
    const auto next = [&tried]() -> Form* {
        const QList<Form*> forms = loaded();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            if (!tried.contains(*it))
                return *it;
        return nullptr;
    };
    if (ask) {
        while (Form* form = next()) {
            tried.append(form);
            const bool closed = form->Unload(vbAppWindows) && !form->isLoaded();
            // A question of the round was left unanswered when the log-in ended meanwhile:
            // the round, and the code that asked for it, end with it.
            if (inEndedLogIn())
                throw WaitAbandoned{};
            if (!closed)
                return false;
        }
        return true;
    }
    Unattended nobody;
    abandonWaits(kept);
    while (Form* form = next()) {
        tried.append(form);
        form->forceUnload();
    }
    return true;
}

ConcealedWindows::ConcealedWindows(const QList<const Form*>& kept)
{
    for (Form* form : Forms::loaded()) {
        if (kept.contains(form) || !form->window()->isVisible())
            continue;
        form->window()->hide();
        m_hidden.append(form);
    }
}

ConcealedWindows::~ConcealedWindows()
{
    // A window closed meanwhile may be gone: only those still loaded are touched.
    const QList<Form*> loaded = Forms::loaded();
    for (Form* form : m_hidden)
        if (loaded.contains(form))
            form->window()->show();
}

void Forms::reset()
{
    Registry& r = registry();
    r.active = nullptr;
    r.history.clear();
    auto kept = std::move(r.kept);
    r.kept.clear();
    auto released = std::move(r.released);
    r.released.clear();
    for (auto& [form, strong] : kept) {
        form->m_state = Form::State::Unloaded;
        form->m_modalOpen = false;
    }
    for (auto& [type, form] : defaults()) {
        form->m_state = Form::State::Unloaded;
        form->m_modalOpen = false;
    }
    r.loaded.clear();
    kept.clear();
    released.clear();
    defaults().clear();
    r.instances.clear();
    r.loaded.clear();
    Screen.setMousePointer(vbDefault);
}

} // namespace platform::ui
