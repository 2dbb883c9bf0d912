// The exam master window: its opening, the list and its search, the department options, and the
// entry page's opening, clearing and pickers. The rate panel is frmExamBuildRates.cpp, the save
// and the supplies grid frmExamBuildSave.cpp.

#include "frmExamBuild.h"

#include "ExamMasterReads.h"
#include "clsLoadExam.h"

#include <components/LookupComponent.h>
#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <results/templates/frmSearchFormFormats.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace masters::exams {

// The lookup component comes from the shared hospital components; the exam window throws
// ObjectNotSet rather than run a search without it.
RIS_WINDOW_CLASS(frmExamBuild);

namespace {

components::LookupComponent& examLookupComponent()
{
    auto& lookup = shared::hospitalComponents().LookupComponent;
    if (!lookup)
        throw platform::Error(platform::errnum::ObjectNotSet,
                              QStringLiteral("The look-up component is not available."));
    return *lookup;
}

void setLookupDepartment()
{
    // With no lookup component this does nothing; examLookupComponent raises the error when a
    // search actually needs it.
    if (auto& lookup = shared::hospitalComponents().LookupComponent)
        lookup->RevenueID = department::departmentContext().CurrentRevenueID;
}

const QString kEntryLost =
    QStringLiteral("Current entry will not be saved! Do you want to continue?");

} // namespace

frmExamBuild::frmExamBuild()
{
    // Nothing on the window names this for assistive tools.
    grdTable.widget()->setAccessibleName(QStringLiteral("Examinations"));
    setClosesOnEscape(true, &cmdClose);
    setCaption(QString());
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 11370, 9210);
    shared::paintTitleBand(Shape1, lblTitle, 11.25);
    // The twenty department buttons fit one row under the band.
    department::createDepartmentButtons(
        optDepartment, this, {120, 570, 540, 255, 555, department::kDepartmentButtons, 300, false});
    tabBuild.setTabCaption(0, QStringLiteral("Listings     "));
    tabBuild.setTabCaption(1, QStringLiteral("Add / Edit     "));
    tabBuild.setTabCaption(2, QStringLiteral("Supplies   "));

    // Grid starts with only the fixed header row and a fixed first column; RefreshExamList fills
    // it.
    grdTable.setRows(1);
    grdTable.setFixedRows(1);
    grdTable.setFixedCols(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);

    const char* const classes[] = {"&Exam", "&ReaderFee", "&HMO-Rate", "H&MO ReaderFee"};
    const int classLefts[] = {240, 1800, 3480, 5160};
    // Four build-type options side by side at the given lefts; index 0, "&Exam", is chosen by
    // default.
    for (int i = 0; i < 4; ++i)
        optClass.add(i, &fraClass, QString::fromLatin1(classes[i]),
                     {classLefts[i], 270, 1575, 255});
    optClass(0).setValue(true);
    // Three columns of labelled boxes: A to F, G to L, M and N.
    for (int i = 0; i < 14; ++i)
        lblRate.add(i, &fraRates, QStringLiteral("Rate %1:").arg(QChar(u'A' + i)),
                    {120 + (i / 6) * 2640, 225 + (i % 6) * 360, 915, 255});
    RFratepercentage.setText(QStringLiteral("0"));
    // Named by the button after it ("% Set RF"), which nothing on the window reads to it.
    RFratepercentage.widget()->setAccessibleName(QStringLiteral("RF percentage"));
    // Exam code, section name and format name are filled by loading, "&New" and the pickers, never
    // typed.
    txtExamID.setLocked(true);
    txtSection.setLocked(true);
    txtFormat.setLocked(true);
    picFormat.setBorderStyle(0);
    picFormat.setVisible(false);
    picHolder.setVisible(false);
    chkIsSupply.setToolTipText(QStringLiteral("Exclusion tagging at for_result_entry list"));
    txtSupplyID.setVisible(false);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    txtSearch.KeyPress.bind(this, &frmExamBuild::txtSearch_KeyPress);
    txtSearch.Change = [this] { txtSearch_Change(); };
    txtSearch.KeyDown.bind(this, &frmExamBuild::txtSearch_KeyDown);
    grdTable.KeyDown.bind(this, &frmExamBuild::grdTable_KeyDown);
    grdTable.DblClick = [this] { grdTable_DblClick(); };
    cmdEdit.Click = [this] { cmdEdit_Click(); };
    cmdNew.Click = [this] { cmdNew_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdSection.Click = [this] { cmdSection_Click(); };
    txtSectionID.KeyPress.bind(this, &frmExamBuild::txtSectionID_KeyPress);
    cmdFormat.Click = [this] { ChooseFormat(); };
    // Enter in the format code opens the format picker and is not typed into the box.
    txtFormatID.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) {
            KeyAscii = 0;
            ChooseFormat();
        }
    };
    chkQuantity.Click = [this] { chkQuantity_Click(); };
    optClass.Click = [this](int Index) { optClass_Click(Index); };
    optClass.DblClick = [this](int Index) { optClass_DblClick(Index); };
    RFratepercentage.KeyPress.bind(this, &frmExamBuild::RFratepercentage_KeyPress);
    setRFpercentage.Click = [this] { loadRFRates(); };
}

