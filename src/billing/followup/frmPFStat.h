/*
 * Declares the professional fees window, which has three stacked list views. The census of exams
 * over a range of days sits on top, with the charges and payments of the patient in its selected
 * row below. The window grows from CollapsedHeight to ExpandedHeight to show the two detail
 * frames. An options frame over the payments list and a manual bill frame overlaying the top of
 * the window share the fields TransDate, SequenceNum, InsertNew and RemoveFlag. The members of the
 * manual bill frame are wired together by bindManualBill, which the constructor calls last.
 */
#pragma once

#include <platform/controls/DTPicker.h>
#include <platform/controls/ListView.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace billing::followup {

namespace ui = platform::ui;

// "Professional Fees": the current department's exams that carry a radiologist's fee over a
// range of days, with the receipt and the day each was settled; for the patient of a chosen row
// the fee charges and the payments on record. Payments are entered, corrected and removed by
// hand in the manual bill frame (frmPFStatManualBill.cpp).
class frmPFStat : public ui::Form {
public:
    frmPFStat();

    // Collapsed, the window ends just below the Frame1 buttons, so Frame2 and Frame3 are also
    // hidden to keep them out of the tab order.
    static constexpr int CollapsedHeight = 4695;
    // Tall enough for Frame3, which ends at 8655 (6540 + 2115).
    static constexpr int ExpandedHeight = 9195;

    // Also bound to the SEARCH button and to Enter in txtCriteria.
    void SearchList();
    // Both detail loads take the patient from the selected census row, and do nothing but report
    // an error when no row is selected.
    void SearchPFCharges();
    void SearchPFPayments();

    ui::Shape Shape1{this, {0, 0, 15360, 495}};
    ui::Label lblTitle{this, "Professional Fees", {120, 90, 6000, 315}};
    ui::Label lblHint{
        this, "Search Criteria Format: Lastname, Firstname M.", {120, 540, 4215, 255}};
    ui::TextBox txtCriteria{this, {120, 810, 4215, 315}};
    ui::Label lblStart{this, "Start Date : ", {4560, 855, 975, 255}};
    ui::DTPicker dtStart{this, {5580, 810, 1815, 315}};
    ui::Label lblEnd{this, "End Date : ", {7560, 855, 855, 255}};
    ui::DTPicker dtEnd{this, {8460, 810, 1815, 315}};
    ui::CommandButton cmdSearch{this, "SEARCH", {10440, 780, 1215, 375}};
    ui::Frame Frame1{this, "", {120, 1230, 15015, 2415}};
    // Its selected row's IDNum (column 1) is what every detail load reads. A double-click toggles
    // the detail frames.
    ui::ListView lvwRequest{&Frame1, {60, 120, 14895, 2235}};
    ui::CommandButton cmdInsertOR{this, "Insert ORNum", {120, 3720, 1695, 375}};
    ui::CommandButton cmdShowDetails{this, "Show Detailed Transactions", {1920, 3720, 2655, 375}};
    ui::CommandButton cmdRefresh{this, "Refresh", {4680, 3720, 1215, 375}};
    ui::Frame Frame2{this, "Professional Fee Charges", {120, 4380, 15015, 2115}};
    // Seven columns, from the charge headers.
    ui::ListView lvwProfCharge{&Frame2, {60, 240, 14895, 1815}};
    ui::Frame Frame3{this, "Payments", {120, 6540, 15015, 2115}};
    // Nine columns, from the payment headers. A double-click shows fraOROptions.
    ui::ListView lvwProfPayment{&Frame3, {60, 240, 14895, 1815}};
    // Sits over the right end of the payments list and starts hidden.
    ui::Frame fraOROptions{&Frame3, "", {11400, 240, 3495, 435}};
    // Bound to lblDelete_Click.
    ui::Label lblDelete{&fraOROptions, "Delete", {120, 120, 1035, 255}};
    // Bound to Load_PaymentInfo.
    ui::Label lblUpdate{&fraOROptions, "Update", {1200, 120, 1035, 255}};
    ui::Label lblOptionsExit{&fraOROptions, "Exit", {2280, 120, 1035, 255}};

