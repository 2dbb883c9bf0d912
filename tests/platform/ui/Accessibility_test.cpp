#include <platform/ui/CommandButton.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/ListBox.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>
#include <support/ui/Drive.h>
#include <support/ui/WindowTest.h>

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Labels beside and above their boxes, boxes in frames with and without labels, a picture
// button: the layouts of the request windows.
class frmPatient : public ui::Form {
public:
    frmPatient()
    {
        setCaption("Out-Patient Request");
        Move(0, 0, 9000, 4000);
        cmdFind.setStyle(1);
        cmdFind.setToolTipText("Find Patient");
    }
    ui::Label lblSname{this, "Last Name", {120, 120, 2175, 255}};
    ui::Label lblFname{this, "First Name", {2340, 120, 2175, 255}};
    ui::TextBox txtSname{this, {120, 360, 2175, 315}};
    ui::TextBox txtFname{this, {2340, 360, 2175, 315}};
    ui::Label lblReason{this, "Reason for the Imaging :  ", {120, 840, 2055, 255}};
    ui::TextBox txtReason{this, {2220, 810, 5000, 315}};
    ui::Frame fraAddress{this, "Address", {120, 1260, 6000, 630}};
    ui::TextBox txtAddress{&fraAddress, {90, 240, 5800, 315}};
    ui::Frame fraDoctor{this, "Hospital Information", {120, 1980, 6000, 630}};
    ui::Label lblDoctor{&fraDoctor, "Requesting. DR.", {90, 270, 1335, 255}};
    ui::TextBox txtDoctorID{&fraDoctor, {1440, 240, 675, 315}};
    ui::TextBox txtDoctor{&fraDoctor, {2160, 240, 2295, 315}};
    ui::Label lblType{this, "Type", {120, 2760, 600, 255}};
    ui::ComboBox cboType{this, {780, 2730, 1500, 315}};
    ui::CommandButton cmdFind{this, "", {6300, 2730, 495, 495}};
    ui::CommandButton cmdSave{this, "&Save", {7200, 2730, 1095, 375}};
};

// A password box in a frame without a caption, a box under the window's title band, a result
// text under a tool strip whose page label stands above it, a box beside a label that shows a
// count: nothing names them, and they take neither the window's title nor a number.
class frmPassword : public ui::Form {
public:
    frmPassword()
    {
        setCaption("Access Code");
        Move(0, 0, 9000, 6000);
    }
    ui::Label lblBand{this, "Access Code", {120, 0, 3735, 255}};
    ui::Frame Frame1{this, "", {120, 300, 3975, 735}};
    ui::TextBox txtPassword{&Frame1, {120, 270, 3735, 315}};
    ui::TextBox txtRemark{this, {120, 1200, 3735, 315}};
    ui::Label lblPage{this, "Page", {120, 1620, 600, 255}};
    ui::CommandButton cmdBold{this, "B", {120, 1920, 495, 375}};
    ui::CommandButton cmdItalic{this, "I", {660, 1920, 495, 375}};
    ui::TextBox txtResult{this, {120, 2340, 8000, 1500}, ui::MultiLine};
    ui::Label lblCount{this, "12", {120, 4020, 500, 255}};
    ui::TextBox txtCount{this, {660, 3990, 1000, 315}};
};

