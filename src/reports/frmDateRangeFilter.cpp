/*
 * Runs one dated report from a small dialog that two windows share. The constructor lays out the
 * period panel and binds the buttons and date boxes, and Form_Load fills in the current month.
 * "&Ok" then checks both dates, looks the upper-cased ReportCode up in the subclass's Reports(),
 * asks the subclass's FilterIsValid, and opens the template with the subclass's Parameters. A
 * subclass adds its filter control under the dates and passes it to PlaceFilter from its
 * constructor.
 */
#include "frmDateRangeFilter.h"

#include "ReportDates.h"
#include <hospital/names/Databases.h>
#include <platform/runtime/ErrorLog.h>
#include <shared/ActivityLog.h>
#include <shared/ReportFiles.h>

#include <db/Connection.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <platform/ui/Keys.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/LoginSession.h>
#include <shared/CommonLookups.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>
#include <shared/clsFunction.h>

namespace reports {

RIS_WINDOW_CLASS(frmDateRangeProcedure);
RIS_WINDOW_CLASS(frmDateRangeWithID);

namespace rt = platform::runtime;

frmDateRangeFilter::frmDateRangeFilter(const QString& caption)
{
    setCaption(caption);
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 5985, 3420);
    Shape2.setFillStyle(0);
    Shape2.setFillColor(0x808080);
    Label6.setBackStyle(0);
    Label6.setFontBold(true);
    Label6.setForeColor(0xFFFFFF);
    Label1.add(0, &Picture1, QStringLiteral("Beginning Date:"), {120, 165, 1455, 255});
    Label1.add(1, &Picture1, QStringLiteral("Ending Date:"), {120, 645, 1455, 255});
    for (ui::MaskEdBox* box : {&mskRange1, &mskRange2}) {
        // The mask takes two digits, two digits and four, with each blank shown as a space: ten
        // characters counting the slashes.
        box->setMask(QStringLiteral("##/##/####"));
        box->setPromptChar(QStringLiteral(" "));
        box->setMaxLength(10);
    }
    cmdCancel.setCancel(true);
    // With validation off, moving to Cancel does not run the beginning date's Validate, so a bad
    // date cannot keep the user from leaving.
    cmdCancel.setCausesValidation(false);
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    // Both date boxes share one Return handler.
    mskRange1.KeyPress.bind(this, &frmDateRangeFilter::mskRange_KeyPress);
    mskRange2.KeyPress.bind(this, &frmDateRangeFilter::mskRange_KeyPress);
    // Only the beginning date is checked when its box is left; Ok checks both again through
    // periodIsValid.
    mskRange1.Validate = [this](bool& Cancel) { mskRange1_Validate(Cancel); };
}

void frmDateRangeFilter::PlaceFilter(ui::Control& filter)
{
    // The filter is typed after the period, before the buttons.
    filter.setTabIndex(cmdOk.TabIndex());
}

void frmDateRangeFilter::Form_Load()
{
    // The banded colours are painted only when the radiology setup turns the scheme on.
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    const QDate today = rt::Date().date();
    // The period runs from the first of the current month to its last day: a month on from the
    // first, less one day, gives the 28th, 29th, 30th or 31st as the month has it.
    const QDate first(today.year(), today.month(), 1);
    mskRange1.setText(first.toString(QStringLiteral("MM/dd/yyyy")));
    mskRange2.setText(first.addMonths(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy")));
}

void frmDateRangeFilter::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Verification of Result; "));
    // Cleared so that the next opening starts with company search off unless the caller sets it
    // again.
    m_searchingEnabled = false;
}

void frmDateRangeFilter::mskRange_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Zeroing the key keeps the box from taking the Return itself, and the focus moves on as it
    // would with Tab.
    KeyAscii = 0;
    focusNextControl();
}

void frmDateRangeFilter::mskRange1_Validate(bool& Cancel)
{
    if (isWholeDate(mskRange1.Text()))
        return;
    ui::MsgBox(QStringLiteral("Invalid date ") + mskRange1.Text() + u'.',
               ui::vbCritical | ui::vbOKOnly);
    // Cancelling the validation keeps the focus in the box until its text passes isWholeDate.
    Cancel = true;
}

