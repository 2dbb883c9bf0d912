/*
 * This window maintains the current department's coded interpretation templates, which are
 * rich-text result bodies kept under a short code. The Listing tab shows a grid filtered by the
 * search box. The Add / Edit tab holds one template, its section, radiologist, gender and exam,
 * and a yellow panel with a measurement table stored under the same code. EntryMode holds "NEW",
 * "EDIT" or nothing, and it decides whether Save inserts or updates, whether the code is checked
 * on leaving its box, and whether Delete is allowed. The department buttons switch
 * CurrentRevenueID, and each switch clears the entry and relists. Loading goes through the
 * hospital look-up component; saving, deleting and exam links go through TemplateSupport
 * functions.
 */
#include "frmInterpretBuild.h"

#include "SectionExamPick.h"

#include "MeasurementTable.h"
#include "TemplateFormatting.h"
#include "TemplateSupport.h"
#include "frmNucBuildResult.h"

#include <components/LookupComponent.h>
#include <components/MasterFilePicker.h>
#include <db/Errors.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/DoctorLookups.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <results/editor/InsertTableCommand.h>
#include <results/editor/frmResultTables.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>
#include <shared/clsFunction.h>

#include <algorithm>

namespace results::templates {

RIS_WINDOW_CLASS(frmInterpretBuild);

namespace {

// Up to eleven department buttons in a row under the band.
constexpr department::DepartmentButtonRows kDepartmentRows{120,  780, 1020, 315,
                                                           1080, 11,  360,  false};

// Throws platform::Error instead of returning null when the component is missing;
// LoadInterpretation and cmdSection_Click let that error propagate.
components::LookupComponent& lookupComponent()
{
    auto& component = shared::hospitalComponents().LookupComponent;
    if (!component)
        throw platform::Error(platform::errnum::ObjectNotSet,
                              QStringLiteral("The look-up component is not available."));
    return *component;
}

QString fileErrorText(const platform::Error& e)
{
    // The text reads "The following error has occurred:", then a line "Error # <number> -
    // <description>".
    return QStringLiteral("The following error has occurred:\nError # %1 - %2")
        .arg(e.Number())
        .arg(e.Description());
}

} // namespace

frmInterpretBuild::frmInterpretBuild()
{
    // Nothing on the window names this for assistive tools.
    txtInterpretation.widget()->setAccessibleName(QStringLiteral("Interpretation"));
    // Escape is routed to cmdClose, so it unloads the window like the Close button.
    setClosesOnEscape(true, &cmdClose);
    setCaption(QString());
    Move(0, 0, 15000, 9240);
    shared::paintTitleBand(Shape2, Label6, 18, QStringLiteral("Arial"));
    department::createDepartmentButtons(optDepartment, this, kDepartmentRows);
    // Index 0 is Normal and index 1 is Complicated. collectTemplate stores "1" only for index 0,
    // and LoadInterpretation chooses the index the same way.
    optClassification.add(0, &Frame8, QStringLiteral("Normal "), {1320, 180, 1215, 255});
    optClassification.add(1, &Frame8, QStringLiteral("Complicated"), {2640, 180, 1455, 255});

    tabBuild.setTabCaption(0, QStringLiteral("Listing     "));
    tabBuild.setTabCaption(1, QStringLiteral("Add / Edit     "));
    grdTable.setRows(1);
    grdTable.setFixedRows(1);
    grdTable.setFixedCols(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    // The code is limited to four characters.
    txtCode.setMaxLength(4);
    txtCode.setBackColor(ui::vbInfoBackground);
    for (ui::TextBox* display : {&txtExamName, &txtSection, &txtRadio}) {
        display->setBackColor(ui::vbWhite);
        display->setLocked(true);
    }
    txtInterpretation.setFontName(QStringLiteral("Tahoma"));
    txtInterpretation.setFontSize(11.25);
    lblPageNum.setToolTipText(QStringLiteral("double-click for result template settings"));
    lblPageNum.setVisible(false);
    lblLineBreaks.setVisible(false);
    setUpFormattingToolbar(tbrFormatting);
    // "ResultEntry" serves every department: the nuclear reference values for NU, the value
    // tables for the others.
    Command1.setVisible(true);
    // Save stays off until txtInterpretation_Change sees a non-empty body.
    cmdSave.setEnabled(false);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    tabBuild.Click = [this](int PreviousTab) { tabBuild_Click(PreviousTab); };
    cmdNew.Click = [this] { cmdNew_Click(); };
    cmdEdit.Click = [this] { cmdEdit_Click(); };
    // Double-click and Enter on the grid both edit the selected row.
    grdTable.DblClick = [this] { cmdEdit_Click(); };
    grdTable.KeyDown.bind(this, &frmInterpretBuild::grdTable_KeyDown);
    cmdRefresh.Click = [this] { cmdRefresh_Click(); };
    cmdClose.Click = [this] { Unload(); };
    txtSearch.KeyPress.bind(this, &frmInterpretBuild::txtSearch_KeyPress);
    txtSearch.Change = [this] { txtSearch_Change(); };
    txtSearch.KeyDown.bind(this, &frmInterpretBuild::txtSearch_KeyDown);
    txtCode.GotFocus = [this] { txtCode_GotFocus(); };
    txtCode.LostFocus = [this] { txtCode_LostFocus(); };
    cmdSection.Click = [this] { cmdSection_Click(); };
    txtSectionID.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::vbKeyReturn)
            cmdSection_Click();
    };
    cmdRadio.Click = [this] { cmdRadio_Click(); };
    txtRadioID.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::vbKeyReturn)
            cmdRadio_Click();
    };
    cmdExam.Click = [this] { cmdExam_Click(); };
    txtExamID.KeyDown.bind(this, &frmInterpretBuild::txtExamID_KeyDown);
    cmdSaveExam.Click = [this] { cmdSaveExam_Click(); };
    cmdExamDel.Click = [this] { cmdExamDel_Click(); };
    txtInterpretation.Change = [this] { txtInterpretation_Change(); };
    txtInterpretation.SelChange = [this] { txtInterpretation_SelChange(); };
    tbrFormatting.ButtonClick = [this](ui::ToolbarButton& b) { tbrFormatting_ButtonClick(b); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdDelete.Click = [this] { cmdDelete_Click(); };
    open.Click = [this] { open_Click(); };
    mnuSaveas.Click = [this] { mnuSaveas_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    Command1.Click = [this] { Command1_Click(); };

    fraResultTable.setBackColor(ui::RGB(255, 255, 192));
    fraResultTable.setVisible(false);
    // Back style 0 lets the yellow panel show through the heading and the two link-style labels.
    for (ui::Label* heading : {&lblNoResult, &lblUpdate, &lblCancelNoResult})
        heading->setBackStyle(0);
    lblNoResult.setFontBold(true);
    for (ui::Label* button : {&lblUpdate, &lblCancelNoResult}) {
        button->setForeColor(ui::vbBlue);
        button->setFontUnderline(true);
    }
    // Each entry is read by index for the box at the same position in resultTableLabels, so the
    // array needs at least as many entries as that list has boxes (13).
    const char* const defaults[] = {"LEFT KIDNEY",
                                    "RIGHT KIDNEY",
                                    "Patient (mm)",
                                    "Normal Value",
                                    "Patient (mm)",
                                    "Normal Value",
                                    "Length",
                                    "Width",
                                    "Thickness",
                                    "Cort. Thickness",
                                    "",
                                    "",
                                    ""};
    const QList<ui::TextBox*> labels = resultTableLabels();
    for (int i = 0; i < labels.size(); ++i) {
        labels[i]->setText(QString::fromLatin1(defaults[i]));
        // Indices 2 to 5, the sub-heads, get the lighter grey; the heads and row labels get the
        // darker one.
        labels[i]->setBackColor(i >= 2 && i < 6 ? ui::RGB(224, 224, 224) : ui::RGB(192, 192, 192));
    }
    const int cellLefts[] = {2400, 3810, 5220, 6630};
    for (int k = 0; k < MeasurementTable::CellCount; ++k)
        txtResultGrid.add(k, &fraResultTable, {cellLefts[k % 4], 1290 + 300 * (k / 4), 1402, 285});
    // Heads, sub-heads, then each row's label followed by its four cells.
    int tab = txtHead1.TabIndex();
    // Tab order follows the heads and sub-heads. Then each of seven rows has its label and four
    // cells, using cell index row * 4 + col.
    for (int i = 0; i < 6; ++i)
        labels[i]->setTabIndex(tab++);
    for (int row = 0; row < 7; ++row) {
        labels[6 + row]->setTabIndex(tab++);
        for (int col = 0; col < 4; ++col)
            txtResultGrid(row * 4 + col).setTabIndex(tab++);
    }
    // Enter moves to the next control, and zeroing KeyAscii keeps the key out of the box.
    const auto enterMovesOn = [this](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) {
            KeyAscii = 0;
            focusNextControl();
        }
    };
    for (ui::TextBox* box : labels)
        box->KeyPress = enterMovesOn;
    // The cell array passes its index first; it is not needed here.
    txtResultGrid.KeyPress = [enterMovesOn](int, int& KeyAscii) { enterMovesOn(KeyAscii); };
    cmdResultTable.Click = [this] { cmdResultTable_Click(); };
    cmdInsert.Click = [this] { cmdInsert_Click(); };
    lblUpdate.Click = [this] { lblUpdate_Click(); };
    lblCancelNoResult.Click = [this] { lblCancelNoResult_Click(); };
}

