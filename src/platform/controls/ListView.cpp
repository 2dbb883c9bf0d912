/*
 * Shows items as top-level rows of a QTreeWidget, each row wrapped by a ListItem that the view
 * owns in m_items; itemOf maps a row back to its wrapper by a linear search. Column 0 holds an
 * item's text and later columns its SubItems. Headings keep their unbroken text in UserRole so
 * wrapHeadings can show them broken to fit. While Sorted is on, each text change or new item
 * reorders the widget rows at once.
 */
#include <platform/controls/ListView.h>

#include <platform/controls/FlexGridModel.h>

#include <platform/runtime/Error.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QPixmap>
#include <platform/ui/FocusFrame.h>

#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace platform::ui {

ListItem::ListItem(ListView& list, QTreeWidgetItem* item, QString key)
    : m_list(list), m_item(item), m_key(std::move(key))
{
}

int ListItem::Index() const
{
    // indexOfTopLevelItem counts from 0; the +1 gives the 1-based index ListItems takes, and it
    // changes whenever sortNow reorders the rows.
    return m_list.m_tree->indexOfTopLevelItem(m_item) + 1;
}

QString ListItem::Text() const
{
    return m_item->text(0);
}

void ListItem::setText(const QString& text)
{
    m_item->setText(0, text);
    m_list.sortNow();
}

QString ListItem::SubItems(int index) const
{
    // SubItems 1 is tree column 1, since column 0 is Text; with three headers the valid indexes
    // are 1 and 2.
    if (index < 1 || index >= m_list.columnHeaderCount())
        throw Error(errnum::InvalidPropertyValue, QStringLiteral("Invalid property value"),
                    QStringLiteral("ListItem.SubItems(%1)").arg(index));
    return m_item->text(index);
}

void ListItem::setSubItems(int index, const QString& text)
{
    if (index < 1 || index >= m_list.columnHeaderCount())
        throw Error(errnum::InvalidPropertyValue, QStringLiteral("Invalid property value"),
                    QStringLiteral("ListItem.SubItems(%1)").arg(index));
    m_item->setText(index, text);
    m_list.sortNow();
}

void ListItem::setSmallIcon(const QVariant& icon)
{
    // The icon is stored before it is looked up, so setSmallIcons can apply it again to another
    // image list; an invalid variant or no image list just clears the shown icon.
    m_smallIcon = icon;
    ImageList* images = m_list.m_images;
    if (!images || !icon.isValid()) {
        m_item->setIcon(0, {});
        return;
    }
    // A string names a key and any other value is taken as a 1-based index; ListImages raises
    // 35601 when neither names a picture.
    const Picture& picture = icon.typeId() == QMetaType::QString
                                 ? images->ListImages(icon.toString())
                                 : images->ListImages(icon.toInt());
    m_item->setIcon(0, QIcon(QPixmap::fromImage(picture.image())));
}

bool ListItem::Selected() const
{
    return m_item->isSelected();
}

void ListItem::setSelected(bool selected)
{
    if (selected)
        m_list.m_tree->setCurrentItem(m_item);
    m_item->setSelected(selected);
}

ListView::ListView(Place place, TwipsRect rect)
    : Control(place, new QTreeWidget(place.widget()), rect),
      m_tree(static_cast<QTreeWidget*>(widget()))
{
    ownEvents(ItemClick, ColumnClick);
    drawFocusFrame(m_tree);
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setColumnCount(0);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->header()->setSectionsClickable(true);
    m_tree->header()->setStretchLastSection(false);
    watch(m_tree->viewport());
    // itemClicked hands over the widget's row; itemOf maps it back to its ListItem, and a row
    // without one raises no event.
    QObject::connect(m_tree, &QTreeWidget::itemClicked, m_tree, [this](QTreeWidgetItem* item) {
        if (ListItem* clicked = itemOf(item))
            ItemClick(*clicked);
    });
    QObject::connect(m_tree->header(), &QHeaderView::sectionClicked, m_tree,
                     [this](int section) { ColumnClick(section + 1); });
}

ListView::~ListView() = default;

void ListView::setSmallIcons(ImageList* images)
{
    touch();
    m_images = images;
    for (auto& item : m_items)
        item->setSmallIcon(item->m_smallIcon);
}

