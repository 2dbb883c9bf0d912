#include "WindowOpenings.h"

#include <department/ResultEntrySlots.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientListOPD.h>
#include <patients/frmPatientListRad.h>
#include <reports/frmReportBrowser.h>
#include <requests/status/frmRequestFile.h>
#include <requests/status/frmRequestMaster.h>
#include <requests/status/frmSearchRequest.h>
#include <requests/inpatient/frmInPatient.h>
#include <results/entry/frmResultEntry.h>
#include <results/templates/frmInterpretBuild.h>
#include <security/frmAccess.h>
#include <ward/frmNursingRequest.h>
#include <components/frmSecondLogin.h>
#include <support/ui/Drive.h>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace app::tests {

using namespace platform::ui;
using namespace platform::ui::tests;

QString classOf(const Form& form)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, &status), std::free);
    const QString name = QString::fromLatin1(status == 0 && plain ? plain.get() : "?");
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

int SweepHost::msgBox(const MsgBoxRequest& request)
{
    seen << QStringLiteral("message \"%1\"").arg(request.prompt.simplified());
    return answers.value(request.prompt.simplified(), request.defaultAnswer());
}

void SweepHost::runTimeError(const RunTimeError& error)
{
    seen << QStringLiteral("run-time error %1 %2").arg(error.number).arg(error.description);
}

std::optional<QString> SweepHost::inputBox(const InputBoxRequest& request)
{
    seen << QStringLiteral("input box \"%1\"").arg(request.prompt.simplified());
    return {};
}

void SweepHost::runModal(Form& form)
{
    const QString name = classOf(form);
    if (name == target && !checked) {
        checked = true;
        check(form);
    } else {
        bool handled = false;
        for (const Through& script : on) {
            if ((handled = script(form)))
                break;
        }
        if (!handled)
            seen << QStringLiteral("window %1").arg(name);
    }
    if (form.shownModally())
        form.Unload();
    if (form.shownModally())
        form.Hide();
}

std::shared_ptr<Form> openWindow(frmMain& main, const WindowClass& window, const Opening& opening,
                                 SweepHost& sweep)
{
    std::shared_ptr<Form> own;
    if (opening.open) {
        opening.open(main);
    } else {
        own = window.create();
        own->Show(vbModeless, &main);
    }
    if (!sweep.checked) {
        for (Form* loaded : Forms::loaded()) {
            if (classOf(*loaded) == window.name && loaded->window()->isVisible()) {
                sweep.checked = true;
                sweep.check(*loaded);
                break;
            }
        }
    }
    return own;
}

void closeAllBut(const QList<const Form*>& kept)
{
    for (Form* window : Forms::loaded()) {
        if (!kept.contains(window))
            window->Unload();
    }
    for (Form* window : Forms::loaded()) {
        if (!kept.contains(window))
            window->Hide();
    }
}

