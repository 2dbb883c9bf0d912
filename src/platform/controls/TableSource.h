#pragma once

#include <QString>

namespace platform::ui {

// A read-only table of rows and named columns that a grid binds to (its data source). The grid
// keeps the shared pointer it is given and reads cells on demand, so binding costs nothing per
// cell and the rows outlive the result set that produced them. An implementation must not change
// its contents while a grid holds it.
class TableSource {
public:
    virtual ~TableSource() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // The column's name as the query gives it; the grid shows it as the heading.
    virtual QString columnName(int column) const = 0;
    // The cell as the old run time writes the value as text (CStr); Null is the empty text.
    virtual QString text(int row, int column) const = 0;
};

} // namespace platform::ui
