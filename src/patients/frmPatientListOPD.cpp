/*
 * Shows a modal list of patients for the look-up component's patient searches and hands back the
 * text in the first column of the chosen row. patientListStatement rewrites the caller's template,
 * turning the #1 to #3 placeholders into named parameters, and binds only the values whose names
 * the rewritten text uses; spPatientList applies it to PatientQuery. Form_Load resets the result
 * and the controls, using m_loading so the check box's click cannot reload the list during setup.
 * LoadPatientList then runs the statement, and FormatPatientGrid sizes and colours the grid.
 * installPatientListWindow plugs the window into the department's patient slot, copying each
 * request into the public fields before showing it.
 */
#include "frmPatientListOPD.h"

#include "TypedTextTable.h"

#include <components/OutpatientEnrolmentComponent.h>
#include <components/Registry.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Values.h>
#include <department/PatientSlots.h>
#include <department/RadioSetup.h>
#include <platform/controls/GridRedrawOff.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>

#include <QSet>

namespace patients {

RIS_WINDOW_CLASS(frmPatientListOPD);

namespace {

// These are the parameter names the placeholders become. Matching against the statement's
// parameters is done in lower case, so the case of a name in the template does not matter.
const QString kCurrentOnly = QStringLiteral("CurrentOnly");
const QString kSearchBy = QStringLiteral("SearchBy");
const QString kSearchText = QStringLiteral("SearchText");

// Columns 6 to 9 carry status values; column 6 holds the closing mark.
constexpr int kListCols = 10;
// FormatPatientGrid treats any non-empty text in this column as a closed row.
constexpr int kClosedCol = 6;

// Letters, digits and the underscore make up a parameter name, and the first other character ends
// it.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The names of the :Name parameters outside quoted texts, in lower case.
QSet<QString> parameterNames(const QString& sql)
{
    QSet<QString> names;
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // An apostrophe opens or closes a quoted text. A doubled apostrophe toggles twice and so
        // leaves the state as it was.
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && c == u':') {
            // Skipping the second colon as well keeps the type name after it from being read as a
            // parameter.
            if (i + 1 < sql.size() && sql[i + 1] == u':') {
                ++i; // a type cast
                continue;
            }
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            // A colon followed by no name character adds nothing. For "a = :Name)" the scan stops
            // at ')' and inserts "name".
            if (end > i + 1)
                names.insert(sql.mid(i + 1, end - i - 1).toLower());
            // The outer loop's ++i then resumes at the first character after the name.
            i = end - 1;
        }
    }
    return names;
}

} // namespace

// For "WHERE last LIKE #3" the output is "WHERE last LIKE :SearchText", and only the search text
// is bound because :CurrentOnly and :SearchBy do not appear. For "x = '#2'" the placeholder lies
// inside quotes, so the call throws.
PatientListStatement patientListStatement(const components::LookupStatement& query,
                                          const QString& currentOnly, const QString& searchBy,
                                          const QString& criteria)
{
    PatientListStatement out;
    // Each replacement grows the text (two characters become up to twelve), so a little room is
    // reserved beyond the template's length.
    out.sql.reserve(query.sql.size() + 32);
    bool quoted = false;
    for (qsizetype i = 0; i < query.sql.size(); ++i) {
        const QChar c = query.sql[i];
        // At the end of the text, next is a null QChar, so a trailing '#' is copied as it stands.
        const QChar next = i + 1 < query.sql.size() ? query.sql[i + 1] : QChar();
        if (c == u'\'') {
            quoted = !quoted;
            out.sql += c;
        } else if (c == u'#' && next >= u'1' && next <= u'3') {
            if (quoted)
                throw platform::Error(platform::errnum::InvalidProcedureCall,
                                      QStringLiteral("A value of the patient list cannot go "
                                                     "inside a quoted text of its statement."),
                                      query.sql);
            out.sql += QLatin1Char(':') + (next == u'1'   ? kCurrentOnly
                                           : next == u'2' ? kSearchBy
                                                          : kSearchText);
            // Skips the digit, which the parameter name has replaced.
            ++i;
        } else {
            out.sql += c;
        }
    }
    // The names are read from the rewritten text, so the template's own :Name parameters and the
    // three converted placeholders are found alike.
    const QSet<QString> used = parameterNames(out.sql);
    const QList<QPair<QString, QVariant>> ours = {{kCurrentOnly, currentOnly},
                                                  {kSearchBy, searchBy},
                                                  {kSearchText, db::toStored(criteria).trimmed()}};
    // Values whose names the statement does not use are dropped, so only parameters present in the
    // text are bound. The comparison is lower-cased, so a :searchtext in the template still takes
    // the search text.
    for (const auto& value : ours + query.values) {
        if (used.contains(value.first.toLower()))
            out.values.append(value);
    }
    return out;
}