QList<ui::TextBox*> frmInterpretBuild::resultTableLabels()
{
    // This order fixes how labels map to the defaults, the colours, the tab order and the
    // MeasurementTable labels list, so reordering it changes what stored tables load into.
    return {&txtHead1,     &txtHead2,     &txtSubHead1,  &txtSubHead2,  &txtSubHead3,
            &txtSubHead4,  &txtFieldRow1, &txtFieldRow2, &txtFieldRow3, &txtFieldRow4,
            &txtFieldRow5, &txtFieldRow6, &txtFieldRow7};
}

void frmInterpretBuild::ClearResultTableBoxes()
{
    for (ui::TextBox* box : resultTableLabels())
        box->setText(QString());
    for (int k = 0; k < MeasurementTable::CellCount; ++k)
        txtResultGrid(k).setText(QString());
}

void frmInterpretBuild::cmdResultTable_Click()
{
    // Hiding the panel with this button also empties every box, so unsaved edits and the
    // constructor defaults are lost.
    if (fraResultTable.Visible()) {
        fraResultTable.setVisible(false);
        ClearResultTableBoxes();
        return;
    }
    // With a code in place, a stored table for that code and department fills the boxes.
    // QList::value gives an empty string where the stored lists are shorter. Without a stored
    // table the boxes keep what they hold.
    if (!txtCode.Text().isEmpty()) {
        const std::optional<MeasurementTable> stored = readMeasurementTable(
            shared::prog().db(), txtCode.Text(), department::departmentContext().CurrentRevenueID);
        if (stored) {
            const QList<ui::TextBox*> labels = resultTableLabels();
            for (int i = 0; i < labels.size(); ++i)
                labels[i]->setText(stored->labels.value(i));
            for (int k = 0; k < MeasurementTable::CellCount; ++k)
                txtResultGrid(k).setText(stored->cells.value(k));
        }
    }
    fraResultTable.setVisible(true);
}

