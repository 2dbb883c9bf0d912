#pragma once

#include <department/SchedulingSlots.h>
#include <platform/controls/DTPicker.h>
#include <platform/controls/FlexGrid.h>
#include <platform/controls/SSTab.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace scheduling {

namespace ui = platform::ui;

// "&Cancel Exam" on a booking that another workstation processed or cancelled meanwhile.
inline constexpr char BookingNoLongerOpenText[] =
    "This booking is no longer open: it was processed or cancelled meanwhile. Nothing was "
    "cancelled.";

// "Patient Scheduling": books exams of the current department for one patient at a date and
// time ("Add New"), lists the bookings of a period, cancels and prints them, and hands a listed
// booking over to request entry ("&Scheduled List"). "&Cancel Exam" cancels a booking only
// while it is still open; "&Process" takes the place of an entry open in the request window only
// when the person abandons it. Shown modally by the request windows'
// "Schedule Exam"; in pending mode (the in-patient window) the patient is fixed and one exam is
// booked.
class frmScheduling : public ui::Form {
public:
    frmScheduling();

    // Set by the caller before the window loads; cleared by a successful save.
    bool PendingRequest = false;
    // Whether the last patient-list pick chose a patient.
    bool SearchNow = false;

    // Fills the "Add New" page from a request window (after the window has loaded).
    void fill(const department::ScheduleEntry& entry);

    // Column positions of the schedule list (the listing's field k is column k).
    enum ListColumn {
        colHospNum = 3,
        colIDNum = 4,
        colItemID = 8,
        colSequenceNum = 9,
        colAge = 11,
        colLastName = 12,
        colFirstName = 13,
        colMiddleName = 14,
        colDoctorID = 16,
        colGender = 17,
        colHouse = 18,
        colTown = 19,
        colCivil = 20,
        colBarangay = 21,
    };
    static constexpr int kExamGridRows = 20; // a heading row and at most 19 exams

    ui::Shape Shape9{this, {0, 0, 11430, 975}};
    ui::Label Label6{this, "Patient Scheduling", {120, 120, 5000, 495}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::SSTab SSTab1{this, {120, 1080, 11160, 6900}, 2};

    // "&Scheduled List"
    ui::Frame fmReportDate{ui::Place(&SSTab1, SSTab1.page(0)), "", {120, 420, 10900, 735}};
    ui::Label lblScheduleDate{&fmReportDate, "Schedule Date", {120, 300, 1215, 255}};
    ui::DTPicker dtStart{&fmReportDate, {1380, 240, 1575, 315}};
    ui::Label lblTo{&fmReportDate, "to", {3075, 300, 315, 255}};
    ui::DTPicker dtEnd{&fmReportDate, {3420, 240, 1575, 315}};
    ui::CommandButton cmdGo{&fmReportDate, "Search", {5160, 210, 1215, 375}};
    ui::Frame Frame5{ui::Place(&SSTab1, SSTab1.page(0)), "Schedules", {120, 1260, 10900, 5160}};
    ui::FlexGrid grdSchedule{&Frame5, {120, 240, 10660, 4260}};
    ui::CommandButton cmdViewReport{&Frame5, "Print Grid", {120, 4590, 1335, 435}};
    ui::CommandButton cmdProcess{&Frame5, "&Process", {8040, 4590, 1275, 435}};
    ui::CommandButton cmdRevoke{&Frame5, "&Cancel Exam", {9420, 4590, 1335, 435}};

    // "Add New"
    ui::Frame Frame2{ui::Place(&SSTab1, SSTab1.page(1)), "Patient Info.", {120, 420, 10900, 2415}};
    ui::ControlArray<ui::Label> lblPatient{this};
    ui::TextBox txtIDNum{&Frame2, {1380, 240, 1815, 315}};
    ui::CommandButton cmdFind{&Frame2, "...", {3210, 240, 375, 315}};
    ui::TextBox txtLastname{&Frame2, {1380, 660, 2535, 315}};
    ui::TextBox txtFirstName{&Frame2, {3960, 660, 2535, 315}};
    ui::TextBox txtMiddleName{&Frame2, {6540, 660, 2535, 315}};
    ui::TextBox txtHospNum{&Frame2, {1380, 1080, 1815, 315}};
    ui::TextBox txtAge{&Frame2, {4560, 1080, 1935, 315}};
    ui::TextBox txtAddress{&Frame2, {1380, 1500, 7695, 315}};
    ui::TextBox txtDoctorID{&Frame2, {1380, 1920, 1215, 315}};
    ui::TextBox txtDoctor{&Frame2, {2640, 1920, 5055, 315}};
    ui::CommandButton cmdDoctor{&Frame2, "...", {7740, 1920, 375, 315}};
    ui::Frame fmeSched{ui::Place(&SSTab1, SSTab1.page(1)), "Exams", {120, 2940, 10900, 3480}};
    ui::ControlArray<ui::Label> lblExam{this};
    ui::TextBox txtExamID{&fmeSched, {1380, 240, 1215, 315}};
    ui::TextBox txtExam{&fmeSched, {2640, 240, 5055, 315}};
    ui::CommandButton cmdExam{&fmeSched, "...", {7740, 240, 375, 315}};
    ui::DTPicker dtSchedDate{&fmeSched, {1380, 660, 1575, 315}};
    ui::DTPicker dtSchedTime{&fmeSched, {3660, 660, 1575, 315}};
    ui::CommandButton cmdAddGrid{&fmeSched, "Add to Grid ", {5400, 630, 1335, 375}};
    ui::FlexGrid grdExams{&fmeSched, {120, 1080, 10660, 1800}};
    ui::CommandButton cmdClose{&fmeSched, "&Reset", {8160, 2940, 1215, 435}};
    ui::CommandButton cmdSave{&fmeSched, "&Save", {9480, 2940, 1215, 435}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void optDepartment_Click(int Index);
    void SSTab1_Click(int PreviousTab);
    void cmdFind_Click();
    void cmdDoctor_Click();
    void cmdExam_Click();
    void cmdAddGrid_Click();
    void grdExams_DblClick();
    void cmdClose_Click();
    void cmdSave_Click();
    void cmdGo_Click();
    void grdSchedule_Click();
    void grdSchedule_DblClick();
    void grdSchedule_MouseUp(int Button, int Shift, double x, double y);
    void cmdRevoke_Click();
    void cmdViewReport_Click();
    void cmdProcess_Click();

    void ClearScheduleEntry();
    void InitScheduleGrid();
    bool FindExam(const QString& examCode);
    // The exam rows of the grid, from row 1 to the first empty exam code.
    int examRowCount() const;
    [[nodiscard]] bool SaveExamRows(const QString& employee);
    void HandOverToInPatient();
    void HandOverToOutPatient();
    void lockPendingExam();
    void writeExamHeaders();

    QString ModeForm = QStringLiteral("ADD");
    QString m_foundCode, m_foundName;
};

} // namespace scheduling
