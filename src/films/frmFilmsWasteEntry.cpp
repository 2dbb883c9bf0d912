/*
 * Edits how many films of each slot were wasted for one request, following the same load and save
 * path as the films-used window. LayoutGrid shows the TOQ film items at site TOQ and eight slot
 * rows elsewhere. Form_Load reads the request, keeps FilmWaste1 onward for the shown rows in
 * m_stored, and puts them in the grid. Save overlays the typed counts on m_stored, adds "CC" stock
 * corrections at KEV, and writes once through m_saveOnce. Only a successful save sets Valid and
 * Films.
 */
#include "frmFilmsWasteEntry.h"

#include "FilmCounts.h"
#include "FilmWindowSupport.h"
#include "RequestFilms.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>

namespace films {

RIS_WINDOW_CLASS(frmFilmsWasteEntry);

namespace {

constexpr int kWastedCol = 2;

} // namespace

frmFilmsWasteEntry::frmFilmsWasteEntry() : RequestFilmHeader(this)
{
    setCaption(QStringLiteral("Films Wasted Entry"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7695, 5775);
    shared::paintTitleBand(Shape2, Label6, 11.25);
    grdTable.setScrollBars(ui::flexScrollBarNone);
    cmdClose.setCancel(true);
    m_grid.bind();
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmFilmsWasteEntry::LayoutGrid()
{
    grdTable.Clear();
    grdTable.setCols(3);
    grdTable.setFixedCols(2);
    // The site is checked here at layout time; unlike the films-used window, no flag is kept for
    // later.
    if (department::atSite(department::Site::TOQ)) {
        const QList<FilmItem> items = toqFilmItems();
        grdTable.setRows(int(items.size()) + 1);
        grdTable.setFormatString(QStringLiteral("ItemID | Film Sizes | Film Used"));
        for (int r = 1; r <= items.size(); ++r) {
            grdTable.setTextMatrix(r, 0, items[r - 1].code);
            grdTable.setTextMatrix(r, 1, items[r - 1].size);
        }
    } else {
        const QStringList sizes = filmSlotSizes(department::siteRecord().SiteCode);
        // Outside TOQ there are always nine rows: the heading and eight slots.
        grdTable.setRows(9);
        grdTable.setTextMatrix(0, 0, QStringLiteral("Film Code"));
        grdTable.setTextMatrix(0, 1, QStringLiteral("Film Size"));
        grdTable.setTextMatrix(0, kWastedCol, QStringLiteral("Wasted"));
        for (int r = 1; r <= 8; ++r) {
            // Slot 8 shows no code, only its size.
            grdTable.setTextMatrix(r, 0, r < 8 ? QString::number(r) : QString());
            grdTable.setTextMatrix(r, 1, sizes[r - 1]);
        }
    }
    for (int r = 1; r < grdTable.Rows(); ++r)
        grdTable.setRowHeight(r, 285);
    const int widths[] = {1095, 1695, 1215};
    for (int col = 0; col < 3; ++col)
        grdTable.setColWidth(col, widths[col]);
    grdTable.setRow(1);
    grdTable.setCol(kWastedCol);
}

void frmFilmsWasteEntry::Form_Load()
{
    Valid = false;
    Films = {};
    // Reset on every load; only rows the grid shows are refilled from the request below.
    m_stored = {};
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    shared::logActivity(QStringLiteral("Open Films Waste Entry Form; "));
    cmdSave.setEnabled(false);
    LayoutGrid();
    db::Recordset row = loadRequestForFilmRecords(
        shared::prog().db(), department::departmentContext().CurrentGtype, RequestNum);
    if (row.Eof())
        return;
    fill(row, RequestNum);
    // The counts recorded are shown, so that saving changes only what is typed over them.
    for (int r = 1; r < grdTable.Rows() && r <= 8; ++r) {
        // Only the slots the grid shows are read from FilmWaste1 onward; with fewer rows, the
        // remaining slots stay 0.
        m_stored[size_t(r - 1)] = qint32(row.number(QStringLiteral("FilmWaste%1").arg(r)));
        grdTable.setTextMatrix(r, kWastedCol, QString::number(m_stored[size_t(r - 1)]));
    }
    cmdSave.setEnabled(true);
}

void frmFilmsWasteEntry::Form_Activate()
{
    m_grid.grdTable_EnterCell();
}

void frmFilmsWasteEntry::cmdSave_Click()
{
    security::ActingScope acting;
    const std::optional<QString> employee = security::confirmActingEmployee();
    if (!employee)
        return;
    SlotCounts counted = m_stored;
    QStringList codes;
    for (int r = 1; r < grdTable.Rows() && r <= 8; ++r) {
        // A cell that does not yield a whole count is saved as 0.
        counted[size_t(r - 1)] = wholeCount(grdTable.TextMatrix(r, kWastedCol)).value_or(0);
        const QString code = grdTable.TextMatrix(r, 0);
        // A blank code is replaced by the row number, so the codeless slot 8 goes to the stock
        // corrections as "8".
        codes << (code.isEmpty() ? QString::number(r) : code);
    }
    QList<FilmStockLine> stock;
    // Only site KEV books stock corrections, here under a "CC" line with the request's hospital,
    // admission and charge-slip numbers.
    if (department::atSite(department::Site::KEV))
        stock = stockCorrections({QStringLiteral("CC"),
                                  lblHospital.Caption(),
                                  lblAdmission.Caption(),
                                  lblChargeslip.Caption(),
                                  {},
                                  0},
                                 codes, m_stored, counted);
    SlotCounts saved{};
    try {
        // At site TOQ the grid shows five films: the other slots keep what is recorded.
        db::Connection& db = shared::prog().db();
        // A save whose commit went unanswered is looked for before anything is saved again.
        std::optional<FilmsWritten> written = m_saveOnce.landedEarlier(db);
        if (!written)
            written = m_saveOnce.save(db, [&] {
                const QString gtype = department::departmentContext().CurrentGtype;
                return FilmsWritten{gtype, RequestNum, std::nullopt,
                                    saveFilmsWasted(db, gtype, RequestNum,
                                                    shownSlots(counted, int(codes.size())), stock,
                                                    *employee)};
            });
        // The wasted counts come back in the spoiled member, which this window's write fills and
        // the films-used write leaves empty.
        saved = *written->spoiled;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
        return;
    }
    // Valid and Films are set only after the write succeeds; a failure above returns with both as
    // Form_Load left them.
    Valid = true;
    Films = saved;
    Unload();
}

void frmFilmsWasteEntry::cmdClose_Click()
{
    // Closing hands back nothing and does not ask about typed counts.
    Valid = false;
    Unload();
}

void frmFilmsWasteEntry::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Films Waste Entry Form; "));
}

} // namespace films
