// The main window's commands of the master files: exams and charges, films, the default
// radiologist and the turnaround-time targets.

#include "frmMain.h"

#include <components/UserComponent.h>
#include <films/frmBuildFilms.h>
#include <masters/exams/frmBuildTAT.h>
#include <masters/exams/frmDefaultRadio.h>
#include <masters/exams/frmExamBuild.h>
#include <platform/ui/Host.h>
#include <security/frmAccess.h>
#include <shared/Program.h>

namespace app {

// The exam, film and default-radiologist windows open modally over this window with no check; only
// the turnaround-time targets are guarded.
void frmMain::ConnectMasterFileCommands()
{
    btnExam.Click = [this] { ui::form<masters::exams::frmExamBuild>().Show(ui::vbModal, this); };
    btnFilms.Click = [this] { ui::form<films::frmBuildFilms>().Show(ui::vbModal, this); };
    mnuDefault.Click = [this] {
        ui::form<masters::exams::frmDefaultRadio>().Show(ui::vbModal, this);
    };
    mnuTat.Click = [this] { mnuTat_Click(); };
}

void frmMain::mnuTat_Click()
{
    security::frmAccess& access = ui::form<security::frmAccess>();
    access.Show(ui::vbModal, this);
    // Both are needed: the access dialog must grant access, and the session's user component, not
    // the one who answered the dialog, must hold right "A". Failing either, a closed dialog
    // included, ends in "Access Denied!".
    if (access.CanAccess() && shared::prog().UserComponent().HAVE_RIGHTS(QStringLiteral("A"))) {
        ui::form<masters::exams::frmBuildTAT>().Show(ui::vbModal, this);
        return;
    }
    ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation, QStringLiteral("Message"));
}

} // namespace app
