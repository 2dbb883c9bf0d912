/*
 * Runs the borrowed films window, which either lends a request's films or takes them back.
 * Form_Load resolves RequestNum to a request, opening the search dialog when the number finds
 * none, and shows the patient and exam. It then fills the folder's exams grid and reads the
 * current loan: with no loan the borrow frame is active, and with one the window switches to
 * return mode and disables the borrow frame. Each marked grid row carries a picture in column 0
 * and "Y" in column 6. Save checks the name the mode needs, asks for the acting employee, and
 * writes the loan or the return.
 */
#include "frmBorrow.h"

#include "FolderLoans.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/RequestStatusSlots.h>
#include <films/FilmWindowSupport.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/CommandPictures.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsPatientInfo.h>

namespace films::folders {

RIS_WINDOW_CLASS(frmBorrow);

namespace {

// Column 1 holds a folder exam's request number and column 6 its mark. Both positions follow the
// column order examsInFolder returns.
constexpr int kRequestCol = 1;
constexpr int kMarkCol = 6;

// The patient's film file number of the department form.
QString fileNumberOf(const shared::clsPatientInfo& patient, const QString& form)
{
    if (form == QLatin1String("XRAY"))
        return patient.XRayNum();
    if (form == QLatin1String("CTSCAN"))
        return patient.CTNum();
    if (form == QLatin1String("ULTRA"))
        return patient.UltraNum();
    if (form == QLatin1String("MRI"))
        return patient.MRINum();
    if (form == QLatin1String("MAMMO"))
        return patient.MAMMONum();
    if (form == QLatin1String("OBULTRA"))
        return patient.OBNum();
    if (form == QLatin1String("NUCLEAR"))
        return patient.NucNum();
    // Any other department form leaves the file number box empty.
    return {};
}

QString personName(const QString& last, const QString& first, const QString& middle)
{
    // Example: "A", "B", "C" give "A, B C". An empty middle name leaves a trailing blank.
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

// The request the number designates; a number that finds none opens the request search dialog,
// where the person may pick one (nullopt when he closes it without).
std::optional<RequestFound> lookUpRequest(db::Connection& conn, const QString& revenueId,
                                          const QString& requestNum)
{
    if (std::optional<RequestFound> found = findRequest(conn, revenueId, requestNum))
        return found;
    // Without a validate hook the lookup just fails, so an unknown number never reaches the search
    // dialog.
    const auto& validate = department::requestStatusSlots().validateRequest;
    if (!validate)
        return std::nullopt;
    const std::optional<department::SearchedRequest> picked = validate(revenueId, requestNum);
    if (!picked)
        return std::nullopt;
    // The exam text passes through fromStored here, as findRequest does for its own rows.
    return RequestFound{picked->RequestNum, picked->RefNum,   picked->HospNum,
                        picked->IdNum,      picked->examid,   db::fromStored(picked->Exam),
                        picked->SectionID,  picked->DoctorID, picked->Status,
                        picked->TransDate,  picked->TransTime};
}

} // namespace

frmBorrow::frmBorrow()
{
    setCaption(QStringLiteral("Borrowed Films"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9135, 7710);
    shared::paintTitleBand(Shape2, Labe6, 11.25);
    // These boxes only display what Form_Load fills in and are locked against typing. The
    // borrower, location, returner and code boxes stay editable.
    for (ui::TextBox* box : {&txtIDNum, &txtFileNum, &txtName, &txtAge, &txtSex, &txtBirthDate,
                             &txtExam, &txtRequestDate, &txtRequestTime, &txtRequestNum,
                             &txtBorrowedDate, &txtBorrowedTime, &txtReturnDate, &txtReturnTime})
        box->setLocked(true);
    txtBorrowedBy.setMaxLength(50);
    txtLocation.setMaxLength(50);
    txtReturnedBy.setMaxLength(50);
    imgList.Add(QStringLiteral("Marked"), shared::commandPicture(QStringLiteral("Marked"), 16));
    sbar.Panels(1).setWidth(8895);
    grdExams.setFixedCols(1);
    grdExams.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    chkAll.Click = [this] { chkAll_Click(); };
    grdExams.Click = [this] { grdExams_Click(); };
    for (ui::TextBox* name : {&txtBorrowedBy, &txtReturnedBy}) {
        name->GotFocus = [this] { sbar.Panels(1).setText(QString::fromLatin1(NameBoxHintText)); };
        name->LostFocus = [this] { sbar.Panels(1).setText(QString()); };
    }
    txtBorrowedBy.KeyDown = [this](int& KeyCode, int) { pickName(txtBorrowedBy, KeyCode, true); };
    txtReturnedBy.KeyDown = [this](int& KeyCode, int) { pickName(txtReturnedBy, KeyCode, false); };
    // Return in the borrower name box is swallowed and moves focus to the location box.
    txtBorrowedBy.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) {
            KeyAscii = 0;
            txtLocation.SetFocus();
        }
    };
    txtBorrowerCode.KeyPress.bind(this, &frmBorrow::txtBorrowerCode_KeyPress);
    // Return in the returner code box runs the returner doctor search at once.
    txtReturnedByCode.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) {
            KeyAscii = 0;
            cmdSearchB_Click();
        }
    };
    cmdSearchA.Click = [this] { cmdSearchA_Click(); };
    cmdSearchB.Click = [this] { cmdSearchB_Click(); };
}

