/*
 * A modal dialog that collects rows, columns, one column width and centring for a new table into
 * public fields. Form_Load resets the boxes to 2, 2 and 350 and marks the answer cancelled. Only
 * OK, after both counts pass the 1-to-22 check, clears TableCancelled. Leaving the width box fills
 * TableColumnWidths early, and OK fills it again from the final box values.
 */
#include "frmTables.h"

#include <platform/runtime/Conversion.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>

namespace results::editor {

RIS_WINDOW_CLASS(frmTables);

namespace runtime = platform::runtime;

namespace {

constexpr int kMostRowsOrColumns = 22;

} // namespace

frmTables::frmTables()
{
    setCaption(QStringLiteral("Create Table"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 5085, 2580);
    cmdOkay.setDefault(true);
    cmdCancel.setCancel(true);
    for (ui::TextBox* box : {&txtRows, &txtCol, &txtWidth}) {
        box->GotFocus = [this, box] { selectAll(*box); };
        box->KeyPress = [this](int& KeyAscii) { numbersOnly(KeyAscii); };
    }
    txtRows.Validate = [this](bool& Cancel) { txtCount_Validate(txtRows, Cancel); };
    txtCol.Validate = [this](bool& Cancel) { txtCount_Validate(txtCol, Cancel); };
    txtWidth.LostFocus = [this] { txtWidth_LostFocus(); };
    cmdOkay.Click = [this] { cmdOkay_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmTables::Form_Load()
{
    TableCancelled = true;
    chkCenter.setValue(ui::vbChecked);
    txtRows.setText(QStringLiteral("2"));
    txtCol.setText(QStringLiteral("2"));
    txtWidth.setText(QStringLiteral("350"));
}

void frmTables::selectAll(ui::TextBox& box)
{
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
}

void frmTables::numbersOnly(int& KeyAscii)
{
    // The decimal point, minus sign and Backspace pass through. Any other key must be numeric on
    // its own, or it is dropped with a message.
    if (KeyAscii == '.' || KeyAscii == '-' || KeyAscii == ui::vbKeyBack)
        return;
    if (!runtime::IsNumeric(QString(QChar(KeyAscii)))) {
        KeyAscii = 0;
        ui::MsgBox(QStringLiteral("Numbers only!"), ui::vbInformation,
                   QStringLiteral("Enter a number"));
    }
}

bool frmTables::countInRange(ui::TextBox& box)
{
    const double count = runtime::Val(box.Text());
    // The bounds on the parsed value are inclusive: "22" passes, while "0.5" and "23" fail.
    if (count >= 1 && count <= kMostRowsOrColumns)
        return true;
    ui::MsgBox(QStringLiteral("Number must be between 1 and 22"), ui::vbCritical,
               QStringLiteral("Table Error"));
    // Resetting to "1" leaves a value that passes the next check.
    box.setText(QStringLiteral("1"));
    return false;
}

void frmTables::txtCount_Validate(ui::TextBox& box, bool& Cancel)
{
    if (!countInRange(box))
        Cancel = true;
}

void frmTables::txtWidth_LostFocus()
{
    // Every column gets the width typed; the count as the columns box reads now.
    const double columns = runtime::Val(txtCol.Text());
    // A column count out of range gives an empty list rather than one of the wrong length.
    const int count = columns >= 1 && columns <= kMostRowsOrColumns ? runtime::CInt(columns) : 0;
    // The width is typed in tens of twips, so 350 becomes 3500 twips for each column.
    TableColumnWidths.assign(size_t(count), runtime::Val(txtWidth.Text()) * 10);
}

void frmTables::cmdOkay_Click()
{
    // Enter chooses OK without leaving the box, so the counts are checked here as well.
    for (ui::TextBox* box : {&txtRows, &txtCol}) {
        if (!countInRange(*box)) {
            // Focus goes to the first failing box, checking rows before columns.
            box->SetFocus();
            return;
        }
    }
    TableRows = runtime::CInt(runtime::Val(txtRows.Text()));
    TableColumns = runtime::CInt(runtime::Val(txtCol.Text()));
    TableColumnWidths.assign(size_t(TableColumns), runtime::Val(txtWidth.Text()) * 10);
    TableCentered = chkCenter.Value() == ui::vbChecked;
    TableCancelled = false;
    Unload();
}

void frmTables::cmdCancel_Click()
{
    TableCancelled = true;
    Unload();
}

} // namespace results::editor
