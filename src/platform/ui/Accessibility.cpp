// What assistive tools (and the tests that drive the program as a person does) read of a window:
// the window as a dialog or frame with its title, each box, list and grid named by what names it
// on screen, combo boxes named like any box and valued by what they show.
#include "Accessibility.h"
#include "AccessibleGuard.h"
#include "AccessibleReadOnlyText.h"
#include "AccessibleTable.h"
#include "AccessibleWidgets.h"
#include "Control.h"
#include "Form.h"
#include "Frame.h"
#include "Label.h"
#include "PictureBox.h"
#include "Shape.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::ui {

namespace {

// Marks a name this file gave, so that it follows the window as it changes; a name the window
// set itself stays.
const char kDerivedName[] = "risDerivedAccessibleName";
// On a label that names a control: a new caption names it anew.
const char kNamesControls[] = "risNamesControls";
// On a control named by the grid column it stands over: it is named anew wherever it moves.
const char kNamedByHeading[] = "risNamedByHeading";
const char kFormWindow[] = "risFormWindow";

// The top-level widget of a Form: a frame (a window of its own) or a dialog (one that has an
// owner or is shown modally), named by its title.
class FormWindowAccessible : public QAccessibleWidget {
public:
    explicit FormWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window)
    {
    }
    QAccessible::Role role() const override
    {
        const QWidget* w = widget();
        const bool dialog = w->windowModality() != Qt::NonModal || w->windowType() == Qt::Dialog ||
                            w->windowType() == Qt::Tool ||
                            w->property(kFormWindow).toString() == QLatin1String("owned");
        return dialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

// A combo box: named as any box is (by its label), its value the text it shows. Qt's own
// interface gives the shown text as the name on Linux, so a box read "MALE", not "Sex".
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QWidget* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit() ? edit()->text() : combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return edit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && edit())
            return QAccessible::queryAccessibleInterface(edit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (edit() && child->object() == edit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (edit() && QRect(edit()->mapToGlobal(QPoint(0, 0)), edit()->size()).contains(x, y))
            return child(1);
        return nullptr;
    }
    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QLineEdit* edit() const { return combo()->isEditable() ? combo()->lineEdit() : nullptr; }
};

// A one-line box. Qt's own interface tells assistive tools that a read-only box is editable
// too, and offers to edit it: this one says read-only and offers its text to read only.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QWidget* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Description)
            text = edit()->placeholderText();
        return text;
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
        else if (!edit()->isReadOnly())
            edit()->setText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        if (edit()->echoMode() != QLineEdit::Normal)
            s.passwordEdit = true;
        s.selectableText = true;
        // The box of a combo box one types into hands the keyboard to the combo box, which
        // says it has the focus.
        if (edit()->focusProxy() && edit()->focusProxy() != edit())
            s.focused = false;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface && !edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Reading.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = -1;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override
    {
        // From the box's text start, as the box shows text set by code.
        const QString text = shown();
        const QFontMetrics metrics(edit()->font());
        const QRect inside = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        const int x = inside.left() + 2 + metrics.horizontalAdvance(text.left(offset));
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 0;
        const QRect r(x, inside.center().y() - metrics.height() / 2, width, metrics.height());
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

    // Editing, offered only while the box takes typing.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        if (edit()->isReadOnly())
            return;
        const QString now = edit()->text();
        edit()->setText(now.left(start) + text + now.mid(end));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // What the box shows: a password is read as nothing.
    QString shown() const
    {
        return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
    }
};

// A label of the window. One that shows a value (a page number) is named by the label before
// it and read out as its value; any other is named by its text, without the blanks around it.
class LabelAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit LabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? shown() : name;
        }
        if (t == QAccessible::Value)
            return widget()->accessibleName().isEmpty() ? QString() : shown();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy())
            found.append(
                {QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return found;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

private:
    const QLabel* label() const { return static_cast<const QLabel*>(widget()); }
    QString shown() const { return label()->text().simplified(); }
    QString shownText() const override { return shown(); }
};

const char kLabel[] = "risLabel";
const char kPart[] = "risAccessiblePart";

// Every object gets its one face at the first call, whatever class of its hierarchy it is asked
// for: the faces of this file for the windows, boxes and labels, the guard's for the rest.
QAccessibleInterface* accessibleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return guardedFace(object);
    if (widget->isWindow() && widget->property(kFormWindow).isValid())
        return GuardedFace::around(new FormWindowAccessible(widget), widget);
    if (qobject_cast<QComboBox*>(widget))
        return GuardedFace::around(new ComboBoxAccessible(widget), widget);
    if (qobject_cast<QLineEdit*>(widget))
        return GuardedFace::around(new LineEditAccessible(widget), widget);
    if (qobject_cast<QLabel*>(widget) && widget->property(kLabel).toBool())
        return GuardedFace::around(new LabelAccessible(widget), widget);
    if (QAccessibleInterface* face = particularFace(widget))
        return face;
    if (QAccessibleInterface* face = tableFace(widget))
        return face;
    return guardedFace(object);
}

// A caption that says nothing of what its button does: none, or punctuation alone ("...").
bool saysNothing(const QString& caption)
{
    static const QRegularExpression punctuation(QStringLiteral("^[\\p{P}\\p{S}\\s]*$"));
    return punctuation.match(caption).hasMatch();
}

bool isButton(const Control& control)
{
    return qobject_cast<const QAbstractButton*>(control.widget()) != nullptr;
}

QString buttonCaption(const Control& control)
{
    const auto* button = qobject_cast<const QAbstractButton*>(control.widget());
    return button ? captionWithoutAccessKeys(button->text()) : QString();
}

