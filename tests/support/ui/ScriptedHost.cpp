/*
 * Stands in for the program's user-interface host in tests. A test queues expectations for message
 * boxes, input boxes, modal windows, pop-up menus, dialogs and run-time errors. Each request the
 * program makes is matched in order against the front of the queue and answered from it. A request
 * that is out of order or unexpected fails the test and gets a fallback answer, and requests of
 * most kinds are also logged for later checks. The constructor installs this host; the destructor
 * reports unmet expectations and restores the previous host.
 */
#include "ScriptedHost.h"

#include <platform/ui/Menu.h>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cxxabi.h>

namespace platform::ui::tests {

namespace {

enum Kind {
    BoxKind,
    InputKind,
    ModalKind,
    PopupKind,
    FileKind,
    ColorKind,
    FontKind,
    RunTimeErrorKind
};

const char* kindName(int kind)
{
    // Indexed by Kind, so the names must stay in the enum's order.
    static const char* names[] = {"message box", "input box",     "modal window", "pop-up menu",
                                  "file dialog", "colour dialog", "font dialog",  "run-time error"};
    return names[kind];
}

std::string demangled(const char* name)
{
    int status = 0;
    // Turns a mangled typeid name into a readable one. On failure the raw name is kept, and the
    // buffer the demangler allocates is released with std::free.
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}

const char* iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical:
        return "critical";
    case MsgIcon::Question:
        return "question";
    case MsgIcon::Exclamation:
        return "exclamation";
    case MsgIcon::Information:
        return "information";
    default:
        return "none";
    }
}

} // namespace

// One queued expectation, where kind decides which fields matter. box serves message boxes; text
// serves input, file and error answers; modal serves a window's script; popup and choice serve
// menus; color and font serve their dialogs.
struct ScriptedHost::Expectation {
    int kind = BoxKind;
    // Describes the expectation in failure messages. For input boxes and modal windows it is also
    // compared with the incoming request.
    QString what; // for messages
    ExpectedBox box;
    std::optional<QString> text;
    std::function<bool(Form&)> modal;
    Menu* popup = nullptr;
    Menu* choice = nullptr;
    std::optional<OleColor> color;
    std::optional<FontDialogAnswer> font;
    long errorNumber = 0;
    std::function<void()> whileOpen;

    // The expectation met: runs what comes while it is open.
    void meanwhile() const
    {
        if (whileOpen)
            whileOpen();
    }
};

// Each setter stores an optional check and returns the box so checks chain:
// expectMsgBox(...).title(...).icon(...).
ExpectedBox& ExpectedBox::title(const QString& title)
{
    m_title = title;
    return *this;
}

ExpectedBox& ExpectedBox::icon(MsgIcon icon)
{
    m_icon = icon;
    return *this;
}

ExpectedBox& ExpectedBox::buttons(int buttons)
{
    m_buttons = buttons;
    return *this;
}

ExpectedBox& ExpectedBox::defaultButton(int button)
{
    m_defaultButton = button;
    return *this;
}

ExpectedBox& ExpectedBox::systemModal(bool on)
{
    m_systemModal = on;
    return *this;
}

ExpectedBox& ExpectedBox::whileShown(std::function<void()> meanwhile)
{
    m_meanwhile = std::move(meanwhile);
    return *this;
}

// setHost returns the host it replaces, which is kept for the destructor to restore. Scripted
// hosts therefore nest and must end in reverse order.
ScriptedHost::ScriptedHost() : m_previous(setHost(this)) {}

ScriptedHost::~ScriptedHost()
{
    // Verifies before restoring, so leftover expectations fail the test that queued them.
    verify();
    setHost(m_previous);
}

void ScriptedHost::verify()
{
    for (const auto& e : m_queue) {
        ADD_FAILURE() << "expected " << kindName(e->kind)
                      << " never came: " << e->what.toStdString();
    }
    m_queue.clear();
}

ExpectedBox& ScriptedHost::expectMsgBox(const QString& text, int answer)
{
    auto e = std::make_unique<Expectation>();
    e->kind = BoxKind;
    e->what = QLatin1Char('"') + text + QLatin1Char('"');
    e->box.m_text = text;
    e->box.m_answer = answer;
    m_queue.push_back(std::move(e));
    // Returns a reference into the queued Expectation so the test can add checks. The Expectation
    // is held by unique_ptr, so the reference stays valid until it leaves the queue.
    return m_queue.back()->box;
}

void ScriptedHost::expectRunTimeError(long number, std::optional<QString> description)
{
    auto e = std::make_unique<Expectation>();
    e->kind = RunTimeErrorKind;
    e->errorNumber = number;
    e->text = std::move(description);
    e->what = QString::number(number);
    // Without a description only the number is checked and described. Number 5 with description
    // "Bad" is described as 5 "Bad".
    if (e->text)
        e->what += QStringLiteral(" \"") + *e->text + QLatin1Char('"');
    m_queue.push_back(std::move(e));
}

