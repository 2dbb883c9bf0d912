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
#include <utility>

namespace platform::ui {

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
    // Closed while out of sight: its next use is not concealed.
    form->m_concealed = false;
    form->m_showWhenRevealed = false;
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
    // The active window, kept or not, is active again at the end: the windows shown again must
    // not take its place.
    if (Form* active = Forms::activeForm()) {
        m_active = active;
        m_activeLoad = active->m_loads;
    }
    // The windows in the order they were last active, so that they come back stacked as they
    // were: the most recently active on top.
    QList<Form*> forms = registry().history;
    for (Form* form : Forms::loaded()) {
        if (!forms.contains(form))
            forms.prepend(form);
    }
    for (Form* form : forms) {
        if (kept.contains(form) || form->m_concealed || !form->isLoaded())
            continue;
        QWidget* window = form->window();
        form->m_concealed = true;
        form->m_showWhenRevealed = window->isVisible();
        m_concealed.append({form, form->m_loads, window->geometry()});
        window->setWindowTitle(titleBarText(QString()));
        if (form->m_showWhenRevealed)
            window->hide();
    }
}

ConcealedWindows::~ConcealedWindows()
{
    // A window closed meanwhile may be gone: only those still loaded, in the use they were in,
    // are touched.
    const QList<Form*> loaded = Forms::loaded();
    const auto same = [&loaded](Form* form, unsigned load) {
        return loaded.contains(form) && form->m_loads == load && form->m_concealed;
    };
    for (const Concealed& c : std::as_const(m_concealed)) {
        Form* form = c.form;
        if (!same(form, c.load))
            continue;
        form->m_concealed = false;
        QWidget* window = form->window();
        window->setWindowTitle(titleBarText(form->m_caption));
        if (!std::exchange(form->m_showWhenRevealed, false))
            continue;
        window->show();
        if (!window->isMaximized() && !window->isMinimized() && window->geometry() != c.geometry &&
            c.geometry.isValid())
            window->setGeometry(c.geometry);
    }
    if (m_active && loaded.contains(m_active) && m_active->m_loads == m_activeLoad &&
        m_active->window()->isVisible()) {
        m_active->window()->raise();
        m_active->window()->activateWindow();
        Forms::activate(m_active);
    }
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
