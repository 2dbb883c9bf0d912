/*
 * Runs the patient scheduling window. On the Add New page a patient is found by ID or from the
 * patient list, and a doctor and exams are picked. Each exam is put with a date and time into
 * grdExams: a heading row followed by at most kExamGridRows - 1 exam rows. Save books every filled
 * row through saveBookings. The Scheduled List page reads bookings for a date range into
 * grdSchedule. Clicking a row there enables Process (hand-over to a request window) and Cancel
 * Exam. ModeForm ("ADD" or "EDIT") links Add to Grid, grid double-click and Reset. PendingRequest
 * fixes the patient and allows one exam per opening.
 */
#include "frmScheduling.h"

#include "Bookings.h"

#include <components/MasterFilePicker.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <patients/clsAssessInfo.h>
#include <patients/frmPatientList.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Accessibility.h>
#include <platform/ui/Host.h>
#include <platform/ui/Keys.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <results/templates/SectionExamPick.h>
#include <security/ActingUser.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace scheduling {

RIS_WINDOW_CLASS(frmScheduling);

namespace rt = platform::runtime;

namespace {

const QString kSchedulingTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
// The grid's date cells are written and read back in SaveExamRows with this format, so both ends
// must keep it.
const QString kSchedulingDate = QStringLiteral("MM/dd/yyyy");
const QString kReport = QStringLiteral("Report_Schedule.rpt");

// Column order of grdExams. writeExamHeaders and SaveExamRows both follow it.
enum ExamColumn { colExamID, colExamName, colExamDate, colExamTime };

void tell(const QString& text)
{
    // An information box under the window's own title.
    ui::MsgBox(text, ui::vbInformation, kSchedulingTitle);
}

QDate dayOf(const ui::DTPicker& picker)
{
    // Only the date part of the picker's value; its time is dropped.
    return picker.Value().toDateTime().date();
}

QString timeText(const ui::DTPicker& picker)
{
    // The picker's time, as "Long Time" text. This text is stored in the grid and passed on to the
    // save unchanged.
    return rt::Format(picker.Value().toDateTime(), QStringLiteral("Long Time"));
}

QDateTime serverNow()
{
    // The database server's clock, so defaults and the past-date check follow server time, not the
    // workstation's.
    return shared::prog().db().serverNow();
}

} // namespace

