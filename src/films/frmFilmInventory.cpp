/*
 * Records the films used and spoiled on one request, with the location, the technologist, the
 * remarks and the time done. The opener sets RequestNum and, if it wishes, Department. Form_Load
 * clears the results, fixes the department of this showing, builds the grid from filmRows() and
 * reads the saved counts and the request, and only then enables Save. cmdSave_Click confirms the
 * acting employee, gathers the grid and the boxes, writes them through m_saveOnce, and copies what
 * was written into the public results before unloading with Valid true. Close unloads with Valid
 * false.
 */
#include "frmFilmInventory.h"

#include "FilmCounts.h"
#include "FilmWindowSupport.h"
#include "RequestFilms.h"
#include "frmSearchRadTech.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>
#include <department/RadioSetup.h>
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

RIS_WINDOW_CLASS(frmFilmInventory);

namespace {

// Column 2 holds the used counts and column 3 the spoiled counts. The first two columns are fixed
// labels.
constexpr int kUsedCol = 2;
constexpr int kSpoiledCol = 3;
// These location codes follow the same order as the location options, so option i stands for
// kLocations[i].
const char* const kLocations[] = {"QC", "RR", "BR", "F"};

} // namespace

frmFilmInventory::frmFilmInventory()
{
    setCaption(QStringLiteral("Film Inventory "));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 7695, 7575);
    // Nothing on the window names the reference number it shows.
    lblChargeSlip.widget()->setAccessibleName(QStringLiteral("Charge slip"));
    shared::paintTitleBand(Shape2, Label6, 11.25);
    const char* const captions[] = {"QC - Quality Control", "RR - Reading Room", "BR - Borrowed",
                                    "F - Filed"};
    // The four location options get indices 0 to 3, spaced 255 apart inside the location frame.
    for (int i = 0; i < 4; ++i)
        optLocation.add(i, &fraLocation, QString::fromLatin1(captions[i]),
                        {120, 240 + i * 255, 2775, 255});
    dtDateDone.setFormat(ui::dtpCustom);
    dtDateDone.setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    dtTimeDone.setFormat(ui::dtpCustom);
    dtTimeDone.setCustomFormat(QStringLiteral("hh:mm:ss tt"));
    grdTable.setScrollBars(ui::flexScrollBarNone);
    cmdClose.setCancel(true);
    m_grid.bind();
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    txtRadCode.KeyPress.bind(this, &frmFilmInventory::txtRadCode_KeyPress);
    // RadTech follows every change of the code box, whether the user typed it or LoadRequest
    // filled it.
    txtRadCode.Change = [this] { RadTech = txtRadCode.Text(); };
    optLocation.Click = [this](int Index) { optLocation_Click(Index); };
}

// "XRAY" gives 8 rows and "CTSCAN" gives 1; any other form gives 0. The layout, the loading and
// Form_Activate all depend on this count.
int frmFilmInventory::filmRows() const
{
    const QString& form = m_department.form;
    if (form == QLatin1String("XRAY"))
        return 8;
    return form == QLatin1String("CTSCAN") ? 1 : 0;
}

void frmFilmInventory::Form_Load()
{
    // The results are cleared on every load, so values from an earlier showing never reach an
    // opener that reads them after a close.
    Valid = false;
    Films = {};
    WasteFilms = {};
    Code.clear();
    RadTech.clear();
    Location.clear();
    Remarks.clear();
    XrayDateTime.clear();
    // An empty revenue ID in Department means the current film department is used.
    m_department = Department.revenueId.isEmpty() ? currentFilmDepartment() : Department;
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    shared::logActivity(QStringLiteral("Open Film Inventory Form; "));
    // Nothing can be saved until the request has been read.
    cmdSave.setEnabled(false);
    LayoutGrid();
    // Outside X-ray and CT nothing is laid out or read, and Save stays off.
    if (filmRows() == 0)
        return;
    LoadFilmsUsed();
    LoadRequest();
}