void frmInterpretBuild::lblUpdate_Click()
{
    if (!txtCode.Text().isEmpty()) {
        MeasurementTable table;
        // Labels are collected in resultTableLabels order and cells by index, the same order
        // cmdResultTable_Click reads them back.
        for (ui::TextBox* box : resultTableLabels())
            table.labels << box->Text();
        for (int k = 0; k < MeasurementTable::CellCount; ++k)
            table.cells << txtResultGrid(k).Text();
        try {
            saveMeasurementTable(shared::prog().db(), txtCode.Text(),
                                 department::departmentContext().CurrentRevenueID, table);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(db::saveFailureText(e) + QStringLiteral(" (append.Interpretation) "),
                       ui::vbOKOnly);
            // On a failed save the panel stays open with its text, so the user can try again.
            return;
        }
    }
    // With no code there is nothing to save the table under, and the panel simply closes.
    fraResultTable.setVisible(false);
}

void frmInterpretBuild::lblCancelNoResult_Click()
{
    fraResultTable.setVisible(false);
    ClearResultTableBoxes();
}

void frmInterpretBuild::Form_Load()
{
    // cmdInsert_Click uses this builder, so Form_Load has to run before a table can be inserted.
    m_tableBuilder = std::make_unique<results::editor::clsRTFtable>();
    EntryMode.clear();
    SearchChanged = false;
    if (department::radioSetup().SetupColorScheme) {
        namespace scheme = shared::scheme;
        setBackColor(
            scheme::readColor(scheme::BackColor).value_or(scheme::defaultColor(scheme::BackColor)));
        const ui::OleColor band =
            scheme::readColor(scheme::BandColor).value_or(scheme::defaultColor(scheme::BandColor));
        Shape2.setFillColor(band);
        Shape2.setBorderColor(band);
        Label6.setForeColor(scheme::readColor(scheme::OtherColor)
                                .value_or(scheme::defaultColor(scheme::OtherColor)));
        department::paintDepartmentButtons(optDepartment, band);
    }
    if (department::radioSetup().SetupUnifiedSections) {
        // With unified sections the department buttons offered are refitted into the row layout.
        m_departmentRoom.fit(department::offerDepartments(optDepartment), kDepartmentRows);
    }
    ListInterpretations();
    SearchChanged = false;
    tabBuild.setTab(0);
    // The result table button stays off on the listing tab; tabBuild_Click turns it on for the
    // entry tab.
    cmdResultTable.setEnabled(false);
    fraResultTable.Move(2010, 2310);
    Frame3.setVisible(false);
    ShowTitle();
}

void frmInterpretBuild::ShowTitle()
{
    Label6.setCaption(department::departmentContext().CurrentSectionName +
                      QStringLiteral(" Interpretation Maintenance"));
}