int ListView::addColumnHeader(const QString& text, int widthTwips)
{
    touch();
    m_widths.append(widthTwips);
    // The headings are rebuilt from their unbroken texts, because the shown texts may already
    // carry the line breaks wrapHeadings put in.
    QStringList labels;
    for (int c = 0; c < m_tree->columnCount(); ++c)
        labels << headingOf(c);
    labels << text;
    m_tree->setColumnCount(int(labels.size()));
    m_tree->setHeaderLabels(labels);
    // UserRole keeps each heading's unbroken text for headingOf, since wrapHeadings overwrites the
    // shown text.
    for (int c = 0; c < labels.size(); ++c)
        m_tree->headerItem()->setData(c, Qt::UserRole, labels[c]);
    m_tree->setColumnWidth(int(labels.size()) - 1, pixelsFromTwips(widthTwips));
    wrapHeadings();
    // The result is the new column count, which is the 1-based index of the added header.
    return int(labels.size());
}

QString ListView::headingOf(int column) const
{
    const QVariant heading = m_tree->headerItem()->data(column, Qt::UserRole);
    return heading.isValid() ? heading.toString() : m_tree->headerItem()->text(column);
}

void ListView::wrapHeadings()
{
    // A heading wider than its column is shown broken between its words over several lines.
    QHeaderView* header = m_tree->header();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int lines = 1;
    for (int c = 0; c < m_tree->columnCount(); ++c) {
        const QString shown = FlexGridModel::wrapHeading(
            headingOf(c), m_tree->columnWidth(c) - 2 * margin, header->font());
        lines = std::max(lines, int(shown.count(QLatin1Char('\n'))) + 1);
        m_tree->headerItem()->setText(c, shown);
    }
    // The heading row is as high as its headings' lines.
    const int lineHeight = QFontMetrics(header->font()).height();
    // With a single line the minimum goes back to 0 so the header takes its usual height; e.g. 2
    // lines of 16 pixels with a 4-pixel margin give 2*16 + 8 + 2 = 42.
    header->setMinimumHeight(lines > 1 ? lines * lineHeight + 2 * margin + 2 : 0);
}

void ListView::clearColumnHeaders()
{
    touch();
    m_widths.clear();
    // Items stay; only the columns go, and m_widths, not the tree, is what columnHeaderCount
    // counts.
    m_tree->setColumnCount(0);
}

int ListView::columnHeaderCount() const
{
    touch();
    return int(m_widths.size());
}

QString ListView::columnHeaderText(int index) const
{
    touch();
    // Valid indexes run from 1 to columnHeaderCount and map to tree column index - 1.
    if (index < 1 || index > m_widths.size())
        throw Error(errnum::IndexOutOfBounds, QStringLiteral("Index out of bounds"),
                    QStringLiteral("ColumnHeaders(%1)").arg(index));
    return headingOf(index - 1);
}

int ListView::columnHeaderWidth(int index) const
{
    // Called only for its range check, which raises before m_widths could be read out of range.
    columnHeaderText(index);
    return m_widths[index - 1];
}

void ListView::setColumnHeaderWidth(int index, int widthTwips)
{
    columnHeaderText(index);
    m_widths[index - 1] = widthTwips;
    m_tree->setColumnWidth(index - 1, pixelsFromTwips(widthTwips));
    wrapHeadings();
}

ListItem& ListView::addItem(const QString& key, const QString& text, const QVariant& smallIcon)
{
    touch();
    // Only non-empty keys must be unique; items without a key can repeat.
    if (!key.isEmpty()) {
        for (const auto& item : m_items)
            if (item->Key() == key)
                throw Error(errnum::KeyNotUnique, QStringLiteral("Key is not unique in collection"),
                            QStringLiteral("ListItems.Add ") + key);
    }
    // Giving the tree as parent appends the row at the end; sortNow may then move it.
    auto* row = new QTreeWidgetItem(m_tree);
    row->setText(0, text);
    auto item = std::unique_ptr<ListItem>(new ListItem(*this, row, key));
    ListItem& added = *item;
    m_items.push_back(std::move(item));
    added.setSmallIcon(smallIcon);
    sortNow();
    return added;
}

void ListView::clearItems()
{
    touch();
    m_tree->clear();
    // clear deletes every row, and m_items is emptied right after so no ListItem is left holding a
    // deleted row.
    m_items.clear();
}