ui::TextBox& frmExamBuild::rateBox(int index)
{
    ui::TextBox* const boxes[] = {&txtRateA, &txtRateB, &txtRateC, &txtRateD, &txtRateE,
                                  &txtRateF, &txtRateG, &txtRateH, &txtRateI, &txtRateJ,
                                  &txtRateK, &txtRateL, &txtRateM, &txtRateN};
    // Out-of-range indexes are clamped, so -1 gives box A and 20 gives box N.
    return *boxes[qBound(0, index, 13)];
}

bool frmExamBuild::PriceEditEnabled() const
{
    // A missing setting reads as "0", so price editing is off unless the workstation sets any
    // value other than "0".
    return platform::settings::GetSetting(
               QStringLiteral("VANTORDEDUVUROZ"), QStringLiteral("UPDATEPROCPRICE"),
               QStringLiteral("ISENABLED"), QStringLiteral("0")) != QLatin1String("0");
}

void frmExamBuild::Form_Load()
{
    // These are reset on every load, so no department change or hidden rate panel carries over
    // from an earlier opening of the window.
    m_undoingDepartment = false;
    m_departmentOption = 0;
    m_focusBeforeRates = nullptr;
    const department::RadioSetup& setup = department::radioSetup();
    if (setup.SetupColorScheme) {
        shared::scheme::paintBandedWindow(*this, Shape1, {&lblTitle});
        if (const auto band = shared::scheme::readColor(shared::scheme::BandColor))
            department::paintDepartmentButtons(optDepartment, *band);
    }
    // Department options appear only with unified sections; otherwise m_departmentOption stays 0
    // and department changes are never questioned.
    if (setup.SetupUnifiedSections)
        ShowDepartmentOptions();
    RefreshExamList();
    SearchTyped = false;
    tabBuild.setTab(0);
    tabBuild.setTabVisible(1, true);
    tabBuild.setTabVisible(2, false);
    shared::logActivity(QStringLiteral("Open Exam Build Form; "));
    chkQuantity.setValue(ui::vbUnchecked);
    txtMaxQty.setText(QString());
    picFormat.setVisible(setup.SetupMultipleFormat);
    txtLocationID.setText(QString());
    txtInventoryCode.setText(QString());
    InitSuppliesGrid();
    // A workstation that may not change prices opens no exam and saves none, by any road.
    const bool editing = PriceEditEnabled();
    cmdNew.setEnabled(editing);
    cmdEdit.setEnabled(editing);
    cmdSave.setEnabled(editing);
    cmbMachines.Clear();
    for (const QString& item : machineItems(shared::prog().db()))
        cmbMachines.AddItem(item);
    setLookupDepartment();
}

void frmExamBuild::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Exam Build Form; "));
}

void frmExamBuild::ShowDepartmentOptions()
{
    const int shown = department::offerDepartments(optDepartment);
    const int index =
        department::GetRevenueIndex(department::departmentContext().CurrentGtype, true);
    // The current department is remembered only when its position is among the options shown:
    // position 5 with 3 shown leaves 0.
    if (index >= 1 && index <= shown)
        m_departmentOption = index;
}

void frmExamBuild::optDepartment_Click(int Index)
{
    // Restoring the options below can raise Click again; the flag makes those calls return at
    // once.
    if (m_undoingDepartment)
        return;
    // The entry on the page belongs to the department it was opened in: it is given up before
    // another department becomes current, or the department stays.
    if (!txtExamID.Text().isEmpty() && m_departmentOption != 0 &&
        ui::MsgBox(kEntryLost, ui::vbYesNo | ui::vbQuestion) != ui::vbYes) {
        // The user declined, so the clicked option is unset and the previous department's option
        // is set again, with nothing cleared or reloaded.
        m_undoingDepartment = true;
        optDepartment(Index).setValue(false);
        optDepartment(m_departmentOption).setValue(true);
        m_undoingDepartment = false;
        return;
    }
    // From here the new department is current: the entry is dropped, the setup is reloaded by the
    // option's tag, and the lookup, the format row and the list follow it.
    m_departmentOption = Index;
    ClearEntry();
    const std::optional<department::SetupRecord> loaded =
        department::SelectRevenue(optDepartment(Index).Tag());
    if (loaded == department::SetupRecord::Missing)
        ui::MsgBox(department::noSetupRecordText(department::departmentContext().CurrentRevenueID),
                   ui::vbInformation | ui::vbOKOnly);
    setLookupDepartment();
    picFormat.setVisible(department::radioSetup().SetupMultipleFormat);
    tabBuild.setTab(0);
    RefreshExamList();
}