void frmInterpretBuild::Form_Resize()
{
    // Each resize step is wrapped on its own, so one control that cannot take its size does not
    // stop the steps after it.
    const auto step = [](auto&& change) {
        try {
            change();
        } catch (const platform::Error& caught) {
            RIS_LOG_CAUGHT(caught);
            // A window too small for a control leaves that control where it was.
        }
    };
    // Sizes are clamped to 0. For example, a height of 800 minus 1000 becomes 0 instead of -200.
    const auto atLeast = [](int twips) { return std::max(twips, 0); };
    step([&] { Shape2.setWidth(atLeast(ScaleWidth())); });
    step([&] { Frame1.setHeight(atLeast(ScaleHeight() - Shape2.Height() - 1000)); });
    step([&] { tabBuild.setHeight(atLeast(ScaleHeight() - Shape2.Height() - 1000)); });
    step([&] { tabBuild.setWidth(atLeast(ScaleWidth() - Frame1.Width() - 500)); });
    // The steps read sizes set by earlier steps, so their order matters. For example, a tab width
    // of 10000 gives the grid 8500 and the interpretation box 9500, and Frame5 then takes 9500.
    step([&] { grdTable.setWidth(atLeast(tabBuild.Width() - 1500)); });
    step([&] { grdTable.setHeight(atLeast(tabBuild.Height() - txtSearch.Height() - 1000)); });
    step([&] { cmdClose.setTop(atLeast(Frame1.Height() - 800)); });
    step([&] {
        txtInterpretation.setHeight(
            atLeast(tabBuild.Height() - Frame3.Height() - Frame8.Height() - Frame5.Height() - 900));
    });
    step([&] { txtInterpretation.setWidth(atLeast(tabBuild.Width() - 500)); });
    step([&] { Frame3.setLeft(atLeast(txtInterpretation.Width() / 2 - Frame3.Width() / 2)); });
    step([&] { Frame5.setTop(atLeast(Frame1.Height() - 1000)); });
    step([&] { Frame5.setWidth(txtInterpretation.Width()); });
    step([&] { Frame8.setTop(Frame3.Top() + Frame3.Height() + 100); });
    step([&] { tbrFormatting.setTop(Frame8.Top()); });
    step([&] { tbrFormatting.setLeft(Frame8.Left() + Frame8.Width() + 1000); });
    // The buttons get the rest of the row.
    step([&] { tbrFormatting.setWidth(atLeast(tabBuild.Width() - tbrFormatting.Left() - 300)); });
    step([&] { cmdCancel.setLeft(atLeast(Frame5.Width() - cmdCancel.Width() - 100)); });
    // Save sits one button width left of Cancel's left edge, so the two buttons stay side by side
    // at the right of Frame5.
    step([&] { cmdSave.setLeft(atLeast(cmdCancel.Left() - cmdCancel.Width())); });
}

void frmInterpretBuild::ListInterpretations()
{
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // The listing is filtered by the search text and the logged-in user's doctor ID for the
    // current department.
    db::Recordset rows = results::templates::ListInterpretations(
        shared::prog().db(), revenueId, txtSearch.Text(), department::userDoctor().UserDoctorID);
    // Redraw is off while the data source and widths change, so the grid is painted once.
    grdTable.setRedraw(false);
    grdTable.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    const int widths[] = {200, 1000, 5500, 3000};
    for (int col = 0; col < 4 && col < grdTable.Cols(); ++col)
        grdTable.setColWidth(col, widths[col]);
    grdTable.setRedraw(true);
    // For revenue "WC" the label reads Sonologist; every other department shows Radiologist.
    Label62.setCaption(revenueId == QLatin1String("WC") ? QStringLiteral("Sonologist")
                                                        : QStringLiteral(" Radiologist : "));
}

void frmInterpretBuild::ClearTemplateEntry()
{
    for (ui::TextBox* box : {&txtCode, &txtDescription, &txtSectionID, &txtSection, &txtExamID,
                             &txtExamName, &txtRadio, &txtRadioID, &txtEquipment})
        box->setText(QString());
    // The code is unlocked because LoadInterpretation locks it for editing. The classification
    // options are not reset here.
    txtCode.setLocked(false);
    txtInterpretation.setText(QString());
    optMale.setValue(false);
    optFemale.setValue(false);
    optNoData.setValue(false);
}

void frmInterpretBuild::optDepartment_Click(int Index)
{
    // The button's Tag names the revenue to select. A missing setup record only raises a message,
    // and the reset below still runs.
    const std::optional<department::SetupRecord> loaded =
        department::SelectRevenue(optDepartment(Index).Tag());
    if (loaded == department::SetupRecord::Missing)
        ui::MsgBox(department::noSetupRecordText(department::departmentContext().CurrentRevenueID),
                   ui::vbInformation | ui::vbOKOnly);
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // The look-up component, when present, is pointed at the new department so later searches use
    // it.
    if (auto& lookup = shared::hospitalComponents().LookupComponent)
        lookup->RevenueID = revenueId;
    ClearTemplateEntry();
    EntryMode.clear();
    tabBuild.setTab(0);
    ListInterpretations();
    ShowTitle();
}