QString nameOf(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The layouts where a reader heard what a person does not see: a label over a code and a name,
// the hospital's name on the title band over a box, a value after its caption, two stacked boxes
// of which one shows, a panel opened over others, a small Save after a box, a label of two names,
// rows under a row of headings, a box with its own heading further along a labelled line, a box
// and a list beside the button of their name, a legend's colour boxes.
class frmReader : public ui::Form {
public:
    frmReader()
    {
        setCaption("Reader");
        Move(0, 0, 12000, 9000);
        Band.setFillStyle(0);
        cmdSearch.setStyle(1);
        cmdSearch.setToolTipText("Search");
        txtDiscount.setVisible(false);
        fraNew.setVisible(false);
        shpOpen.setFillStyle(0);
    }
    ui::Shape Band{this, {0, 0, 12000, 855}};
    ui::Label lblTitle{this, "Doctors", {120, 90, 6000, 375}};
    ui::Label lblHospital{this, "Demo General Hospital", {120, 480, 6000, 285}};
    ui::TextBox txtSearchStr{this, {120, 990, 6000, 315}};
    ui::Label lblDoctor{this, "Requesting Doctor", {120, 1440, 1695, 255}};
    ui::TextBox txtDoctorID{this, {120, 1740, 855, 285}};
    ui::TextBox txtDoctor{this, {1020, 1740, 4335, 285}};
    ui::Label lblNameCaption{this, "Patient Name", {120, 2160, 1575, 255}};
    ui::Label lblName{this, "", {1740, 2160, 3000, 255}};
    ui::Label lblTotal{this, "Total:", {6300, 2160, 735, 255}};
    ui::TextBox txtTotal{this, {7080, 2130, 1605, 285}};
    ui::TextBox txtDiscount{this, {7080, 2130, 1605, 285}};
    ui::Label lblExam{this, "Exam:", {120, 2580, 945, 255}};
    ui::TextBox txtExamID{this, {1080, 2550, 900, 315}};
    ui::TextBox txtExam{this, {2040, 2550, 3000, 315}};
    ui::CommandButton cmdSaveExam{this, "Save", {5100, 2550, 735, 315}};
    ui::Label lblTown{this, "Town / Province", {120, 3000, 1455, 255}};
    ui::TextBox txtTown{this, {1620, 2970, 1500, 315}};
    ui::TextBox txtProvince{this, {3180, 2970, 1500, 315}};
    ui::Label lblHours{this, "Hours", {1920, 3420, 1095, 255}};
    ui::Label lblMinutes{this, "Minutes", {3240, 3420, 1095, 255}};
    ui::Label lblOut{this, "Uncomplicated", {120, 3765, 1695, 255}};
    ui::TextBox txtOutHours{this, {1920, 3720, 1095, 315}};
    ui::TextBox txtOutMinutes{this, {3240, 3720, 1095, 315}};
    ui::Label lblIn{this, "Complicated", {120, 4125, 1695, 255}};
    ui::TextBox txtInHours{this, {1920, 4080, 1095, 315}};
    ui::TextBox txtInMinutes{this, {3240, 4080, 1095, 315}};
    ui::Label lblAccount{this, "Account", {6300, 2760, 675, 255}};
    ui::TextBox txtAccount{this, {6990, 2730, 2415, 315}};
    ui::Label lblPhilhealth{this, "Philhealth Membership", {9450, 2550, 1755, 195}};
    ui::TextBox txtPhilhealth{this, {9450, 2760, 1755, 285}};
    ui::Frame fraSearch{this, "Search", {6300, 3300, 4455, 675}};
    ui::TextBox txtSearch{&fraSearch, {120, 240, 3615, 315}};
    ui::CommandButton cmdSearch{&fraSearch, "", {3840, 210, 495, 375}};
    ui::Label lblSupplies{this, "Supplies", {6300, 4140, 1000, 255}};
    ui::ListBox lstSupplies{this, {6300, 4440, 4455, 1000}};
    ui::CommandButton cmdSupplies{this, "Supplies", {9000, 5520, 1095, 375}};
    ui::Frame fraLegend{this, "Legend", {120, 4560, 4095, 615}};
    ui::Shape shpOpen{&fraLegend, {120, 300, 255, 195}};
    ui::Label lblOpen{&fraLegend, "- Open", {420, 270, 855, 255}};
    ui::Frame fraFormat{this, "Format", {120, 5400, 5000, 1455}};
    ui::CommandButton cmdSave{&fraFormat, "&Save", {120, 840, 1335, 435}};
    ui::Frame fraNew{this, "New Format", {30, 5300, 5200, 1655}};
    ui::CommandButton cmdSaveNew{&fraNew, "S&ave", {3000, 840, 1335, 435}};
};

class AccessibilityTest : public WindowTest {};

TEST_F(AccessibilityTest, AReaderHearsEachControlByWhatAPersonSeesNameIt)
{
    frmReader& w = form<frmReader>();
    w.Show();
    w.lblName.setCaption("Dela Cruz, Juan");
    const struct {
        const char* what;
        ui::Control& control;
        const char* name;
    } before[] = {
        {"the box under the band", w.txtSearchStr, ""},
        {"a code under its label", w.txtDoctorID, "Requesting Doctor: code"},
        {"a name under its label", w.txtDoctor, "Requesting Doctor: name"},
        {"a value after its caption", w.lblName, "Patient Name"},
        {"one of two stacked boxes", w.txtTotal, "Total:"},
        {"the Save after the exam", w.cmdSaveExam, "Save Exam"},
        {"the town", w.txtTown, "Town"},
        {"the province", w.txtProvince, "Province"},
        {"a box under a heading, second row", w.txtInMinutes, "Complicated: Minutes"},
        {"a box beside its label", w.txtAccount, "Account"},
        {"a box under its own heading", w.txtPhilhealth, "Philhealth Membership"},
        {"the text the Search button looks for", w.txtSearch, "Search text"},
        {"the list the Supplies button fills", w.lstSupplies, "Supplies list"},
        {"a legend's colour box", w.shpOpen, "Open"},
        {"the format's Save", w.cmdSave, "Save"},
    };
    for (const auto& c : before) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nameOf(c.control.widget()), c.name);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.lblName.widget())->text(QAccessible::Value),
              "Dela Cruz, Juan");

    // A panel opened over the format's Save: the Save on screen is the panel's alone.
    w.fraNew.setVisible(true);
    EXPECT_EQ(nameOf(w.cmdSaveNew.widget()), "Save");
    // The other of the stacked boxes shows instead.
    w.txtTotal.setVisible(false);
    w.txtDiscount.setVisible(true);
    EXPECT_EQ(nameOf(w.txtDiscount.widget()), "Total:");
}