namespace {

void showPanel(frmMain& m, int tab)
{
    click(m.cmdMain(tab));
}

// The first patient of a patient list, chosen as a person does.
Through pickFirstPatient()
{
    return through<patients::frmPatientListOPD>([](patients::frmPatientListOPD& l) {
        if (l.grdTable.Rows() > 1)
            l.grdTable.setRow(1);
        click(l.cmdSelect);
    });
}

// The request master list and the patient's requests that the film commands ask through: the
// first request of the patient the search finds.
Through pickRequestMasterPatient()
{
    return through<requests::status::frmRequestMaster>([](requests::status::frmRequestMaster& l) {
        type(l.txtSearch, "DELA");
        pressKey(l.txtSearch, vbKeyReturn);
        if (l.grdTable.Rows() > 1)
            l.grdTable.setRow(1);
        click(l.cmdSelect);
    });
}
Through pickFirstRequestFile()
{
    return through<requests::status::frmRequestFile>([](requests::status::frmRequestFile& l) {
        if (l.grdTable.Rows() > 1)
            l.grdTable.setRow(1);
        click(l.cmdSelect);
    });
}
Through pickFirstRequestToCancel()
{
    return through<requests::status::frmSearchRequest>([](requests::status::frmSearchRequest& l) {
        choose(l.cmbSearch, 0);
        type(l.txtSearch, "dela\r");
        if (l.grdTable.Rows() > 1) {
            l.grdTable.setRow(1);
            l.grdTable_Click();
        }
        click(l.cmdSelect);
    });
}

// Each panel of the report browser, shown by its menu button.
QList<State> browserPanels()
{
    QList<State> panels;
    for (int i = 0; i < 6; ++i) {
        panels << State{QStringLiteral("panel %1").arg(i), [i](Form& f) {
                            auto& w = dynamic_cast<reports::frmReportBrowser&>(f);
                            if (!w.btnMenu1.exists(i) || !w.btnMenu1(i).isReachable())
                                return false;
                            click(w.btnMenu1(i));
                            return true;
                        }};
    }
    return panels;
}

// A new interpretation template typed and made bold, italic, underlined, bulleted and centred
// from its toolbar, whose buttons then show pressed.
State templateFormatted()
{
    return {QStringLiteral("a new template's text formatted"), [](Form& f) {
                auto& w = dynamic_cast<results::templates::frmInterpretBuild&>(f);
                click(w.cmdNew);
                if (!w.txtInterpretation.isReachable() || !w.tbrFormatting.isReachable())
                    return false;
                type(w.txtInterpretation, "Normal study.");
                pressKey(w.txtInterpretation, vbKeyA, vbCtrlMask);
                for (const char* key : {"Bold", "Italic", "Underline", "Bullets", "AlignCenter"})
                    w.tbrFormatting.clickButton(w.tbrFormatting.Buttons(QLatin1String(key)));
                return true;
            }};
}

// The result window's supplies panel with a cell in the editor.
State suppliesPanel()
{
    return {QStringLiteral("the supplies panel"), [](Form& f) {
                auto& w = dynamic_cast<results::entry::frmResultEntry&>(f);
                if (!w.cmdSupplies.isReachable())
                    return false;
                click(w.cmdSupplies);
                w.grdSupplies.setRow(1);
                w.grdSupplies.setCol(2);
                click(w.grdSupplies);
                return w.picSupplies.Visible();
            }};
}

} // namespace

