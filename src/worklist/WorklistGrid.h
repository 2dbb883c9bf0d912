#pragma once

#include <platform/ui/Colors.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::ui {
class FlexGrid;
}

namespace worklist {

// Which optional columns of the worklist grid show (the column chooser's switches).
struct ColumnSwitches {
    bool ShowColumnTransDate = true;
    bool ShowColumnHospital = true;
    bool ShowColumnAdmission = true;
    bool ShowColumnLastName = true;
    bool ShowColumnProcedure = true;
    bool ShowColumnRoomID = false;
    bool ShowColumnAge = true;
    bool ShowColumnSex = true;
    bool ShowColumnrequestnum = false;
    bool ShowColumnSection = false;
    bool ShowColumnRadTech = true;
    bool ShowColumnVerifiedby = true;
    bool ShowColumnTimeVerified = false;
    bool ShowRefnum = true;
    bool ShowClassification = true;
};

// Grid columns other windows read by position.
enum WorklistColumn {
    colStatusCode = 1,
    colStatusText = 2,
    colTransDate = 3,
    colAdmission = 4,
    colHospNum = 5,
    colPatientName = 6,
    colItemCode = 7,
    colRequestNum = 16,
    colSection = 17,
    colProcedureDate = 24,
    colReleased = 27,
    colSortingDate = 28,
    colEmail = 29,
};

// The 30 columns: headings and widths (0 hides a column; its cells keep their texts).
void SetGridHeadings(platform::ui::FlexGrid& grid, const ColumnSwitches& columns);

// The status colour of a status code, and its text (with " + PACS" when the row's images are
// on the image archive). Empty text for a code without a colour.
struct StatusLook {
    QString text;
    platform::ui::OleColor color = 0;
};
StatusLook statusLook(const QString& code, const QString& released, bool onPacs);

// Row colourings of the display settings.
struct RowColouring {
    bool email = false;
    platform::ui::OleColor emailColor = 0xC0FFFF;
    bool image = false;
    platform::ui::OleColor imageColor = 0xC0FFFF;
};

// Writes each row's status text into column 2 and colours it; paints rows flagged for e-mail
// and rows whose images are on the archive from column 3 on.
void FillStatusColumn(platform::ui::FlexGrid& grid, const RowColouring& colouring);

// A search's rows in place of the grid's rows below its heading, added as cells at once, the
// exam and room columns aligned left, then their status texts and colours. With images
// coloured, each row's image flag goes into its status column first.
void showRows(platform::ui::FlexGrid& grid, QList<QStringList> rows, const QStringList& imageFlags,
              const RowColouring& colouring);

} // namespace worklist
