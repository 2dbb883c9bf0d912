/*
 * Carries out the insert-table command. It shows the dialog, copies the chosen size, alignment and
 * column widths into the table object, and writes the table into the box. The box's painting is
 * paused through the RAII RedrawLock, which re-enables it on every exit, including a throw from
 * InsertTable.
 */
#include "InsertTableCommand.h"

#include "clsRTFtable.h"
#include "frmTables.h"

#include <platform/richtext/RichTextBox.h>
#include <platform/runtime/Conversion.h>

#include <QWidget>

namespace results::editor {

namespace {

// Freezes a widget's painting for its lifetime.
class RedrawLock {
public:
    explicit RedrawLock(QWidget* widget) : m_widget(widget)
    {
        // A null widget makes the lock do nothing.
        if (m_widget)
            m_widget->setUpdatesEnabled(false);
    }
    ~RedrawLock()
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(true);
    }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

private:
    QWidget* m_widget;
};

} // namespace

void insertTableAtCaret(platform::richtext::RichTextBox& box, clsRTFtable& table)
{
    // A locked box gets no dialog at all.
    if (box.Locked())
        return;
    frmTables& dialog = ui::form<frmTables>();
    dialog.Show(ui::vbModal);
    if (dialog.TableCancelled)
        return;
    // The caret is read before the table is written, because the final position is counted from
    // it.
    const int caret = box.SelStart();
    table.setColumns(dialog.TableColumns);
    table.setRows(dialog.TableRows);
    table.setisCentered(dialog.TableCentered);
    // Table columns are numbered from 1, and the dialog's width vector from 0. With 3 columns,
    // widths 0 to 2 go to columns 1 to 3.
    for (int c = 1; c <= dialog.TableColumns; ++c)
        table.Column(c)->xWidth = platform::runtime::CLng(dialog.TableColumnWidths[size_t(c - 1)]);
    // The lock starts only after the dialog has closed and lasts until the function returns,
    // through the caret move and focus.
    const RedrawLock frozen(box.widget());
    table.InsertTable(box);
    box.setSelStart(caret + 2);
    box.SetFocus();
}

} // namespace results::editor
