#pragma once

#include <platform/controls/ImageList.h>
#include <platform/ui/Control.h>

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace platform::ui {

enum ListSortOrderConstants { lvwAscending = 0, lvwDescending = 1 };

class ListView;

// One row of a list view: its text (column 1), sub-item texts (columns 2 on, SubItems(1) ..),
// key, tag and small icon. It lives until it is removed or the list is cleared.
class ListItem {
public:
    int Index() const;
    const QString& Key() const { return m_key; }
    QString Text() const;
    void setText(const QString& text);
    // Sub-items count from 1; an index beyond the columns raises platform::Error 380.
    QString SubItems(int index) const;
    void setSubItems(int index, const QString& text);
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    // A picture of the list's small-icon image list, by index (a number) or key (a text).
    QVariant SmallIcon() const { return m_smallIcon; }
    void setSmallIcon(const QVariant& icon);
    bool Selected() const;
    void setSelected(bool selected);

private:
    friend class ListView;
    ListItem(ListView& list, QTreeWidgetItem* item, QString key);

    ListView& m_list;
    QTreeWidgetItem* m_item; // owned by the list's widget
    QString m_key;
    QString m_tag;
    QVariant m_smallIcon;
};

// The list view in report view: column headers with widths in twips and one row per item.
// Items are numbered from 1 in the order shown. With Sorted on, the rows are kept ordered by
// the texts of column SortKey (0 the item's text, 1 its first sub-item ...), without regard to
// case, in SortOrder.
//
// Events: ItemClick(item) when the person clicks a row; ColumnClick(column header index, from
// 1) when the person clicks a heading; DblClick (the control's own) on a row.
class ListView : public Control {
public:
    ListView(Place place, TwipsRect rect);
    ~ListView() override;

    void setSmallIcons(ImageList* images);

    // Column headers (ColumnHeaders.Add / Clear / Count); returns the new header's index.
    int addColumnHeader(const QString& text, int widthTwips = 1440);
    void clearColumnHeaders();
    int columnHeaderCount() const;
    QString columnHeaderText(int index) const;
    int columnHeaderWidth(int index) const;
    void setColumnHeaderWidth(int index, int widthTwips);

    // List items (ListItems.Add / Clear / Count / Remove / (index) / (key)).
    ListItem& addItem(const QString& key, const QString& text, const QVariant& smallIcon = {});
    void clearItems();
    int itemCount() const;
    void removeItem(int index);
    // Throw platform::Error 35600 (index) or 35601 (key) when there is none.
    ListItem& ListItems(int index);
    ListItem& ListItems(const QString& key);
    // The selected row, or nullptr when none is.
    ListItem* SelectedItem();
    void setSelectedItem(ListItem* item);

    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    int SortKey() const { return m_sortKey; }
    void setSortKey(int key);
    int SortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);

    Event<ListItem&> ItemClick;
    Event<int> ColumnClick;

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    friend class ListItem;
    void sortNow();
    // A column's heading as the window gave it, and the headings shown in their columns.
    QString headingOf(int column) const;
    void wrapHeadings();

    ListItem* itemOf(QTreeWidgetItem* item);

    QTreeWidget* m_tree;
    ImageList* m_images = nullptr;
    QList<int> m_widths;
    std::vector<std::unique_ptr<ListItem>> m_items;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = lvwAscending;
};

} // namespace platform::ui