TEST_F(AccessibilityTest, EveryBoxIsNamedByItsLabelOrItsFrameAndTheWindowByItsTitle)
{
    frmPatient& w = form<frmPatient>();
    w.Show();
    const struct {
        ui::Control& control;
        const char* name;
    } cases[] = {
        {w.txtSname, "Last Name"},
        {w.txtFname, "First Name"},
        {w.txtReason, "Reason for the Imaging :"},
        {w.txtAddress, "Address"},
        // A label names the boxes after it on its line, told apart: the doctor's code and name.
        {w.txtDoctorID, "Requesting. DR.: code"},
        {w.txtDoctor, "Requesting. DR.: name"},
        {w.cboType, "Type"},
        {w.cmdFind, "Find Patient"},
        {w.cmdSave, "Save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nameOf(c.control.widget()).trimmed(), c.name);
    }

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Out-Patient Request");

    // A label's new caption names its box at once.
    w.lblSname.setCaption("Surname");
    EXPECT_EQ(nameOf(w.txtSname.widget()), "Surname");
}

TEST_F(AccessibilityTest, AWindowShownOverAnotherIsADialog)
{
    frmPatient& owner = form<frmPatient>();
    owner.Show();
    auto dialog = newForm<frmPatient>();
    dialog->setCaption("Search");
    dialog->Show(vbModeless, &owner);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog->window());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), "Search");
}

TEST_F(AccessibilityTest, NeitherTheWindowsTitleNorANumberNorALabelBeyondAToolStripNamesABox)
{
    frmPassword& w = form<frmPassword>();
    w.Show();
    for (ui::Control* box : std::initializer_list<ui::Control*>{&w.txtPassword, &w.txtRemark,
                                                                &w.txtResult, &w.txtCount}) {
        SCOPED_TRACE(nameOf(box->widget()).toStdString());
        EXPECT_EQ(nameOf(box->widget()), "");
    }
}

TEST_F(AccessibilityTest, AComboBoxIsNamedByItsLabelAndItsValueIsWhatItShows)
{
    frmPatient& w = form<frmPatient>();
    w.cboType.AddItem("STAT");
    w.cboType.AddItem("ROUTINE");
    w.cboType.setListIndex(1);
    w.Show();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.cboType.widget());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Name), "Type");
    EXPECT_EQ(face->text(QAccessible::Value), "ROUTINE");
}

// A panel of buttons taller than the window shows of it: its last row lies below the panel's
// edge.
class frmPanels : public ui::Form {
public:
    frmPanels() { Move(0, 0, 6000, 4000); }
    ui::PictureBox pctReports{this, {120, 120, 3000, 1500}};
    ui::CommandButton cmdShown{&pctReports, "Census", {120, 120, 2500, 495}};
    ui::CommandButton cmdCut{&pctReports, "Borrow Film Report", {120, 1200, 2500, 495}};
    ui::CommandButton cmdBelow{&pctReports, "Returned Film Report", {120, 1800, 2500, 495}};
};