void frmBorrow::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Labe6});
    db::Connection& conn = shared::prog().db();
    const department::DepartmentContext& dept = department::departmentContext();
    const QDateTime now = conn.serverNow();
    lblFileNum.setCaption(dept.CurrentRevenueForm + QStringLiteral(" Num."));
    m_returnMode = false;
    m_requestFound = false;
    cmdSave.setEnabled(false);
    // RequestNum must be set before the window loads; it is trimmed before the lookup.
    const std::optional<RequestFound> request =
        lookUpRequest(conn, dept.CurrentRevenueID, RequestNum.trimmed());
    // A request picked in the search dialog is the one lent or taken back.
    m_requestNum = request ? request->RequestNum.trimmed() : RequestNum.trimmed();
    if (request) {
        m_requestFound = true;
        shared::clsPatientInfo patient;
        // If no patient is found by the hospital number, the patient boxes stay empty but the
        // request boxes are still filled.
        if (patient.Search(conn, request->HospNum)) {
            txtName.setText(db::fromStored(
                personName(patient.LastName(), patient.FirstName(), patient.MiddleName())));
            txtAge.setText(patient.Age());
            txtBirthDate.setText(patient.BirthDate());
            txtSex.setText(patient.Sex());
            txtFileNum.setText(fileNumberOf(patient, dept.CurrentRevenueForm));
        }
        txtIDNum.setText(request->IdNum);
        txtExam.setText(request->Exam);
        txtRequestDate.setText(request->TransDate);
        txtRequestTime.setText(request->TransTime);
        txtRequestNum.setText(request->RequestNum);
    }
    // The folder grid must be loaded before the loan is read, because ShowFolderLoanMarks reads
    // its marks from that grid.
    LoadFolderExams();
    // The loan is read by m_requestNum, which differs from RequestNum when a request was picked in
    // the search dialog.
    db::Recordset loan = loadFolderLoan(conn, dept.CurrentRevenueID, m_requestNum);
    if (loan.Eof()) {
        txtBorrowedDate.setText(now.toString(QStringLiteral("MM/dd/yyyy")));
        txtBorrowedTime.setText(now.toString(QStringLiteral("hh:mm AP")));
        fraReturn.setEnabled(false);
    } else {
        m_returnMode = true;
        txtBorrowedBy.setText(db::fromStored(loan.text(u"BorrowedBy")));
        txtLocation.setText(db::fromStored(loan.text(u"Location")));
        const QDateTime lent = loan.dateTime(u"BorrowedDate");
        txtBorrowedDate.setText(lent.isValid() ? lent.toString(QStringLiteral("MM/dd/yyyy"))
                                               : QString());
        txtBorrowedTime.setText(lent.isValid() ? lent.toString(QStringLiteral("hh:mm AP"))
                                               : QString());
        const QString byFolder = loan.text(u"byfolder");
        // Either "1" or "true" in byfolder ticks the folder box; anything else leaves it clear.
        chkAll.setValue(byFolder == QLatin1String("1") || byFolder == QLatin1String("true")
                            ? ui::vbChecked
                            : ui::vbUnchecked);
        ShowFolderLoanMarks();
        txtReturnDate.setText(now.toString(QStringLiteral("MM/dd/yyyy")));
        txtReturnTime.setText(now.toString(QStringLiteral("hh:mm AP")));
        fraBorrow.setEnabled(false);
    }
    // Saving stays disabled unless a request was found or picked, whatever the loan state.
    cmdSave.setEnabled(m_requestFound);
    if (auto& lookup = shared::hospitalComponents().LookupComponent)
        lookup->RevenueID = dept.CurrentRevenueID;
    shared::logActivity(QStringLiteral("Open Borrowed Films; "));
    // This flag is set last, so Form_Activate gives focus only once: to the returner box in return
    // mode, or to the borrower box otherwise.
    m_firstActivation = true;
}

void frmBorrow::Form_Activate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    (m_returnMode ? txtReturnedBy : txtBorrowedBy).SetFocus();
}

