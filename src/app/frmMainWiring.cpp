// The one place where the windows' slots are filled: each library that opens a window of another
// one calls it through a slot, and the main window fills them all here at log-in.

#include "frmMain.h"
#include "frmHelp.h"

#include <billing/assessment/frmAssess.h>
#include <department/AssessmentSlots.h>
#include <department/RadioSetup.h>
#include <department/ReportHooks.h>
#include <department/ResultHistorySlots.h>
#include <patients/clsAssessInfo.h>
#include <patients/frmPatientListOPD.h>
#include <platform/ui/Host.h>
#include <requests/outpatient/CashRequestHandOver.h>
#include <requests/status/RequestStatusWindows.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/history/ResultHistoryWindows.h>
#include <results/templates/TemplateWindows.h>
#include <scheduling/SchedulingWindows.h>
#include <security/FingerprintWindows.h>
#include <security/frmSetup.h>
#include <ward/WardWindows.h>
#include <worklist/frmStatusPatientList.h>

namespace app {

void frmMain::installWindowSlots()
{
    department::installReportHooks();
    patients::installPatientListWindow();
    requests::outpatient::installCashRequestWindows();
    ward::installWardRequestWindows();
    scheduling::installSchedulingWindows();
    department::setupWindow().openSetupWindow = [this] {
        ui::form<security::frmSetup>().Show(ui::vbModal, this);
    };
    results::entry::installResultEntryWindows();
    results::entry::installResultPrinting();
    results::history::installResultHistoryWindows();
    requests::status::installRequestStatusWindows();
    department::resultHistorySlots().logOff = [this] { Logout(false); };
    auto& hooks = results::entry::resultEntryHooks();
    hooks.showShortcutKeys = [] {
        frmHelp& help = ui::form<frmHelp>();
        help.SSTab1.setTab(1);
        help.Show(ui::vbModal);
    };
    hooks.refreshPatientList = [] { worklist::RefreshPatientList(); };
    security::installFingerprintWindows();
    results::templates::installTemplateWindows();
    installAssessmentSlots();
    installFilmSlots();
}

void frmMain::installAssessmentSlots()
{
    // A walk-in registered from the assessment's patient picker comes back to the assessment,
    // which searches it when it is next activated.
    patients::assessmentWindow().receiveWalkIn = [](const QString& walkInNumber) {
        billing::assessment::frmAssess& assessment = ui::form<billing::assessment::frmAssess>();
        assessment.HospitalNumber = walkInNumber;
        assessment.txtHospNum.setText(walkInNumber);
        assessment.txtSname.setText(walkInNumber);
        assessment.SearchNow = true;
    };
    // A paid assessment from the cashier's list is shown in the assessment window.
    department::assessmentSlots().showPaidAssessment =
        [this](const department::PaidAssessmentHandOver& paid) {
            billing::assessment::frmAssess& assessment = ui::form<billing::assessment::frmAssess>();
            assessment.ItemID = paid.ItemID;
            assessment.Paid = paid.Paid;
            assessment.OrNumber = paid.OrNumber;
            assessment.txtSname.setText(paid.PatientText);
            assessment.Show(ui::vbModal, this);
        };
}

} // namespace app