TEST_F(AccessibilityTest, AControlOutOfItsPanelsSightIsNeitherShownNorPressableUntilItComesIntoIt)
{
    frmPanels& w = form<frmPanels>();
    int pressed = 0;
    w.cmdBelow.Click = [&] { ++pressed; };
    w.Show();
    const auto state = [](ui::Control& c) {
        return QAccessible::queryAccessibleInterface(c.widget())->state();
    };
    for (ui::Control* shown : std::initializer_list<ui::Control*>{&w.cmdShown, &w.cmdCut}) {
        EXPECT_FALSE(state(*shown).invisible);
        EXPECT_FALSE(state(*shown).disabled);
    }
    EXPECT_TRUE(state(w.cmdBelow).invisible);
    EXPECT_TRUE(state(w.cmdBelow).disabled);
    QAccessibleInterface* below = QAccessible::queryAccessibleInterface(w.cmdBelow.widget());
    if (QAccessibleActionInterface* actions = below->actionInterface())
        actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, 0);
    // What the window set stays what it set.
    EXPECT_TRUE(w.cmdBelow.Visible());
    EXPECT_TRUE(w.cmdBelow.Enabled());

    w.pctReports.setHeight(2500);
    EXPECT_FALSE(state(w.cmdBelow).invisible);
    EXPECT_FALSE(state(w.cmdBelow).disabled);
    EXPECT_TRUE(w.cmdBelow.isReachable());
    click(w.cmdBelow);
    EXPECT_EQ(pressed, 1);

    // Disabled by the window, it stays disabled when it comes back into sight.
    w.pctReports.setHeight(1500);
    w.cmdBelow.setEnabled(false);
    w.pctReports.setHeight(2500);
    EXPECT_TRUE(state(w.cmdBelow).disabled);
    EXPECT_FALSE(state(w.cmdBelow).invisible);
}

// A window whose caption is empty, its band serving as its title.
class frmDaily : public ui::Form {
public:
    frmDaily()
    {
        setCaption(QString());
        Move(0, 0, 4755, 3015);
        lblBand.setFontSize(11.25);
        lblBand.setFontBold(true);
    }
    ui::Label lblBand{this, "Date Range Filter", {240, 165, 4200, 300}};
    ui::Label lblDate{this, "Enter Date (mm/dd/yyyy)", {240, 600, 2400, 255}};
    ui::TextBox txtDate{this, {2700, 570, 1500, 315}};
};

TEST_F(AccessibilityTest, AWindowWithoutACaptionKeepsItsTitleBarBlankAndIsNamedByItsBand)
{
    frmDaily& w = form<frmDaily>();
    w.Show();
    // Not empty, which the window system would fill with the program's name.
    EXPECT_EQ(w.window()->windowTitle(), " ");
    EXPECT_EQ(w.Caption(), "");
    EXPECT_EQ(nameOf(w.window()), "Date Range Filter");
    EXPECT_EQ(nameOf(w.txtDate.widget()).trimmed(), "Enter Date (mm/dd/yyyy)");
}

// The staff rows of a result window and a filter line of a worklist: two rows under labels of
// one text, each a code, a name and a picker after its label (one label padded with blanks); a
// label beside its box above a box of its own; a page number after its label.
class frmStaff : public ui::Form {
public:
    frmStaff()
    {
        setCaption("Result Entry");
        Move(0, 0, 9600, 3000);
        txtDates.setToolTipText("Filter List by Transaction Date");
        txtRadio.setLocked(true);
    }
    ui::Label lblRadio{this, "                              Radiologist", {60, 150, 2300, 255}};
    ui::TextBox txtRadioID{this, {2400, 120, 600, 285}};
    ui::TextBox txtRadio{this, {3030, 120, 2070, 285}};
    ui::CommandButton cmdRadio{this, "...", {5130, 120, 330, 285}};
    ui::Label lblCo1{this, "Co-Radiologist ", {60, 510, 2300, 255}};
    ui::TextBox txtCoID1{this, {2400, 480, 600, 285}};
    ui::TextBox txtCo1{this, {3030, 480, 2070, 285}};
    ui::CommandButton cmdCo1{this, "...", {5130, 480, 330, 285}};
    ui::Label lblCo2{this, "Co-Radiologist ", {60, 870, 2300, 255}};
    ui::TextBox txtCoID2{this, {2400, 840, 600, 285}};
    ui::TextBox txtCo2{this, {3030, 840, 2070, 285}};
    ui::CommandButton cmdCo2{this, "...", {5130, 840, 330, 285}};
    ui::Label lblFilter{this, "&Co-Radiologist:", {5600, 150, 1520, 255}};
    ui::TextBox txtFilter{this, {7160, 120, 1500, 285}};
    ui::TextBox txtDates{this, {6900, 600, 1800, 285}};
    ui::Label lblPage{this, "Page", {60, 1500, 600, 255}};
    ui::Label lblPageNum{this, "1", {700, 1500, 500, 255}};
};