    // The manual bill frame.
    ui::Frame fraManualBill{this, "", {150, 420, 5895, 4215}};
    // Drawn in bold by the constructor.
    ui::Label lblBand{&fraManualBill, "PF Fees", {60, 120, 5775, 315}};
    ui::Label lblName{&fraManualBill, "Name", {120, 540, 1335, 255}};
    // Locked, like txtIDNum and txtDoctorName, so these three can only be filled by code.
    ui::TextBox txtName{&fraManualBill, {1500, 510, 4275, 315}};
    ui::Label lblIDNum{&fraManualBill, "IDNum", {120, 900, 1335, 255}};
    ui::TextBox txtIDNum{&fraManualBill, {1500, 870, 1815, 315}};
    ui::Label lblDoctorCaption{&fraManualBill, "Doctor", {120, 1260, 1335, 255}};
    ui::TextBox txtDoctorID{&fraManualBill, {1500, 1230, 975, 315}};
    ui::Label lblDoctor{&fraManualBill, "...", {2520, 1260, 255, 255}};
    ui::TextBox txtDoctorName{&fraManualBill, {2820, 1230, 2955, 315}};
    ui::Label lblAmount{&fraManualBill, "Amount Paid", {120, 1620, 1335, 255}};
    // Right-justified. It starts at a formatted zero.
    ui::TextBox txtAmount{&fraManualBill, {1500, 1590, 1815, 315}};
    ui::Label lblORNum{&fraManualBill, "OR Number", {120, 1980, 1335, 255}};
    // Right-justified like the amount.
    ui::TextBox txtORNum{&fraManualBill, {1500, 1950, 1815, 315}};
    ui::Label lblSettled{&fraManualBill, "Date Settled", {120, 2340, 1335, 255}};
    ui::DTPicker dtTransDate{&fraManualBill, {1500, 2310, 2415, 315}};
    ui::Label lblEncoder{&fraManualBill, "Encoded by", {120, 2700, 1335, 255}};
    ui::TextBox txtEncoder{&fraManualBill, {1500, 2670, 4275, 315}};
    // Bound to lblUpdatePF_Click.
    ui::Label lblUpdatePF{&fraManualBill, "Insert", {3480, 3300, 1035, 315}};
    // Bound to Label2_Click.
    ui::Label Label2{&fraManualBill, "Exit", {4620, 3300, 1035, 315}};

    // The values that travel with the manual bill frame.
    QString TransDate;
    QString SequenceNum;
    QString InsertNew;
    QString RemoveFlag;

protected:
    // Resets the dates to the server's current time, collapses the window and empties all three
    // lists.
    void Form_Load() override;

private:
    // Enter runs the search and empties both detail lists. Other keys pass through.
    void txtCriteria_KeyPress(int& KeyAscii);
    void cmdShowDetails_Click();
    // Returns false after showing a message when no row is selected or the query fails, and true
    // once the list is filled. Both callers ignore the result.
    bool fillPatientList(ui::ListView& list, const char* procedure, bool payments);
    // Empty when no census row is selected.
    QString selectedIdNum() const;

    // The manual bill frame (frmPFStatManualBill.cpp).
    void Load_fraManualBill();
    // Bound to the Update label in the options frame.
    void Load_PaymentInfo();
    void Clear_fraManualBill();
    bool fillFromPayment();
    // Bound to the Insert label of the manual bill frame.
    void lblUpdatePF_Click();
    // Bound to the Delete label in the options frame.
    void lblDelete_Click();
    // Bound to the Exit label of the manual bill frame.
    void Label2_Click();
    void pickDoctor();
    void saveManualBill();
    bool manualBillIsValid();
    // Called at the end of the constructor, after the window's other events are wired.
    void bindManualBill();
};

} // namespace billing::followup
