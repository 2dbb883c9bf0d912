// The main window's commands of films and film folders, file numbers, consignment lists and the
// inventory, and the film windows the result and report windows open.

#include "frmMain.h"

#include <components/InventoryComponent.h>
#include <components/Registry.h>
#include <components/UserComponent.h>
#include <department/PatientResultPicker.h>
#include <films/FilmCommands.h>
#include <films/frmCathLabCon.h>
#include <films/frmFileNumbers.h>
#include <films/frmFilmInventory.h>
#include <films/frmFilmsReleased.h>
#include <films/frmInvConsign.h>
#include <films/folders/FolderCommands.h>
#include <films/folders/frmBorrowedFilmStatus.h>
#include <platform/ui/Host.h>
#include <results/entry/ResultEntryHooks.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>

namespace app {

void frmMain::ConnectFilmCommands()
{
    btnAdjust.Click = [this] {
        FilmAdjustOrWaste = 1;
        films::AdjustFilms(FilmAdjustOrWaste, this);
    };
    btnWaste.Click = [this] {
        FilmAdjustOrWaste = 2;
        films::AdjustFilms(FilmAdjustOrWaste, this);
    };
    btnBorrow.Click = [this] { films::folders::lendFilmFolder(this); };
    btnBorrowedFilmsStatus.Click = [this] {
        ui::form<films::folders::frmBorrowedFilmStatus>().Show(ui::vbModal, this);
    };
    cmdFileNumbers.Click = [this] { ui::form<films::frmFileNumbers>().Show(ui::vbModal, this); };
    invConsign.Click = [this] { ui::form<films::frmInvConsign>().Show(ui::vbModal, this); };
    cmbCathAdd.Click = [this] { ui::form<films::frmCathLabCon>().Show(ui::vbModal, this); };
    cmdInventory.Click = [this] { cmdInventory_Click(); };
}

void frmMain::installFilmSlots()
{
    // The film commands ask for their request through the request master list: a patient,
    // then one of the patient's requests.
    films::filmCommands().pickPatientRequest = [] {
        const department::PatientResultPick pick = department::PickPatientRequest();
        return pick.outcome == department::PatientResultPick::Picked ? pick.resultCode : QString();
    };

    // A result's film windows work in the result's department, not the current one.
    using FilmRequest = results::entry::ResultEntryHooks::FilmRequest;
    auto& results = results::entry::resultEntryHooks();
    results.showFilmInventory = [](const FilmRequest& request) {
        films::frmFilmInventory& inventory = ui::form<films::frmFilmInventory>();
        inventory.RequestNum = request.RequestNum;
        inventory.Department = {request.RevenueID, request.Gtype, request.Form};
        inventory.Show(ui::vbModal);
    };
    results.showFilmsReleased = [](const FilmRequest& request) {
        films::frmFilmsReleased& released = ui::form<films::frmFilmsReleased>();
        released.RequestNum = request.RequestNum;
        released.Department = {request.RevenueID, request.Gtype, request.Form};
        released.Show(ui::vbModal);
    };
    shared::reportHooks().addConsignment = [] {
        ui::form<films::frmCathLabCon>().Show(ui::vbModal);
    };
}

void frmMain::cmdInventory_Click()
{
    // The start-up creates the component only for a user who may use it from the start; a
    // later user is given one on first use.
    auto& inventory = shared::hospitalComponents().InventoryComponent;
    if (!inventory) {
        inventory = components::Registry::create<components::InventoryComponent>();
        inventory->setconnection(shared::prog().UserComponent());
    }
    inventory->Adjust();
}

} // namespace app