void frmInterpretBuild::tabBuild_Click(int /*PreviousTab*/)
{
    // Tab 1 is Add / Edit; only there are the result table button and Frame3 available.
    const bool entry = tabBuild.Tab() == 1;
    cmdResultTable.setEnabled(entry);
    Frame3.setVisible(entry);
}

void frmInterpretBuild::cmdNew_Click()
{
    ClearTemplateEntry();
    shared::logActivity(QStringLiteral("Click Add; "));
    tabBuild.setTab(1);
    EntryMode = QStringLiteral("NEW");
    // "NEW" in the code box is a placeholder for the user to replace, and focus goes to the
    // description.
    txtCode.setText(QStringLiteral("NEW"));
    txtDescription.SetFocus();
}

void frmInterpretBuild::cmdEdit_Click()
{
    // The mode becomes EDIT even with no data row selected; only a selected data row is loaded,
    // using its code in column 1.
    EntryMode = QStringLiteral("EDIT");
    if (grdTable.Rows() > grdTable.FixedRows() && grdTable.Row() >= grdTable.FixedRows())
        LoadInterpretation(grdTable.TextMatrix(grdTable.Row(), 1));
    shared::logActivity(QStringLiteral("Click Edit; "));
}

void frmInterpretBuild::cmdRefresh_Click()
{
    shared::logActivity(QStringLiteral("Click Refresh; "));
    ListInterpretations();
}

void frmInterpretBuild::grdTable_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyReturn)
        cmdEdit_Click();
    else if (KeyCode == ui::vbKeyUp && grdTable.Row() == 1)
        txtSearch.SetFocus();
}

void frmInterpretBuild::txtSearch_KeyPress(int& KeyAscii)
{
    // Typed characters are upper-cased before they reach the box.
    KeyAscii = QChar(char16_t(KeyAscii)).toUpper().unicode();
    // The flag marks a change as typed, so txtSearch_Change relists for keystrokes but not when
    // the box is set from code.
    SearchChanged = true;
}

void frmInterpretBuild::txtSearch_Change()
{
    if (!SearchChanged)
        return;
    ListInterpretations();
    SearchChanged = false;
}

void frmInterpretBuild::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode != ui::vbKeyReturn)
        return;
    grdTable.setRedraw(false);
    // Enter selects the top visible data row, if there is one, and hands focus to the grid.
    if (grdTable.Rows() > grdTable.FixedRows())
        grdTable.setRow(grdTable.TopRow());
    grdTable.setRedraw(true);
    grdTable.SetFocus();
}

void frmInterpretBuild::LoadInterpretation(const QString& code)
{
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    components::LookupComponent& lookup = lookupComponent();
    // The section filter is cleared and the department set before the code is searched as an
    // interpretation.
    lookup.SectionID.clear();
    lookup.RevenueID = revenueId;
    QString searched = code;
    // When the code is not found, the listing is refreshed so the grid shows the current
    // templates.
    if (!lookup.SearchListing(searched, components::LookupComponent::InterpretationType, true)) {
        ui::MsgBox(QStringLiteral("Sorry, the interpretation you selected cannot be found."),
                   ui::vbExclamation);
        ListInterpretations();
        return;
    }
    const components::InterpretationLookup& found = lookup.Interpretation();
    txtCode.setText(found.Code);
    // The loaded template is saved under its own code: the code cannot change while editing.
    txtCode.setLocked(true);
    txtDescription.setText(found.Description);
    txtSectionID.setText(found.SectionID);
    txtSection.setText(found.SectionName);
    // The stored body goes through decodeBody before it is loaded as RTF.
    txtInterpretation.setTextRTF(decodeBody(found.Interpretation));
    tabBuild.setTab(1);
    txtCode.SetFocus();
    txtExamID.setText(found.ExamCode.trimmed());

    // Exam name, radiologist and gender come from a separate read keyed by the trimmed code.
    const TemplateDetails details =
        readTemplateDetails(shared::prog().db(), revenueId, txtCode.Text().trimmed());
    if (!details.found) {
        txtExamName.setText(QString());
    } else {
        txtExamName.setText(details.ExamName);
        txtRadio.setText(details.RadName);
        txtRadioID.setText(details.RadCode);
        // "M" and "F" choose the matching option; any other stored value chooses no-data.
        optMale.setValue(details.Gender == QLatin1String("M"));
        optFemale.setValue(details.Gender == QLatin1String("F"));
        optNoData.setValue(details.Gender != QLatin1String("M") &&
                           details.Gender != QLatin1String("F"));
    }
    const bool normal = found.Normal.trimmed() == QLatin1String("1");
    optClassification(normal ? 0 : 1).setValue(true);
    const TemplateEquipment equipment =
        readTemplateEquipment(shared::prog().db(), revenueId, searched);
    if (equipment.found)
        txtEquipment.setText(equipment.Equipment);
}

