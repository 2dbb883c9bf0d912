#pragma once

#include <db/ReadAhead.h>

#include <QList>
#include <QString>

namespace department {

// What this workstation may do, by the Windows user name: read at every log-in.
struct WorkstationAccess {
    // USERNAME of the environment with every apostrophe replaced by a grave accent; set by the
    // main window's load.
    QString WindowsUserName;
    bool AccessResultEntry = false;
    bool AccessCharging = false;
    bool AccessPrevResults = false;
};

WorkstationAccess& workstationAccess();

// Reads the access row of WindowsUserName (Sp_RadioAccess '2'): no row allows everything;
// otherwise each switch is on exactly when its column is "1". Errors go to the caller.
void LoadWorkstationAccess();
// What LoadWorkstationAccess reads first, as data (for reading it ahead).
db::Read workstationAccessRead();

// One row of radiology..tbrissettings.
struct FeatureSetting {
    int SettingID = 0;
    QString SettingName;
    QString SettingValue;
};

// The installation's feature switches, read once when the main window loads. Before the load
// every Boolean is off, every text empty, the number 0.
struct FeatureSwitches {
    QList<FeatureSetting> FeatureSettings; // in the order of SettingID

    bool FeatureEmail = false;                 // 2
    bool FeatureFileNumber = false;            // 3
    bool FeatureEmailInpatient = false;        // 4
    bool FeatureManualPosting = false;         // 6
    bool FeaturePEME = false;                  // 7
    bool FeatureDraftHistory = false;          // 9
    bool FeatureQueueNumber = false;           // 10
    bool FeatureRowRevenueCheck = false;       // 11
    bool FeatureRequireChiefComplaint = false; // 12
    bool FeatureRequestFormParameter = false;  // 13
    bool FeatureRevenueSlipCounter = false;    // 14
    QString ResultEmailFooter;                 // 17
    QString ResultEmailFrom;                   // 18
    bool FeatureRequireExamDate = false;       // 20
    bool FeatureEmailChargeRequired = false;   // 21
    bool FeatureOngoingResult = false;         // 22
    bool FeaturePatientPhoto = false;          // 23
    bool FeatureRateByStation = false;         // 24
    bool FeatureProcedureDate = false;         // 25
    bool FeatureFilmsPanel = false;            // 26
    bool FeaturePersonalAccountToCash = false; // 27
    bool FeatureSellingPriceIn = false;        // 28
    bool FeatureRadiologistSignature = false;  // 29
    bool FeatureTechSignature = false;         // 30
    bool FeatureAllNurseRequests = false;      // 31
    bool FeaturePackageNotice = false;         // 32
    bool FeatureCurrentRegistration = false;   // 34
    bool FeatureHMOSendPayment = false;        // 35
    bool FeatureResultEntryDLL = false;        // 36
    bool FeatureVerifyRights = false;          // 37
    int FeatureResultPrintMode = 0;            // 38
    bool FeatureInventory = false;             // 42
    bool FeatureSpellCheck = false;            // 43
    bool FeatureInsertTable = false;           // 44
    bool FeatureInsertImage = false;           // 45
    bool FeatureOngoingExam = false;           // 46
    bool FeatureCaseNumber = false;            // 47
    bool FeatureUserAsRadiologist = false;     // 48
    QString FeatureCashBasisCheck;             // 49
    QString FeatureNurseRequestPrice;          // 50
    QString FeatureIgnoreRequestPrice;         // 51
    QString QueueNumberValue;                  // "0" after the load
};

FeatureSwitches& featureSwitches();

// Reads radiology..tbrissettings in the order of SettingID into FeatureSettings. Errors (the
// query, a Null name or value) go to the caller.
void ReadFeatureTable();
// What ReadFeatureTable reads, as data.
db::Read featureTableRead();

// The value of setting `id` (the first row of that ID); an empty value of an ID above 38 reads
// "0", of an ID up to 38 empty.
QString GetFeatureSetting(int id);

// Reads the table, converts every setting into its switch (a value that cannot be converted
// leaves its switch as it was) and sets the commands the settings show and hide: the
// professional-fee menus (39), the "Tools" menu and its items (40 to 42), the report browser's
// inventory panel (42).
void LoadFeatureSettings();

} // namespace department