void ScriptedHost::expectInputBox(const QString& prompt, std::optional<QString> answer)
{
    auto e = std::make_unique<Expectation>();
    e->kind = InputKind;
    e->what = QLatin1Char('"') + prompt + QLatin1Char('"');
    e->text = std::move(answer);
    m_queue.push_back(std::move(e));
}

void ScriptedHost::expectModalWindow(const char* typeName, std::function<bool(Form&)> script)
{
    auto e = std::make_unique<Expectation>();
    e->kind = ModalKind;
    e->what = QString::fromStdString(demangled(typeName));
    e->modal = std::move(script);
    m_queue.push_back(std::move(e));
}

void ScriptedHost::expectPopup(Menu& menu, Menu* choice)
{
    auto e = std::make_unique<Expectation>();
    e->kind = PopupKind;
    e->what = menu.action() ? QStringLiteral("menu ") + menu.Caption() : QString();
    e->popup = &menu;
    e->choice = choice;
    m_queue.push_back(std::move(e));
}

void ScriptedHost::expectFileDialog(std::optional<QString> fileName)
{
    auto e = std::make_unique<Expectation>();
    e->kind = FileKind;
    // A nullopt file name stands for cancelling; it shows as (cancel) in failure messages and is
    // returned as nullopt.
    e->what = fileName.value_or(QStringLiteral("(cancel)"));
    e->text = std::move(fileName);
    m_queue.push_back(std::move(e));
}

void ScriptedHost::expectColorDialog(std::optional<OleColor> color)
{
    auto e = std::make_unique<Expectation>();
    e->kind = ColorKind;
    e->color = color;
    m_queue.push_back(std::move(e));
}

void ScriptedHost::expectFontDialog(std::optional<FontDialogAnswer> font)
{
    auto e = std::make_unique<Expectation>();
    e->kind = FontKind;
    e->font = std::move(font);
    m_queue.push_back(std::move(e));
}

void ScriptedHost::whileOpen(std::function<void()> action)
{
    if (m_queue.empty()) {
        ADD_FAILURE() << "whileOpen: no wait is expected";
        return;
    }
    // Attaches to the most recently queued expectation, so call it right after the expect call it
    // belongs to.
    m_queue.back()->whileOpen = std::move(action);
}

// Only peeks at the front. The caller checks the details and pops the entry itself, so a detail
// mismatch leaves the expectation queued for verify to report again.
ScriptedHost::Expectation* ScriptedHost::next(int kind, const QString& what)
{
    if (m_queue.empty()) {
        ADD_FAILURE() << kindName(kind) << " not expected: " << what.toStdString();
        return nullptr;
    }
    if (m_queue.front()->kind != kind) {
        ADD_FAILURE() << kindName(kind) << " not expected: " << what.toStdString()
                      << "\n  the next expected is the " << kindName(m_queue.front()->kind) << " "
                      << m_queue.front()->what.toStdString();
        return nullptr;
    }
    return m_queue.front().get();
}

int ScriptedHost::msgBox(const MsgBoxRequest& request)
{
    m_boxes.append(request);
    const QString what = QLatin1Char('"') + request.prompt + QStringLiteral("\" titled \"") +
                         request.title + QLatin1Char('"');
    Expectation* e = next(BoxKind, what);
    // With no matching expectation, the program continues with the request's default answer.
    if (!e)
        return request.defaultAnswer();
    const ExpectedBox& box = e->box;
    if (box.m_text != request.prompt) {
        ADD_FAILURE() << "message box not expected: " << what.toStdString()
                      << "\n  the next expected is \"" << box.m_text.toStdString() << "\"";
        return request.defaultAnswer();
    }
    // Moved out before popping so the Expectation, and with it the box reference above, lives
    // until this call ends.
    const auto expected = std::move(m_queue.front());
    m_queue.pop_front();
    const std::string where = what.toStdString();
    if (box.m_title) {
        EXPECT_EQ(request.title.toStdString(), box.m_title->toStdString()) << "title of " << where;
    }
    if (box.m_icon) {
        EXPECT_STREQ(iconName(request.icon()), iconName(*box.m_icon)) << "icon of " << where;
    }
    if (box.m_buttons) {
        EXPECT_EQ(request.buttons(), *box.m_buttons) << "buttons of " << where;
    }
    if (box.m_defaultButton) {
        EXPECT_EQ(request.defaultButton(), *box.m_defaultButton) << "default button of " << where;
    }
    if (box.m_systemModal) {
        EXPECT_EQ(request.systemModal(), *box.m_systemModal) << "modality of " << where;
    }
    // A scripted answer the box's buttons cannot give fails the test, and the default answer is
    // returned instead.
    if (!request.answers().contains(box.m_answer)) {
        ADD_FAILURE() << "the script answers " << box.m_answer << " but " << what.toStdString()
                      << " has no such button";
        return request.defaultAnswer();
    }
    // The expectation's whileOpen action runs before the box's whileShown one, and both run before
    // the answer is returned.
    expected->meanwhile();
    if (box.m_meanwhile)
        box.m_meanwhile();
    return box.m_answer;
}