// Controls a person reaches with the keyboard. A button whose caption names it well keeps the
// name Qt reads from its caption (applyName).
bool wantsName(const Control& control)
{
    const QWidget* w = control.widget();
    if (!w || w->focusPolicy() == Qt::NoFocus)
        return false;
    return true;
}

QString shownText(const Label& label)
{
    return captionWithoutAccessKeys(static_cast<const QLabel*>(label.widget())->text())
        .simplified();
}

// A text that is a number, an amount, a date or a time: a value shown, not what names a box.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[-+()\\s\\d.,:/%]*\\d[-+()\\s\\d.,:/%]*$"));
    return number.match(text).hasMatch();
}

bool isDateBox(const Control& control)
{
    const QList<QWidget*> parts = control.keyboardParts();
    return std::any_of(parts.begin(), parts.end(), [](const QWidget* part) {
        return qobject_cast<const QDateTimeEdit*>(part);
    });
}

// Whether a date box shows a date (not a time alone).
bool showsDate(const Control& control)
{
    const QList<QWidget*> parts = control.keyboardParts();
    return std::any_of(parts.begin(), parts.end(), [](const QWidget* part) {
        const auto* edit = qobject_cast<const QDateTimeEdit*>(part);
        return edit && (edit->displayedSections() & QDateTimeEdit::DateSections_Mask);
    });
}

// Whether a person sees the control with the window: shown with its containers, and not
// under a panel that code opened over it (a frame or picture box, one of `panels`, stacked
// above it that covers it whole).
bool shownTogether(const Control& control, const QSet<const QWidget*>& panels)
{
    const QWidget* w = control.widget();
    const QWidget* window = w->window();
    if (!w->isVisibleTo(window))
        return false;
    for (const QWidget* level = w; level && level != window; level = level->parentWidget()) {
        const QWidget* parent = level->parentWidget();
        if (!parent)
            break;
        const QObjectList& siblings = parent->children();
        const qsizetype at = siblings.indexOf(const_cast<QWidget*>(level));
        for (qsizetype i = at + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && panels.contains(above) && above->isVisibleTo(window) &&
                above->geometry().contains(level->geometry()))
                return false;
        }
    }
    return true;
}

// What a picker button picks, from the name of what it stands beside: "Radiologist: code"
// picks a "Radiologist".
QString subjectOf(const QString& name)
{
    QString subject = name;
    const qsizetype part = subject.lastIndexOf(QLatin1String(": "));
    if (part > 0)
        subject = subject.left(part);
    while (!subject.isEmpty() && (subject.back() == QLatin1Char(':') || subject.back().isSpace()))
        subject.chop(1);
    return subject;
}

// A box placed over a grid's cell to edit it is named by the heading of the cell's column.
QString headingUnder(const QWidget& box)
{
    const QWidget* parent = box.parentWidget();
    if (!parent || qobject_cast<const QAbstractItemView*>(&box))
        return {};
    const QPoint centre = box.geometry().center();
    for (const QObject* sibling : parent->children()) {
        const auto* grid = qobject_cast<const QTableView*>(sibling);
        if (!grid || grid == &box || grid->isHidden() || !grid->geometry().contains(centre) ||
            !grid->model())
            continue;
        const QHeaderView* header = grid->horizontalHeader();
        const int column = header->logicalIndexAt(grid->viewport()->mapFrom(parent, centre).x());
        if (column < 0)
            continue;
        return grid->model()->headerData(column, Qt::Horizontal).toString().simplified();
    }
    return {};
}

} // namespace

// A control's name, and the label that names it, if any.
struct Naming {
    QString name;
    Label* label = nullptr;
    bool byHeading = false; // the heading of the grid column it stands over
};

// Names the controls of one window. Built for one naming round: it reads where every control
// stands once, names them all together (so that what looks alike is told apart), and keeps
// what it found.
class AccessibleNamer {
public:
    AccessibleNamer(const QList<Control*>& controls, const QString& windowName,
                    const QString& heading)
        : m_controls(controls)
    {
        for (const QString& text : {windowName, heading}) {
            if (!text.trimmed().isEmpty())
                m_windowTexts << text.simplified();
        }
    }

    // The name of a control that wants one, and the label that names it, if any.
    Naming nameOf(const Control& control);
    // The name of a label that shows a value (a page number): the label before it, if any.
    QString valueLabelName(const Label& value);
    // What a colour box of a legend stands for: the label just after it on its line, without
    // the dash before it; empty for any other drawn shape.
    QString legendEntry(const Control& shape) const;

private:
    // What names a control before controls that look alike are told apart: its text, the
    // label or frame it comes from, and whether a label names it from beside it on its line.
    struct Base {
        QString name;
        Label* label = nullptr;
        const Control* source = nullptr; // the label or frame the name comes from
        bool beside = false;
        bool fixed = false; // a grid's heading, a caption, a tool tip, a name the window gave
    };

