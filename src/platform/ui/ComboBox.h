#pragma once

#include "Control.h"

#include <optional>

class QComboBox;

namespace platform::ui {

// A combo box (QComboBox). Style vbComboDropdown (the default) takes typing; vbComboDropdownList
// takes none and its Text is the chosen item's. Items are numbered from 0; ListIndex -1 is no
// item. Each item carries a number (ItemData). A sorted box (Sorted, set before items are added)
// puts each added item in order, ignoring case; NewIndex tells where the last one went.
// Click runs when ListIndex changes (by a person or code); Change when the typed text changes
// (by a person or by code setting Text); DropDown before the list opens.
class ComboBox : public Control {
public:
    ComboBox(Place place, TwipsRect rect, int style = 0);

    int Style() const;
    QString Text() const;
    // On a drop-down list, selects the item with that text (ignoring case); throws
    // platform::Error 383 when there is none.
    void setText(const QString& text);
    bool Sorted() const;
    void setSorted(bool sorted);

    // Adds at the end (sorted: in order), or at index.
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
    // The first item from after `after` that begins with text, ignoring case; -1 when none.
    int findString(const QString& text, int after = -1) const;

    Event<> DropDown;

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    QComboBox* combo() const;
    void checkIndex(int index) const;

    int m_style;
    bool m_sorted = false;
    int m_newIndex = -1;
    QString m_lastText;
};

} // namespace platform::ui