void frmFilmInventory::Form_Activate()
{
    if (filmRows() > 0)
        m_grid.grdTable_EnterCell();
}

void frmFilmInventory::LayoutGrid()
{
    const int rows = filmRows();
    if (rows == 0)
        return;
    // A single row means CT. Its column 1 is headed "Film Used" with a fixed film name, while
    // X-ray shows the site's film sizes.
    const bool ct = rows == 1;
    grdTable.Clear();
    grdTable.setCols(4);
    grdTable.setRows(rows + 1);
    grdTable.setFixedCols(2);
    grdTable.setTextMatrix(0, 0, QStringLiteral("Film Code"));
    grdTable.setTextMatrix(0, 1, ct ? QStringLiteral("Film Used") : QStringLiteral("Film Size"));
    const QStringList sizes = filmSlotSizes(department::siteRecord().SiteCode);
    for (int row = 1; row <= rows; ++row) {
        grdTable.setTextMatrix(row, 0, QString::number(row));
        // For X-ray, filmSlotSizes must give at least eight entries, one for each row 1 to 8.
        grdTable.setTextMatrix(row, 1, ct ? QStringLiteral("KODAK DRYFILM") : sizes[row - 1]);
        grdTable.setRowHeight(row, 285);
    }
    const int widths[] = {855, 1455, 795, 795};
    for (int col = 0; col < 4; ++col)
        grdTable.setColWidth(col, widths[col]);
    // The cursor starts on the used count of the first film row.
    grdTable.setRow(1);
    grdTable.setCol(kUsedCol);
}

void frmFilmInventory::LoadFilmsUsed()
{
    db::Recordset used =
        filmsUsedOnRequest(shared::prog().db(), RequestNum, m_department.revenueId);
    // When nothing is recorded for the request, the Used header and its cells stay empty.
    if (used.Eof())
        return;
    grdTable.setTextMatrix(0, kUsedCol, QStringLiteral("Used"));
    for (int slot = 1; slot < grdTable.Rows(); ++slot) {
        // Slot n reads column Filmn, and a NULL shows as "0". Example: the CT grid has one row, so
        // only Film1 is read.
        const QString column = QStringLiteral("Film%1").arg(slot);
        grdTable.setTextMatrix(slot, kUsedCol,
                               used.isNull(column) ? QStringLiteral("0") : used.text(column));
    }
}

void frmFilmInventory::LoadRequest()
{
    db::Recordset row =
        loadRequestForFilmRecords(shared::prog().db(), m_department.gtype, RequestNum);
    if (row.Eof())
        return;
    // CT reads filmsusercode, filmsuser and CTDate; X-ray reads RadTechCode, RadTech and XrayDate.
    const bool ct = filmRows() == 1;
    lblHospital.setCaption(row.text(u"HospNum"));
    lblRequest.setCaption(row.text(u"RequestNum"));
    lblAdmission.setCaption(row.text(u"IdNum"));
    lblLastName.setCaption(db::fromStored(row.text(u"LastName")));
    lblFirstName.setCaption(db::fromStored(row.text(u"FirstName")));
    lblMiddleName.setCaption(db::fromStored(row.text(u"MiddleName")));
    lblExamID.setCaption(row.text(u"Code"));
    lblExam.setCaption(db::fromStored(row.text(u"Description")));
    lblFileNum.setCaption(row.text(u"FileNum"));
    txtRemarks.setText(db::fromStored(row.text(u"WastageCause")));
    txtRadCode.setText(row.text(ct ? u"filmsusercode" : u"RadTechCode"));
    lblRadTech.setCaption(db::fromStored(row.text(ct ? u"filmsuser" : u"RadTech")));
    QDateTime done = row.dateTime(ct ? u"CTDate" : u"XrayDate");
    // Without a valid examination date, TransDate is used instead. If neither is valid, the
    // pickers keep their previous values.
    if (!done.isValid())
        done = row.dateTime(u"TransDate");
    if (done.isValid()) {
        dtDateDone.setValue(done);
        dtTimeDone.setValue(done);
    }
    const QString location = row.text(u"Location");
    // A stored location that matches none of the four codes leaves every option as it was.
    for (int i = 0; i < 4; ++i) {
        if (location == QLatin1String(kLocations[i]))
            optLocation(i).setValue(true);
    }
    grdTable.setTextMatrix(0, kSpoiledCol, QStringLiteral("Spoiled"));
    for (int slot = 1; slot < grdTable.Rows(); ++slot) {
        const QString column = QStringLiteral("FilmWaste%1").arg(slot);
        grdTable.setTextMatrix(slot, kSpoiledCol,
                               row.isNull(column) ? QStringLiteral("0") : row.text(column));
    }
    lblChargeSlip.setCaption(row.text(u"RefNum"));
    // Save is enabled only here, so a request that cannot be read keeps Save off.
    cmdSave.setEnabled(true);
}

