#pragma once

#include <QTableView>

class QAccessibleInterface;

namespace platform::ui {

// A table view as assistive tools read it: only the columns a person sees (a column hidden or
// of no width is not read), each by its heading as one line of words, however the heading is
// broken over lines on screen. The focus goes to a cell only while the view has the keyboard:
// a current cell moved by code while the person types elsewhere is not spoken.
class AccessibleTableView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
};

// The face of such a view for assistive tools (the accessibility factory makes it).
QAccessibleInterface* tableFace(QWidget* view);

} // namespace platform::ui