int ListView::itemCount() const
{
    touch();
    return int(m_items.size());
}

void ListView::removeItem(int index)
{
    ListItem& item = ListItems(index);
    // The row pointer is taken before erasing the ListItem, which destroys it; deleting the row
    // afterwards also takes it out of the tree.
    QTreeWidgetItem* row = item.m_item;
    m_items.erase(std::find_if(m_items.begin(), m_items.end(),
                               [&](const auto& i) { return i.get() == &item; }));
    delete row;
}

ListItem& ListView::ListItems(int index)
{
    touch();
    // topLevelItem gives null for a position past the end, so an index below 1 or above the item
    // count both end in the Index out of bounds error.
    QTreeWidgetItem* row = index >= 1 ? m_tree->topLevelItem(index - 1) : nullptr;
    ListItem* item = row ? itemOf(row) : nullptr;
    if (!item)
        throw Error(errnum::IndexOutOfBounds, QStringLiteral("Index out of bounds"),
                    QStringLiteral("ListItems(%1)").arg(index));
    return *item;
}

ListItem& ListView::ListItems(const QString& key)
{
    touch();
    for (auto& item : m_items)
        if (item->Key() == key)
            return *item;
    throw Error(errnum::ElementNotFound, QStringLiteral("Element not found"),
                QStringLiteral("ListItems(\"%1\")").arg(key));
}

ListItem* ListView::SelectedItem()
{
    touch();
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() ? nullptr : itemOf(selected.first());
}

void ListView::setSelectedItem(ListItem* item)
{
    touch();
    m_tree->clearSelection();
    if (item)
        item->setSelected(true);
}

ListItem* ListView::itemOf(QTreeWidgetItem* row)
{
    for (auto& item : m_items)
        if (item->m_item == row)
            return item.get();
    return nullptr;
}

void ListView::setSorted(bool sorted)
{
    touch();
    m_sorted = sorted;
    sortNow();
}

void ListView::setSortKey(int key)
{
    touch();
    // The key is a tree column: 0 sorts by item text, 1 by the first SubItems; a negative key
    // becomes 0.
    m_sortKey = std::max(0, key);
    sortNow();
}

void ListView::setSortOrder(int order)
{
    touch();
    m_sortOrder = order == lvwDescending ? lvwDescending : lvwAscending;
    sortNow();
}

// A window's next load starts with the headers its constructor made and no items.
void ListView::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    QStringList headers;
    QVariantList widths;
    // headingOf gives each heading's unbroken text, so a saved heading never carries the line
    // breaks of wrapHeadings.
    for (int c = 0; c < m_widths.size(); ++c) {
        headers << headingOf(c);
        widths << m_widths[c];
    }
    state[QStringLiteral("Headers")] = headers;
    state[QStringLiteral("Widths")] = widths;
}

void ListView::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    clearItems();
    clearColumnHeaders();
    const QStringList headers = state.value(QStringLiteral("Headers")).toStringList();
    const QVariantList widths = state.value(QStringLiteral("Widths")).toList();
    for (int c = 0; c < headers.size(); ++c)
        addColumnHeader(headers[c], widths.value(c).toInt());
    // Sorted is off after a restore, so the rebuilt list keeps items in the order they are added.
    m_sorted = false;
}

// Rows are reordered in the widget itself, so Index always follows what the person sees.
void ListView::sortNow()
{
    if (!m_sorted || m_tree->topLevelItemCount() < 2)
        return;
    // Taking rows out of the tree loses the current row and the selection, so both are noted here
    // and put back once the rows return.
    QTreeWidgetItem* current = m_tree->currentItem();
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    QList<QTreeWidgetItem*> rows;
    while (m_tree->topLevelItemCount() > 0)
        rows.append(m_tree->takeTopLevelItem(0));
    const int key = m_sortKey;
    const bool descending = m_sortOrder == lvwDescending;
    // stable_sort keeps rows with equal keys in their old order in both directions, since
    // descending tests c > 0 rather than reversing; e.g. ascending "b", "A", "a" becomes "A", "a",
    // "b".
    std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int c = QString::compare(a->text(key), b->text(key), Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    m_tree->addTopLevelItems(rows);
    if (current)
        m_tree->setCurrentItem(current);
    for (QTreeWidgetItem* row : selected)
        row->setSelected(true);
}

} // namespace platform::ui