TEST_F(AccessibilityTest, ControlsThatLookAlikeAreToldApartByWhatTheyHoldAndWhichRow)
{
    frmStaff& w = form<frmStaff>();
    w.Show();
    const struct {
        ui::Control& control;
        const char* name;
    } cases[] = {
        {w.txtRadioID, "Radiologist: code"},
        {w.txtRadio, "Radiologist: name"},
        {w.cmdRadio, "Select Radiologist"},
        {w.txtCoID1, "Co-Radiologist: code"},
        {w.txtCo1, "Co-Radiologist: name"},
        {w.cmdCo1, "Select Co-Radiologist"},
        {w.txtCoID2, "Co-Radiologist 2: code"},
        {w.txtCo2, "Co-Radiologist 2: name"},
        {w.cmdCo2, "Select Co-Radiologist 2"},
        {w.txtFilter, "Co-Radiologist:"},
        // Below a label that names the box beside it: named as it is, by its tool tip.
        {w.txtDates, "Filter List by Transaction Date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly: no blanks of the label's around it.
        EXPECT_EQ(nameOf(c.control.widget()), c.name);
    }

    // A new caption of the label renames what it names.
    w.lblRadio.setCaption("NucMed Physician");
    EXPECT_EQ(nameOf(w.txtRadioID.widget()), "NucMed Physician: code");
    EXPECT_EQ(nameOf(w.cmdRadio.widget()), "Select NucMed Physician");
}

TEST_F(AccessibilityTest, ALabelShowingANumberIsNamedByTheLabelBeforeItAndReadAsItsValue)
{
    frmStaff& w = form<frmStaff>();
    w.Show();
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(w.lblPageNum.widget());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(QAccessible::Name), "Page");
    EXPECT_EQ(page->text(QAccessible::Value), "1");
    ASSERT_NE(page->textInterface(), nullptr);
    EXPECT_EQ(page->textInterface()->text(0, 1), "1");
    w.lblPageNum.setCaption("2");
    EXPECT_EQ(page->text(QAccessible::Name), "Page");
    EXPECT_EQ(page->text(QAccessible::Value), "2");
    // A label that shows words is named by them, without the blanks around them.
    EXPECT_EQ(nameOf(w.lblCo1.widget()), "Co-Radiologist");
    // Words that code put after the caption are a value too.
    w.lblPageNum.setCaption("see the ruler");
    EXPECT_EQ(page->text(QAccessible::Name), "Page");
    EXPECT_EQ(page->text(QAccessible::Value), "see the ruler");
}

TEST_F(AccessibilityTest, AReadOnlyBoxIsReadOnlyToAssistiveToolsAndItsTextStillReads)
{
    frmStaff& w = form<frmStaff>();
    w.Show();
    w.txtRadio.setText("SANTOS, MARIA");
    w.txtRadioID.setText("D01");
    const struct {
        ui::TextBox& box;
        bool locked;
    } cases[] = {{w.txtRadio, true}, {w.txtRadioID, false}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            const bool locked = round == 0 ? c.locked : !c.locked;
            c.box.setLocked(locked);
            SCOPED_TRACE(c.box.Text().toStdString() + (locked ? " locked" : " open"));
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.box.widget());
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(bool(face->state().readOnly), locked);
            EXPECT_EQ(bool(face->state().editable), !locked);
            // Editing is offered all the box's life and takes no text while it is locked.
            ASSERT_NE(face->editableTextInterface(), nullptr);
            if (locked) {
                const QString before = c.box.Text();
                face->editableTextInterface()->insertText(0, "X");
                EXPECT_EQ(c.box.Text(), before) << "a locked box took text";
            }
            EXPECT_EQ(face->text(QAccessible::Value), c.box.Text());
            ASSERT_NE(face->textInterface(), nullptr);
            EXPECT_EQ(face->textInterface()->text(0, 3), c.box.Text().left(3));
        }
    }
    // Through the editing offered, an open box takes text as typing would put it.
    QAccessibleInterface* open = QAccessible::queryAccessibleInterface(w.txtRadioID.widget());
    w.txtRadioID.setLocked(false);
    open->editableTextInterface()->insertText(3, "5");
    EXPECT_EQ(w.txtRadioID.Text(), "D015");
}

} // namespace