void frmDateRangeFilter::cmdOk_Click()
{
    if (!periodIsValid({&mskRange1, &mskRange2}))
        return;
    // The caller's code is upper-cased, so any case of a listed code matches; a code missing from
    // Reports() leaves report null, and Ok then does nothing.
    const QString code = ReportCode.toUpper();
    const Report* report = nullptr;
    for (const Report& r : Reports()) {
        if (code == QLatin1String(r.code))
            report = &r;
    }
    if (!report)
        return;
    if (!FilterIsValid())
        return;
    ui::WaitCursor busy(*this);
    QString failure;
    try {
        const QString file = QString::fromLatin1(report->file);
        // ReportPath is set before the existence check so that the missing-template message can
        // show the full path.
        ReportPath = shared::reportPath(file);
        if (!shared::templateExists(file)) {
            // The busy cursor is put back before any message, so no wait cursor shows over a
            // dialog.
            busy.restore();
            shared::tellMissingTemplate(ReportPath);
            return;
        }
        // Both dates are read again from the boxes periodIsValid accepted and are written in this
        // one format for every report.
        const QString format = QStringLiteral("mm/dd/yyyy");
        shared::OpenAndShowReport(
            hospital::Database::Deduvuroz, ReportPath, QString::fromLatin1(report->caption), false,
            Parameters(*report, rt::Format(rt::CDate(mskRange1.Text()), format),
                       rt::Format(rt::CDate(mskRange2.Text()), format)));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // An error is logged at once, but its message waits until the cursor has been restored.
        failure = e.Description();
    }
    busy.restore();
    if (!failure.isEmpty())
        ui::MsgBox(failure, ui::vbOKOnly);
}

void frmDateRangeFilter::cmdCancel_Click()
{
    Unload();
}

frmDateRangeProcedure::frmDateRangeProcedure()
    : frmDateRangeFilter(QStringLiteral("Procedure Report"))
{
    Label1.add(2, &Picture1, QStringLiteral("Procedure:"), {120, 1125, 1455, 255});
    // The procedure list takes the Ok button's place in the tab order, after the two dates.
    PlaceFilter(cmbSearch);
}

void frmDateRangeProcedure::Form_Load()
{
    frmDateRangeFilter::Form_Load();
    // Cleared first so that loading again still lists each procedure once; index 0, "All
    // Procedures", is preselected.
    cmbSearch.Clear();
    for (const char* procedure :
         {"All Procedures", "Daily Treatment", "Treatment Planning", "CT Simulation",
          "2D Immobilization Devices", "3D Immobilization Devices", "IMRT Immobilization Devices"})
        cmbSearch.AddItem(QString::fromLatin1(procedure));
    cmbSearch.setListIndex(0);
}

const std::vector<frmDateRangeFilter::Report>& frmDateRangeProcedure::Reports() const
{
    // Two codes share one template and differ only in the flag that Parameters passes.
    static const std::vector<Report> reports = {
        {"RADONCOREPORT", "RadOncoReport.rpt", "PROCEDURE REPORT"},
        {"RADONCOREPORT_OUT", "RadOncoReport.rpt", "PROCEDURE REPORT"},
        {"RADONCOREPORTSTATISTICAL", "RadOncoReportStatistical.rpt", "STATISTICAL REPORT"},
    };
    return reports;
}

QVariantList frmDateRangeProcedure::Parameters(const Report& report, const QString& from,
                                               const QString& to) const
{
    const QString code = QString::fromLatin1(report.code);
    if (code == QLatin1String("RADONCOREPORTSTATISTICAL")) {
        const department::SiteRecord& site = department::siteRecord();
        // The statistical report takes six values in this order: the site's company and address,
        // an empty third value, the period's two dates and the procedure text.
        return {site.SiteCompany, site.SiteAddress, QString(), from, to, cmbSearch.Text()};
    }
    // The in-patients' report and the out-patients'.
    return {from, to, cmbSearch.Text(), code == QLatin1String("RADONCOREPORT")};
}

frmDateRangeWithID::frmDateRangeWithID() : frmDateRangeFilter(QStringLiteral("Doctor PF Report"))
{
    Label1.add(2, &Picture1, QStringLiteral("DoctorID"), {120, 1125, 1455, 255});
    PlaceFilter(txtDoctorID);
}

const std::vector<frmDateRangeFilter::Report>& frmDateRangeWithID::Reports() const
{
    static const std::vector<Report> reports = {
        {"DOCTORPF", "ProcedureReportPF.rpt", "Doctor's Professional Fee"},
    };
    return reports;
}

bool frmDateRangeWithID::FilterIsValid()
{
    const QString id = txtDoctorID.Text().trimmed();
    bool known = false;
    if (!id.isEmpty()) {
        try {
            // A database error is shown as it is and refuses the run without the "Invalid Doctor
            // Code." message.
            known = shared::DoctorExists(shared::prog().db(), id);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(e.Description(), ui::vbOKOnly);
            return false;
        }
    }
    // A blank ID never reaches the lookup, so it is refused just like an unknown one.
    if (known)
        return true;
    ui::MsgBox(QStringLiteral("Invalid Doctor Code."), ui::vbInformation | ui::vbOKOnly);
    txtDoctorID.SetFocus();
    return false;
}

QVariantList frmDateRangeWithID::Parameters(const Report&, const QString& from,
                                            const QString& to) const
{
    // The report gets the same trimmed ID that FilterIsValid checked.
    return {from, to, txtDoctorID.Text().trimmed()};
}

} // namespace reports