void frmBorrow::LoadFolderExams()
{
    db::Recordset rows = examsInFolder(shared::prog().db(), m_requestNum,
                                       department::departmentContext().CurrentRevenueID);
    // With no folder exams the grid is left as it was and is not formatted.
    if (rows.Eof())
        return;
    grdExams.Clear();
    grdExams.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    FormatFolderExamsGrid();
}

void frmBorrow::FormatFolderExamsGrid()
{
    // Columns 1, 2 and 6 get zero width, so the request number and the "Y" mark never show. A mark
    // is seen only as the picture in column 0.
    const int widths[] = {500, 0, 0, 3000, 2000, 3000, 0};
    for (int col = 0; col < 7 && col < grdExams.Cols(); ++col)
        grdExams.setColWidth(col, widths[col]);
}

void frmBorrow::markRow(int row, bool marked)
{
    // A grid without a mark column is ignored, so a folder result with fewer than seven columns
    // never gets marks.
    if (grdExams.Cols() <= kMarkCol)
        return;
    // The current cell is saved and restored because the cell picture is set on whichever row and
    // column is current.
    const int keepRow = grdExams.Row();
    const int keepCol = grdExams.Col();
    grdExams.setRow(row);
    grdExams.setCol(0);
    grdExams.setCellPicture(marked ? imgList.ListImages(1) : ui::Picture());
    grdExams.setCellPictureAlignment(ui::flexAlignCenterCenter);
    grdExams.setTextMatrix(row, kMarkCol, marked ? QStringLiteral("Y") : QString());
    grdExams.setRow(keepRow);
    grdExams.setCol(keepCol);
}

void frmBorrow::MarkFolderExams()
{
    const bool ticked = chkAll.Value() == ui::vbChecked;
    // Row 0 is the header, so marking starts at row 1.
    for (int row = 1; row < grdExams.Rows(); ++row)
        markRow(row, ticked);
}

void frmBorrow::ShowFolderLoanMarks()
{
    const bool ticked = chkAll.Value() == ui::vbChecked;
    // A row keeps its mark only when the folder box is ticked and the loaded data already has "Y"
    // in the mark column. Every other row is cleared.
    for (int row = 1; row < grdExams.Rows(); ++row)
        markRow(row, ticked && grdExams.TextMatrix(row, kMarkCol).trimmed() == QLatin1String("Y"));
}

void frmBorrow::chkAll_Click()
{
    MarkFolderExams();
}

void frmBorrow::grdExams_Click()
{
    const int clicked = grdExams.Row();
    if (clicked < 1 || clicked >= grdExams.Rows() || grdExams.Cols() <= kMarkCol)
        return;
    // Clicking a marked row unmarks just that row. Clicking an unmarked row marks it and unmarks
    // all the others, so at most one row is marked afterwards.
    const bool wasMarked = grdExams.TextMatrix(clicked, kMarkCol) == QLatin1String("Y");
    if (wasMarked) {
        markRow(clicked, false);
    } else {
        for (int row = 1; row < grdExams.Rows(); ++row)
            markRow(row, row == clicked);
    }
    // The clicked row is made current and the selection is stretched over its columns from 1 to
    // the last.
    grdExams.setRow(clicked);
    grdExams.setCol(1);
    grdExams.setColSel(grdExams.Cols() - 1);
}

void frmBorrow::pickName(ui::TextBox& nameBox, int KeyCode, bool borrowFrame)
{
    QString name;
    // F2 searches doctors and F3 searches employees; any other key leaves the box untouched.
    if (KeyCode == ui::vbKeyF2) {
        auto& picker = shared::hospitalComponents().MasterFilePicker;
        if (!picker)
            return;
        picker->SearchMode = true;
        QString text;
        if (!picker->SearchListing(text, components::MasterFilePicker::Doctors))
            return;
        const components::DoctorRecord& doctor = picker->DoctorRecord;
        name = personName(doctor.LastName(), doctor.FirstName(), doctor.MiddleName());
    } else if (KeyCode == ui::vbKeyF3) {
        auto& lookup = shared::hospitalComponents().LookupComponent;
        if (!lookup)
            return;
        QString text;
        if (!lookup->SearchListing(text, components::LookupComponent::EmployeeType, true))
            return;
        const components::EmployeeLookup& employee = lookup->Employee();
        name = personName(employee.LastName, employee.FirstName, employee.MiddleName);
    } else {
        return;
    }
    nameBox.setText(db::fromStored(name));
    // Only in the borrow frame does focus move on to the location box after a pick.
    if (borrowFrame)
        txtLocation.SetFocus();
}