void frmInterpretBuild::txtCode_GotFocus()
{
    // All the text is selected on focus, so typing replaces the code.
    txtCode.setSelStart(0);
    txtCode.setSelLength(int(txtCode.Text().size()));
}

void frmInterpretBuild::txtCode_LostFocus()
{
    // Only a new entry is checked; an edited template's code is locked anyway.
    if (EntryMode != QLatin1String("NEW"))
        return;
    if (txtCode.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a valid code."), ui::vbInformation);
        txtCode.SetFocus();
        return;
    }
    bool taken = false;
    try {
        taken = templateCodeTaken(shared::prog().db(),
                                  department::departmentContext().CurrentRevenueID, txtCode.Text());
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        // The check only warns early; the save refuses a taken code whatever happens here.
        return;
    }
    if (taken) {
        ui::MsgBox(QStringLiteral("Code already existed..."), ui::vbInformation,
                   QStringLiteral("Message"));
        txtCode.SetFocus();
    }
}

void frmInterpretBuild::cmdSection_Click()
{
    components::LookupComponent& lookup = lookupComponent();
    lookup.RevenueID = department::departmentContext().CurrentRevenueID;
    QString text = txtSectionID.Text();
    // The boxes change only when the look-up returns a section; otherwise the typed ID stays.
    if (lookup.SearchListing(text, components::LookupComponent::SectionType, true)) {
        txtSectionID.setText(lookup.Section().SectionID);
        txtSection.setText(lookup.Section().SectionName);
    }
}

