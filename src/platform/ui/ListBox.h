#pragma once

#include "Control.h"

#include <optional>

class QListWidget;

namespace platform::ui {

// A list box (QListWidget). Items are numbered from 0 and carry a number (ItemData). With
// MultiSelect (vbMultiSelectSimple or vbMultiSelectExtended) several items are Selected at once.
// Click runs when ListIndex changes (single selection) or when the selection changes
// (multiple), by a person or by code.
class ListBox : public Control {
public:
    ListBox(Place place, TwipsRect rect, int multiSelect = 0);

    int MultiSelect() const;
    bool Sorted() const;
    void setSorted(bool sorted);
    // Text of the current item ("" when none).
    QString Text() const;

    void AddItem(const QString& item, std::optional<int> index = {});
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int index);
    QString List(int index) const;
    void setList(int index, const QString& item);
    long ItemData(int index) const;
    void setItemData(int index, long data);
    int NewIndex() const;
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    int SelCount() const;
    int TopIndex() const;
    void setTopIndex(int index);

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    QListWidget* list() const;
    void checkIndex(int index) const;

    int m_multiSelect;
    bool m_sorted = false;
    int m_newIndex = -1;
};

} // namespace platform::ui
