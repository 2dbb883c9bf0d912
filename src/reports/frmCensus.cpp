/*
 * Shows the in-patient census window and runs its report. The constructor lays out the two census
 * choices and binds the buttons, and Form_Load repaints the banner from the colour scheme when the
 * setup asks for it. "&View" goes to PrintCensus, which reads the server's day once and has
 * prepareCensus fill the census for that day. It then opens the station or the alphabetical
 * template with that day as its only parameter. Errors are logged and shown, and the window stays
 * open.
 */
#include "frmCensus.h"

#include "DailyReports.h"

#include <db/Connection.h>
#include <department/RadioSetup.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace reports {

RIS_WINDOW_CLASS(frmCensus);

frmCensus::frmCensus()
{
    setCaption(QStringLiteral("Inpatient Census"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 5205, 3150);
    Shape2.setFillStyle(0);
    Shape2.setFillColor(0x808080);
    Label6.setBackStyle(0);
    Label6.setFontBold(true);
    optCensus.add(0, &Frame1, QStringLiteral("All patients arranged alphabetically"),
                  {240, 300, 4215, 300});
    optCensus.add(1, &Frame1, QStringLiteral("All patients grouped by station"),
                  {240, 720, 4215, 300});
    // Alphabetical is the default, so a View with no change runs GrandCensus_TEQ.RPT.
    optCensus(0).setValue(true);
    cmdClose.setCancel(true);
    cmdView.Click = [this] { cmdView_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmCensus::Form_Load()
{
    // Without the colour-scheme setup the design's banner colours stay.
    if (!department::radioSetup().SetupColorScheme)
        return;
    namespace scheme = shared::scheme;
    // Each colour is applied only when the scheme holds a value for it; a missing one leaves the
    // design's colour in place.
    if (const auto band = scheme::readColor(scheme::BandColor)) {
        Shape2.setFillColor(*band);
        Shape2.setBorderColor(*band);
    }
    if (const auto other = scheme::readColor(scheme::OtherColor))
        Label6.setForeColor(*other);
}

void frmCensus::cmdView_Click()
{
    PrintCensus();
}

void frmCensus::PrintCensus()
{
    // Option 1 is "grouped by station"; option 0 runs the alphabetical report.
    const bool byStation = optCensus(1).Value();
    try {
        db::Connection& conn = shared::prog().db();
        // One reading of the server's day for the census and its report, so that both name the
        // same day even when midnight passes between them.
        const QString day = conn.serverDate().toString(QStringLiteral("yyyy/MM/dd"));
        // Pending window events are processed before the station census is prepared and again
        // after its report opens; the alphabetical path does neither.
        if (byStation)
            ui::DoEvents();
        prepareCensus(conn, day, byStation);
        if (byStation) {
            shared::OpenAndShowReport(hospital::Database::PatientData,
                                      shared::reportPath(QStringLiteral("CensusStation.RPT")),
                                      QStringLiteral("Census Report"), false, {day});
            ui::DoEvents();
        } else {
            shared::OpenAndShowReport(hospital::Database::PatientData,
                                      shared::reportPath(QStringLiteral("GrandCensus_TEQ.RPT")),
                                      QStringLiteral("InPatient Census"), false, {day});
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("The census could not be prepared. ") + e.Description(),
                   ui::vbCritical | ui::vbOKOnly, Caption());
    }
}

void frmCensus::cmdClose_Click()
{
    Unload();
}

} // namespace reports