frmScheduling::frmScheduling()
{
    setClosesOnEscape(true);
    setCaption(QString());
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 11520, 8700);
    shared::paintTitleBand(Shape9, Label6, 18, QStringLiteral("Arial"));
    department::createDepartmentButtons(optDepartment, this, {5520, 600, 480, 315, 510, 11, 345});
    SSTab1.setTabCaption(0, QStringLiteral("&Scheduled List"));
    SSTab1.setTabCaption(1, QStringLiteral("Add New"));

    const struct {
        const char* caption;
        ui::TwipsRect rect;
    } patientLabels[] = {
        {" Adm/Hosp No", {120, 300, 1215, 255}}, {"Name", {120, 720, 1215, 255}},
        {"Hosp. No", {120, 1140, 1215, 255}},    {" Age/Gender", {3300, 1140, 1215, 255}},
        {"Address", {120, 1560, 1215, 255}},     {"Doctor", {120, 1980, 1215, 255}},
    };
    // Labels are numbered 0 to 5 in array order.
    int index = 0;
    for (const auto& l : patientLabels)
        lblPatient.add(index++, &Frame2, QString::fromLatin1(l.caption), l.rect);
    lblExam.add(0, &fmeSched, QStringLiteral("Exam"), {120, 300, 1215, 255});
    lblExam.add(1, &fmeSched, QStringLiteral("Date"), {120, 720, 1215, 255});
    lblExam.add(2, &fmeSched, QStringLiteral("Time"), {3060, 720, 555, 255});
    // The patient's name in three boxes after one label.
    ui::setAccessiblePart(txtLastname, QStringLiteral("last"));
    ui::setAccessiblePart(txtFirstName, QStringLiteral("first"));
    ui::setAccessiblePart(txtMiddleName, QStringLiteral("middle"));
    dtSchedTime.setFormat(ui::dtpTime);
    // These boxes are filled only by lookups. txtIDNum, txtDoctorID and txtExamID stay editable so
    // search keys can be typed and looked up with Enter.
    for (ui::TextBox* box : {&txtLastname, &txtFirstName, &txtMiddleName, &txtHospNum, &txtAge,
                             &txtAddress, &txtDoctor, &txtExam})
        box->setLocked(true);
    // Process and Cancel Exam wait for a schedule row click; Add to Grid waits for a found exam.
    cmdProcess.setEnabled(false);
    cmdRevoke.setEnabled(false);
    cmdAddGrid.setEnabled(false);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    SSTab1.Click = [this](int PreviousTab) { SSTab1_Click(PreviousTab); };
    cmdFind.Click = [this] { cmdFind_Click(); };
    cmdDoctor.Click = [this] { cmdDoctor_Click(); };
    cmdExam.Click = [this] { cmdExam_Click(); };
    cmdAddGrid.Click = [this] { cmdAddGrid_Click(); };
    grdExams.DblClick = [this] { grdExams_DblClick(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdGo.Click = [this] { cmdGo_Click(); };
    grdSchedule.Click = [this] { grdSchedule_Click(); };
    grdSchedule.DblClick = [this] { grdSchedule_DblClick(); };
    grdSchedule.MouseUp = [this](int Button, int Shift, double x, double y) {
        grdSchedule_MouseUp(Button, Shift, x, y);
    };
    cmdRevoke.Click = [this] { cmdRevoke_Click(); };
    cmdViewReport.Click = [this] { cmdViewReport_Click(); };
    cmdProcess.Click = [this] { cmdProcess_Click(); };
    // Enter runs the search and is set to 0 so it is not typed. Every other key is turned to upper
    // case.
    txtIDNum.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) {
            KeyAscii = 0;
            cmdFind_Click();
            return;
        }
        KeyAscii = shared::UpperKeyAscii(KeyAscii);
    };
    // Only Enter is handled; other keys reach the box unchanged.
    txtDoctorID.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::vbKeyReturn)
            return;
        KeyAscii = 0;
        cmdDoctor_Click();
    };
    txtExamID.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::vbKeyReturn)
            return;
        KeyAscii = 0;
        cmdExam_Click();
    };
}

void frmScheduling::Form_Load()
{
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    // The wait cursor lasts for the rest of the load.
    ui::WaitCursor busy;
    if (department::radioSetup().SetupColorScheme) {
        shared::scheme::paintBandedWindow(*this, Shape9, {&Label6});
        if (const auto back = shared::scheme::readColor(shared::scheme::BackColor)) {
            department::paintDepartmentButtons(optDepartment, *back);
        }
    }
    // A failure here is logged and shown, but loading goes on. If the server time fails, the
    // pickers keep their earlier values.
    try {
        if (department::radioSetup().SetupUnifiedSections)
            department::offerDepartments(optDepartment);
        InitScheduleGrid();
        const QDateTime now = serverNow();
        for (ui::DTPicker* picker : {&dtEnd, &dtSchedDate, &dtSchedTime, &dtStart})
            picker->setValue(now);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    ModeForm = QStringLiteral("ADD");
    cmdSave.setEnabled(false);
    // Lists bookings from dtStart to dtEnd, both just set to server now, so the first list is the
    // current day's. It also clears the Add New page.
    cmdGo_Click();
    // Opens on Add New (tab 1).
    SSTab1.setTab(1);
    // In pending mode the patient search, Reset, exam grid, doctor picker, list tab and department
    // buttons 1 to kDepartmentButtons are disabled. The patient that fill writes and the
    // department stay fixed.
    if (PendingRequest) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&txtIDNum, &cmdFind, &cmdClose,
                                                                  &grdExams, &cmdDoctor})
            c->setEnabled(false);
        SSTab1.setTabEnabled(0, false);
        for (int i = 1; i <= department::kDepartmentButtons; ++i)
            optDepartment(i).setEnabled(false);
    }
}

void frmScheduling::Form_Unload(int& /*Cancel*/)
{
    // Each opening starts in normal mode unless its caller asks for pending mode again.
    PendingRequest = false;
    // Leaves the schedule grid without the listing's table.
    grdSchedule.setDataSource(nullptr);
}

