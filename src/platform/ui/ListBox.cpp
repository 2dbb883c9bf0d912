/*
 * Runs a list box on a QListWidget. Items are addressed by 0-based row, and each carries a number
 * stored as a qlonglong under Qt::UserRole. The selection mode is fixed at construction and also
 * decides which Qt signal raises Click: current-row changes for single selection, selection
 * changes otherwise. AddItem, Clear and restoreState block the widget's signals, so filling the
 * list raises no Click. Index-checked members throw the old toolkit's errors through checkIndex.
 * NewIndex holds the row of the last AddItem and is reset to -1 by Clear and restoreState.
 */
#include "ListBox.h"

#include "FocusFrame.h"

#include "Constants.h"

#include <platform/runtime/Error.h>

#include <QListWidget>
#include <QSignalBlocker>

namespace platform::ui {

ListBox::ListBox(Place place, TwipsRect rect, int multiSelect)
    : Control(place, new QListWidget(place.widget()), rect), m_multiSelect(multiSelect)
{
    list()->setFocusPolicy(Qt::StrongFocus);
    drawFocusFrame(list());
    setDefaultColors(vbWindowBackground, vbWindowText);
    watch(list()->viewport());
    // Simple selection maps to MultiSelection, where each click toggles an item, and Extended to
    // ExtendedSelection, with Shift and Ctrl ranges. Any other value gives single selection.
    switch (multiSelect) {
    case vbMultiSelectSimple:
        list()->setSelectionMode(QAbstractItemView::MultiSelection);
        break;
    case vbMultiSelectExtended:
        list()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    default:
        list()->setSelectionMode(QAbstractItemView::SingleSelection);
        break;
    }
    if (multiSelect == vbMultiSelectNone) {
        // The list widget is the connection's context, so the connection ends when the widget is
        // destroyed.
        QObject::connect(list(), &QListWidget::currentRowChanged, list(), [this] { raiseClick(); });
    } else {
        QObject::connect(list(), &QListWidget::itemSelectionChanged, list(),
                         [this] { raiseClick(); });
    }
}

QListWidget* ListBox::list() const
{
    return static_cast<QListWidget*>(widget());
}

void ListBox::checkIndex(int index) const
{
    // Valid rows run from 0 to count-1. Anything else, including any row of an empty list, throws
    // InvalidPropertyArrayIndex.
    if (index < 0 || index >= list()->count())
        throw Error(errnum::InvalidPropertyArrayIndex,
                    QStringLiteral("Invalid property array index"));
}

int ListBox::MultiSelect() const
{
    touch();
    return m_multiSelect;
}

bool ListBox::Sorted() const
{
    touch();
    return m_sorted;
}

void ListBox::setSorted(bool sorted)
{
    touch();
    m_sorted = sorted;
}

QString ListBox::Text() const
{
    touch();
    const QListWidgetItem* item = list()->currentItem();
    return item ? item->text() : QString();
}

void ListBox::AddItem(const QString& item, std::optional<int> index)
{
    touch();
    int at = list()->count();
    if (index) {
        // An explicit index may equal count, which appends. A negative index or one beyond count
        // throws. An explicit index also overrides Sorted.
        if (*index < 0 || *index > list()->count())
            throw Error(errnum::InvalidProcedureCall,
                        QStringLiteral("Invalid procedure call or argument"));
        at = *index;
    } else if (m_sorted) {
        at = 0;
        while (at < list()->count() &&
               list()->item(at)->text().compare(item, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    auto* entry = new QListWidgetItem(item);
    // A new item starts with ItemData 0.
    entry->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(0));
    // Blocking signals means any change Qt reports during the insert raises no Click.
    const QSignalBlocker quiet(list());
    list()->insertItem(at, entry);
    m_newIndex = at;
}

void ListBox::RemoveItem(int index)
{
    touch();
    checkIndex(index);
    // takeItem detaches the item and delete frees it. Signals are not blocked here, so a change in
    // current row or selection caused by the removal can raise Click.
    delete list()->takeItem(index);
}

void ListBox::Clear()
{
    touch();
    {
        const QSignalBlocker quiet(list());
        list()->clear();
    }
    // NewIndex returns to -1 because no added item remains.
    m_newIndex = -1;
}

int ListBox::ListCount() const
{
    touch();
    return list()->count();
}

int ListBox::ListIndex() const
{
    touch();
    return list()->currentRow();
}

void ListBox::setListIndex(int index)
{
    touch();
    // -1 is allowed and clears the current row. Any value from count upward throws
    // InvalidPropertyValue.
    if (index < -1 || index >= list()->count())
        throw Error(errnum::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    if (m_multiSelect == vbMultiSelectNone) {
        list()->setCurrentRow(index);
    } else {
        // With multiple selection only the current row moves. NoUpdate leaves the selection
        // unchanged, so the selection-change signal behind Click does not fire.
        list()->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    }
}

QString ListBox::List(int index) const
{
    touch();
    // Out-of-range reads return an empty string instead of throwing, unlike the other indexed
    // members.
    if (index < 0 || index >= list()->count())
        return {};
    return list()->item(index)->text();
}

void ListBox::setList(int index, const QString& item)
{
    touch();
    checkIndex(index);
    list()->item(index)->setText(item);
}

long ListBox::ItemData(int index) const
{
    touch();
    checkIndex(index);
    // The stored qlonglong is narrowed to long on return.
    return long(list()->item(index)->data(Qt::UserRole).toLongLong());
}

void ListBox::setItemData(int index, long data)
{
    touch();
    checkIndex(index);
    list()->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
}

int ListBox::NewIndex() const
{
    touch();
    return m_newIndex;
}

bool ListBox::Selected(int index) const
{
    touch();
    checkIndex(index);
    return list()->item(index)->isSelected();
}

void ListBox::setSelected(int index, bool selected)
{
    touch();
    checkIndex(index);
    // In single selection, selecting makes the item current. Deselecting clears the current row
    // only when that row is the item, so deselecting another row does nothing.
    if (m_multiSelect == vbMultiSelectNone) {
        if (selected)
            list()->setCurrentRow(index);
        else if (list()->currentRow() == index)
            list()->setCurrentRow(-1);
        return;
    }
    list()->item(index)->setSelected(selected);
}

int ListBox::SelCount() const
{
    touch();
    return int(list()->selectedItems().size());
}

int ListBox::TopIndex() const
{
    touch();
    // The row at point (1,1) of the view is the first visible one. With no item there, the result
    // is 0 when the list has items and -1 when it is empty.
    const QModelIndex top = list()->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : (list()->count() > 0 ? 0 : -1);
}

void ListBox::setTopIndex(int index)
{
    touch();
    checkIndex(index);
    list()->scrollToItem(list()->item(index), QAbstractItemView::PositionAtTop);
}

// Texts and data are saved as two parallel lists in row order.
void ListBox::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    QStringList items;
    QVariantList data;
    for (int i = 0; i < list()->count(); ++i) {
        items.append(list()->item(i)->text());
        data.append(list()->item(i)->data(Qt::UserRole));
    }
    state[QStringLiteral("Items")] = items;
    state[QStringLiteral("ItemData")] = data;
    state[QStringLiteral("Sorted")] = m_sorted;
}

void ListBox::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    // The blocker lasts until return, so refilling the list and resetting the current row raise no
    // Click.
    const QSignalBlocker quiet(list());
    list()->clear();
    const QStringList items = state.value(QStringLiteral("Items")).toStringList();
    const QVariantList data = state.value(QStringLiteral("ItemData")).toList();
    for (int i = 0; i < items.size(); ++i) {
        auto* entry = new QListWidgetItem(items.at(i));
        // data.value(i) gives an invalid QVariant when ItemData is shorter than Items.
        entry->setData(Qt::UserRole, data.value(i));
        list()->addItem(entry);
    }
    list()->setCurrentRow(-1);
    m_sorted = state.value(QStringLiteral("Sorted")).toBool();
    m_newIndex = -1;
}

} // namespace platform::ui
