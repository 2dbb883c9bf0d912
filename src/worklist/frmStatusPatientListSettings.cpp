// The worklist's settings panel: the search fields shown, the row limit and order, the columns,
// the colour coding of e-mailed and imaged requests, all kept per workstation.
#include "WorklistSettings.h"
#include "frmStatusPatientList.h"

#include <platform/runtime/Error.h>
#include <platform/settings/Settings.h>

namespace worklist {

void frmStatusPatientList::regSettings()
{
    // A field shows only when its stored text is exactly "vbChecked". Any other text, or nothing
    // stored, unchecks the box and hides every control listed with it.
    const auto searchField = [](const QString& key, ui::CheckBox& box,
                                std::initializer_list<ui::Control*> controls) {
        const bool on = worklistSetting(key, QString()) == QLatin1String("vbChecked");
        box.setValue(on ? ui::vbChecked : ui::vbUnchecked);
        for (ui::Control* c : controls)
            c->setVisible(on);
    };
    // Label4 indexes match the fields: 3 is the hospital number, 5 the resident, 4 the accession
    // and 7 the grouping frame.
    searchField(QStringLiteral("SEARCHBYHOSPNUM3"), mnuHospNum, {&Label4(3), &txtHospNum});
    searchField(QStringLiteral("SEARCHBYRESIDENT3"), mnuResidentDoctor,
                {&Label4(5), &txtResidentID, &txtResident, &cmdSearchDoctor2});
    searchField(QStringLiteral("SEARCHBYACCESSION3"), mnuAccession, {&Label4(4), &txtAccession});
    searchField(QStringLiteral("GROUPBY"), mnuGrouping, {&Label4(7), &Frame4});

    // One reading decides both the limit and the option shown, so they always agree.
    strSelectAll = worklistSetting(QStringLiteral("SELECTALL"), QStringLiteral("C"));
    // "A" checks ALL, "B" checks mnuTop100, and anything else, for example "C" or "X", checks
    // mnuTop200. Exactly one option ends up on.
    mnuSelectAll.setValue(strSelectAll == QLatin1String("A"));
    mnuTop100.setValue(strSelectAll == QLatin1String("B"));
    mnuTop200.setValue(strSelectAll != QLatin1String("A") && strSelectAll != QLatin1String("B"));

    // Any stored value but "0" picks index 1. For example, "2" and the default "1" both select
    // option 1.
    const int order =
        worklistSetting(QStringLiteral("ORDERFIELDS"), QStringLiteral("1")) == QLatin1String("0")
            ? 0
            : 1;
    optOrderByFieldName(order).setValue(true);
    optOrderBy(worklistSetting(QStringLiteral("ORDERBY"), QStringLiteral("1")) == QLatin1String("0")
                   ? 0
                   : 1)
        .setValue(true);

    // Colour coding turns on only for the exact text "1". Any other value, for example "True",
    // leaves it off.
    regEnableEmailColorCoding = worklistSetting(QStringLiteral("EnableEmailColorCoding"),
                                                QStringLiteral("0")) == QLatin1String("1");
    chkEmail.setValue(regEnableEmailColorCoding ? ui::vbChecked : ui::vbUnchecked);
    regEnableWithImageColorCoding = worklistSetting(QStringLiteral("EnableWithImageColorCoding"),
                                                    QStringLiteral("0")) == QLatin1String("1");
    chkImageAvail.setValue(regEnableWithImageColorCoding ? ui::vbChecked : ui::vbUnchecked);
    // The text is kept as stored for rowColouring, which converts it again with the same fallback
    // used for the swatch here.
    strcolor = worklistSetting(QStringLiteral("EmaiColorCoding"), QStringLiteral("12648447"));
    lblEmailColor.setBackColor(colourOf(strcolor, 0xC0FFFF));
    strImagecolor =
        worklistSetting(QStringLiteral("WithImageColorCoding"), QStringLiteral("12648447"));
    lblImageAvailColor.setBackColor(colourOf(strImagecolor, 0xC0FFFF));

    const bool byExam =
        worklistSetting(QStringLiteral("SEARCHBYEXAM"), QStringLiteral("0")) == QLatin1String("1");
    // Written to the shared state as well as to the box, so code outside this window sees the same
    // switch.
    worklistState().WorklistSearchByExam = byExam;
    CheckByExam.setValue(byExam ? ui::vbChecked : ui::vbUnchecked);
    Label4(6).setVisible(byExam);
    txtExams.setVisible(byExam);
    chkExamCode.setVisible(byExam);

    // These two follow the boxes as they stand. Their stored values sit with the column keys and
    // reach the boxes through ShowColumnSettings.
    const bool byBody = CheckByInterpretation.Value() == ui::vbChecked;
    Label6.setVisible(byBody);
    txtReportBody.setVisible(byBody);
    // Each call starts or stops the pending-request poll to match the "Pending Req" box.
    Timer1.setEnabled(checkBoxPendingReq.Value() == ui::vbChecked);
}

namespace {

const QString kColumnsApp = QStringLiteral("DEDUVUROZ");
const QString kColumnsSection = QStringLiteral("DEDUVUROZMONITORINGCOLUMNS");

// One row per checkbox kept in the columns section: the box as a member pointer, the
// ColumnSwitches flag it drives, and the value LoadColumnSettings falls back on when nothing is
// stored.
struct ColumnKey {
    const char* key;
    ui::CheckBox frmStatusPatientList::*box;
    bool ColumnSwitches::*show; // nullptr for the two search-field boxes
    bool shownByDefault;
};

// The two last rows drive no column. LoadColumnSettings skips them, but they are still shown and
// saved with the rest.
const ColumnKey kColumnKeys[] = {
    {"chkTransdate", &frmStatusPatientList::chkTransDate, &ColumnSwitches::ShowColumnTransDate,
     true},
    {"chkHospNum", &frmStatusPatientList::chkHospNum, &ColumnSwitches::ShowColumnHospital, true},
    {"chkRegNum", &frmStatusPatientList::chkRegNum, &ColumnSwitches::ShowColumnAdmission, true},
    {"chkPatient", &frmStatusPatientList::chkPatient, &ColumnSwitches::ShowColumnLastName, true},
    {"chkProcedure", &frmStatusPatientList::chkProcedure, &ColumnSwitches::ShowColumnProcedure,
     true},
    {"chkRoomID", &frmStatusPatientList::chkRoomID, &ColumnSwitches::ShowColumnRoomID, false},
    {"chkAge", &frmStatusPatientList::chkAge, &ColumnSwitches::ShowColumnAge, true},
    {"chkSex", &frmStatusPatientList::chkSex, &ColumnSwitches::ShowColumnSex, true},
    {"chkRequest", &frmStatusPatientList::chkRequest, &ColumnSwitches::ShowColumnrequestnum, false},
    {"chkSection", &frmStatusPatientList::chkSection, &ColumnSwitches::ShowColumnSection, false},
    {"chkRadtech", &frmStatusPatientList::chkRadtech, &ColumnSwitches::ShowColumnRadTech, true},
    {"chkVerfiedBy", &frmStatusPatientList::chkVerifiedBy, &ColumnSwitches::ShowColumnVerifiedby,
     true},
    {"chkTimeVerified", &frmStatusPatientList::chkTimeVerfied,
     &ColumnSwitches::ShowColumnTimeVerified, false},
    {"chkRefNum", &frmStatusPatientList::chkRefNum, &ColumnSwitches::ShowRefnum, true},
    {"chkClassification", &frmStatusPatientList::chkClassification,
     &ColumnSwitches::ShowClassification, true},
    {"CheckByInterpretation", &frmStatusPatientList::CheckByInterpretation, nullptr, true},
    {"checkBoxPendingReq", &frmStatusPatientList::checkBoxPendingReq, nullptr, true},
};

QString columnSetting(const char* key, const QString& defaultValue)
{
    return platform::settings::GetSetting(kColumnsApp, kColumnsSection, QString::fromLatin1(key),
                                          defaultValue);
}

} // namespace

void frmStatusPatientList::LoadColumnSettings()
{
    for (const ColumnKey& k : kColumnKeys) {
        if (!k.show)
            continue;
        // For example, chkRoomID with nothing stored reads "0" and stays hidden. A stored "false"
        // hides the column through the case-insensitive compare, while "yes" shows it.
        const QString value =
            columnSetting(k.key, k.shownByDefault ? QStringLiteral("1") : QStringLiteral("0"));
        // Anything but "0" or "False" shows the column.
        columns.*k.show = value != QLatin1String("0") &&
                          value.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
    }
}

void frmStatusPatientList::ShowColumnSettings()
{
    // Here every box falls back on "1", and only the exact text "0" unchecks it.
    for (const ColumnKey& k : kColumnKeys)
        (this->*k.box)
            .setValue(columnSetting(k.key, QStringLiteral("1")) == QLatin1String("0")
                          ? ui::vbUnchecked
                          : ui::vbChecked);
}

void frmStatusPatientList::SaveColumnSettings()
{
    // Saves all seventeen rows, the two search-field boxes included, as each box's checkedText.
    for (const ColumnKey& k : kColumnKeys)
        platform::settings::SaveSetting(kColumnsApp, kColumnsSection, QString::fromLatin1(k.key),
                                        checkedText(this->*k.box));
}

void frmStatusPatientList::SetGridHeadings()
{
    worklist::SetGridHeadings(grdRequest, columns);
}

// Because this reads the fields, a colour picked in the panel takes effect only after OK has saved
// it and regSettings has read it back.
RowColouring frmStatusPatientList::rowColouring() const
{
    RowColouring colouring;
    colouring.email = regEnableEmailColorCoding;
    colouring.emailColor = colourOf(strcolor, 0xC0FFFF);
    colouring.image = regEnableWithImageColorCoding;
    colouring.imageColor = colourOf(strImagecolor, 0xC0FFFF);
    return colouring;
}

void frmStatusPatientList::FillStatusColumn()
{
    worklist::FillStatusColumn(grdRequest, rowColouring());
}

void frmStatusPatientList::cmdSettings_Click()
{
    regSettings();
    // Centres the panel and clamps it at 0. For example, a width of 15300 with a panel of 9600
    // gives a left of 7650 - 4800 = 2850, while a form narrower than the panel puts it at 0.
    fraMonitoringSettings.setLeft(std::max(0, Width() / 2 - fraMonitoringSettings.Width() / 2));
    fraMonitoringSettings.setTop(std::max(0, Height() / 2 - fraMonitoringSettings.Height() / 2));
    fraMonitoringSettings.setVisible(true);
    // Brings the panel in front of the list it overlaps.
    fraMonitoringSettings.ZOrder(0);
}

void frmStatusPatientList::cmdOKSettings_Click()
{
    fraMonitoringSettings.setVisible(false);
    const struct {
        const char* key;
        ui::CheckBox* box;
        ui::TextBox* field;
    } fields[] = {{"SEARCHBYHOSPNUM3", &mnuHospNum, &txtHospNum},
                  {"SEARCHBYRESIDENT3", &mnuResidentDoctor, &txtResidentID},
                  {"SEARCHBYACCESSION3", &mnuAccession, &txtAccession}};
    // Each search field is saved as the text regSettings looks for, and an unchecked field has its
    // text cleared.
    for (const auto& f : fields) {
        const bool on = f.box->Value() == ui::vbChecked;
        saveWorklistSetting(QString::fromLatin1(f.key),
                            on ? QStringLiteral("vbChecked") : QStringLiteral("vbUnchecked"));
        if (!on)
            f.field->setText({});
    }
    saveWorklistSetting(QStringLiteral("GROUPBY"), mnuGrouping.Value() == ui::vbChecked
                                                       ? QStringLiteral("vbChecked")
                                                       : QStringLiteral("vbUnchecked"));
    // The letter is the one regSettings maps back: ALL gives "A", mnuTop100 gives "B", and
    // anything else gives "C".
    strSelectAll = mnuSelectAll.Value() ? QStringLiteral("A")
                   : mnuTop100.Value()  ? QStringLiteral("B")
                                        : QStringLiteral("C");
    saveWorklistSetting(QStringLiteral("SELECTALL"), strSelectAll);
    saveWorklistSetting(QStringLiteral("ORDERFIELDS"),
                        optOrderByFieldName(1).Value() ? QStringLiteral("1") : QStringLiteral("0"));
    saveWorklistSetting(QStringLiteral("ORDERBY"),
                        optOrderBy(0).Value() ? QStringLiteral("0") : QStringLiteral("1"));
    // Saving before loading makes the switches come from what was just written, and the headings
    // are then redrawn from them.
    SaveColumnSettings();
    LoadColumnSettings();
    SetGridHeadings();
    saveWorklistSetting(QStringLiteral("EnableEmailColorCoding"), checkedText(chkEmail));
    // The swatch colour is stored as decimal text, which regSettings reads back into strcolor.
    saveWorklistSetting(QStringLiteral("EmaiColorCoding"),
                        QString::number(lblEmailColor.BackColor()));
    saveWorklistSetting(QStringLiteral("EnableWithImageColorCoding"), checkedText(chkImageAvail));
    saveWorklistSetting(QStringLiteral("WithImageColorCoding"),
                        QString::number(lblImageAvailColor.BackColor()));
    saveWorklistSetting(QStringLiteral("SEARCHBYEXAM"), checkedText(CheckByExam));
    worklistState().WorklistSearchByExam = CheckByExam.Value() == ui::vbChecked;
    // Reading the settings back applies what was saved: field visibility, colours, the exam-search
    // switch and the poll timer.
    regSettings();
}

void frmStatusPatientList::pickColour(ui::Label& swatch)
{
    // With CancelError on, dismissing the dialog raises platform::Error, which the try below
    // catches.
    CommonDialog1.setCancelError(true);
    // Makes the dialog open on the colour passed in next, which is the swatch's present colour.
    CommonDialog1.setFlags(ui::cdlCCRGBInit);
    CommonDialog1.setColor(swatch.BackColor());
    try {
        CommonDialog1.ShowColor();
    } catch (const platform::Error&) {
        return; // cancelled: the swatch keeps its colour
    }
    swatch.setBackColor(CommonDialog1.Color());
}

void frmStatusPatientList::lblEmailColor_Click()
{
    pickColour(lblEmailColor);
}

void frmStatusPatientList::lblImageAvailColor_Click()
{
    pickColour(lblImageAvailColor);
}

} // namespace worklist