    // Whether the label's text may name a control: shown, saying something, and neither a value
    // nor the window's title or heading.
    bool naming(const Label& label) const
    {
        if (!label.widget() || label.widget()->isHidden() || label.outOfSight())
            return false;
        const QString text = shownText(label);
        return !text.isEmpty() && !isNumber(text) && !m_windowTexts.contains(text);
    }
    // Whether the label stands on a filled band that holds nothing a person uses: a title of
    // the window or of its part (the hospital's name under the title), not what names a box.
    bool onTitleBand(const Label& label) const;
    // The caption a label showing a value is read by: the caption label just before it on its
    // line, or the caption of the value before it there; empty when it shows no value.
    QString captionOfValue(const Label& value, int depth = 0) const;
    // Whether the label stands before the box on its line, with nothing between them but the
    // controls it names too.
    bool beside(const Control& label, const Control& box) const;
    // Whether a label other than `except` stands just over the box, beginning where it begins.
    bool ownHeading(const Control& box, const Control& except) const;
    // The heading of the column of boxes the control stands in: a label over the column's
    // start with only boxes of the column between (the rows under a row of headings).
    QString columnHeading(const Control& control) const;
    // The label that names a control; `how` says whether from beside it on its line.
    Label* labelBefore(const Control& control, bool headings, bool* fromBeside = nullptr);
    // Whether the label names a control beside it on its line; such a label names no box below.
    bool namesOnItsLine(const Label& label);
    // Whether another shown control stands between the label's rectangle and the box's, in
    // their parent's pixels (a toolbar between a label and the text under it).
    bool somethingBetween(const Control& control, const Label& label) const;
    // The frame a control stands in that names it, and its name.
    std::pair<const Control*, QString> frameOf(const Control& control);
    // A label standing over the control's start (a column's heading over a row of boxes).
    QString headingOver(const Control& control);
    Base baseOf(const Control& control);
    // What of its subject the control holds, where one label or frame names several on a line.
    QString partOf(const Control& control, const QList<const Control*>& line,
                   const QString& subject);
    // Names every control of the window that wants a name.
    void nameAll();
    static bool sameLine(const Control& a, const Control& b);

    const QList<Control*>& m_controls;
    QStringList m_windowTexts;
    std::unordered_map<const Control*, Label*> m_labels[2]; // without and with headings
    std::unordered_map<const Control*, bool> m_besides[2];
    std::unordered_map<const Label*, bool> m_onItsLine;
    std::optional<std::unordered_map<const Control*, Naming>> m_names;
};

bool AccessibleNamer::beside(const Control& label, const Control& box) const
{
    const int slack = 4;
    const QRect l = label.widget()->geometry();
    const QRect b = box.widget()->geometry();
    const bool onLine = l.top() < b.bottom() && l.bottom() > b.top() &&
                        l.center().y() >= b.top() - slack && l.center().y() <= b.bottom() + slack;
    if (!onLine || l.right() > b.left() + slack || b.left() - l.right() >= 400)
        return false;
    // The controls between them on the line follow one another closely: the label's code box,
    // name box and picker; a wider gap ends what the label names.
    std::vector<std::pair<int, int>> between;
    const Control* firstAfter = nullptr; // the first control after the label
    for (const Control* c : m_controls) {
        const QWidget* w = c->widget();
        if (c == &label || c == &box || !w || w->isHidden() ||
            w->parentWidget() != box.widget()->parentWidget())
            continue;
        const QRect r = w->geometry();
        if (r.bottom() > b.top() && r.top() < b.bottom() && r.left() >= l.right() - slack &&
            r.right() <= b.left() + slack) {
            between.emplace_back(r.left(), r.right());
            if (!firstAfter || r.left() < firstAfter->widget()->geometry().left())
                firstAfter = c;
        }
    }
    // A box further on the line with a heading of its own over its start is that heading's,
    // unless the label's first box has one too (a row of boxes under a row of headings).
    if (firstAfter && ownHeading(box, label) && !ownHeading(*firstAfter, label))
        return false;
    std::sort(between.begin(), between.end());
    int reached = l.right();
    bool first = true;
    const auto follows = [&](int left) { return left - reached <= (first ? 400 : 30); };
    for (const auto& [left, right] : between) {
        if (!follows(left))
            return false;
        reached = std::max(reached, right);
        first = false;
    }
    return follows(b.left());
}

bool AccessibleNamer::ownHeading(const Control& box, const Control& except) const
{
    const QRect b = box.widget()->geometry();
    for (const Control* c : m_controls) {
        const auto* label = dynamic_cast<const Label*>(c);
        if (!label || c == &except || !label->widget() ||
            label->widget()->parentWidget() != box.widget()->parentWidget() || !naming(*label) ||
            onTitleBand(*label))
            continue;
        const QRect l = label->widget()->geometry();
        if (l.bottom() <= b.top() + 4 && b.top() - l.bottom() < 40 &&
            std::abs(l.left() - b.left()) <= 6 && !somethingBetween(box, *label))
            return true;
    }
    return false;
}

QString AccessibleNamer::columnHeading(const Control& control) const
{
    const QWidget* w = control.widget();
    const QRect box = w->geometry();
    const Label* best = nullptr;
    for (const Control* c : m_controls) {
        const auto* label = dynamic_cast<const Label*>(c);
        if (!label || !label->widget() || label->widget()->parentWidget() != w->parentWidget() ||
            !naming(*label) || onTitleBand(*label))
            continue;
        const QRect l = label->widget()->geometry();
        if (l.bottom() > box.top() + 4 || box.top() - l.bottom() > 150 ||
            std::abs(l.left() - box.left()) > 6)
            continue;
        // Only boxes of the same column stand between the heading and the control.
        const bool column =
            std::all_of(m_controls.begin(), m_controls.end(), [&](const Control* o) {
                const QWidget* ow = o->widget();
                if (o == c || o == &control || !ow || ow->parentWidget() != w->parentWidget() ||
                    ow->isHidden())
                    return true;
                const QRect r = ow->geometry();
                const bool between = r.top() >= l.bottom() - 4 && r.bottom() <= box.top() + 4 &&
                                     r.left() < box.right() && r.right() > box.left();
                return !between ||
                       (std::abs(r.left() - box.left()) <= 6 && ow->focusPolicy() != Qt::NoFocus);
            });
        if (column && (!best || l.bottom() > best->widget()->geometry().bottom()))
            best = label;
    }
    return best ? subjectOf(shownText(*best)) : QString();
}

