#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace billing::followup {

namespace ui = platform::ui;

// "Credit Memo/ Refund Slip": the exams paid under one official receipt, of which the user marks
// those to credit back; the issue writes the cashier's advices, cancels the exams and shows the
// refund slip. A receipt credited before can show its slip again.
class frmCreditMemo : public ui::Form {
public:
    frmCreditMemo();

    // Grid columns read by position: the mark, then the exam list's fields from column 1 on.
    static constexpr int ColMark = 0;
    static constexpr int ColSlip = 1;
    static constexpr int ColQuantity = 7;
    static constexpr int ColItem = 8;
    static constexpr int ColAmount = 9;
    static constexpr int ColDescription = 10;
    static constexpr int ColRevenue = 13;

    void LoadCancelledExams();
    void printReport(const QString& strUserID, const QString& strORNum, const QString& CmNo);

    ui::Label lblHeading{this, "Credit Memo/ Refund Slip", {120, 60, 9255, 375}};
    ui::Frame fraHospital{this, "Hospital Information", {120, 480, 9255, 795}};
    ui::Label lblOR{&fraHospital, "OR Num.", {120, 330, 795, 255}};
    ui::TextBox txtCSlip{&fraHospital, {960, 300, 1935, 315}};
    ui::Label lblHospNo{&fraHospital, "Hospital No.", {3060, 330, 1035, 255}};
    ui::TextBox txtHospNo{&fraHospital, {4140, 300, 1695, 315}};
    ui::Label lblAdmNo{&fraHospital, "Admission No.", {6000, 330, 1155, 255}};
    ui::TextBox txtAdmNo{&fraHospital, {7200, 300, 1935, 315}};
    ui::Frame fraName{this, "Patient's Name", {120, 1320, 9255, 795}};
    ui::Label lblSname{&fraName, "Last Name ", {120, 330, 915, 255}};
    ui::TextBox txtSname{&fraName, {1080, 300, 1935, 315}};
    ui::Label lblFname{&fraName, "First Name  ", {3120, 330, 915, 255}};
    ui::TextBox txtFname{&fraName, {4080, 300, 1935, 315}};
    ui::Label lblMname{&fraName, "Middle Name ", {6120, 330, 1035, 255}};
    ui::TextBox txtMname{&fraName, {7200, 300, 1935, 315}};
    ui::Frame fraRequests{this, "Requests", {120, 2160, 9255, 3255}};
    ui::Label lblInstruction{
        &fraRequests, "Click on the examination you want to cancel.", {120, 270, 9015, 255}};
    ui::FlexGrid grdExams{&fraRequests, {120, 570, 9015, 2535}};
    ui::CommandButton cmdSave{this, "Issue &Credit Memo", {4440, 5520, 1815, 375}};
    ui::CommandButton cmdReprint{this, "Reprint", {6360, 5520, 1455, 375}};
    ui::CommandButton cmdClose{this, "E&xit", {7920, 5520, 1455, 375}};

    // Window state kept between events.
    QString ORNumber;
    QString AdmNum;
    QString HospNum;
    QString EarlierMemoNumber;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void txtCSlip_KeyPress(int& KeyAscii);
    void grdExams_DblClick();
    void cmdSave_Click();
    void cmdReprint_Click();
    QString patientName() const;
    void showRefundSlip(const QString& userCode, const QString& memoNumber,
                        const QString& orNumber);
};

} // namespace billing::followup
