/*
 * Runs the Coded Interpretation dialog: the search box feeds searchTemplates through
 * ListTemplates, the grid shows the matches, and the highlighted row's template body is read and
 * shown as plain text in the preview. Three flags coordinate the event handlers: m_typed marks a
 * text change that came from a key, m_listing silences RowColChange while code moves the grid
 * cursor, and m_autoSearch follows the AutoSearch box. Form_Unload drops the caller's boxes and
 * RevenueID, so they must be set before every showing.
 */
#include "frmSearchInterpret.h"

#include "TemplateStore.h"

#include <department/DepartmentContext.h>
#include <department/DoctorLookups.h>
#include <department/SiteRecord.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/richtext/RtfReader.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

#include <QTextDocument>

namespace results::templates {

RIS_WINDOW_CLASS(frmSearchInterpret);

frmSearchInterpret::frmSearchInterpret()
{
    setCaption(QStringLiteral("Coded Interpretation"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9750, 7215);
    for (ui::Label* title : {&lblSTitle, &lblTitle})
        shared::paintTitleBand(Shape2, *title, 18, QStringLiteral("Tahoma"));
    lblTitle.setAlignment(ui::vbRightJustify);
    lblHospital.setBackStyle(0);
    lblHospital.setForeColor(ui::vbYellow);
    txtSearchStr.setFontName(QStringLiteral("Arial"));
    txtSearchStr.setFontSize(9);
    txtSearchStr.setFontBold(true);
    // Nothing on the window names this for assistive tools: the titles above it head the window.
    txtSearchStr.widget()->setAccessibleName(QStringLiteral("Search text"));
    Label1.setBackColor(ui::RGB(192, 192, 192));
    lblPrevInter.setBackColor(ui::RGB(224, 224, 224));
    lblPrevInter.setWordWrap(true);
    grdDispWindow.setRows(1);
    grdDispWindow.setFixedRows(1);
    grdDispWindow.setFixedCols(1);
    grdDispWindow.setSelectionMode(ui::flexSelectionByRow);
    cmdCancel.setCancel(true);
    chkViewAll.setEnabled(false);
    // These inputs stay hidden; the caller writes them, and ListTemplates passes the exam,
    // radiologist and sex from them to the search.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &Label9, &txtRadioID, &cmdRadio, &txtRadio, &lblExamID, &lblGender, &lblIndicator})
        hidden->setVisible(false);

    txtSearchStr.GotFocus = [this] {
        txtSearchStr.setSelStart(0);
        txtSearchStr.setSelLength(int(txtSearchStr.Text().size()));
    };
    txtSearchStr.KeyPress.bind(this, &frmSearchInterpret::txtSearchStr_KeyPress);
    txtSearchStr.KeyDown.bind(this, &frmSearchInterpret::txtSearchStr_KeyDown);
    txtSearchStr.Change = [this] { txtSearchStr_Change(); };
    grdDispWindow.RowColChange = [this] { grdDispWindow_RowColChange(); };
    grdDispWindow.DblClick = [this] { cmdSelect_Click(); };
    grdDispWindow.setPicksOnEnter(true);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdCancel.Click = [this] {
        Valid = false;
        Unload();
    };
    chkAutoSearch.Click = [this] { m_autoSearch = chkAutoSearch.Value() == ui::vbChecked; };
    chkViewAll.Click = [this] { ListTemplates(); };
    cmdRadio.Click = [this] { cmdRadio_Click(); };
}

void frmSearchInterpret::Form_Load()
{
    // Valid, ResultCode and m_typed are reset on every load, so a previous choice never carries
    // into this showing.
    Valid = false;
    ResultCode.clear();
    m_typed = false;
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {});
    lblHospital.setCaption(department::siteRecord().SiteCompany);
    lblSTitle.setCaption(QStringLiteral("Coded Interpretation"));
    lblTitle.setCaption(SearchCaption);
    m_autoSearch = chkAutoSearch.Value() == ui::vbChecked;
}

void frmSearchInterpret::Form_Unload(int&)
{
    // A later showing that does not set these again inserts nothing and searches the current
    // department.
    ResultText = nullptr;
    ResultCodeBox = nullptr;
    RevenueID.clear();
}

QString frmSearchInterpret::searchedDepartment() const
{
    return RevenueID.isEmpty() ? department::departmentContext().CurrentRevenueID : RevenueID;
}

void frmSearchInterpret::Form_Activate()
{
    // Layout runs here even when the search fails and the old grid stays, so header, widths and
    // preview are still refreshed.
    ListTemplates();
    txtSearchStr.SetFocus();
    LayOutTemplateList();
}

void frmSearchInterpret::ListTemplates()
{
    db::Recordset rows;
    // On a database error the message is shown and the grid keeps its previous rows and count.
    try {
        rows = searchTemplates(shared::prog().db(), searchedDepartment(), txtSearchStr.Text(),
                               lblExamID.Caption(), txtRadioID.Text(), lblGender.Caption());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly);
        return;
    }
    // m_listing stops RowColChange from copying a row into the search box while the grid is
    // reloaded.
    m_listing = true;
    grdDispWindow.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    m_listing = false;
    lblTotal.setCaption(QString::number(grdDispWindow.Rows() - grdDispWindow.FixedRows()));
    LayOutTemplateList();
}

