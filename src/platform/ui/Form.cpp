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

} // namespace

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
    else if (!m_standsAsDesigned)
        restoreDesign();
    m_standsAsDesigned = false;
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
        // Its next touch loads it afresh anyway: the last user's rows and texts go now, and
        // that load finds it as designed.
        m_clearing = true;
        restoreDesign();
        m_clearing = false;
        m_standsAsDesigned = true;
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
    if (m_concealed) {
        // Out of sight until the concealment ends: it shows then.
        m_showWhenRevealed = true;
        return;
    }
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
    else
        tellWindowName();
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
    if (!isLoaded() || (!m_window->isVisible() && !m_modalOpen && !m_showWhenRevealed))
        return;
    m_showWhenRevealed = false;
    m_window->hide();
    m_window->setWindowModality(Qt::NonModal);
    const bool wasModal = m_modalOpen;
    m_modalOpen = false;
    Forms::leave(this);
    if (wasModal)
        host().modalEnded(*this);
}

void Form::Window::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && followSystemActivation() &&
        m_form.isLoaded())
        Forms::activate(&m_form);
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

} // namespace platform::ui