void frmFilmInventory::optLocation_Click(int Index)
{
    // The code of the clicked option is what Save writes as the location.
    Location = QString::fromLatin1(kLocations[Index]);
}

void frmFilmInventory::txtRadCode_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    // Enter opens the technologist pick list as a modal window, seeded with the trimmed code.
    frmSearchRadTech& pick = ui::form<frmSearchRadTech>();
    pick.setSearchText(txtRadCode.Text().trimmed());
    pick.Show(ui::vbModal, this);
}

void frmFilmInventory::cmdSave_Click()
{
    // Without a confirmed employee nothing is written and the window stays open.
    security::ActingScope acting;
    const std::optional<QString> employee = security::confirmActingEmployee();
    if (!employee)
        return;
    FilmInventory films;
    films.requestNum = RequestNum;
    films.remarks = txtRemarks.Text();
    films.code = lblExamID.Caption().trimmed();
    films.location = Location;
    films.radTech = RadTech;
    films.done = pickedDateTime(dtDateDone, dtTimeDone);
    // Only the film rows shown are written: the CT grid shows one, and the other slots keep
    // what the films used and films wasted windows recorded.
    for (int slot = 1; slot < grdTable.Rows() && slot <= 8; ++slot) {
        // A cell that does not read as a whole count, such as a blank one or "abc", is saved as 0.
        films.used[size_t(slot - 1)] = wholeCount(grdTable.TextMatrix(slot, kUsedCol)).value_or(0);
        films.spoiled[size_t(slot - 1)] =
            wholeCount(grdTable.TextMatrix(slot, kSpoiledCol)).value_or(0);
    }
    RecordedFilms saved;
    try {
        db::Connection& db = shared::prog().db();
        // A save whose commit went unanswered is looked for before anything is saved again.
        std::optional<FilmsWritten> written = m_saveOnce.landedEarlier(db);
        if (!written)
            written = m_saveOnce.save(db, [&] {
                const RecordedFilms after =
                    saveFilmInventory(db, m_department.gtype, films, *employee);
                return FilmsWritten{m_department.gtype, films.requestNum, after.used,
                                    after.spoiled};
            });
        // The results come from what the write returned, or from the earlier save that was found,
        // not from the grid as typed.
        saved = {*written->used, *written->spoiled};
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
        return;
    }
    // The results are set only after a successful write, just before the window unloads.
    Valid = true;
    Films = saved.used;
    WasteFilms = saved.spoiled;
    Remarks = films.remarks;
    Code = films.code;
    // The date and time are passed back as text, taken from the two pickers.
    XrayDateTime = pickedDateTimeText(dtDateDone, dtTimeDone);
    shared::logActivity(QStringLiteral("Click Save and Exit Film Inventory Form; "));
    Unload();
}

void frmFilmInventory::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Film Inventory Form; "));
    // Valid false tells the opener that nothing was saved.
    Valid = false;
    Unload();
}

void frmFilmInventory::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Film Inventory Form; "));
    // Department is emptied, so the next opener gets the current department unless it sets one.
    Department = {};
}

} // namespace films
