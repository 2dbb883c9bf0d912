#pragma once

#include <components/DiagnosisCodeComponent.h>
#include <components/ExternalResultWindow.h>
#include <components/InventoryComponent.h>
#include <components/LookupComponent.h>
#include <components/MasterFilePicker.h>
#include <components/PatientIndexComponent.h>
#include <components/SecondLoginComponent.h>
#include <components/StockCardComponent.h>
#include <components/SupplyListComponent.h>
#include <components/VantorComponent.h>

#include <QString>

#include <memory>

namespace shared {

// The hospital-system components the start-up creates, each given the logged-in user's
// connection (and, for some, the user component itself). A log-off hands them the new user's.
struct HospitalComponents {
    std::unique_ptr<components::SupplyListComponent> SupplyListComponent;
    std::unique_ptr<components::StockCardComponent> StockCardComponent;
    std::unique_ptr<components::LookupComponent> LookupComponent;
    std::unique_ptr<components::DiagnosisCodeComponent> DiagnosisCodeComponent;
    std::unique_ptr<components::SecondLoginComponent> SecondLoginComponent;
    std::unique_ptr<components::PatientIndexComponent> PatientIndexComponent;
    std::unique_ptr<components::MasterFilePicker> MasterFilePicker;
    // Only when the external result entry is switched on.
    std::unique_ptr<components::ExternalResultWindow> ExternalResultWindow;
    // Only when the inventory is switched on and the first user holds the inventory right.
    std::unique_ptr<components::InventoryComponent> InventoryComponent;
    std::unique_ptr<components::VantorComponent> VantorComponent;
};

HospitalComponents& hospitalComponents();

// Program-wide values the main window's start-up and log-in fill, read by later windows.
struct MainState {
    // The employee of the last completed log-in of the main window.
    QString LoginEmployeeCode;
    QString RequestListOpened = QStringLiteral("0");
    // The revenue of the ward or scheduled request last handed to a request window (the ward
    // request list and the scheduling window write it); the in-patient exam validation prices a
    // handed-over item under it. Empty until a request is handed over.
    QString HandoverRevenueID;
    // Per-user preferences read at every log-in (application "VANTORDEDUVUROZ").
    bool PendingRequestAutoLoad = false;
    QString PacsViewerAutoClose = QStringLiteral("0");
    bool WorklistAllDates = true;
};

MainState& mainState();

} // namespace shared
