/*
 * Declares the borrowed film status window and loanStatusKey. The list frame, legend and Close
 * button sit on the window. The detail frame fmeBorrowedFilm carries the loan's fields, with a
 * folder frame laid over them. Form_Load and SearchLoans feed fillList, and a double click leads
 * to LoadFolderGrid, which calls FormatFolderGrid and then MarkFolderRows.
 */
#pragma once

#include <db/Recordset.h>
#include <platform/controls/FlexGrid.h>
#include <platform/controls/ImageList.h>
#include <platform/controls/ListView.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace films::folders {

namespace ui = platform::ui;

// "Borrowed Film Status": the film folder loans of the current department, each marked
// returned, out, or out for more than two days; Enter in the search box lists the loans of a
// borrower, a patient's last name or a request number. A double click shows one loan's details
// and the exams of its folder.
class frmBorrowedFilmStatus : public ui::Form {
public:
    frmBorrowedFilmStatus();

    ui::Shape Shape2{this, {0, 0, 11895, 495}};
    ui::Label Label6{this, "Borrowed Film Status", {120, 90, 11655, 315}};
    ui::Frame fraSearch{this, "", {120, 600, 11655, 615}};
    ui::Label lblSearchBy{&fraSearch, "Search by:", {120, 255, 855, 255}};
    // Its item texts are compared in SearchLoans to pick the read mode.
    ui::ComboBox cmbSearch{&fraSearch, {1020, 210, 1815, 315}};
    ui::TextBox txtSearch{&fraSearch, {2940, 210, 4455, 315}};
    // Enabled by fillList only when the last read returned rows.
    ui::Frame frmList{this, "", {120, 1320, 11655, 5055}};
    ui::ListView lvwBorrowed{&frmList, {120, 240, 11415, 4695}};
    // Holds the keys Returned, UnReturned and Due; loanStatusKey's results must be among them.
    ui::ImageList ImageList1{this};
    ui::Label lblLegend{this, "Legend :", {120, 6525, 735, 255}};
    // The legend pictures are copied from ImageList1 in Form_Load.
    ui::Image imgReturned{this, {900, 6480, 255, 255}};
    ui::Label lblReturned{this, "Returned", {1200, 6525, 1095, 255}};
    ui::Image imgUnReturned{this, {2400, 6480, 255, 255}};
    ui::Label lblUnReturned{this, "Un-Returned", {2700, 6525, 1095, 255}};
    ui::Image imgDue{this, {3900, 6480, 255, 255}};
    ui::Label lblDue{this, "Due (More than 2 Days)", {4200, 6525, 2055, 255}};
    // Also answers the Escape key.
    ui::CommandButton cmdCloseA{this, "&Close", {10560, 6480, 1215, 375}};

    // Hidden until a double click fills it; its own Close button hides it again.
    ui::Frame fmeBorrowedFilm{this, "Borrowed Film Information", {6360, 1320, 5415, 5595}};
    // Replaced by the loan's file number on a double click.
    ui::Label lblFileNumber{&fmeBorrowedFilm, "FileNumber", {120, 270, 5175, 255}};
    ui::Label lblHospNum{&fmeBorrowedFilm, "Hosp.No.:", {120, 630, 1095, 255}};
    ui::TextBox txtHospNum{&fmeBorrowedFilm, {1260, 585, 1815, 315}};
    ui::Label lblPatientName{&fmeBorrowedFilm, "Patient Name : ", {120, 990, 1095, 255}};
    ui::TextBox txtPatientName{&fmeBorrowedFilm, {1260, 945, 4035, 315}};
    ui::Label lblRequestNum{&fmeBorrowedFilm, "Request No.:", {120, 1350, 1095, 255}};
    ui::TextBox txtRequestNum{&fmeBorrowedFilm, {1260, 1305, 1815, 315}};
    ui::Label lblProcedure{&fmeBorrowedFilm, "Procedure :", {120, 1710, 1095, 255}};
    ui::TextBox txtProcedure{&fmeBorrowedFilm, {1260, 1665, 4035, 315}};
    ui::Frame fraBorrowedBy{&fmeBorrowedFilm, "Borrowed By:", {120, 2100, 5175, 1035}};
    ui::Label lblBorrowedName{&fraBorrowedBy, "Name :", {120, 285, 975, 255}};
    ui::TextBox txtBorrowedBy{&fraBorrowedBy, {1140, 240, 3915, 315}};
    ui::Label lblBorrowedDate{&fraBorrowedBy, "Date/Time :", {120, 645, 975, 255}};
    ui::TextBox txtBorrowedDate{&fraBorrowedBy, {1140, 600, 3915, 315}};
    ui::Frame fraReturnedBy{&fmeBorrowedFilm, "Returned By:", {120, 3240, 5175, 1035}};
    ui::Label lblReturnedName{&fraReturnedBy, "Name :", {120, 285, 975, 255}};
    ui::TextBox txtReturnedBy{&fraReturnedBy, {1140, 240, 3915, 315}};
    ui::Label lblReturnedDate{&fraReturnedBy, "Date/Time :", {120, 645, 975, 255}};
    ui::TextBox txtReturnedDate{&fraReturnedBy, {1140, 600, 3915, 315}};
    // Overlays the detail boxes inside fmeBorrowedFilm; ViewFolder shows it and BACK hides it.
    ui::Frame fmeFolder{&fmeBorrowedFilm, "", {120, 540, 5175, 4455}};
    ui::FlexGrid grdFolder{&fmeFolder, {120, 240, 4935, 3615}};
    ui::CommandButton cmdBack{&fmeFolder, ">> BACK", {3840, 3960, 1215, 375}};
    // Holds the Marked picture for flagged folder rows.
    ui::ImageList imgList{this};
    ui::CommandButton cmdView{&fmeBorrowedFilm, "&ViewFolder", {2760, 5100, 1215, 375}};
    ui::CommandButton cmdClose{&fmeBorrowedFilm, "&Close", {4080, 5100, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    // withUser fills the User column; the opening read passes true and searches pass false.
    void fillList(const db::Recordset& rows, bool withUser);
    void SearchLoans();
    void lvwBorrowed_DblClick();
    // Empties the grid when the request has no folder exams.
    void LoadFolderGrid(const QString& requestNum);
    void FormatFolderGrid();
    // Does nothing on a grid narrower than seven columns.
    void MarkFolderRows();
};

// The status key of a loan's `due`: "R" returned, a number above 2 "Due", else "UnReturned".
QString loanStatusKey(const QString& due);

} // namespace films::folders