void frmScheduling::fill(const department::ScheduleEntry& entry)
{
    txtLastname.setText(entry.LastName);
    txtFirstName.setText(entry.FirstName);
    txtHospNum.setText(entry.HospNum);
    txtIDNum.setText(entry.IDNum);
    txtMiddleName.setText(entry.MiddleName);
    txtAge.setText(entry.Age);
    txtDoctorID.setText(entry.DoctorID);
    txtDoctor.setText(entry.Doctor);
    txtAddress.setText(entry.Address);
    txtExam.setText(entry.Exam);
    txtExamID.setText(entry.ExamID);
    // An exam the request window already found counts as looked up: it can be added at once.
    const bool exam = !entry.ExamID.trimmed().isEmpty() && !entry.Exam.trimmed().isEmpty();
    cmdAddGrid.setEnabled(exam);
    cmdSave.setEnabled(exam);
}

void frmScheduling::optDepartment_Click(int Index)
{
    // The clicked button's Tag names the department to choose.
    department::chooseDepartment(optDepartment(Index).Tag());
}

void frmScheduling::SSTab1_Click(int /*PreviousTab*/)
{
    // In pending mode tab changes do nothing further.
    if (PendingRequest)
        return;
    if (SSTab1.Tab() == 1) {
        txtIDNum.SetFocus();
        // Returning to Add New ends an unfinished EDIT of a grid row.
        ModeForm = QStringLiteral("ADD");
    }
}

void frmScheduling::cmdFind_Click()
{
    patients::clsAssessInfo& info = patients::assessInfo();
    // The typed ID is tried directly first. A "CASH" ID comes back shown as "TEMP".
    if (info.PatientInformationFound(4, 2, txtIDNum.Text())) {
        txtLastname.setText(info.LastName);
        txtFirstName.setText(info.FirstName);
        txtHospNum.setText(info.HospNumber);
        txtIDNum.setText(info.Idnumber == QLatin1String("CASH") ? QStringLiteral("TEMP")
                                                                : info.Idnumber);
        txtMiddleName.setText(info.MiddleName);
    } else {
        // If the direct lookup fails, the patient list opens modally with the typed text. Its
        // choice is read after Show returns.
        patients::frmPatientList& list = ui::form<patients::frmPatientList>();
        list.ListOption = 4;
        list.SearchString = txtIDNum.Text();
        list.ComboBoxEnable = true;
        list.Show(ui::vbModal, this);
        SearchNow = list.SearchNow;
        // Only a patient chosen in the list is looked up: a closed list keeps the boxes.
        if (!list.SearchNow || list.Idnumber.isEmpty())
            return;
        txtIDNum.setText(list.Idnumber);
        // An empty search option falls back to 1. This path also fills age and doctor, which the
        // direct lookup leaves untouched.
        const int option = list.SearchOption1.isEmpty() ? 1 : list.SearchOption1.toInt();
        if (info.PatientInformationFound(option, 2, list.Idnumber)) {
            txtLastname.setText(info.LastName);
            txtFirstName.setText(info.FirstName);
            txtHospNum.setText(info.HospNumber);
            txtIDNum.setText(info.Idnumber);
            txtMiddleName.setText(info.MiddleName);
            txtAge.setText(info.Age);
            txtDoctorID.setText(info.ReqDocID);
            txtDoctor.setText(info.ReqDocName);
        }
    }
    // Reached after a direct find or a successful list pick, but also after a list pick whose
    // lookup fails.
    txtExamID.SetFocus();
}

