/*
 * Lays out and fills the worklist grid. SetGridHeadings sets thirty columns, hiding optional ones
 * with zero width. showRows replaces the data rows with a search's rows, aligns two columns, then
 * calls FillStatusColumn. That function turns each row's status code, through statusLook, into a
 * text and colour in column 2, and paints whole rows for e-mail and archived images.
 */
#include "WorklistGrid.h"

#include <platform/controls/FlexGrid.h>
#include <platform/controls/GridRedrawOff.h>

namespace worklist {

namespace ui = platform::ui;

void SetGridHeadings(ui::FlexGrid& grid, const ColumnSwitches& c)
{
    const auto w = [](bool shown, int width) { return shown ? width : 0; };
    // There is one entry per grid column in WorklistColumn order (colStatusCode 1 through colEmail
    // 29). The loops read exactly 30, so adding or removing an entry shifts every column that
    // other windows read by position.
    const struct {
        const char* heading;
        int width;
    } columns[] = {
        {"", 0},
        {"Status", 0},
        {"Status", 2000},
        {"Trans Date", w(c.ShowColumnTransDate, 2400)},
        {"Adm No", w(c.ShowColumnAdmission, 1200)},
        {"Hosp No", w(c.ShowColumnHospital, 1200)},
        {"Patient Name", w(c.ShowColumnLastName, 4100)},
        {"Item Code", 0},
        {"Procedure Name", w(c.ShowColumnProcedure, 4100)},
        {"Transaction Date", 0},
        {"RoomID", w(c.ShowColumnRoomID, 1000)},
        {"RequestDoctorCode", 0},
        {"Birthdate", 0},
        {"Age", w(c.ShowColumnAge, 600)},
        {"Sex", w(c.ShowColumnSex, 500)},
        {"RefNum", w(c.ShowRefnum, 1500)},
        {"Accession#", w(c.ShowColumnrequestnum, 1000)},
        {"Section", w(c.ShowColumnSection, 1500)},
        {"Encoded By", w(c.ShowColumnRadTech, 3000)},
        {"Edited By", w(c.ShowColumnRadTech, 3000)},
        {"Verified By", w(c.ShowColumnVerifiedby, 3000)},
        {"", 0},
        {"Classification", w(c.ShowClassification, 1500)},
        {"Machine", 0},
        {"PROCEDURE DATE", 0},
        {"Time Verified", w(c.ShowColumnTimeVerified, 1500)},
        {"Time Drafted", 0},
        {"Is Released", 0},
        {"SortingDate", 0},
        {"Is Request Email", 0},
    };
    grid.setCols(30);
    for (int col = 0; col < 30; ++col)
        grid.setColWidth(col, columns[col].width);
    // Column 0's heading is left as it is; only columns 1 to 29 are named.
    for (int col = 1; col < 30; ++col)
        grid.setTextMatrix(0, col, QString::fromLatin1(columns[col].heading));
}

StatusLook statusLook(const QString& code, const QString& released, bool onPacs)
{
    const struct {
        const char* code;
        const char* text;
        ui::OleColor color;
    } looks[] = {
        {"R", "Cancelled", 0x80C0FF}, {"X", "Pending", 0xFFC0C0},
        {"Y", "Draft", 0xFF80FF},     {"V", "Verified", 0x80FF80},
        {"Re", "Released", 0xFFFF00}, {"Ex", "Ongoing Exam", 0x80FFFF},
    };
    for (const auto& look : looks) {
        if (code != QLatin1String(look.code))
            continue;
        // "Re" shows as Released only when the released cell is "1". Otherwise it gets an empty
        // look, like an unknown or differently cased code, and FillStatusColumn leaves that cell's
        // text and colour alone.
        if (code == QLatin1String("Re") && released != QLatin1String("1"))
            return {};
        QString text = QString::fromLatin1(look.text);
        if (onPacs)
            text += QStringLiteral(" + PACS");
        return {text, look.color};
    }
    return {};
}

void FillStatusColumn(ui::FlexGrid& grid, const RowColouring& colouring)
{
    const int lastCol = grid.Cols() - 1;
    const auto paint = [&](int row, int col, ui::OleColor color) {
        grid.model().changeCellStyle(row, col, [color](ui::CellStyle& style) {
            style.backColor = color;
            style.set |= ui::CellStyle::BackColor;
        });
    };
    const auto paintRow = [&](int row, ui::OleColor color) {
        for (int col = 3; col <= lastCol; ++col)
            paint(row, col, color);
    };
    // Redraw is switched off for the loop and then restored to its previous state, so a caller
    // that had it off keeps it off.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString code = grid.TextMatrix(row, colStatusCode).trimmed();
        const QString flag = grid.TextMatrix(row, colStatusText);
        // Column 2 holds the image flag until the status text is written over it, so the flag must
        // be read first.
        const bool onPacs = flag == QLatin1String("1") || flag == QLatin1String("True");
        const StatusLook look =
            statusLook(code, grid.TextMatrix(row, colReleased).trimmed(), onPacs);
        if (!look.text.isEmpty()) {
            paint(row, colStatusText, look.color);
            grid.setTextMatrix(row, colStatusText, look.text);
        }
        // E-mail painting comes before image painting, so a row with both ends in the image
        // colour. Painting starts at column 3, which keeps the status colour in column 2.
        if (colouring.email && grid.TextMatrix(row, colEmail).trimmed() == QLatin1String("1"))
            paintRow(row, colouring.emailColor);
        // This reads the text just written, so only a row whose status got a look ending in " +
        // PACS" is painted; a flagged row with an unknown code is not.
        if (colouring.image &&
            grid.TextMatrix(row, colStatusText).endsWith(QLatin1String("+ PACS")))
            paintRow(row, colouring.imageColor);
    }
    grid.setRedraw(redraw);
}

void showRows(ui::FlexGrid& grid, QList<QStringList> rows, const QStringList& imageFlags,
              const RowColouring& colouring)
{
    ui::GridRedrawOff paused(grid);
    // Keeps only the heading row before the new rows are added.
    grid.setRows(1);
    if (colouring.image) {
        // Each row needs a cell at column 2; a row past the end of imageFlags gets an empty flag.
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i][colStatusText] = imageFlags.value(i);
    }
    grid.AddRows(std::move(rows));
    for (int row = 1; row < grid.Rows(); ++row) {
        // Columns 8 and 10 are the procedure and room columns.
        for (int col : {8, 10}) {
            grid.model().changeCellStyle(row, col, [](ui::CellStyle& style) {
                style.alignment = ui::flexAlignLeftCenter;
                style.set |= ui::CellStyle::Alignment;
            });
        }
    }
    FillStatusColumn(grid, colouring);
}

} // namespace worklist