bool frmBorrow::findDoctor(const QString& code, ui::TextBox& codeBox, ui::TextBox& nameBox)
{
    auto& picker = shared::hospitalComponents().MasterFilePicker;
    if (!picker)
        return false;
    picker->SearchMode = true;
    QString text = code;
    // The typed code is the search text. A missing picker or a cancelled search returns false and
    // leaves both boxes as they were.
    if (!picker->SearchListing(text, components::MasterFilePicker::Doctors))
        return false;
    const components::DoctorRecord& doctor = picker->DoctorRecord;
    codeBox.setText(doctor.ResultCode());
    // The name is written as "DR. " with the last and first names only, e.g. "DR. A, B".
    nameBox.setText(db::fromStored(QStringLiteral("DR. ") + doctor.LastName() +
                                   QStringLiteral(", ") + doctor.FirstName()));
    return true;
}

bool frmBorrow::FindBorrowerDoctor(const QString& code)
{
    return findDoctor(code, txtBorrowerCode, txtBorrowedBy);
}

bool frmBorrow::FindReturnerDoctor(const QString& code)
{
    return findDoctor(code, txtReturnedByCode, txtReturnedBy);
}

void frmBorrow::txtBorrowerCode_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    // Only a code of exactly "0" unlocks the borrower name box for a typed name; any other code
    // does nothing on Return.
    if (txtBorrowerCode.Text() == QLatin1String("0")) {
        txtBorrowedBy.setEnabled(true);
        txtBorrowedBy.setLocked(false);
        txtBorrowedBy.SetFocus();
    }
}

void frmBorrow::cmdSearchA_Click()
{
    if (!FindBorrowerDoctor(txtBorrowerCode.Text().trimmed()))
        ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
}

void frmBorrow::cmdSearchB_Click()
{
    // A failed returner search shows no message, while the borrower search does.
    FindReturnerDoctor(txtReturnedByCode.Text());
}

void frmBorrow::cmdSave_Click()
{
    if (!m_requestFound)
        return;
    // The name required depends on the mode: the returner in return mode, the borrower otherwise.
    if (m_returnMode && txtReturnedBy.Text().trimmed().isEmpty()) {
        ui::MsgBox(QString::fromLatin1(NoReturnerText), ui::vbExclamation);
        txtReturnedBy.SetFocus();
        return;
    }
    if (!m_returnMode && txtBorrowedBy.Text().trimmed().isEmpty()) {
        ui::MsgBox(QString::fromLatin1(NoBorrowerText), ui::vbExclamation);
        txtBorrowedBy.SetFocus();
        return;
    }
    const bool byFolder = chkAll.Value() == ui::vbChecked;
    QString request = txtRequestNum.Text().trimmed();
    // The employee confirmation is asked inside this acting scope; with no confirmed employee,
    // nothing is saved.
    security::ActingScope acting;
    const std::optional<QString> employee = security::confirmActingEmployee();
    if (!employee)
        return;
    QStringList folder;
    // With the folder box ticked, each marked row's request number is added to the folder list,
    // and the request sent becomes that of the last marked row. With no rows marked, the number
    // from the request box is used.
    if (byFolder && grdExams.Cols() > kMarkCol) {
        for (int row = 1; row < grdExams.Rows(); ++row) {
            if (grdExams.TextMatrix(row, kMarkCol).trimmed() == QLatin1String("Y")) {
                request = grdExams.TextMatrix(row, kRequestCol).trimmed();
                folder << request;
            }
        }
    }
    const department::DepartmentContext& dept = department::departmentContext();
    ui::WaitCursor busy(*this);
    // Each save runs in its own transaction, so after a caught error none of the loan or return is
    // written. The wait cursor is restored before the message, and the window stays open.
    try {
        if (m_returnMode) {
            saveReturn(shared::prog().db(), dept.CurrentRevenueID, request, txtReturnedBy.Text(),
                       txtReturnedByCode.Text(), *employee, dept.CurrentRevenueForm,
                       txtIDNum.Text());
        } else {
            FilmLoan loan;
            loan.revenueId = dept.CurrentRevenueID;
            loan.requestNum = request;
            loan.borrowedBy = txtBorrowedBy.Text();
            loan.borrowerCode = txtBorrowerCode.Text();
            loan.location = txtLocation.Text();
            loan.byFolder = byFolder;
            loan.folder = folder;
            saveLoan(shared::prog().db(), loan, *employee, dept.CurrentRevenueForm,
                     txtIDNum.Text());
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        busy.restore();
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
        return;
    }
    busy.restore();
    ui::MsgBox(m_returnMode ? QStringLiteral("SAVING RETURNED FILM COMPLETED.")
                            : QStringLiteral("SAVING BORROWED FILM COMPLETED."),
               ui::vbInformation);
    shared::logActivity(QStringLiteral("Click Save; "));
    // The window closes only after a successful save.
    Unload();
}

void frmBorrow::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Borrowed Films; "));
    Unload();
}

void frmBorrow::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Borrowed Films; "));
}

} // namespace films::folders