void frmInterpretBuild::cmdRadio_Click()
{
    try {
        department::clsRadiologist doctor;
        // On a valid ID the box gets the doctor's ID and the name box gets "First Last". An error
        // is logged and its description shown.
        if (doctor.Validate(txtRadioID.Text())) {
            txtRadioID.setText(doctor.DoctorID);
            txtRadio.setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmInterpretBuild::cmdExam_Click()
{
    components::MasterFilePicker& picker = masterFilePicker();
    // The button searches in the picker's section exam mode, while Enter in the code box below
    // always searches X-ray exams.
    const std::optional<PickedExam> exam =
        pickExam(picker, txtExamID.Text().trimmed(), sectionExamMode(picker));
    if (!exam)
        return;
    txtExamID.setText(exam->code);
    txtExamName.setText(exam->name);
}

void frmInterpretBuild::txtExamID_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode != ui::vbKeyReturn)
        return;
    const std::optional<PickedExam> exam = pickExam(masterFilePicker(), txtExamID.Text().trimmed(),
                                                    components::MasterFilePicker::XRayExams);
    if (!exam)
        return;
    txtExamID.setText(exam->code);
    txtExamName.setText(exam->name);
}

void frmInterpretBuild::cmdSaveExam_Click()
{
    // A filled exam name stands for an exam picked or loaded; without one the click does nothing.
    if (txtExamName.Text().isEmpty())
        return;
    if (txtCode.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select an interpretation first."), ui::vbInformation);
        return;
    }
    linkExam(shared::prog().db(), department::departmentContext().CurrentRevenueID, txtCode.Text(),
             txtExamID.Text(), txtExamName.Text());
    ui::MsgBox(QStringLiteral("Data successfully saved."), ui::vbInformation);
    txtExamID.SetFocus();
}

void frmInterpretBuild::cmdExamDel_Click()
{
    // Without an exam name nothing is unlinked. The link removed is the one between the code box
    // and the exam code box.
    if (txtExamName.Text().isEmpty())
        return;
    unlinkExam(shared::prog().db(), department::departmentContext().CurrentRevenueID,
               txtCode.Text(), txtExamID.Text());
    ui::MsgBox(QStringLiteral("Data successfully deleted."), ui::vbInformation);
}

void frmInterpretBuild::txtInterpretation_Change()
{
    cmdSave.setEnabled(!txtInterpretation.Text().isEmpty());
}

void frmInterpretBuild::txtInterpretation_SelChange()
{
    const int line = txtInterpretation.GetLineFromChar(txtInterpretation.SelStart());
    // The caret's line is turned into a page number using the per-page line budget.
    lblPageNum.setCaption(QString::number(pageOfLine(line, lineBudgetPerPage())));
}

void frmInterpretBuild::tbrFormatting_ButtonClick(ui::ToolbarButton& Button)
{
    const QString key = Button.Key();
    try {
        // Font and Color failures are shown with their own titles; the existing comment below
        // covers the rest.
        applyFormattingButton(key, txtInterpretation, tbrFormatting, dlgtxtInterpretation);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        if (key == QLatin1String("Font") || key == QLatin1String("Color"))
            ui::MsgBox(fileErrorText(e), ui::vbCritical,
                       key == QLatin1String("Font") ? QStringLiteral("Font Error")
                                                    : QStringLiteral("Color Error"));
        // The other actions give up quietly, as a mixed selection makes them do.
    }
}

void frmInterpretBuild::SelectAlignLeft()
{
    // Unlike the toolbar click, an error from the align helpers reaches their caller.
    applyFormattingButton(QStringLiteral("AlignLeft"), txtInterpretation, tbrFormatting,
                          dlgtxtInterpretation);
}

void frmInterpretBuild::SelectAlignCenter()
{
    applyFormattingButton(QStringLiteral("AlignCenter"), txtInterpretation, tbrFormatting,
                          dlgtxtInterpretation);
}

void frmInterpretBuild::SelectAlignRight()
{
    applyFormattingButton(QStringLiteral("AlignRight"), txtInterpretation, tbrFormatting,
                          dlgtxtInterpretation);
}

InterpretationTemplate frmInterpretBuild::collectTemplate() const
{
    InterpretationTemplate t;
    t.RevenueID = department::departmentContext().CurrentRevenueID;
    t.Code = txtCode.Text();
    t.Description = txtDescription.Text();
    t.SectionID = txtSectionID.Text();
    t.Interpretation = txtInterpretation.TextRTF();
    // The first classification option is stored as "1" and anything else as "0". Gender is "M",
    // "F", or "N" when neither option is set.
    t.Normal = optClassification(0).Value() ? QStringLiteral("1") : QStringLiteral("0");
    t.ExamCode = txtExamID.Text();
    t.RadCode = txtRadioID.Text();
    t.Gender = optMale.Value()     ? QStringLiteral("M")
               : optFemale.Value() ? QStringLiteral("F")
                                   : QStringLiteral("N");
    return t;
}

void frmInterpretBuild::cmdSave_Click()
{
    const InterpretationTemplate entry = collectTemplate();
    if (txtCode.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select an interpretation first."), ui::vbInformation);
        return;
    }
    // The acting scope lives until this method returns, so it covers the confirmation and the
    // save.
    security::ActingScope actingScope;
    const std::optional<QString> actingEmployee = security::confirmActingEmployee();
    if (!actingEmployee)
        return;
    const QString acting = *actingEmployee;
    const QString form = department::departmentContext().CurrentRevenueForm;
    // EntryMode "NEW" inserts; "EDIT" or an empty mode updates the template under the code box.
    const bool adding = EntryMode == QLatin1String("NEW");
    SaveOutcome outcome = SaveOutcome::Unchanged;
    try {
        outcome = adding ? insertTemplate(shared::prog().db(), entry, acting, form)
                         : updateTemplate(shared::prog().db(), entry, acting, form);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The entry stays as typed for another try.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
        return;
    }
    switch (outcome) {
    // A taken code keeps the entry as typed and returns focus to the code.
    case SaveOutcome::CodeTaken:
        ui::MsgBox(QStringLiteral("Code already existed..."), ui::vbInformation,
                   QStringLiteral("Message"));
        txtCode.SetFocus();
        return;
    case SaveOutcome::NotFound:
        ui::MsgBox(QStringLiteral("The interpretation %1 does not exist any more; nothing was "
                                  "saved.")
                       .arg(entry.Code.trimmed()),
                   ui::vbExclamation);
        return;
    case SaveOutcome::Unchanged:
        ui::MsgBox(QStringLiteral("Nothing was changed; nothing was saved."), ui::vbInformation);
        return;
    case SaveOutcome::Saved:
        break;
    }
    shared::logActivity(QStringLiteral("Click Save ") + entry.Code.trimmed() +
                        QStringLiteral("; "));
    ui::MsgBox(QStringLiteral("The entry has been saved."), ui::vbInformation);
    // Only a successful save clears the entry, leaves entry mode and returns to a refreshed
    // listing.
    ClearTemplateEntry();
    EntryMode.clear();
    tabBuild.setTab(0);
    ListInterpretations();
}

void frmInterpretBuild::cmdCancel_Click()
{
    // The user is asked only when a code is filled in, and answering No keeps the entry.
    if (!txtCode.Text().isEmpty() &&
        ui::MsgBox(QStringLiteral("Current entry will not be saved! Do you want to continue?"),
                   ui::vbYesNo | ui::vbQuestion) == ui::vbNo)
        return;
    ClearTemplateEntry();
    EntryMode.clear();
    tabBuild.setTab(0);
    ListInterpretations();
}

void frmInterpretBuild::cmdDelete_Click()
{
    const QString code = txtCode.Text().trimmed();
    // A NEW entry is not in the database yet, so there is nothing to delete.
    if (code.isEmpty() || EntryMode == QLatin1String("NEW")) {
        ui::MsgBox(QStringLiteral("Please select an interpretation first."), ui::vbInformation);
        return;
    }
    // The acting employee is confirmed before the yes/no question, and declining either one stops
    // the delete.
    if (!security::confirmActingEmployee())
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure to Delete the Coded Result? "),
                   ui::vbYesNo | ui::vbQuestion) == ui::vbNo)
        return;
    bool deleted = false;
    try {
        deleted = deleteTemplate(shared::prog().db(),
                                 department::departmentContext().CurrentRevenueID, code);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("The interpretation %1 was not deleted. ").arg(code) +
                       db::saveFailureText(e),
                   ui::vbCritical);
        return;
    }
    if (!deleted) {

        ui::MsgBox(QStringLiteral("The interpretation %1 does not exist any more; nothing was "
                                  "deleted.")
                       .arg(code),
                   ui::vbExclamation);
    } else {
        ui::MsgBox(QStringLiteral("Record Successfully Deleted!"), ui::vbInformation);
        shared::logActivity(QStringLiteral("Click Delete Code") + code + QStringLiteral("; "));
    }
    // After a delete, or after finding the template already gone, the entry is cleared and the
    // listing refreshed.
    ClearTemplateEntry();
    EntryMode.clear();
    tabBuild.setTab(0);
    ListInterpretations();
    SearchChanged = false;
}