bool AccessibleNamer::namesOnItsLine(const Label& label)
{
    if (const auto it = m_onItsLine.find(&label); it != m_onItsLine.end())
        return it->second;
    bool names = false;
    for (const Control* c : m_controls) {
        const QWidget* w = c->widget();
        if (!w || c == &label || !wantsName(*c) || isButton(*c) ||
            w->parentWidget() != label.widget()->parentWidget() ||
            c->Container() != label.Container())
            continue;
        if (beside(label, *c)) {
            names = true;
            break;
        }
    }
    m_onItsLine[&label] = names;
    return names;
}

// The label that names a control, as a person reads the window: on its line, the nearest label
// to its left (a label names the boxes after it on its line: a doctor's code and name), or just
// above it over its start with nothing between (a row of boxes under a row of headings); for a
// list or grid also a title further above it. Only labels of the same container count, and a
// label that names a box on its own line names no box below it.
Label* AccessibleNamer::labelBefore(const Control& control, bool headings, bool* fromBeside)
{
    auto& known = m_labels[headings ? 1 : 0];
    auto& knownBeside = m_besides[headings ? 1 : 0];
    if (const auto it = known.find(&control); it != known.end()) {
        if (fromBeside)
            *fromBeside = knownBeside[&control];
        return it->second;
    }
    const QRect box = control.widget()->geometry();
    const int slack = 4; // pixels a label may overlap the box or stand off its line
    // A list, or a frame around one, may take a label that names a box on its line.
    const bool list = headings;
    struct Candidate {
        Label* label;
        long distance;
        bool beside;
    };
    std::vector<Candidate> candidates;
    for (Control* c : m_controls) {
        auto* label = dynamic_cast<Label*>(c);
        // The pages of a tab control share their container: a label on another page than the
        // box is not beside it, whatever its place on its own page.
        // A title on a band may title a list below it, never name a box.
        if (!label || label == &control || label->Container() != control.Container() ||
            !label->widget() ||
            label->widget()->parentWidget() != control.widget()->parentWidget() ||
            !naming(*label) || (!list && onTitleBand(*label)))
            continue;
        const QRect l = label->widget()->geometry();
        if (beside(*label, control)) {
            // On the line before the box: before any label above it.
            candidates.push_back({label, box.left() - l.right() - 100000L, true});
            continue;
        }
        long distance = std::numeric_limits<long>::max();
        if (l.bottom() <= box.top() + slack && box.top() - l.bottom() < 40 &&
            l.left() <= box.left() + std::min(box.width() / 2, 60) && l.right() > box.left() &&
            (l.left() >= box.left() - slack * 4 || l.right() <= box.right() + slack * 4)) {
            // Over the box's start, beginning where it begins or ending within it: not a
            // heading across the window.
            // Above counts for less than beside: a row of boxes under a row of headings.
            distance = 2 * (box.top() - l.bottom()) + std::abs(l.left() - box.left()) / 4;
        } else if (headings && l.bottom() <= box.top() + slack && box.top() - l.bottom() < 120 &&
                   l.left() < box.right() && l.right() > box.left()) {
            // A heading further above, over the control: a list under its title.
            distance = 1000 + box.top() - l.bottom();
        }
        if (distance == std::numeric_limits<long>::max() || (!list && namesOnItsLine(*label)))
            continue;
        candidates.push_back({label, distance, false});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    Label* found = nullptr;
    bool foundBeside = false;
    for (const Candidate& c : candidates) {
        if (!somethingBetween(control, *c.label)) {
            found = c.label;
            foundBeside = c.beside;
            break;
        }
    }
    known[&control] = found;
    knownBeside[&control] = foundBeside;
    if (fromBeside)
        *fromBeside = foundBeside;
    return found;
}

bool AccessibleNamer::somethingBetween(const Control& control, const Label& label) const
{
    const QRect box = control.widget()->geometry();
    const QRect l = label.widget()->geometry();
    // Beside: boxes between a label and the box after them on the line are named by it too.
    if (l.bottom() > box.top())
        return false;
    const QRect gap(QPoint(std::min(l.left(), box.left()), l.bottom() + 1),
                    QPoint(std::max(l.right(), box.right()), box.top() - 1));
    if (gap.height() <= 0)
        return false;
    for (const Control* c : m_controls) {
        const QWidget* w = c->widget();
        if (c == &control || c == &label || !w ||
            w->parentWidget() != control.widget()->parentWidget())
            continue;
        if (w->isHidden() || c->outOfSight() || w->geometry().isEmpty())
            continue;
        // Between: within the gap from top to bottom (a box beside the label is not).
        const QRect r = w->geometry();
        if (r.top() >= gap.top() - 4 && r.bottom() <= gap.bottom() + 4 && r.left() < box.right() &&
            r.right() > box.left())
            return true;
    }
    return false;
}

// The frame a control stands in: its caption, or for a container without one, what names it.
std::pair<const Control*, QString> AccessibleNamer::frameOf(const Control& control)
{
    const bool list = qobject_cast<const QAbstractItemView*>(control.widget()) != nullptr;
    for (const Control* outer = control.Container(); outer; outer = outer->Container()) {
        QString name;
        if (const auto* frame = dynamic_cast<const Frame*>(outer))
            name = captionWithoutAccessKeys(frame->Caption()).simplified();
        if (name.isEmpty() && outer->widget() && outer->widget()->parentWidget()) {
            bool fromBeside = false;
            if (Label* label = labelBefore(*outer, true, &fromBeside)) {
                // The label of a box beside it titles a list below only (a search's results).
                if (fromBeside || !namesOnItsLine(*label))
                    name = shownText(*label);
                else if (list)
                    name = subjectOf(shownText(*label)) + QStringLiteral(": list");
            }
        }
        if (!name.isEmpty() && !m_windowTexts.contains(name))
            return {outer, name};
    }
    return {nullptr, {}};
}

QString AccessibleNamer::headingOver(const Control& control)
{
    const QRect box = control.widget()->geometry();
    for (const Control* c : m_controls) {
        const auto* label = dynamic_cast<const Label*>(c);
        if (!label || label->Container() != control.Container() || !label->widget() ||
            label->widget()->parentWidget() != control.widget()->parentWidget() ||
            !naming(*label) || onTitleBand(*label))
            continue;
        const QRect l = label->widget()->geometry();
        if (l.bottom() <= box.top() + 4 && box.top() - l.bottom() < 40 &&
            l.left() <= box.left() + std::min(box.width() / 2, 60) && l.right() > box.left() &&
            !namesOnItsLine(*label) && !somethingBetween(control, *label))
            return subjectOf(shownText(*label));
    }
    return {};
}

// In order: the heading of the grid cell the control stands over; a button's caption, or for a
// picture button its tool tip; the label before it; its tool tip; the tab shown (a tab
// control); the frame it stands in. Never the window's title, a number or the control's value.
AccessibleNamer::Base AccessibleNamer::baseOf(const Control& control)
{
    const QWidget* w = control.widget();
    if (QString heading = headingUnder(*w); !heading.isEmpty() && !isNumber(heading))
        return {heading, nullptr, nullptr, false, true};
    const QString tip = control.ToolTipText().simplified();
    if (isButton(control)) {
        const QString caption = buttonCaption(control);
        if (!saysNothing(caption))
            return {caption.simplified(), nullptr, nullptr, false, true};
        if (!tip.isEmpty())
            return {tip, nullptr, nullptr, false, true};
        return {}; // a picker: named after what it stands beside (nameAll)
    }
    const bool list = qobject_cast<const QAbstractItemView*>(w) != nullptr;
    bool fromBeside = false;
    if (Label* label = labelBefore(control, list, &fromBeside)) {
        // A list under the label of a box beside it is that label's list.
        if (!fromBeside && list && namesOnItsLine(*label))
            return {subjectOf(shownText(*label)) + QStringLiteral(": list"), label};
        return {shownText(*label), label, label, fromBeside};
    }
    if (!tip.isEmpty())
        return {tip, nullptr, nullptr, false, true};
    if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
        return {captionWithoutAccessKeys(tabs->tabText(tabs->currentIndex())).simplified()};
    const auto [frame, name] = frameOf(control);
    return {name, nullptr, frame};
}

bool AccessibleNamer::sameLine(const Control& a, const Control& b)
{
    const QRect ra = a.widget()->geometry();
    const QRect rb = b.widget()->geometry();
    // Overlapping ones are not side by side: a box over a grid's cell, two stacked in one place.
    return a.widget()->parentWidget() == b.widget()->parentWidget() && ra.top() < rb.bottom() &&
           rb.top() < ra.bottom() && !ra.intersects(rb);
}

QString AccessibleNamer::partOf(const Control& control, const QList<const Control*>& line,
                                const QString& subject)
{
    const QString declared = control.widget()->property(kPart).toString();
    if (!declared.isEmpty())
        return declared;
    // A heading over the control's start that is the line's own label says no part.
    if (QString heading = headingOver(control); !heading.isEmpty() && heading != subject)
        return heading;
    if (QString heading = columnHeading(control); !heading.isEmpty() && heading != subject)
        return heading;
    const qsizetype at = line.indexOf(&control);
    const auto is = [&](int i, auto test) { return test(line[i]->widget()); };
    const auto lineEdit = [](const QWidget* w) { return qobject_cast<const QLineEdit*>(w); };
    const auto combo = [](const QWidget* w) { return qobject_cast<const QComboBox*>(w); };
    if (line.size() == 2) {
        if (isDateBox(*line[0]) && isDateBox(*line[1])) {
            // A date and its time, or a range of two dates.
            if (showsDate(*line[0]) != showsDate(*line[1]))
                return showsDate(control) ? QStringLiteral("date") : QStringLiteral("time");
            return at == 0 ? QStringLiteral("from") : QStringLiteral("to");
        }
        // A choice of what to search by, then the text searched for.
        if (is(0, combo) && is(1, lineEdit))
            return at == 0 ? QString() : QStringLiteral("text");
        // A short box before a long one: a code and its name.
        if (is(0, lineEdit) && is(1, lineEdit) &&
            line[0]->widget()->width() * 2 <= line[1]->widget()->width())
            return at == 0 ? QStringLiteral("code") : QStringLiteral("name");
    }
    return QString::number(at + 1);
}

void AccessibleNamer::nameAll()
{
    m_names.emplace();
    auto& names = *m_names;
    std::unordered_map<const Control*, Base> bases;
    QList<const Control*> order;
    for (const Control* c : m_controls) {
        if (!c->widget() || !wantsName(*c))
            continue;
        const bool own = !c->widget()->property(kDerivedName).toBool() &&
                         !c->widget()->accessibleName().isEmpty();
        Base base =
            own ? Base{c->widget()->accessibleName().simplified(), nullptr, nullptr, false, true}
                : baseOf(*c);
        bases[c] = base;
        order << c;
    }
    // The lines a label or frame names: the controls it names on one line, left to right.
    struct Line {
        const Control* source;
        QString text;
        Label* label;
        QList<const Control*> controls;
        QPoint at;          // where the line starts, in the window
        bool shown = false; // on screen with the window, not covered
    };
    std::vector<Line> lines;
    // Controls are told apart among those a person sees together: one of two stacked in one
    // place, or one under a panel that covers it, is not counted with those on screen.
    QSet<const QWidget*> panels;
    for (const Control* c : m_controls) {
        if (c->widget() && (dynamic_cast<const Frame*>(c) || dynamic_cast<const PictureBox*>(c)))
            panels.insert(c->widget());
    }
    std::unordered_map<const Control*, bool> together;
    for (const Control* c : order)
        together[c] = shownTogether(*c, panels);
    for (const Control* c : order) {
        const Base& b = bases[c];
        if (!b.source || b.fixed || b.name.isEmpty())
            continue;
        auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.source == b.source && l.shown == together[c] &&
                   sameLine(*l.controls.first(), *c);
        });
        if (line == lines.end()) {
            lines.push_back({b.source, b.name, b.label, {c}, {}, together[c]});
            line = lines.end() - 1;
            const QWidget* w = c->widget();
            line->at = w->mapTo(w->window(), QPoint());
        } else {
            line->controls << c;
        }
    }
    for (Line& line : lines) {
        std::sort(line.controls.begin(), line.controls.end(),
                  [](const Control* a, const Control* b) {
                      return a->widget()->geometry().left() < b->widget()->geometry().left();
                  });
    }
    // Lines of one text from different labels or frames: by their frames where those differ,
    // otherwise numbered after the first ("Co-Radiologist 2").
    for (Line& line : lines) {
        std::vector<Line*> alike;
        for (Line& other : lines) {
            if (other.text == line.text && other.source != line.source &&
                (other.shown || !line.shown))
                alike.push_back(&other);
        }
        if (alike.empty())
            continue;
        const QString frame = frameOf(*line.controls.first()).second;
        const bool framesDiffer =
            !frame.isEmpty() && std::all_of(alike.begin(), alike.end(), [&](Line* o) {
                const QString other = frameOf(*o->controls.first()).second;
                return !other.isEmpty() && other != frame;
            });
        QString text = line.text;
        if (framesDiffer) {
            text = subjectOf(text) + QStringLiteral(" (") + frame + QLatin1Char(')');
        } else {
            const int before = int(std::count_if(alike.begin(), alike.end(), [&](Line* o) {
                return o->at.y() < line.at.y() ||
                       (o->at.y() == line.at.y() && o->at.x() < line.at.x());
            }));
            if (before > 0)
                text = subjectOf(text) + QStringLiteral(" %1").arg(before + 1);
        }
        line.text = text;
    }
    // Each control of a line of several: "Label: part".
    for (const Line& line : lines) {
        // A label of as many names as controls: "Town / Province" names the town and the
        // province.
        const QStringList each = subjectOf(line.text).split(QLatin1Char('/'));
        for (const Control* c : line.controls) {
            QString name = line.text;
            if (line.controls.size() > 1 && each.size() == line.controls.size()) {
                name = each[line.controls.indexOf(c)].simplified();
            } else if (line.controls.size() > 1) {
                const QString part = partOf(*c, line.controls, subjectOf(line.text));
                if (!part.isEmpty())
                    name = subjectOf(name) + QStringLiteral(": ") + part;
            }
            bases[c].name = name;
        }
    }
    for (const Control* c : order)
        names[c] = {bases[c].name, bases[c].label};
    // A picker ("...") is named after what it stands beside on its line.
    for (const Control* c : order) {
        if (!names[c].name.isEmpty() || !isButton(*c))
            continue;
        const QRect r = c->widget()->geometry();
        const Control* nearest = nullptr;
        for (const Control* other : order) {
            const QRect o = other->widget()->geometry();
            if (other == c || isButton(*other) || names[other].name.isEmpty() ||
                !sameLine(*other, *c) || o.right() > r.left() + 4 || r.left() - o.right() > 30)
                continue;
            if (!nearest || o.right() > nearest->widget()->geometry().right())
                nearest = other;
        }
        QString subject;
        if (nearest)
            subject = subjectOf(names[nearest].name);
        else if (Label* label = labelBefore(*c, false))
            subject = subjectOf(shownText(*label));
        if (!subject.isEmpty())
            names[c].name = QStringLiteral("Select ") + subject;
    }
    // What still reads alike among the controls shown together (one of two stacked in one
    // place shows at a time): a box beside a button of its name is its text, the rest are
    // numbered after the first.
    std::vector<const Control*> shown;
    for (const Control* c : order) {
        if (together[c] && !names[c].name.isEmpty() && headingUnder(*c->widget()).isEmpty())
            shown.push_back(c);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const QString name = names[shown[i]].name;
        std::vector<const Control*> alike;
        for (const Control* c : shown) {
            if (names[c].name == name &&
                (alike.empty() || c->widget()->geometry() != alike.front()->widget()->geometry() ||
                 c->widget()->parentWidget() != alike.front()->widget()->parentWidget()))
                alike.push_back(c);
        }
        if (alike.size() < 2)
            continue;
        std::sort(alike.begin(), alike.end(), [](const Control* a, const Control* b) {
            const QPoint pa = a->widget()->mapTo(a->widget()->window(), QPoint());
            const QPoint pb = b->widget()->mapTo(b->widget()->window(), QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        const bool button =
            std::any_of(alike.begin(), alike.end(), [](const Control* c) { return isButton(*c); });
        const bool boxes =
            std::any_of(alike.begin(), alike.end(), [](const Control* c) { return !isButton(*c); });
        if (button && boxes) {
            // A box beside the button that acts on it: the text the button searches for, the
            // list it fills.
            for (const Control* c : alike) {
                if (!isButton(*c))
                    names[c].name = name + (qobject_cast<const QAbstractItemView*>(c->widget())
                                                ? QStringLiteral(" list")
                                                : QStringLiteral(" text"));
            }
            continue;
        }
        if (!boxes) {
            // Buttons of one caption: one just after a box on its line acts on what the box
            // holds ("Save Exam" beside the exam, the window's own "Save" elsewhere).
            std::vector<const Control*> rest;
            for (const Control* c : alike) {
                const QRect r = c->widget()->geometry();
                const Control* before = nullptr;
                for (const Control* o : shown) {
                    const QRect b = o->widget()->geometry();
                    if (isButton(*o) || !sameLine(*o, *c) || b.right() > r.left() + 4 ||
                        r.left() - b.right() > 30)
                        continue;
                    if (!before || b.right() > before->widget()->geometry().right())
                        before = o;
                }
                const QString subject = before ? subjectOf(names[before].name) : QString();
                if (!subject.isEmpty() && subject != name)
                    names[c].name = name + QLatin1Char(' ') + subject;
                else
                    rest.push_back(c);
            }
            if (rest.size() < 2)
                continue;
            alike = rest;
        }
        // In frames of their own names: by their frames; otherwise numbered after the first.
        QStringList frames;
        for (const Control* c : alike)
            frames << frameOf(*c).second;
        if (!frames.contains(QString()) && frames.removeDuplicates() == 0) {
            for (const Control* c : alike)
                names[c].name = name + QStringLiteral(" (") + frameOf(*c).second + QLatin1Char(')');
            continue;
        }
        int number = 1;
        for (const Control* c : alike) {
            if (number++ > 1)
                names[c].name = name + QStringLiteral(" %1").arg(number - 1);
        }
    }
}

Naming AccessibleNamer::nameOf(const Control& control)
{
    // A box over a grid's cell: the column, at once (it moves with every cell).
    if (QString heading = headingUnder(*control.widget()); !heading.isEmpty() && !isNumber(heading))
        return {heading, nullptr, true};
    if (!m_names)
        nameAll();
    const auto it = m_names->find(&control);
    return it == m_names->end() ? Naming{} : it->second;
}

QString AccessibleNamer::valueLabelName(const Label& value)
{
    if (QString caption = captionOfValue(value); !caption.isEmpty())
        return caption;
    if (!isNumber(shownText(value)))
        return {};
    if (Label* label = labelBefore(value, false))
        return shownText(*label);
    return value.ToolTipText().simplified();
}

QString AccessibleNamer::legendEntry(const Control& shape) const
{
    const QWidget* w = shape.widget();
    const QRect r = w->geometry();
    for (const Control* c : m_controls) {
        const auto* label = dynamic_cast<const Label*>(c);
        if (!label || !label->widget() || label->widget()->isHidden() ||
            label->widget()->parentWidget() != w->parentWidget())
            continue;
        const QRect l = label->widget()->geometry();
        const int gap = l.left() - r.right();
        if (gap < -2 || gap > 20 || l.center().y() < r.top() - 4 || l.center().y() > r.bottom() + 4)
            continue;
        QString entry = shownText(*label);
        while (!entry.isEmpty() && (entry.front().isPunct() || entry.front().isSpace()))
            entry.remove(0, 1);
        return entry;
    }
    return {};
}

bool AccessibleNamer::onTitleBand(const Label& label) const
{
    const QWidget* l = label.widget();
    const QRect r = l->geometry();
    for (const Control* c : m_controls) {
        const auto* band = dynamic_cast<const Shape*>(c);
        if (!band || !band->widget() || band->widget()->parentWidget() != l->parentWidget() ||
            band->widget()->isHidden() || band->FillStyle() != 0 ||
            !band->widget()->geometry().adjusted(-2, -2, 2, 2).contains(r))
            continue;
        const QRect area = band->widget()->geometry();
        const bool holdsInput =
            std::any_of(m_controls.begin(), m_controls.end(), [&](const Control* o) {
                const QWidget* w = o->widget();
                return w && w->parentWidget() == l->parentWidget() && !w->isHidden() &&
                       w->focusPolicy() != Qt::NoFocus && area.intersects(w->geometry());
            });
        if (!holdsInput)
            return true;
    }
    return false;
}

QString AccessibleNamer::captionOfValue(const Label& value, int depth) const
{
    const QWidget* v = value.widget();
    if (!v || depth > 4 || shownText(value).isEmpty())
        return {};
    // What code put there, or a number: a caption the window was made with reads as itself.
    if (depth == 0 && value.showsDesignCaption() && !isNumber(shownText(value)))
        return {};
    const QRect r = v->geometry();
    const Label* before = nullptr;
    for (const Control* c : m_controls) {
        const auto* label = dynamic_cast<const Label*>(c);
        if (!label || label == &value || !label->widget() || label->widget()->isHidden() ||
            label->outOfSight() || label->widget()->parentWidget() != v->parentWidget() ||
            label->Container() != value.Container())
            continue;
        const QRect l = label->widget()->geometry();
        const int gap = r.left() - l.right();
        const bool onLine = l.center().y() >= r.top() - 4 && l.center().y() <= r.bottom() + 4;
        if (!onLine || gap < -4 || gap > 20)
            continue;
        if (!before || l.right() > before->widget()->geometry().right())
            before = label;
    }
    if (!before)
        return {};
    const QString text = shownText(*before);
    if (before->showsDesignCaption() && naming(*before) && !onTitleBand(*before))
        return subjectOf(text);
    return captionOfValue(*before, depth + 1);
}

namespace {

// The widgets inside a control that take the keyboard for it (the edit of a date box) are read
// when they have the focus: they carry the control's name.
void nameParts(Control& control, const QString& name)
{
    QList<QWidget*> parts = control.keyboardParts();
    // The box of a combo box one types into: read on its own in the window's tree.
    if (const auto* combo = qobject_cast<const QComboBox*>(control.widget());
        combo && combo->lineEdit())
        parts << combo->lineEdit();
    for (QWidget* part : parts) {
        if (part && part != control.widget() && part->accessibleName() != name)
            part->setAccessibleName(name);
    }
}

void applyName(Control& control, const Naming& naming, const QList<Control*>& controls)
{
    QWidget* w = control.widget();
    // A label is the buddy of the first control it names (its access key goes there); the name
    // itself is set, so that it reads without the label's blanks and tells several apart.
    QLabel* buddyOf = nullptr;
    for (Control* c : controls) {
        if (auto* label = dynamic_cast<Label*>(c)) {
            auto* q = static_cast<QLabel*>(label->widget());
            if (q && q->buddy() == w)
                buddyOf = q;
        }
    }
    QLabel* chosen = naming.label ? static_cast<QLabel*>(naming.label->widget()) : nullptr;
    if (buddyOf && buddyOf != chosen)
        buddyOf->setBuddy(nullptr);
    if (chosen && !qobject_cast<const QAbstractItemView*>(w) &&
        (chosen->buddy() == nullptr || chosen->buddy() == w))
        chosen->setBuddy(w);
    if (chosen)
        chosen->setProperty(kNamesControls, true);
    // A button read as its caption says is left to Qt, which follows the caption as it changes.
    const QString caption = buttonCaption(control);
    const QString name =
        isButton(control) && naming.name == caption && caption == caption.simplified()
            ? QString()
            : naming.name;
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
    w->setProperty(kDerivedName, true);
    w->setProperty(kNamedByHeading, naming.byHeading);
    nameParts(control, naming.name);
}

// A label showing a value is named by the label before it; any other by its own text.
void nameValueLabel(Label& value, AccessibleNamer& namer)
{
    QWidget* w = value.widget();
    if (!w->property(kDerivedName).toBool() && !w->accessibleName().isEmpty())
        return; // the window named it
    const QString name = namer.valueLabelName(value);
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
    w->setProperty(kDerivedName, true);
}

} // namespace

void markFormWindow(QWidget* window)
{
    static std::once_flag factory;
    std::call_once(factory, [] {
        QAccessible::installFactory(accessibleFactory);
        guardProgramFace();
    });
    window->setProperty(kFormWindow, QStringLiteral("own"));
}

QString Form::accessibleHeading() const
{
    // A window without a title is named by its heading: the label in the largest type, the
    // highest of them.
    if (!m_caption.trimmed().isEmpty())
        return {};
    const auto weight = [](const QFont& f) { return f.pointSizeF() * (f.bold() ? 1.2 : 1); };
    const Label* best = nullptr;
    for (const Control* c : m_controls) {
        const auto* label = dynamic_cast<const Label*>(c);
        if (!label || !label->widget() || label->widget()->isHidden() ||
            static_cast<const QLabel*>(label->widget())->text().trimmed().isEmpty())
            continue;
        const QFont font = label->widget()->font();
        if (!best || weight(font) > weight(best->widget()->font()) ||
            (weight(font) == weight(best->widget()->font()) &&
             label->widget()->mapTo(window(), QPoint()).y() <
                 best->widget()->mapTo(window(), QPoint()).y()))
            best = label;
    }
    return best ? static_cast<const QLabel*>(best->widget())->text().simplified() : QString();
}

void markLabel(QWidget* label)
{
    label->setProperty(kLabel, true);
}

bool captionRenames(const QWidget* label, const QString& before, const QString& after)
{
    return label->property(kNamesControls).toBool() ||
           isNumber(before.simplified()) != isNumber(after.simplified());
}

bool showingRenames(const Control& control)
{
    const QWidget* w = control.widget();
    return w &&
           (control.childArea() || (w->focusPolicy() != Qt::NoFocus && headingUnder(*w).isEmpty()));
}

void setAccessiblePart(Control& control, const QString& part)
{
    if (QWidget* w = control.widget())
        w->setProperty(kPart, part);
}

void Form::tellWindowName()
{
    // Qt tells tools nothing when a title changes, and they keep the name they read last: a
    // list shown again for admitted patients was still announced by its out-patient title.
    QAccessibleEvent changed(window(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void Form::nameForAccessibility()
{
    window()->setProperty(kFormWindow, m_owner ? QStringLiteral("owned") : QStringLiteral("own"));
    const QString heading = accessibleHeading();
    if (window()->accessibleName() != heading)
        window()->setAccessibleName(heading);
    AccessibleNamer namer(m_controls, m_caption, window()->accessibleName());
    for (Control* control : m_controls)
        nameForAccessibility(*control, namer);
}

void Form::nameForAccessibility(Control& control)
{
    AccessibleNamer namer(m_controls, m_caption, window()->accessibleName());
    nameForAccessibility(control, namer);
}

void Form::nameMovedControl(Control& control)
{
    // Only a box over a grid is named by where it stands alone; the window is named anew when
    // a panel opens.
    const QWidget* w = control.widget();
    if (w && (w->property(kNamedByHeading).toBool() || !headingUnder(*w).isEmpty()))
        nameForAccessibility(control);
}

void Form::nameForAccessibility(Control& control, AccessibleNamer& namer)
{
    QWidget* w = control.widget();
    if (!w)
        return;
    if (auto* label = dynamic_cast<Label*>(&control)) {
        nameValueLabel(*label, namer);
        return;
    }
    if (isDecoration(w)) {
        if (const QString entry = namer.legendEntry(control); w->accessibleName() != entry)
            w->setAccessibleName(entry);
        return;
    }
    if (!wantsName(control))
        return;
    const bool derived = w->property(kDerivedName).toBool();
    if (!derived && !w->accessibleName().isEmpty()) {
        nameParts(control, w->accessibleName());
        return;
    }
    applyName(control, namer.nameOf(control), m_controls);
}

} // namespace platform::ui
