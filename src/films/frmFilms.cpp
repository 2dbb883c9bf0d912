/*
 * Shows the films of the current department's group type in a grid and lets the counts the caller
 * put in Film1 to Film8 be edited, handing them back only on "&OK". Form_Load builds the grid,
 * fills code and description from the database and the count column from the caller's fields, and
 * FilmCountGrid m_grid, bound in the constructor and activated in Form_Activate, handles the
 * typing. Save, Close and Form_QueryUnload share two flags: m_loadFailed lets a window with no
 * film list close freely, and m_handedBack lets the unload that follows "&OK" skip every check.
 */
#include "frmFilms.h"

#include "FilmCounts.h"
#include "FilmWindowSupport.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>

namespace films {

RIS_WINDOW_CLASS(frmFilms);

namespace {

constexpr int kDataRows = 8;
constexpr int kCountCol = 2;

} // namespace

frmFilms::frmFilms()
{
    // Nothing on the window names this for assistive tools.
    grdTable.widget()->setAccessibleName(QStringLiteral("Films"));
    setCaption(QStringLiteral("Films Entry"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 5265, 3810);
    grdTable.setScrollBars(ui::flexScrollBarNone);
    cmdClose.setCancel(true);
    m_grid.bind();
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

qint32& frmFilms::Film(int number)
{
    qint32* const films[] = {&Film1, &Film2, &Film3, &Film4, &Film5, &Film6, &Film7, &Film8};
    // Out-of-range numbers are clamped rather than rejected: Film(0) gives Film1 and Film(9) gives
    // Film8.
    return *films[qBound(1, number, kDataRows) - 1];
}

void frmFilms::Form_Load()
{
    if (department::radioSetup().SetupColorScheme) {
        if (const auto back = shared::scheme::readColor(shared::scheme::BackColor))
            setBackColor(*back);
    }
    // Both flags are reset on every load, so the outcome of an earlier showing of this window does
    // not carry into this one.
    m_loadFailed = false;
    m_handedBack = false;
    grdTable.Clear();
    grdTable.setCols(3);
    // One heading row plus kDataRows count rows gives 9 rows.
    grdTable.setRows(kDataRows + 1);
    // Columns 0 and 1 are fixed, which leaves kCountCol as the only column that is not fixed.
    grdTable.setFixedCols(2);
    // Every row in sight, the heading's and the eight counts'.
    for (int row = 0; row <= kDataRows; ++row)
        grdTable.setRowHeight(row, 285);
    db::Recordset list =
        filmsOfGroupType(shared::prog().db(), department::departmentContext().CurrentGtype.toInt());
    // With no films there is nothing to count: Save is disabled, Form_Activate skips the grid, and
    // both close paths let the window go.
    if (list.Eof()) {
        ui::MsgBox(QString::fromLatin1(FilmListFailedText), ui::vbOKOnly);
        m_loadFailed = true;
        cmdSave.setEnabled(false);
        return;
    }
    grdTable.setTextMatrix(0, 0, QStringLiteral("Code"));
    grdTable.setTextMatrix(0, 1, QStringLiteral("Description"));
    grdTable.setTextMatrix(0, kCountCol, QStringLiteral("Films Used"));
    grdTable.setColWidth(0, 855);
    grdTable.setColWidth(1, 2655);
    grdTable.setColWidth(kCountCol, 1215);
    for (int row = 1; !list.Eof(); list.MoveNext(), ++row) {
        grdTable.setTextMatrix(row, 0, list.text(u"Code"));
        grdTable.setTextMatrix(row, 1, db::fromStored(list.text(u"Description")));
    }
    // Rows 1 to 7 take Film1 to Film7; row 8's count cell keeps what Clear() left.
    for (int row = 1; row < kDataRows; ++row)
        grdTable.setTextMatrix(row, kCountCol, QString::number(Film(row)));
    // The cursor starts on the first count.
    grdTable.setRow(1);
    grdTable.setCol(kCountCol);
}

void frmFilms::Form_Activate()
{
    if (!m_loadFailed)
        m_grid.activated();
}

bool frmFilms::AnyFilmCounted() const
{
    for (int row = 1; row < grdTable.Rows(); ++row) {
        // A count that is empty or is not read as a number is treated as not counted.
        const std::optional<double> count = countValue(grdTable.TextMatrix(row, kCountCol));
        if (count && *count > 0)
            return true;
    }
    return false;
}

bool frmFilms::MustCountFilms() const
{
    return department::atSite(department::Site::SKARN);
}

void frmFilms::cmdSave_Click()
{
    if (!AnyFilmCounted()) {
        ui::MsgBox(QString::fromLatin1(FilmSizesText), ui::vbCritical | ui::vbOKOnly);
        return;
    }
    for (int row = 1; row <= kDataRows; ++row)
        Film(row) = wholeCount(grdTable.TextMatrix(row, kCountCol)).value_or(0);
    m_handedBack = true;
    Unload();
}

void frmFilms::cmdClose_Click()
{
    if (MustCountFilms() && !AnyFilmCounted()) {
        ui::MsgBox(QString::fromLatin1(FilmSizesText), ui::vbCritical | ui::vbOKOnly);
        return;
    }
    // When the load failed, false is passed, so a grid that was never filled never counts as
    // changed.
    if (!mayDropUnsavedFilms(!m_loadFailed && m_grid.countsChanged()))
        return;
    Unload();
}

void frmFilms::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // After "&OK", or when there is no film list, the unload goes ahead without any check.
    if (m_loadFailed || m_handedBack)
        return;
    // Leaving without "&OK" hands back nothing: Film1 to Film8 keep the caller's counts.
    if (MustCountFilms() && !AnyFilmCounted()) {
        ui::MsgBox(QString::fromLatin1(FilmSizesText), ui::vbCritical | ui::vbOKOnly);
        Cancel = 1;
        return;
    }
    // Cancel has had its say; a close nobody answers (an idle log-off) asks nothing.
    if (UnloadMode == ui::vbFormCode || UnloadMode == ui::vbAppTaskManager)
        return;
    // The close box and the other unasked closes reach this check: a changed count is confirmed
    // before it is dropped, and a refusal keeps the window open.
    if (!mayDropUnsavedFilms(m_grid.countsChanged()))
        Cancel = 1;
}

} // namespace films