void frmSearchInterpret::LayOutTemplateList()
{
    m_listing = true;
    for (int col = 1; col < grdDispWindow.Cols(); ++col) {
        grdDispWindow.setRow(0);
        grdDispWindow.setCol(col);
        grdDispWindow.setCellFontBold(true);
    }
    if (grdDispWindow.Cols() > 1)
        grdDispWindow.setCol(1);
    // With at least one record the cursor lands on the first record, which the preview then shows;
    // with none it stays on the header and the preview is cleared.
    if (grdDispWindow.Rows() > grdDispWindow.FixedRows())
        grdDispWindow.setRow(1);
    const int widths[] = {200, 4500, 1000};
    for (int col = 0; col < 3 && col < grdDispWindow.Cols(); ++col)
        grdDispWindow.setColWidth(col, widths[col]);
    m_listing = false;
    PreviewTemplate();
}

void frmSearchInterpret::PreviewTemplate()
{
    const int row = grdDispWindow.Row();
    // Column 2 holds the template code, so a header row or a result with fewer than three columns
    // has nothing to preview.
    if (row < grdDispWindow.FixedRows() || grdDispWindow.Cols() < 3) {
        lblPrevInter.setCaption(QString());
        return;
    }
    const QString body = readTemplateBody(shared::prog().db(), searchedDepartment(),
                                          grdDispWindow.TextMatrix(row, 2));
    QTextDocument doc;
    platform::richtext::readRtf(doc, body);
    lblPrevInter.setCaption(doc.toPlainText());
}

void frmSearchInterpret::txtSearchStr_KeyPress(int& KeyAscii)
{
    KeyAscii = QChar(char16_t(KeyAscii)).toUpper().unicode();
}

void frmSearchInterpret::txtSearchStr_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyDown) {
        if (grdDispWindow.Rows() > grdDispWindow.FixedRows())
            grdDispWindow.setRow(grdDispWindow.TopRow());
        grdDispWindow.SetFocus();
    } else if (KeyCode == ui::vbKeyReturn) {
        const int row = grdDispWindow.Row();
        const bool recordRow = row >= grdDispWindow.FixedRows() && grdDispWindow.Cols() > 1;
        // Return selects only when the box already equals the highlighted row's column 1, as it
        // does after moving through the grid; otherwise it searches with the typed text.
        if (recordRow && txtSearchStr.Text() == grdDispWindow.TextMatrix(row, 1))
            cmdSelect_Click();
        else
            ListTemplates();
    } else {
        // Any other key marks the next Change as typed, so only typing, not code setting the text,
        // can trigger a search.
        m_typed = true;
    }
}

void frmSearchInterpret::txtSearchStr_Change()
{
    if (!m_typed)
        return;
    // Criteria records the typed text; without AutoSearch no search runs here and Return starts it
    // instead.
    Criteria = txtSearchStr.Text();
    if (m_autoSearch)
        ListTemplates();
    m_typed = false;
}

void frmSearchInterpret::grdDispWindow_RowColChange()
{
    if (m_listing)
        return;
    const int row = grdDispWindow.Row();
    if (row >= grdDispWindow.FixedRows() && grdDispWindow.Cols() > 1) {
        // m_typed is cleared before the row's column 1 is written into the box, so the resulting
        // Change returns early and does not search again.
        m_typed = false;
        txtSearchStr.setText(grdDispWindow.TextMatrix(row, 1));
    }
    PreviewTemplate();
}

void frmSearchInterpret::cmdSelect_Click()
{
    const int row = grdDispWindow.Row();
    if (row < grdDispWindow.FixedRows() || row >= grdDispWindow.Rows() ||
        grdDispWindow.Cols() < 3) {
        ui::MsgBox(QStringLiteral("No selected data"), ui::vbOKOnly);
        return;
    }
    // The code is a text of up to four characters: "007" stays "007".
    const QString code = grdDispWindow.TextMatrix(row, 2);
    ResultCode = code;
    Valid = true;
    // Only the retrieve caller with a result box gets the template inserted; the body is read
    // again by code so its rich-text formatting is kept.
    if (lblIndicator.Caption() == QLatin1String("frmRetrieve") && ResultText) {
        const QString body = readTemplateBody(shared::prog().db(), searchedDepartment(), code);
        ResultText->setSelRTF(body);
        if (ResultCodeBox)
            ResultCodeBox->setText(code);
    }
    // Clearing the indicator means a later showing inserts nothing unless the caller writes it
    // again.
    lblIndicator.setCaption(QString());
    Unload();
}

void frmSearchInterpret::cmdRadio_Click()
{
    try {
        department::clsRadiologist doctor;
        // Only a radiologist the lookup accepts changes the boxes: the ID is rewritten as returned
        // and the name shown as first and last name.
        if (doctor.Validate(txtRadioID.Text())) {
            txtRadioID.setText(doctor.DoctorID);
            txtRadio.setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

} // namespace results::templates