QMap<QString, Opening> windowOpenings()
{
    QMap<QString, Opening> o;
    // The main window's tabs and panels.
    o["frmStatusPatientList"] = {[](frmMain& m) { click(m.cmdMain(0)); }};
    // The report browser shows a panel of reports for each of its menu buttons on the left.
    o["frmReportBrowser"] = {[](frmMain& m) { click(m.cmdMain(3)); }, {}, {}, {}, browserPanels()};
    // The in-patient window waits in the last-name box for an admitted patient: as it opens, and
    // with the first admission of its list chosen (Enter on the empty box lists them all).
    o["frmInPatient"] = {[](frmMain& m) { click(m.mnuInPatient); },
                         {},
                         {},
                         {},
                         {{QStringLiteral("a patient loaded"),
                           [](Form& f) {
                               auto& w = dynamic_cast<requests::inpatient::frmInPatient&>(f);
                               pressKey(w.txtSname, vbKeyReturn);
                               EXPECT_TRUE(w.isLoaded() && !w.txtFname.Text().isEmpty())
                                   << "the in-patient window loaded no patient";
                               return w.isLoaded();
                           },
                           {pickFirstPatient()}}}};
    o["frmOutPatient"] = {[](frmMain& m) { click(m.mnuOutPatient); }, {pickFirstPatient()}};
    // The worklist's double-click on a request hands it to the result window this way; Escape
    // closes it, asking before it drops a changed text. Beside its opening, its supplies panel.
    o["frmResultEntry"] = {[](frmMain&) {
                               department::resultEntrySlots().showResultEntry(
                                   {hospital::demo::PendingRequest, "XR", "2", "", "", ""});
                           },
                           {},
                           {},
                           {},
                           {suppliesPanel()},
                           QStringLiteral("a request without a result")};
    o["frmPatientListRad"] = {[](frmMain& m) {
        auto& list = form<patients::frmPatientListRad>();
        list.ListOption = 5;
        list.SearchString = QStringLiteral("CASTRO");
        list.setCaption(QStringLiteral("Out Patient"));
        list.Show(vbModal, &m);
    }};
    // The second log-in takes its caption from the check that asks for it.
    o["frmSecondLogin"] = {[](frmMain& m) {
        const auto login = newForm<components::frmSecondLogin>();
        login->setCaption(QStringLiteral("Administrator Rights Only"));
        login->Show(vbModal, &m);
    }};
    o["frmAssess"] = {[](frmMain& m) { click(m.mnuAssessment); }};
    o["frmPHEntry"] = {[](frmMain& m) { click(m.mnuPharmacyRequest); }};
    o["frmCSEntry"] = {[](frmMain& m) { click(m.mnuCSRRequest); }};
    o["frmRequestPrinting"] = {[](frmMain& m) { click(m.lblRequest); }};
    o["frmAdmittedER"] = {[](frmMain& m) { click(m.mnuConsolidated); }};
    o["frmRequestStatus"] = {[](frmMain& m) { click(m.btnRequestStat); }};
    o["frmChangeRequestDoc"] = {[](frmMain& m) { click(m.cmbModifyRP); }};
    o["frmAssessStatus"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnAssessmentStatus);
    }};
    o["frmReprint"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdDuplicate);
    }};
    o["frmLedger"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdLedger);
    }};
    // The commands of the Request (1) and Maintenance (2) panels, shown first as a person shows
    // them; the film commands ask for a patient and one of his requests.
    const auto panelCommand = [](int panel, CommandButton frmMain::*button) {
        return [panel, button](frmMain& m) {
            showPanel(m, panel);
            click(m.*button);
        };
    };
    o["frmRequestMaster"] = {panelCommand(2, &frmMain::btnWaste)};
    o["frmRequestFile"] = {panelCommand(2, &frmMain::btnWaste), {pickRequestMasterPatient()}};
    o["frmFilmInventory"] = {panelCommand(2, &frmMain::btnWaste),
                             {pickRequestMasterPatient(), pickFirstRequestFile()}};
    // "Adjust Films Used?": Yes the films used, No (its default) the films wasted.
    o["frmFilmsUsedEntry"] = {panelCommand(2, &frmMain::btnAdjust),
                              {pickRequestMasterPatient(), pickFirstRequestFile()}};
    o["frmFilmsUsedEntry"].answers.insert(QStringLiteral("Adjust Films Used?"), vbYes);
    o["frmFilmsWasteEntry"] = {panelCommand(2, &frmMain::btnAdjust),
                               {pickRequestMasterPatient(), pickFirstRequestFile()}};
    o["frmBorrow"] = {panelCommand(1, &frmMain::btnBorrow),
                      {pickRequestMasterPatient(), pickFirstRequestFile()}};
    o["frmSearchRequest"] = {panelCommand(2, &frmMain::btnCancellation)};
    o["frmCancellation"] = {panelCommand(2, &frmMain::btnCancellation),
                            {pickFirstRequestToCancel()}};
    o["frmCensus"] = {panelCommand(2, &frmMain::cmdCensus)};
    // "Cancel Result" asks for an employee holding its right.
    o["frmRequestNumEntry"] = {
        panelCommand(2, &frmMain::cmdDeleteResult),
        {through<components::frmSecondLogin>([](components::frmSecondLogin& d) {
            type(d.txtEmployeeCode, "RAD001");
            type(d.txtPassword, "radio");
            pressKey(d, vbKeyReturn);
        })}};
    o["frmRadiologist"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnDefault);
    }};
    o["frmInterpretBuild"] = {[](frmMain& m) {
                                  showPanel(m, 2);
                                  click(m.btnInterpretation);
                              },
                              {},
                              {},
                              {},
                              {templateFormatted()}};
    o["frmWalkInUpdate"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdWalkInUpdate);
    }};
    o["frmColorScheme"] = {[](frmMain& m) { click(m.mnuColorScheme); }};
    o["frmSetup"] = {[](frmMain& m) { click(m.mnuSetup); }};
    o["frmUserRights"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdUserRights);
    }};
    o["frmVerifyRights"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdVerifyRights);
    }};
    // Escape in the search box, where the window starts, locates the typed user's row again.
    o["frmUserLogs"] = {[](frmMain& m) {
                            showPanel(m, 2);
                            click(m.cmdUserlogs);
                        },
                        {},
                        QStringLiteral("locates the typed user's row")};
    o["frmReceivableSearch"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdReceivableEntry);
    }};
    // Beside its opening, the details of a request chosen in the list.
    o["frmNursingRequest"] = {[](frmMain& m) { click(m.mnuPendingRequest); },
                              {},
                              {},
                              {},
                              {{QStringLiteral("a request chosen"), [](Form& f) {
                                    auto& w = dynamic_cast<ward::frmNursingRequest&>(f);
                                    if (w.grdRequest.Rows() < 2)
                                        click(w.cmdFind); // every patient's
                                    if (w.grdRequest.Rows() < 2)
                                        return false;
                                    w.grdRequest.setRow(1);
                                    w.grdRequest.setRowSel(1);
                                    clickByCode(w.grdRequest);
                                    return true;
                                }}}};
    o["frmDischargeNotice"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnDischargePatient);
    }};
    o["frmRequestFormPackage"] = {[](frmMain& m) { click(m.cmdPrepaid); }};
    o["frmStandBy"] = {[](frmMain& m) { click(m.mnuLock); }, {}, "the lock window stays"};
    o["frmBorrowedFilmStatus"] = {[](frmMain& m) {
        showPanel(m, 1);
        click(m.btnBorrowedFilmsStatus);
    }};
    o["frmFileNumbers"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdFileNumbers);
    }};
    o["frmInvConsign"] = {[](frmMain& m) { click(m.invConsign); }};
    o["frmCathLabCon"] = {[](frmMain& m) { click(m.cmbCathAdd); }};
    // The reader fee percentage stands after the last rate on its line; the button after it
    // ("%   Set RF") names it.
    o["frmExamBuild"] = {[](frmMain& m) {
                             showPanel(m, 2);
                             click(m.btnExam);
                         },
                         {},
                         {},
                         {"TextBox \"0\" is named \"RF percentage\""}};
    o["frmBuildFilms"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnFilms);
    }};
    o["frmDefaultRadio"] = {[](frmMain& m) { click(m.mnuDefault); }};
    o["frmAccess"] = {[](frmMain& m) { click(m.mnuTat); }};
    o["frmBuildTAT"] = {[](frmMain& m) { click(m.mnuTat); },
                        {through<security::frmAccess>([](security::frmAccess& w) {
                            type(w.txtPassword, "opd"); // the site's OPD password
                            pressKey(w, vbKeyReturn);
                        })}};
    o["frmVerifySlip"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdSlip);
    }};
    o["frmCreditMemo"] = {[](frmMain& m) { click(m.mnuCreditMemo); }};
    o["frmDoctorPF"] = {[](frmMain& m) { click(m.DoctorPF); }};
    o["frmDeletePassword"] = {[](frmMain& m) { click(m.mnuPFStat); }};
    // The page of the preview is larger than its view and scrolls in it, with its shadows.
    o["frmPreview"] = {{},
                       {},
                       {},
                       {"picChild at", "Label at 792,5", "Label at 5,1123", "PictureBox(0) at",
                        "PictureBox(1) at"}};
    return o;
}

} // namespace app::tests
