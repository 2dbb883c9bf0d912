/*
 * Backs the ComboBox control with a QComboBox subclass that runs DropDown just before its list
 * opens. Items, item data, the current index and the typed text live in the QComboBox itself. The
 * class keeps only the style, Sorted, NewIndex and the last text seen. Qt's currentIndexChanged
 * becomes Click, and textEdited on the editable line edit becomes Change. Methods that rearrange
 * items block the combo's signals, so only real selection changes reach Click. saveState and
 * restoreState copy the items, data, index and text into and out of a map.
 */
#include "ComboBox.h"

#include "Constants.h"

#include <platform/runtime/Error.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace platform::ui {

namespace {

// QComboBox has no signal for the moment before its popup shows, so this subclass overrides
// showPopup to give the owning control that moment.
class Combo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> droppingDown;

    void showPopup() override
    {
        // Runs before the list is shown, so DropDown handlers can fill or change it first. It is
        // skipped when no handler was set.
        if (droppingDown)
            droppingDown();
        QComboBox::showPopup();
    }
};

} // namespace

ComboBox::ComboBox(Place place, TwipsRect rect, int style)
    : Control(place, new Combo(place.widget()), rect), m_style(style)
{
    ownEvents(DropDown);
    combo()->setFocusPolicy(Qt::StrongFocus);
    combo()->setMaxVisibleItems(8);
    setDefaultColors(vbWindowBackground, vbWindowText);
    static_cast<Combo*>(combo())->droppingDown = [this] { DropDown(); };
    // Every style except vbComboDropdownList takes typing, vbComboSimple included.
    if (m_style != vbComboDropdownList) {
        combo()->setEditable(true);
        // NoInsert keeps Enter from adding the typed text as a new item. With no completer,
        // nothing is filled in from the items while a person types.
        combo()->setInsertPolicy(QComboBox::NoInsert);
        combo()->setCompleter(nullptr);
        // Starts with no item chosen, which is ListIndex -1.
        combo()->setCurrentIndex(-1);
        // Key and mouse events of the inner line edit go through the same filter as the combo's
        // own.
        watch(combo()->lineEdit());
        // textEdited comes only from typing, not from setEditText. So when code sets Text, setText
        // raises Change itself, and it never runs twice.
        QObject::connect(combo()->lineEdit(), &QLineEdit::textEdited, combo(),
                         [this](const QString& text) {
                             m_lastText = text;
                             raiseChange();
                         });
    }
    // Fires for a person's choice and for setCurrentIndex from code alike, so setListIndex raises
    // Click. Setting the index the combo already has emits nothing.
    QObject::connect(combo(), &QComboBox::currentIndexChanged, combo(), [this] {
        m_lastText = combo()->currentText();
        raiseClick();
    });
}

QComboBox* ComboBox::combo() const
{
    return static_cast<QComboBox*>(widget());
}

// Used by the members that need an existing item. List, by contrast, returns empty text for a bad
// index.
void ComboBox::checkIndex(int index) const
{
    if (index < 0 || index >= combo()->count())
        throw Error(errnum::InvalidPropertyArrayIndex,
                    QStringLiteral("Invalid property array index"));
}

int ComboBox::Style() const
{
    touch();
    return m_style;
}

QString ComboBox::Text() const
{
    touch();
    return combo()->currentText();
}

void ComboBox::setText(const QString& text)
{
    touch();
    // The match ignores case: with items "Apple" and "Pear", setText("pear") chooses index 1. Its
    // Click then comes through currentIndexChanged.
    if (m_style == vbComboDropdownList) {
        for (int i = 0; i < combo()->count(); ++i) {
            if (combo()->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
                combo()->setCurrentIndex(i);
                return;
            }
        }
        // Clearing Text while nothing is chosen is accepted and does nothing.
        if (text.isEmpty() && combo()->currentIndex() < 0)
            return;
        throw Error(errnum::PropertyReadOnly, QStringLiteral("'Text' property is read-only"));
    }
    // Unchanged text raises no Change.
    if (combo()->currentText() == text)
        return;
    combo()->setEditText(text);
    m_lastText = text;
    raiseChange();
}

bool ComboBox::Sorted() const
{
    touch();
    return m_sorted;
}

void ComboBox::setSorted(bool sorted)
{
    touch();
    m_sorted = sorted;
}

