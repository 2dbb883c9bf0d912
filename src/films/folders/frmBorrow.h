#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/controls/ImageList.h>
#include <platform/controls/StatusBar.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace films::folders {

namespace ui = platform::ui;

// "Borrowed Films": lends the films of one request (alone, or with the marked exams of the
// patient's folder: "Borrow by Folder") to a borrower, or takes them back when they are out.
// A number that finds no request of the department opens the request search dialog, where
// the person may pick the request to work on. The window opens in return mode when the request
// has a loan outstanding, in loan mode otherwise. F2 in a name box picks a doctor, F3 a user of the
// hospital system; "Search" looks a doctor up by code. "&Save" records the loan or the return with
// its audit row and closes; it stays off until the request is found, and refuses a loan without a
// borrower or a return without a returner.
class frmBorrow : public ui::Form {
public:
    frmBorrow();

    QString RequestNum;

    ui::Shape Shape2{this, {0, 0, 9015, 495}};
    ui::Label Labe6{this, "Borrowed Films", {120, 90, 8775, 315}};
    ui::Label lblIDNum{this, "Admission #:", {120, 645, 1095, 255}};
    ui::TextBox txtIDNum{this, {1260, 600, 1695, 315}};
    ui::Label lblFileNum{this, "File #:", {3000, 645, 1215, 255}};
    ui::TextBox txtFileNum{this, {4260, 600, 1695, 315}};
    ui::Label lblName{this, "Name :", {120, 1005, 1095, 255}};
    ui::TextBox txtName{this, {1260, 960, 4695, 315}};
    ui::Label lblAge{this, "Age:", {6120, 645, 495, 255}};
    ui::TextBox txtAge{this, {6660, 600, 615, 315}};
    ui::Label lblSex{this, "Sex:", {7440, 645, 495, 255}};
    ui::TextBox txtSex{this, {7980, 600, 915, 315}};
    ui::Label lblBirthDate{this, "Birth Date:", {6120, 1005, 855, 255}};
    ui::TextBox txtBirthDate{this, {7020, 960, 1875, 315}};
    ui::Frame fraExams{this, "Patients Exams", {120, 1380, 8775, 2175}};
    ui::FlexGrid grdExams{&fraExams, {120, 240, 8535, 1575}};
    ui::CheckBox chkAll{&fraExams, "Borrow by Folder", {120, 1860, 2175, 255}};
    ui::ImageList imgList{this};
    ui::Frame fraData{this, "Data Entry", {120, 3660, 8775, 735}};
    ui::Label lblExam{&fraData, "Exam Name:", {120, 300, 975, 255}};
    ui::TextBox txtExam{&fraData, {1080, 255, 2535, 315}};
    ui::Label lblRequestDate{&fraData, "Request Date:", {3720, 300, 1095, 255}};
    ui::TextBox txtRequestDate{&fraData, {4800, 255, 1095, 315}};
    ui::Label lblRequestTime{&fraData, "Time:", {5940, 300, 435, 255}};
    ui::TextBox txtRequestTime{&fraData, {6360, 255, 915, 315}};
    ui::Label lblRequestNum{&fraData, "Trans #:", {7320, 300, 615, 255}};
    ui::TextBox txtRequestNum{&fraData, {7920, 255, 735, 315}};
    ui::Frame fraBorrow{this, "Borrow", {120, 4500, 4335, 1815}};
    ui::Label lblBorrowedBy{&fraBorrow, "Borrowed by:", {120, 300, 1095, 255}};
    ui::TextBox txtBorrowedBy{&fraBorrow, {1260, 255, 2955, 315}};
    ui::TextBox txtBorrowerCode{&fraBorrow, {1260, 615, 1095, 315}};
    ui::CommandButton cmdSearchA{&fraBorrow, "Search", {2400, 600, 855, 345}};
    ui::Label lblBorrowedDate{&fraBorrow, "Date:", {120, 1020, 1095, 255}};
    ui::TextBox txtBorrowedDate{&fraBorrow, {1260, 975, 1215, 315}};
    ui::Label lblBorrowedTime{&fraBorrow, "Time:", {2580, 1020, 495, 255}};
    ui::TextBox txtBorrowedTime{&fraBorrow, {3120, 975, 1095, 315}};
    ui::Label lblLocation{&fraBorrow, "Ward/ OPD :", {120, 1380, 1095, 255}};
    ui::TextBox txtLocation{&fraBorrow, {1260, 1335, 2955, 315}};
    ui::Frame fraReturn{this, "Return", {4560, 4500, 4335, 1815}};
    ui::Label lblReturnedBy{&fraReturn, " Returned by:", {120, 300, 1095, 255}};
    ui::TextBox txtReturnedBy{&fraReturn, {1260, 255, 2955, 315}};
    ui::TextBox txtReturnedByCode{&fraReturn, {1260, 615, 1095, 315}};
    ui::CommandButton cmdSearchB{&fraReturn, "Search", {2400, 600, 855, 345}};
    ui::Label lblReturnDate{&fraReturn, "Date:", {120, 1020, 1095, 255}};
    ui::TextBox txtReturnDate{&fraReturn, {1260, 975, 1215, 315}};
    ui::Label lblReturnTime{&fraReturn, "Time:", {2580, 1020, 495, 255}};
    ui::TextBox txtReturnTime{&fraReturn, {3120, 975, 1095, 315}};
    ui::CommandButton cmdSave{this, "&Save", {6360, 6420, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {7680, 6420, 1215, 375}};
    ui::StatusBar sbar{this, {0, 6900, 9015, 315}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void LoadFolderExams();
    void FormatFolderExamsGrid();
    void MarkFolderExams();
    void ShowFolderLoanMarks();
    void markRow(int row, bool marked);
    bool FindBorrowerDoctor(const QString& code);
    bool FindReturnerDoctor(const QString& code);
    bool findDoctor(const QString& code, ui::TextBox& codeBox, ui::TextBox& nameBox);
    void pickName(ui::TextBox& nameBox, int KeyCode, bool borrowFrame);

    void cmdSave_Click();
    void cmdClose_Click();
    void chkAll_Click();
    void grdExams_Click();
    void txtBorrowerCode_KeyPress(int& KeyAscii);
    void cmdSearchA_Click();
    void cmdSearchB_Click();

    bool m_returnMode = false;
    bool m_firstActivation = false;
    bool m_requestFound = false;
    QString m_requestNum; // the request found, or the number given when none was
};

inline constexpr char NameBoxHintText[] =
    "Press <F2> for list of doctors, <F3> for list of Vantor Users, or type name.";
inline constexpr char NoBorrowerText[] = "Please enter who borrows the films.";
inline constexpr char NoReturnerText[] = "Please enter who returns the films.";

} // namespace films::folders