void frmInterpretBuild::open_Click()
{
    // With CancelError on, cancelling the dialog throws CancelError, which the catch below
    // ignores; other errors are shown.
    dlgtxtInterpretation.setCancelError(true);
    dlgtxtInterpretation.setFlags(4100);
    dlgtxtInterpretation.setDefaultExt(QStringLiteral("*.rtf"));
    dlgtxtInterpretation.setFilter(QStringLiteral(
        "Rich Text Documents(*.rtf)|*.rtf|Text Files(*.txt)|*.txt|All Files(*.*)|*.*"));
    dlgtxtInterpretation.setFileName(QString());
    try {
        dlgtxtInterpretation.ShowOpen();
        CurrentFilePath = dlgtxtInterpretation.FileName();
        txtInterpretation.LoadFile(CurrentFilePath, platform::richtext::rtfRTF);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        if (e.Number() != platform::errnum::CancelError)
            ui::MsgBox(fileErrorText(e), ui::vbCritical, QStringLiteral("Open Error"));
    }
}

void frmInterpretBuild::mnuSaveas_Click()
{
    dlgtxtInterpretation.setCancelError(true);
    dlgtxtInterpretation.setFlags(2050);
    dlgtxtInterpretation.setDefaultExt(QStringLiteral("*.rtf"));
    dlgtxtInterpretation.setFilter(QStringLiteral(
        "Rich Text Documents(*.rtf)|*.rtf|Text Files(*.txt)|*.txt|All Files(*.*)|*.*"));
    dlgtxtInterpretation.setFileName(Caption().mid(13));
    try {
        dlgtxtInterpretation.ShowSave();
        CurrentFilePath = dlgtxtInterpretation.FileName();
        // Any spelling of the extension is a rich-text file: "X.RTF" keeps its formatting.
        const bool rich = CurrentFilePath.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive);
        txtInterpretation.SaveFile(CurrentFilePath,
                                   rich ? platform::richtext::rtfRTF : platform::richtext::rtfText);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        if (e.Number() != platform::errnum::CancelError)
            ui::MsgBox(fileErrorText(e), ui::vbCritical, QStringLiteral("Save As Error"));
    }
}

void frmInterpretBuild::cmdPrint_Click()
{
    // The wait cursor lasts until the report has been opened and shown.
    ui::WaitCursor busy(*this);
    const department::SiteRecord& site = department::siteRecord();
    // The report receives the site company, the site address, the department and the trimmed code
    // of the entry.
    shared::ShowReport(
        OpenMainReport1(shared::reportPath(QStringLiteral("CodedInterpretation.rpt")),
                        {site.SiteCompany, site.SiteAddress,
                         department::departmentContext().CurrentRevenueID,
                         txtCode.Text().trimmed()}),
        {.caption = QStringLiteral("List of Coded Interpratation"), .viewerOption = true});
}

shared::OpenedReport frmInterpretBuild::OpenMainReport1(const QString& reportFile,
                                                        const QStringList& values)
{
    QVariantList cut;
    // Each parameter value is cut to its first 1000 characters before the report opens.
    for (const QString& value : values)
        cut << value.left(1000);
    return shared::OpenReportWithParameters(reportFile, QString(), cut);
}

void frmInterpretBuild::Command1_Click()
{
    // Revenue "NU" opens the nuclear result window and every other department opens the result
    // tables window, both modal over this one.
    if (department::departmentContext().CurrentRevenueID == QLatin1String("NU"))
        ui::form<frmNucBuildResult>().Show(ui::vbModal, this);
    else
        ui::form<results::editor::frmResultTables>().Show(ui::vbModal, this);
}

void frmInterpretBuild::cmdInsert_Click()
{
    // The table is inserted at the caret of the interpretation box through the builder made in
    // Form_Load.
    results::editor::insertTableAtCaret(txtInterpretation, *m_tableBuilder);
}

} // namespace results::templates