void ComboBox::AddItem(const QString& item, std::optional<int> index)
{
    touch();
    int at = combo()->count();
    // An explicit index may equal the count, which appends. Sorted order is not applied to it.
    if (index) {
        if (*index < 0 || *index > combo()->count())
            throw Error(errnum::InvalidProcedureCall,
                        QStringLiteral("Invalid procedure call or argument"));
        at = *index;
    } else if (m_sorted) {
        at = 0;
        while (at < combo()->count() &&
               combo()->itemText(at).compare(item, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    // Adding items changes neither the text typed nor ListIndex.
    const QString typed = combo()->currentText();
    // With signals blocked, the index shift caused by the insertion raises no Click.
    const QSignalBlocker quiet(combo());
    const int current = combo()->currentIndex();
    combo()->insertItem(at, item, QVariant::fromValue<qlonglong>(0));
    // Keeps the same item chosen: with current 2 and an insert at 1, the index becomes 3. No
    // selection (-1) stays -1.
    combo()->setCurrentIndex(current >= at && current >= 0 ? current + 1 : current);
    if (m_style != vbComboDropdownList)
        combo()->setEditText(typed);
    // NewIndex reports where the item went, whichever branch chose the place.
    m_newIndex = at;
}

void ComboBox::RemoveItem(int index)
{
    touch();
    checkIndex(index);
    const QString typed = combo()->currentText();
    // Decided before the removal shifts the indexes.
    const bool wasCurrent = index == combo()->currentIndex();
    {
        const QSignalBlocker quiet(combo());
        const int current = combo()->currentIndex();
        combo()->removeItem(index);
        // Removing the chosen item leaves nothing chosen. Items after it move down one, so with
        // current 3, removing item 1 gives 2.
        combo()->setCurrentIndex(wasCurrent ? -1 : (current > index ? current - 1 : current));
        if (m_style != vbComboDropdownList)
            combo()->setEditText(wasCurrent ? QString() : typed);
    }
    // Click runs only when the chosen item was removed. It runs after the blocker's scope ends, so
    // handlers see the combo's signals again.
    if (wasCurrent)
        raiseClick();
}

void ComboBox::Clear()
{
    touch();
    // Clearing raises no Click, even when an item was chosen.
    const QSignalBlocker quiet(combo());
    combo()->clear();
    combo()->setCurrentIndex(-1);
    m_newIndex = -1;
    m_lastText.clear();
}

int ComboBox::ListCount() const
{
    touch();
    return combo()->count();
}

int ComboBox::ListIndex() const
{
    touch();
    return combo()->currentIndex();
}

void ComboBox::setListIndex(int index)
{
    touch();
    // -1 clears the choice; anything below -1 or past the last item throws.
    if (index < -1 || index >= combo()->count())
        throw Error(errnum::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    combo()->setCurrentIndex(index);
}

QString ComboBox::List(int index) const
{
    touch();
    // A bad index reads as empty text instead of throwing.
    if (index < 0 || index >= combo()->count())
        return {};
    return combo()->itemText(index);
}

void ComboBox::setList(int index, const QString& item)
{
    touch();
    checkIndex(index);
    combo()->setItemText(index, item);
}

long ComboBox::ItemData(int index) const
{
    touch();
    checkIndex(index);
    // Item data is held as qlonglong and narrowed to long when read; new items start at 0.
    return long(combo()->itemData(index).toLongLong());
}

void ComboBox::setItemData(int index, long data)
{
    touch();
    checkIndex(index);
    combo()->setItemData(index, QVariant::fromValue<qlonglong>(data));
}

int ComboBox::NewIndex() const
{
    touch();
    return m_newIndex;
}

int ComboBox::findString(const QString& text, int after) const
{
    touch();
    const int count = combo()->count();
    // Searches in a circle from the item after `after`, checking each item once. With 3 items and
    // after = 1, it tries 2, then 0, then 1. The default -1 starts at item 0. An empty list
    // returns -1 without looping.
    for (int step = 1; step <= count; ++step) {
        const int i = (after + step) % count;
        if (combo()->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void ComboBox::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    QStringList items;
    QVariantList data;
    for (int i = 0; i < combo()->count(); ++i) {
        items.append(combo()->itemText(i));
        data.append(combo()->itemData(i));
    }
    state[QStringLiteral("Items")] = items;
    state[QStringLiteral("ItemData")] = data;
    state[QStringLiteral("ListIndex")] = combo()->currentIndex();
    state[QStringLiteral("Text")] = combo()->currentText();
    state[QStringLiteral("Sorted")] = m_sorted;
}

void ComboBox::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    // Blocked so that rebuilding the list and the index raises no Click.
    const QSignalBlocker quiet(combo());
    combo()->clear();
    const QStringList items = state.value(QStringLiteral("Items")).toStringList();
    const QVariantList data = state.value(QStringLiteral("ItemData")).toList();
    // Items are added in stored order, with no re-sorting. An item with no stored data gets an
    // invalid QVariant, which ItemData reads as 0.
    for (int i = 0; i < items.size(); ++i)
        combo()->addItem(items.at(i), data.value(i));
    combo()->setCurrentIndex(state.value(QStringLiteral("ListIndex")).toInt());
    if (m_style != vbComboDropdownList)
        combo()->setEditText(state.value(QStringLiteral("Text")).toString());
    m_sorted = state.value(QStringLiteral("Sorted")).toBool();
    // NewIndex is reset, and the last text is set to what the box now shows.
    m_newIndex = -1;
    m_lastText = combo()->currentText();
}

} // namespace platform::ui