void frmScheduling::cmdDoctor_Click()
{
    try {
        components::MasterFilePicker& picker = results::templates::masterFilePicker();
        QString text = txtDoctor.Text().isEmpty() ? QString() : txtDoctor.Text();
        // False means no doctor was chosen, and the boxes keep their values.
        if (!picker.SearchListing(text, components::MasterFilePicker::Doctors))
            return;
        const components::DoctorRecord& doctor = picker.DoctorRecord;
        // For example, last "LAST", first "FIRST", middle "M" gives "DR. LAST,FIRST M", with no
        // space after the comma.
        txtDoctor.setText(QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(",") +
                          doctor.FirstName() + QStringLiteral(" ") + doctor.MiddleName());
        txtDoctorID.setText(doctor.ResultCode());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmScheduling::cmdExam_Click()
{
    // FindExam leaves its result in m_foundCode and m_foundName, which are read only after it
    // returns true.
    if (!FindExam(txtExamID.Text()))
        return;
    txtExam.setText(m_foundName);
    txtExamID.setText(m_foundCode);
    cmdSave.setEnabled(true);
    dtSchedDate.SetFocus();
    cmdAddGrid.setEnabled(true);
}

// Returns false both when nothing is picked and after showing an error.
bool frmScheduling::FindExam(const QString& examCode)
{
    try {
        components::MasterFilePicker& picker = results::templates::masterFilePicker();
        const std::optional<results::templates::PickedExam> exam = results::templates::pickExam(
            picker, examCode, results::templates::sectionExamMode(picker));
        if (!exam)
            return false;
        m_foundCode = exam->code;
        m_foundName = exam->name;
        return true;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return false;
    }
}

int frmScheduling::examRowCount() const
{
    int count = 0;
    // Counting stops at the first empty code. cmdAddGrid_Click always fills a matching or the
    // first empty row, so exam rows run unbroken from row 1.
    for (int row = 1; row < grdExams.Rows() && !grdExams.TextMatrix(row, colExamID).isEmpty();
         ++row)
        ++count;
    return count;
}

// After the one exam allowed in pending mode: adding, exam lookup and Reset stop, and only saving
// stays possible.
void frmScheduling::lockPendingExam()
{
    cmdAddGrid.setEnabled(false);
    cmdSave.setEnabled(true);
    txtExam.setLocked(true);
    txtExamID.setLocked(true);
    cmdExam.setEnabled(false);
    cmdClose.setEnabled(false);
}

void frmScheduling::cmdAddGrid_Click()
{
    if (txtExamID.Text().isEmpty() || txtExam.Text().isEmpty()) {
        tell(QStringLiteral("Please Search an exam."));
        return;
    }
    QDate today;
    try {
        // If the server time cannot be read, nothing is added.
        today = serverNow().date();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return;
    }
    // Only dates are compared. Today's date with a time already past is accepted; yesterday is
    // refused.
    if (dayOf(dtSchedDate) < today) {
        tell(QStringLiteral("Invalid Date/Time."));
        return;
    }
    writeExamHeaders();
    const QString code = txtExamID.Text();
    // In ADD mode a code already listed is refused and the boxes are cleared. In EDIT mode the row
    // with that code gets the new date and time. Otherwise the first empty row is filled. For
    // example, with rows "A" and "B", adding "C" fills row 3; editing "B" rewrites row 2; an EDIT
    // whose code changed to one not listed adds a new row.
    for (int row = 1; row < grdExams.Rows(); ++row) {
        const QString listed = grdExams.TextMatrix(row, colExamID);
        if (listed == code && ModeForm == QLatin1String("ADD")) {
            tell(QStringLiteral("Exam is already added to grid."));
            txtExamID.setText(QString());
            txtExam.setText(QString());
            return;
        }
        if (listed == code || listed.isEmpty()) {
            grdExams.setTextMatrix(row, colExamID, code);
            grdExams.setTextMatrix(row, colExamName, txtExam.Text());
            grdExams.setTextMatrix(row, colExamDate, dayOf(dtSchedDate).toString(kSchedulingDate));
            grdExams.setTextMatrix(row, colExamTime, timeText(dtSchedTime));
            ModeForm = QStringLiteral("ADD");
            txtExamID.setText(QString());
            txtExam.setText(QString());
            // In pending mode one exam is booked per opening: the boxes lock once it is added.
            if (PendingRequest)
                lockPendingExam();
            return;
        }
    }
    // Reached only when every one of the 19 exam rows holds another code.
    tell(QStringLiteral("The grid is full: at most %1 exams can be scheduled at a time.")
             .arg(kExamGridRows - 1));
}

void frmScheduling::grdExams_DblClick()
{
    // The boxes are cleared first. A double-click on the heading or an empty row leaves them empty
    // and keeps the mode.
    txtExamID.setText(QString());
    txtExam.setText(QString());
    const int row = grdExams.Row();
    if (row < 1 || grdExams.TextMatrix(row, colExamID).isEmpty())
        return;
    // In EDIT mode the next Add to Grid rewrites this row instead of refusing its code.
    ModeForm = QStringLiteral("EDIT");
    txtExamID.setText(grdExams.TextMatrix(row, colExamID));
    txtExam.setText(grdExams.TextMatrix(row, colExamName));
    try {
        // If the stored text cannot be set, the pickers keep their values and the mode stays EDIT.
        dtSchedDate.setValue(grdExams.TextMatrix(row, colExamDate));
        dtSchedTime.setValue(grdExams.TextMatrix(row, colExamTime));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmScheduling::cmdClose_Click()
{
    cmdSave.setEnabled(false);
    cmdAddGrid.setEnabled(false);
    ClearScheduleEntry();
    txtIDNum.SetFocus();
}

void frmScheduling::ClearScheduleEntry()
{
    for (ui::TextBox* box : {&txtAddress, &txtAge, &txtExam, &txtExamID, &txtFirstName, &txtHospNum,
                             &txtIDNum, &txtLastname, &txtMiddleName, &txtDoctorID, &txtDoctor})
        box->setText(QString());
    try {
        dtSchedDate.setValue(serverNow());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    // Clear empties the heading row too, so the size is set back to kExamGridRows by 4 columns and
    // the headings are written again.
    grdExams.Clear();
    grdExams.setRows(kExamGridRows);
    grdExams.setCols(4);
    grdExams.setFixedCols(0);
    writeExamHeaders();
    ModeForm = QStringLiteral("ADD");
}

void frmScheduling::writeExamHeaders()
{
    const QStringList headers{QStringLiteral("Exam ID"), QStringLiteral("Exam Name"),
                              QStringLiteral("Exam Date"), QStringLiteral("Exam Time")};
    for (int col = 0; col < headers.size(); ++col)
        grdExams.setTextMatrix(0, col, headers.at(col));
    const int widths[] = {1200, 5000, 1500, 1500};
    for (int col = 0; col < 4; ++col)
        grdExams.setColWidth(col, widths[col]);
}

void frmScheduling::cmdSave_Click()
{
    // Saving needs at least one exam row, a found patient (hospital number) and a confirmed acting
    // employee; an empty optional means the confirmation was declined.
    const int rows = examRowCount();
    if (rows == 0) {
        tell(QStringLiteral("Please add an exam to the grid before saving."));
        return;
    }
    if (txtHospNum.Text().trimmed().isEmpty()) {
        tell(QStringLiteral("Please search a patient."));
        return;
    }
    const std::optional<QString> employee = security::confirmActingEmployee();
    if (!employee)
        return;
    if (!SaveExamRows(*employee))
        return;
    tell(QStringLiteral("Record Successfully Saved."));
    // The list is re-read and the entry cleared. PendingRequest is cleared so later tab clicks and
    // adds no longer act in pending mode.
    cmdGo_Click();
    ClearScheduleEntry();
    cmdSave.setEnabled(false);
    PendingRequest = false;
}

bool frmScheduling::SaveExamRows(const QString& employee)
{
    BookingHeader header;
    // The booking header comes from the trimmed boxes and the current department's revenue ID.
    header.hospNum = txtHospNum.Text().trimmed();
    header.idNum = txtIDNum.Text().trimmed();
    header.doctorId = txtDoctorID.Text().trimmed();
    header.employee = employee;
    header.revenueId = department::departmentContext().CurrentRevenueID;
    QList<BookedExam> exams;
    // Each row's date is parsed back with kSchedulingDate, while its time goes as the stored text.
    for (int row = 1; row <= examRowCount(); ++row)
        exams.append({grdExams.TextMatrix(row, colExamID),
                      QDate::fromString(grdExams.TextMatrix(row, colExamDate), kSchedulingDate),
                      grdExams.TextMatrix(row, colExamTime)});
    try {
        saveBookings(shared::prog().db(), header, exams);
        return true;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // On a failed save the grid and boxes stay as they were, so saving can be tried again.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical | ui::vbOKOnly, kSchedulingTitle);
        return false;
    }
}

void frmScheduling::cmdGo_Click()
{
    // Search first clears the Add New page, including exam rows not yet saved.
    ClearScheduleEntry();
    try {
        db::Recordset rows =
            listBookings(shared::prog().db(), department::departmentContext().CurrentRevenueID,
                         dayOf(dtStart), dayOf(dtEnd));
        InitScheduleGrid();
        // An empty result leaves the blank grid from InitScheduleGrid and disables the grid and
        // Print Grid.
        const bool any = !rows.Eof();
        if (any)
            grdSchedule.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
        grdSchedule.setEnabled(any);
        cmdViewReport.setEnabled(any);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return;
    }
    // Row selection is lost after each successful listing, so Process and Cancel Exam wait for a
    // new click. After an error they keep their state.
    cmdProcess.setEnabled(false);
    cmdRevoke.setEnabled(false);
}

void frmScheduling::InitScheduleGrid()
{
    grdSchedule.setDataSource(nullptr);
    grdSchedule.Clear();
    grdSchedule.setRows(2);
    grdSchedule.setCols(22);
    grdSchedule.setFixedRows(1);
    grdSchedule.setFixedCols(1);
    // A width of 0 hides column 0, colHospNum (3) and columns 10 to 13. Unlisted columns keep the
    // grid's default width.
    const std::pair<int, int> widths[] = {{0, 0},    {1, 1000}, {2, 1200}, {3, 0},   {4, 1000},
                                          {5, 1500}, {6, 1500}, {7, 1500}, {8, 500}, {9, 2500},
                                          {10, 0},   {11, 0},   {12, 0},   {13, 0},  {16, 1000}};
    for (const auto& [col, width] : widths)
        grdSchedule.setColWidth(col, width);
}

void frmScheduling::grdSchedule_Click()
{
    const int row = grdSchedule.Row();
    // This skips the heading row and a grid that does not yet have the listing's columns.
    if (row < 1 || grdSchedule.Cols() <= colIDNum)
        return;
    // A row missing either the hospital number or the ID leaves both buttons as they were.
    if (!grdSchedule.TextMatrix(row, colHospNum).isEmpty() &&
        !grdSchedule.TextMatrix(row, colIDNum).isEmpty()) {
        cmdProcess.setEnabled(true);
        cmdRevoke.setEnabled(true);
    }
}

void frmScheduling::grdSchedule_DblClick()
{
    // A double-click processes a row only once a click has enabled Process.
    if (cmdProcess.Enabled())
        cmdProcess_Click();
}

void frmScheduling::grdSchedule_MouseUp(int /*Button*/, int /*Shift*/, double /*x*/, double /*y*/)
{
    // A click on the heading row sorts by the column under the mouse.
    if (grdSchedule.MouseRow() == 0)
        shared::SortGridColumn(grdSchedule.MouseCol(), grdSchedule);
}

void frmScheduling::cmdRevoke_Click()
{
    const int row = grdSchedule.Row();
    if (row < 1 || grdSchedule.Cols() <= colSequenceNum)
        return;
    bool cancelled = false;
    try {
        // The booking is named by its sequence number. False means it was no longer open.
        cancelled = cancelBooking(shared::prog().db(), grdSchedule.TextMatrix(row, colSequenceNum),
                                  department::departmentContext().CurrentRevenueID);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("The schedule was not cancelled. ") + db::saveFailureText(e),
                   ui::vbCritical | ui::vbOKOnly, kSchedulingTitle);
        // After an error the list is not re-read.
        return;
    }
    if (cancelled)

        tell(QStringLiteral("Record Successfully Cancelled."));
    else
        ui::MsgBox(QString::fromLatin1(BookingNoLongerOpenText), ui::vbExclamation | ui::vbOKOnly,
                   kSchedulingTitle);
    // The list is re-read whether or not the booking was cancelled, dropping the selection.
    cmdGo_Click();
}

void frmScheduling::cmdViewReport_Click()
{
    const QString path = shared::reportPath(kReport);
    // The report is looked up in the program folder, and the window returns quietly when it is not
    // found.
    if (platform::report::Report::resolve(platform::system::programFolder(), kReport).isEmpty())
        return;
    const department::SiteRecord& site = department::siteRecord();
    // The report gets the revenue ID, the start and end dates in kSchedulingDate form, and the
    // site's company and address.
    shared::OpenAndShowReport(
        hospital::Database::Deduvuroz, path, QStringLiteral("SCHEDULE"), false,
        {department::departmentContext().CurrentRevenueID, dayOf(dtStart).toString(kSchedulingDate),
         dayOf(dtEnd).toString(kSchedulingDate), site.SiteCompany, site.SiteAddress});
}

} // namespace scheduling