void frmExamBuild::RefreshExamList()
{
    // With "Show Inactive Exams" checked only inactive ("I") exams are listed, otherwise only
    // active ("A") ones, filtered by the search text.
    const QString status =
        chkInActive.Value() == ui::vbChecked ? QStringLiteral("I") : QStringLiteral("A");
    // Redraw is off while the source and widths change, so the grid repaints once.
    grdTable.setRedraw(false);
    grdTable.setDataSource(std::make_shared<shared::RecordsetTable>(
        viewExams(shared::prog().db(), department::departmentContext().CurrentRevenueID, status,
                  txtSearch.Text())));
    const int widths[] = {200, 1000, 5500, 1000, 1000, 1000, 1000, 1000, 1000};
    // Widths are set for at most nine columns, and only for columns the query returned.
    for (int col = 0; col < 9 && col < grdTable.Cols(); ++col)
        grdTable.setColWidth(col, widths[col]);
    grdTable.setRedraw(true);
}

void frmExamBuild::txtSearch_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    // Only typed keys mark the search as typed, so a text change from code does not query again.
    SearchTyped = true;
}

void frmExamBuild::txtSearch_Change()
{
    // After each refresh the flag is cleared, so each typed key queries once.
    if (!SearchTyped)
        return;
    RefreshExamList();
    SearchTyped = false;
}

void frmExamBuild::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode != ui::vbKeyDown)
        return;
    grdTable.setRedraw(false);
    // Down arrow in the search box selects the first visible row and moves into the grid.
    grdTable.setRow(grdTable.TopRow());
    grdTable.setRedraw(true);
    grdTable.SetFocus();
}

void frmExamBuild::grdTable_KeyDown(int& KeyCode, int /*Shift*/)
{
    // Up on the first data row returns to the search box; Enter opens the row only when editing is
    // allowed, and KeyCode = 0 stops the grid handling Enter itself.
    if (KeyCode == ui::vbKeyUp && grdTable.Row() == 1) {
        txtSearch.SetFocus();
    } else if (KeyCode == ui::vbKeyReturn && cmdEdit.Enabled()) {
        KeyCode = 0;
        cmdEdit_Click();
    }
}

void frmExamBuild::grdTable_DblClick()
{
    if (cmdEdit.Enabled())
        cmdEdit_Click();
}

void frmExamBuild::cmdEdit_Click()
{
    shared::logActivity(QStringLiteral("Click Edit; "));
    // Rows() of 1 is only the header, so there is no exam to open.
    if (!PriceEditEnabled() || grdTable.Rows() <= 1)
        return;
    // Column 1 holds the exam code; column 0 is the fixed column.
    const QString code = grdTable.TextMatrix(grdTable.Row(), 1);
    ClearEntry();
    LoadExamEntry(code);
}

void frmExamBuild::LoadExamEntry(const QString& examCode)
{
    db::Connection& conn = shared::prog().db();
    clsLoadExam exam(conn);
    exam.setRevenueID(department::departmentContext().CurrentRevenueID);
    exam.LoadExam(examCode);
    // An exam no longer found is reported and the list is refreshed so it drops out; the page
    // stays on the list.
    if (!exam.Found()) {
        ui::MsgBox(QStringLiteral("Sorry, the exam you entered cannot be found."),
                   ui::vbExclamation);
        RefreshExamList();
        return;
    }
    txtExamID.setText(exam.examid());
    txtExam.setText(db::fromStored(exam.Exam()));
    txtSectionID.setText(exam.SectionID());
    txtSection.setText(db::fromStored(exam.Section()));
    // A failed rate load has already shown its message; the rest of the exam is not loaded and the
    // page does not open.
    if (!loadRates())
        return;
    chkActive.setValue(exam.Status() == QLatin1String("A") ? ui::vbChecked : ui::vbUnchecked);
    // Classification "C" gives option 2 ("&HMO-Rate"); the size check keeps "AB" or an empty
    // value, which indexOf also finds at 0, from choosing "&Exam".
    const int option = QStringLiteral("ABCD").indexOf(exam.Classification());
    if (exam.Classification().size() == 1 && option >= 0)
        optClass(option).setValue(true);
    LoadDefaultSupplies();
    LoadSubRecord();
    tabBuild.setTabVisible(1, true);
    tabBuild.setTab(1);
    txtExam.SetFocus();
}