void ScriptedHost::runTimeError(const RunTimeError& error)
{
    m_runTimeErrors.append(error);
    QString what = QString::number(error.number) + QStringLiteral(" \"") + error.description +
                   QLatin1Char('"');
    if (!error.source.isEmpty())
        what += QStringLiteral(" from ") + error.source;
    Expectation* e = next(RunTimeErrorKind, what);
    if (!e)
        return;
    // The number must match; the description is checked only when one was given.
    if (e->errorNumber != error.number || (e->text && *e->text != error.description)) {
        ADD_FAILURE() << "run-time error not expected: " << what.toStdString()
                      << "\n  the next expected is " << e->what.toStdString();
        return;
    }
    m_queue.pop_front();
}

std::optional<QString> ScriptedHost::inputBox(const InputBoxRequest& request)
{
    const QString what = QLatin1Char('"') + request.prompt + QLatin1Char('"');
    Expectation* e = next(InputKind, what);
    if (!e)
        return std::nullopt;
    if (e->what != what) {
        ADD_FAILURE() << "input box not expected: " << what.toStdString()
                      << "\n  the next expected is " << e->what.toStdString();
        return std::nullopt;
    }
    const auto expected = std::move(m_queue.front());
    m_queue.pop_front();
    expected->meanwhile();
    return expected->text;
}

void ScriptedHost::runModal(Form& form)
{
    const QString what = QString::fromStdString(demangled(typeid(form).name()));
    Expectation* e = next(ModalKind, what);
    if (!e) {
        // An unmatched modal window is hidden so it does not stay shown after the failed match.
        form.Hide();
        return;
    }
    if (e->what != what) {
        ADD_FAILURE() << "modal window not expected: " << what.toStdString()
                      << "\n  the next expected is " << e->what.toStdString();
        form.Hide();
        return;
    }
    const auto expected = std::move(m_queue.front());
    m_queue.pop_front();
    expected->meanwhile();
    // The script gets the form after whileOpen has run and is expected to close it; its bool
    // result is not used here.
    expected->modal(form);
    // A window its script left open fails the test and is hidden so the test can go on.
    if (form.shownModally()) {
        ADD_FAILURE() << "modal window " << what.toStdString() << " still open after its script";
        form.Hide();
    }
}

void ScriptedHost::modalEnded(Form&) {}

Menu* ScriptedHost::popupMenu(Form&, Menu& menu)
{
    const QString what = QStringLiteral("menu ") + menu.Caption();
    Expectation* e = next(PopupKind, what);
    if (!e)
        return nullptr;
    if (e->popup != &menu) {
        ADD_FAILURE() << "pop-up menu not expected: " << what.toStdString()
                      << "\n  the next expected is " << e->what.toStdString();
        return nullptr;
    }
    const auto expected = std::move(m_queue.front());
    m_queue.pop_front();
    expected->meanwhile();
    Menu* choice = expected->choice;
    // An item of the menu, or of one of its sub-menus.
    const auto under = [&menu](const Menu* item) {
        for (const Menu* parent = item->parentMenu(); parent; parent = parent->parentMenu()) {
            if (parent == &menu)
                return true;
            if (!parent->Visible() || !parent->Enabled())
                return false;
        }
        return false;
    };
    // A null choice is returned unchecked. A chosen item must be available and lie inside the
    // menu.
    if (choice && !(choice->isAvailable() && under(choice))) {
        ADD_FAILURE() << "the script chooses \"" << choice->Caption().toStdString()
                      << "\", which a person cannot choose in " << what.toStdString();
        return nullptr;
    }
    return choice;
}

std::optional<QString> ScriptedHost::fileDialog(const FileDialogRequest& request)
{
    m_fileDialogs.append(request);
    // File, colour and font dialogs are matched by kind only. The request is logged so the test
    // can check its details afterwards.
    if (!next(FileKind, request.dialogTitle))
        return std::nullopt;
    const auto expected = std::move(m_queue.front());
    m_queue.pop_front();
    expected->meanwhile();
    return expected->text;
}

std::optional<OleColor> ScriptedHost::colorDialog(const ColorDialogRequest& request)
{
    m_colorDialogs.append(request);
    if (!next(ColorKind, QString()))
        return std::nullopt;
    const auto expected = std::move(m_queue.front());
    m_queue.pop_front();
    expected->meanwhile();
    return expected->color;
}

std::optional<FontDialogAnswer> ScriptedHost::fontDialog(const FontDialogRequest& request)
{
    m_fontDialogs.append(request);
    if (!next(FontKind, QString()))
        return std::nullopt;
    const auto expected = std::move(m_queue.front());
    m_queue.pop_front();
    expected->meanwhile();
    return expected->font;
}

void ScriptedHost::doEvents()
{
    ++m_doEvents;
    // onDoEvents lets a test replace event processing with its own steps at each DoEvents. The
    // call count is kept either way.
    if (onDoEvents)
        onDoEvents();
    else
        QCoreApplication::processEvents();
}

void ScriptedHost::mousePointerChanged(int pointer)
{
    m_mousePointers.append(pointer);
}

} // namespace platform::ui::tests