frmPatientListOPD::frmPatientListOPD()
{
    // Nothing on the window names these for assistive tools.
    cmbSearch.widget()->setAccessibleName(QStringLiteral("Search by"));
    txtSearch.widget()->setAccessibleName(QStringLiteral("Search"));
    setCaption(QStringLiteral("Registered Outpatients"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9945, 7185);
    shared::paintTitleBand(Shape2, Label6, 12);
    // Each legend swatch is filled solid (fill style 0) and bordered in one colour: grey for open,
    // blue for closed, red for cash.
    const std::pair<ui::Shape*, ui::OleColor> marks[] = {
        {&shpOpen, ui::RGB(64, 64, 64)}, {&shpClosed, ui::vbBlue}, {&shpCash, ui::vbRed}};
    for (const auto& [mark, color] : marks) {
        mark->setFillStyle(0);
        mark->setFillColor(color);
        mark->setBorderColor(color);
    }
    // With one fixed row and one fixed column, data rows start at row 1; cmdSelect_Click refuses
    // any row before FixedRows.
    grdTable.setFixedRows(1);
    grdTable.setFixedCols(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    // As the cancel button, Close is also pressed by Esc.
    cmdClose.setCancel(true);

    txtSearch.KeyPress.bind(this, &frmPatientListOPD::txtSearch_KeyPress);
    txtSearch.KeyDown.bind(this, &frmPatientListOPD::txtSearch_KeyDown);
    chkCurrent.Click = [this] { chkCurrent_Click(); };
    grdTable.DblClick = [this] { grdTable_DblClick(); };
    grdTable.setPicksOnEnter(true);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdRegister.Click = [this] { cmdRegister_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

frmPatientListOPD::~frmPatientListOPD() = default;

PatientListStatement frmPatientListOPD::spPatientList(const QString& currentOnly,
                                                      const QString& searchBy,
                                                      const QString& criteria) const
{
    return patientListStatement(PatientQuery, currentOnly, searchBy, criteria);
}

void frmPatientListOPD::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    // The result is reset on each showing, so closing the window reports no choice left over from
    // an earlier showing.
    m_resultCode.clear();
    m_valid = false;
    // While m_loading is set, chkCurrent_Click ignores the tick applied below, so the list loads
    // only once, at the end.
    m_loading = true;
    cmbSearch.Clear();
    cmbSearch.AddItem(QStringLiteral("Last Name"));
    cmbSearch.AddItem(QStringLiteral("Admission #"));
    // Index 0 (Last Name) is sent as search-by code "0", and Admission # as "1".
    cmbSearch.setListIndex(0);
    setCaption(ListCaption);
    lblLabel.setCaption(QStringLiteral("    ") + ListCaption);
    // The box starts ticked even when hidden, so a list without a CurrentCaption always asks for
    // current registrations only.
    chkCurrent.setValue(ui::vbChecked);
    if (CurrentCaption.isEmpty()) {
        chkCurrent.setVisible(false);
    } else {
        chkCurrent.setVisible(true);
        chkCurrent.setCaption(CurrentCaption);
    }
    // The caller's patient record becomes the first search text.
    txtSearch.setText(m_patientRecord);
    m_loading = false;
    LoadPatientList();
    // The registration button is hidden only for the list captioned "Confined Patients".
    cmdRegister.setVisible(ListCaption != QLatin1String("Confined Patients"));
}

void frmPatientListOPD::Form_Activate()
{
    // Focus goes to the search text each time the window is activated, provided the box is shown.
    if (txtSearch.Visible())
        txtSearch.SetFocus();
}

void frmPatientListOPD::LoadPatientList()
{
    ui::WaitCursor busy(*this);
    db::Recordset rows;
    try {
        // A ticked box sends "1" and an unticked one "0". The combo's index goes as the search-by
        // code, with no selection (-1) clamped to 0.
        rows = spPatientList(chkCurrent.Value() == ui::vbChecked ? QStringLiteral("1")
                                                                 : QStringLiteral("0"),
                             QString::number(std::max(cmbSearch.ListIndex(), 0)), txtSearch.Text())
                   .run(shared::prog().db());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The normal cursor returns before the message box, and an empty recordset replaces the
        // failed one so the grid below is cleared.
        busy.restore();
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        rows = db::Recordset();
    }
    // With no rows, the grid is detached from any earlier source and cut down to a header plus one
    // blank row; Select stays disabled.
    if (rows.RecordCount() == 0) {
        grdTable.setDataSource(nullptr);
        grdTable.Clear();
        grdTable.setRows(2);
        FormatPatientGrid();
    } else {
        // Drawing is paused while the new source is bound and the grid is formatted.
        ui::GridRedrawOff paused(grdTable);
        grdTable.setDataSource(std::make_shared<TypedTextTable>(std::move(rows)));
        FormatPatientGrid();
        // Select is enabled only here, after FormatPatientGrid has disabled it.
        cmdSelect.setEnabled(true);
    }
}

void frmPatientListOPD::FormatPatientGrid()
{
    grdTable.setCols(kListCols);
    // A width of 1 hides columns 6 to 9 while their text stays readable for the colouring below.
    const int widths[kListCols] = {200, 1000, 2000, 2000, 2000, 1500, 1, 1, 1, 1};
    for (int col = 0; col < kListCols; ++col)
        grdTable.setColWidth(col, widths[col]);
    // Only lists of these revenue IDs colour their closed rows; every other list keeps the default
    // colour on all rows.
    static const QSet<QString> coloured = {"XR", "MI", "US", "WC", "MM", "NU", "CT"};
    if (coloured.contains(RevenueID)) {
        // Each data row with text in the closed column gets blue text in columns 1 to 9; column 0,
        // the fixed column, is left as it is.
        for (int row = grdTable.FixedRows(); row < grdTable.Rows(); ++row) {
            if (grdTable.TextMatrix(row, kClosedCol).isEmpty())
                continue;
            grdTable.setRow(row);
            for (int col = 1; col < kListCols; ++col) {
                grdTable.setCol(col);
                grdTable.setCellForeColor(ui::vbBlue);
            }
        }
        // The colouring walked the rows: the list starts again at its first row.
        if (grdTable.Rows() > grdTable.FixedRows()) {
            grdTable.setRow(grdTable.FixedRows());
            grdTable.setCol(1);
        }
    }
    // Select is disabled here unconditionally; LoadPatientList re-enables it when there are rows.
    cmdSelect.setEnabled(false);
}

void frmPatientListOPD::txtSearch_KeyPress(int& KeyAscii)
{
    // Enter reloads the list and is swallowed so it never reaches the text box.
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        LoadPatientList();
        return;
    }
    // Every other key is upper-cased, so 'a' (97) arrives as 'A' (65).
    KeyAscii = QChar(char16_t(KeyAscii)).toUpper().unicode();
}

void frmPatientListOPD::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    // The down arrow moves to the first data row only when the grid is shown and has at least one
    // row below the header.
    if (KeyCode != ui::vbKeyDown || !grdTable.Visible() || grdTable.Rows() < 2)
        return;
    grdTable.setRow(1);
    grdTable.SetFocus();
}

void frmPatientListOPD::chkCurrent_Click()
{
    if (!m_loading)
        LoadPatientList();
}

void frmPatientListOPD::grdTable_DblClick()
{
    // A double-click picks a row only when Select is enabled, that is, after a load that returned
    // rows.
    if (cmdSelect.Enabled())
        cmdSelect_Click();
}

void frmPatientListOPD::cmdSelect_Click()
{
    const int row = grdTable.Row();
    // The header row is never a choice.
    if (row < grdTable.FixedRows())
        return;
    // Valid and the code are set before Unload, so the caller can read them once the modal Show
    // returns.
    m_valid = true;
    m_resultCode = grdTable.TextMatrix(row, 1);
    Unload();
}

void frmPatientListOPD::cmdRegister_Click()
{
    using components::OutpatientEnrolmentComponent;
    try {
        // Each click creates a new component, replacing the previous one, and hands it the user
        // component's connection.
        m_enrolment = components::Registry::create<OutpatientEnrolmentComponent>();
        m_enrolment->InitDLLConnection = &shared::prog().UserComponent().Connection();
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        // If creation fails, nothing is kept, so OutpatientEnrolmentComponent() returns null.
        m_enrolment.reset();
        ui::MsgBox(OutpatientEnrolmentComponent::libraryName() +
                       QStringLiteral(" DLL is not properly installed."),
                   ui::vbOKOnly);
        return;
    }
    try {
        // initsetup runs with an empty user ID and the current search text. Its errors are logged
        // and shown, but the component is kept.
        m_enrolment->UserID = QString();
        m_enrolment->SearchCriteria = txtSearch.Text();
        m_enrolment->initsetup();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmPatientListOPD::Form_Unload(int& /*Cancel*/)
{
    // The registration component lives until the window unloads and is released here.
    m_enrolment.reset();
}

void frmPatientListOPD::cmdClose_Click()
{
    // Close leaves Valid false, so the caller receives no code.
    m_valid = false;
    Unload();
}

void installPatientListWindow()
{
    department::patientSlots().showPatientList =
        [](const components::PatientListRequest& request) -> std::optional<QString> {
        // The one window instance is reused, and each request overwrites every input field before
        // the window is shown.
        frmPatientListOPD& list = ui::form<frmPatientListOPD>();
        list.ListCaption = request.ListCaption;
        list.CurrentCaption = request.CurrentCaption;
        list.setPatientRecord(request.PatientRecord);
        list.PatientQuery = request.PatientQuery;
        list.RevenueID = request.RevenueID;
        list.Show(ui::vbModal);
        // Close or Esc gives nullopt; otherwise the result is the first column of the chosen row.
        if (!list.Valid())
            return std::nullopt;
        return list.ResultCode();
    };
}

} // namespace patients