void frmExamBuild::LoadSubRecord()
{
    const department::DepartmentContext& dept = department::departmentContext();
    const department::RadioSetup& setup = department::radioSetup();
    const std::optional<ExamSubRecord> sub = searchExamSub(
        shared::prog().db(), dept.CurrentRevenueForm, dept.CurrentRevenueID, txtExamID.Text());
    // Defaults for an exam with no sub-record: quantity not open and a maximum of 1.
    chkQuantity.setValue(ui::vbUnchecked);
    txtMaxQty.setText(QStringLiteral("1"));
    // The save writes the tag back: it shows what is stored, so that a save keeps it.
    chkIsSupply.setValue(sub && sub->SupplyTag ? ui::vbChecked : ui::vbUnchecked);
    if (!sub)
        return;
    chkQuantity.setValue(sub->OpenQuantity ? ui::vbChecked : ui::vbUnchecked);
    txtMaxQty.setEnabled(sub->OpenQuantity);
    // The stored maximum is shown only for an open quantity; otherwise the box keeps "1".
    if (sub->OpenQuantity)
        txtMaxQty.setText(sub->MaxQuantity);
    txtFormatID.setText(sub->FormType);
    txtFormat.setText(sub->FormDescription);
    // The film code is shown only when films are set up, and its description only when films are
    // not kept on a stock card.
    if (setup.SetupFilm) {
        txtSupplyID.setText(sub->FilmCode);
        if (!setup.SetupFilmStockCard)
            txtSupplyDesc.setText(sub->FilmDesc);
    }
}

void frmExamBuild::ClearEntry()
{
    // Clearing the code box matters: an empty code tells the department and cancel prompts that no
    // entry is pending.
    for (ui::TextBox* box :
         {&txtExamID, &txtExam, &txtSectionID, &txtSection, &txtFormat, &txtFormatID, &txtSupplyID,
          &txtSupplyDesc, &txtRevenueID, &txtRevenue, &txtLocationID, &txtInventoryCode})
        box->setText(QString());
    for (int i = 0; i < 14; ++i)
        rateBox(i).setText(QString());
    // A new or cleared entry starts active and not tagged as a supply.
    chkActive.setValue(ui::vbChecked);
    chkIsSupply.setValue(ui::vbUnchecked);
    grdSupplies.Clear();
    // The supplies grid is reset to two rows before InitSuppliesGrid lays it out again.
    grdSupplies.setRows(2);
    InitSuppliesGrid();
}

void frmExamBuild::cmdNew_Click()
{
    // Checked again because "&New" is only disabled, not hidden, when price editing is off.
    if (!PriceEditEnabled())
        return;
    ClearEntry();
    shared::logActivity(QStringLiteral("Click Add; "));
    tabBuild.setTab(1);
    // "NEW" marks the entry as not yet stored and makes the cancel and department prompts apply.
    txtExamID.setText(QStringLiteral("NEW"));
    txtExam.SetFocus();
}

void frmExamBuild::cmdCancel_Click()
{
    shared::logActivity(QStringLiteral("Click Cancel; "));
    // An empty code means nothing is open, so cancelling does not ask.
    if (!txtExamID.Text().isEmpty() &&
        ui::MsgBox(kEntryLost, ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    ClearEntry();
    tabBuild.setTab(0);
    RefreshExamList();
}

void frmExamBuild::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Exam Build Form; "));
    Unload();
}

void frmExamBuild::cmdSection_Click()
{
    components::LookupComponent& lookup = examLookupComponent();
    QString text = txtSectionID.Text();
    // The section is taken only when the lookup reports a choice; otherwise both section boxes
    // keep their values.
    if (lookup.SearchListing(text, components::LookupComponent::SectionType, true)) {
        txtSectionID.setText(lookup.Section().SectionID);
        txtSection.setText(db::fromStored(lookup.Section().SectionName));
    }
}

void frmExamBuild::txtSectionID_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    cmdSection_Click();
}

void frmExamBuild::ChooseFormat()
{
    results::templates::frmSearchFormFormats& pick =
        ui::form<results::templates::frmSearchFormFormats>();
    // The picker is seeded with the current format, and whatever it holds when the modal window
    // closes is written back into both boxes.
    pick.Criteria = QStringLiteral("FORMATS");
    pick.FormatID = txtFormatID.Text();
    pick.FormatName = txtFormat.Text();
    pick.Show(ui::vbModal, this);
    txtFormatID.setText(pick.FormatID);
    txtFormat.setText(pick.FormatName);
}

void frmExamBuild::chkQuantity_Click()
{
    // Max quantity is editable only while quantity is open, and is reset to "1" on every click,
    // checked or not.
    txtMaxQty.setEnabled(chkQuantity.Value() == ui::vbChecked);
    txtMaxQty.setText(QStringLiteral("1"));
}

} // namespace masters::exams
