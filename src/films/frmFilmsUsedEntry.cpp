/*
 * Edits how many films of each slot one request used. Form_Load lays out the grid according to the
 * site and revenue form, reads the request, fills the header, keeps the recorded Film1 to Film8 in
 * m_stored, and shows them in the grid. Save starts from m_stored, overwrites only the slots the
 * grid shows, adds stock corrections at site KEV, and writes through m_saveOnce, so a save whose
 * commit went unanswered is not repeated. Only a successful save sets Valid and Films, which the
 * caller reads after the window closes.
 */
#include "frmFilmsUsedEntry.h"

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

RIS_WINDOW_CLASS(frmFilmsUsedEntry);

namespace {

constexpr int kFilmsUsedCol = 2;

} // namespace

frmFilmsUsedEntry::frmFilmsUsedEntry() : RequestFilmHeader(this)
{
    setCaption(QStringLiteral("Films Used Editing"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7695, 5775);
    shared::paintTitleBand(Shape2, Label6, 11.25);
    grdTable.setScrollBars(ui::flexScrollBarNone);
    cmdClose.setCancel(true);
    m_grid.bind();
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmFilmsUsedEntry::Form_Load()
{
    // Cleared on every load, so a caller never reads the result of an earlier showing.
    Valid = false;
    Films = {};
    m_stored = {};
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    shared::logActivity(QStringLiteral("Open Films Used Entry Form; "));
    cmdSave.setEnabled(false);
    // LayoutFilmGrid and rowCount both read this flag, so it must be set before the grid is laid
    // out.
    m_toq = department::atSite(department::Site::TOQ);
    LayoutFilmGrid();
    db::Recordset row = loadRequestForFilmsUsed(
        shared::prog().db(), department::departmentContext().CurrentGtype, RequestNum);
    if (row.Eof())
        return;
    fill(row, RequestNum);
    for (int slot = 1; slot <= 8; ++slot)
        m_stored[size_t(slot - 1)] = qint32(row.number(QStringLiteral("Film%1").arg(slot)));
    // The window opens on the counts recorded, so that a correction of one film changes that
    // film only.
    for (int r = 1; r < grdTable.Rows() && r <= 8; ++r) {
        const QString column = QStringLiteral("Film%1").arg(r);
        // A slot with no recorded value shows an empty cell rather than a number.
        grdTable.setTextMatrix(r, kFilmsUsedCol,
                               row.isNull(column) ? QString()
                                                  : QString::number(m_stored[size_t(r - 1)]));
    }
    // At least one data row is needed before there is anything to save.
    cmdSave.setEnabled(grdTable.Rows() > 1);
}

void frmFilmsUsedEntry::LayoutFilmGrid()
{
    grdTable.Clear();
    const QString& form = department::departmentContext().CurrentRevenueForm;
    QList<std::pair<QString, QString>> rows;
    QString format;
    // Outside TOQ the grid has eight slot rows numbered 1 to 8, with sizes from filmSlotSizes for
    // the site code, which must supply at least eight entries.
    if (!m_toq) {
        const QStringList sizes = filmSlotSizes(department::siteRecord().SiteCode);
        for (int slot = 1; slot <= 8; ++slot)
            rows << std::pair{QString::number(slot), sizes[slot - 1]};
    } else if (form == QLatin1String("CTSCAN")) {
        format = QStringLiteral("ItemID | Film Used | Quantity");
        rows << std::pair{QStringLiteral("1170"), QStringLiteral("KODAK DRYFILM")};
    } else {
        // Any other department at TOQ counts the X-ray film items.
        format = QStringLiteral("ItemID | Film Sizes | Film Used");
        for (const FilmItem& item : toqFilmItems())
            rows << std::pair{item.code, item.size};
    }
    grdTable.setCols(3);
    // One row per film plus the heading row: 9 outside TOQ, 2 for CTSCAN.
    grdTable.setRows(int(rows.size()) + 1);
    grdTable.setFixedCols(2);
    // An empty format means the slot layout, which writes its own headings; the TOQ layouts set
    // them through the format string.
    if (format.isEmpty()) {
        grdTable.setTextMatrix(0, 0, QStringLiteral("Film Code"));
        grdTable.setTextMatrix(0, 1, QStringLiteral("Film Size"));
        grdTable.setTextMatrix(0, kFilmsUsedCol, QStringLiteral("Films Used"));
    } else {
        grdTable.setFormatString(format);
    }
    for (int r = 1; r <= rows.size(); ++r) {
        grdTable.setTextMatrix(r, 0, rows[r - 1].first);
        grdTable.setTextMatrix(r, 1, rows[r - 1].second);
        grdTable.setRowHeight(r, 285);
    }
    const int widths[] = {1095, 1695, 1215};
    for (int col = 0; col < 3; ++col)
        grdTable.setColWidth(col, widths[col]);
    grdTable.setRow(1);
    grdTable.setCol(kFilmsUsedCol);
}

void frmFilmsUsedEntry::Form_Activate()
{
    m_grid.grdTable_EnterCell();
}

qint32 frmFilmsUsedEntry::rowCount(int row) const
{
    const QString text = grdTable.TextMatrix(row, kFilmsUsedCol);
    // At TOQ, a cell that is empty or does not end in a digit counts as 0: "abc" gives 0, while
    // "12" goes on to wholeCount.
    if (m_toq && (text.isEmpty() || !text.back().isDigit()))
        return 0;
    return wholeCount(text).value_or(0);
}

void frmFilmsUsedEntry::cmdSave_Click()
{
    security::ActingScope acting;
    const std::optional<QString> employee = security::confirmActingEmployee();
    if (!employee)
        return;
    // The slots the grid does not show keep what is recorded.
    SlotCounts counted = m_stored;
    QStringList codes;
    // At most eight rows, one per slot; rows past the grid's last row leave their slot as
    // recorded.
    for (int r = 1; r < grdTable.Rows() && r <= 8; ++r) {
        counted[size_t(r - 1)] = rowCount(r);
        codes << grdTable.TextMatrix(r, 0);
    }
    QList<FilmStockLine> stock;
    // Only site KEV books stock corrections, computed from each shown code with its recorded and
    // new count under a "CS" line carrying the request's hospital, admission and charge-slip
    // numbers.
    if (department::atSite(department::Site::KEV))
        stock = stockCorrections({QStringLiteral("CS"),
                                  lblHospital.Caption(),
                                  lblAdmission.Caption(),
                                  lblChargeslip.Caption(),
                                  {},
                                  0},
                                 codes, m_stored, counted);
    SlotCounts saved{};
    try {
        db::Connection& db = shared::prog().db();
        // A save whose commit went unanswered is looked for before anything is saved again.
        std::optional<FilmsWritten> written = m_saveOnce.landedEarlier(db);
        if (!written)
            written = m_saveOnce.save(db, [&] {
                const QString gtype = department::departmentContext().CurrentGtype;
                return FilmsWritten{gtype, RequestNum,
                                    saveFilmsUsed(db, gtype, RequestNum,
                                                  shownSlots(counted, int(codes.size())), stock,
                                                  *employee),
                                    std::nullopt};
            });
        // Films takes what the write reports, whether that is this save or one that landed
        // earlier, not what the grid showed.
        saved = *written->used;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
        return;
    }
    Valid = true;
    Films = saved;
    shared::logActivity(QStringLiteral("Click Save and Exit Films Used Entry Form; "));
    Unload();
}

void frmFilmsUsedEntry::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Films Used Entry Form; "));
    // Close hands back nothing: Valid is false and Films stays as Form_Load emptied it.
    Valid = false;
    Unload();
}

void frmFilmsUsedEntry::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Films Used Entry Form; "));
}

} // namespace films
