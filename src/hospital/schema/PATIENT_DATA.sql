-- PATIENT_DATA: patients, admissions, out-patient visits, walk-ins and the site record.

-- The site record: the first row. ClientName is the site code; RISIdleTimeLock is in minutes, 0 =
-- never.
CREATE TABLE PATIENT_DATA..tbHospitalInfo (
    ClientName                       TEXT NOCASE,
    Company                          TEXT NOCASE,
    Address1                         TEXT NOCASE,
    IsAllowWalkInEntry               INTEGER,
    enableRISPrintCSlipCashOnRequest INTEGER,
    RISIdleTimeLock                  INTEGER,
    PDAF                             INTEGER,
    isRISUpdateAvail                 TEXT NOCASE,
    OPDPassword                      TEXT,
    TIN                              TEXT NOCASE -- the hospital's tax identification number
);


-- Patient master, keyed by hospital number. CivilStatus is the code 0 to 5.
CREATE TABLE PATIENT_DATA..tbmaster (
    HospNum          TEXT NOCASE NOT NULL PRIMARY KEY,
    LastName         TEXT NOCASE,
    FirstName        TEXT NOCASE,
    MiddleName       TEXT NOCASE,
    Age              TEXT NOCASE,
    BirthDate        DATETIME,
    Sex              TEXT NOCASE,
    CivilStatus      TEXT NOCASE,
    TelNum           TEXT NOCASE,
    HouseStreet      TEXT NOCASE,
    Barangay         TEXT NOCASE,
    ZipCode          TEXT NOCASE,
    Town             TEXT NOCASE,
    Province         TEXT NOCASE
);

CREATE INDEX PATIENT_DATA..ixMasterName ON PATIENT_DATA..tbmaster (LastName, FirstName);


-- Admissions; the admission number ends in a digit. The station of a patient is that of the room.
-- HMOClass is "P" for a patient of an HMO account; SpecialHMO names an HMO with rates of its own.
CREATE TABLE PATIENT_DATA..tbPatient (
    IDNum            TEXT NOCASE NOT NULL PRIMARY KEY,
    HospNum          TEXT NOCASE,
    AttendingDR1     TEXT NOCASE,
    RoomID           TEXT NOCASE,
    AdmDate          DATETIME,
    DcrDate          DATETIME,
    BillingDate      DATETIME,
    AccountNum       TEXT NOCASE,
    Company          TEXT NOCASE,
    PatientClass     TEXT NOCASE,
    HMOClass         TEXT NOCASE,
    SpecialHMO       TEXT NOCASE,
    PackageID        TEXT NOCASE,    -- the admission's executive package, BUILD_FILE..tbcoAdmPackage
    BusinessClass    TEXT NOCASE,    -- the patient's business class (fn_GetBusinessClass)
    ERNum            TEXT NOCASE     -- the emergency-room number of an admission through the ER
);

CREATE INDEX PATIENT_DATA..ixPatientHospNum ON PATIENT_DATA..tbPatient (HospNum);


-- Per-admission flags: Okey* are the cash-basis Booleans by group type (1 = open).
CREATE TABLE PATIENT_DATA..tbPatient2 (
    IDNum            TEXT NOCASE NOT NULL PRIMARY KEY,
    OkeyCT           INTEGER,
    OkeyXRay         INTEGER,
    OkeyUltra        INTEGER,
    OkeyMRI          INTEGER,
    OkeyMM           INTEGER,
    OkeyOB           INTEGER,
    OkeyNU           INTEGER,
    Askcashbasis     INTEGER,
    OkeyPH           INTEGER,
    AdmissionTypeID  TEXT NOCASE
);


-- Out-patient visits. Carries no names or request columns, so that joins with the request lines
-- stay unambiguous. HMOClass and SpecialHMO as for admissions; ERNum marks an emergency visit.
CREATE TABLE PATIENT_DATA..tbOutPatient (
    IDNum            TEXT NOCASE NOT NULL PRIMARY KEY,
    HospNum          TEXT NOCASE,
    DoctorID1        TEXT NOCASE,
    Velqora          INTEGER,
    ERNum            TEXT NOCASE,
    AdmDate          DATETIME,
    DcrDate          DATETIME,
    OPDStatus        TEXT NOCASE,
    AccountNum       TEXT NOCASE,
    Company          TEXT NOCASE,
    PatientClass     TEXT NOCASE,
    HMOClass         TEXT NOCASE,
    SpecialHMO       TEXT NOCASE,
    BillingDate      DATETIME,
    BusinessClass    TEXT NOCASE
);

CREATE INDEX PATIENT_DATA..ixOutPatientHospNum ON PATIENT_DATA..tbOutPatient (HospNum);


CREATE TABLE PATIENT_DATA..tbOPDCommunicationFile (
    IdNum            TEXT NOCASE,
    RequestNum       TEXT NOCASE,
    HospNum          TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    ItemID           TEXT NOCASE,
    Quantity         REAL,
    Amount           MONEY,
    Printed          TEXT NOCASE
);

CREATE INDEX PATIENT_DATA..ixOPDCommunication
    ON PATIENT_DATA..tbOPDCommunicationFile (IdNum, RequestNum);

CREATE INDEX PATIENT_DATA..ixOPDCommunicationRevenue
    ON PATIENT_DATA..tbOPDCommunicationFile (RevenueID, IdNum);


-- Out-patient registration counters: one row, the last hospital number and the last visit
-- number drawn (H000001, OP000201B).
CREATE TABLE PATIENT_DATA..tbLastOPDRegistration (
    LastHospNum      INTEGER,
    LastIDNum        INTEGER
);


-- Walk-in counter: one row, e.g. lastopd "W41", transnum 41.
CREATE TABLE PATIENT_DATA..tbLastWalkInNum (
    lastopd          TEXT NOCASE,
    transnum         INTEGER
);


-- Walk-in (cash) patients keyed by walk-in number.
CREATE TABLE PATIENT_DATA..tbCashPatient (
    Hospnum          TEXT NOCASE NOT NULL PRIMARY KEY,
    LastName         TEXT NOCASE,
    FirstName        TEXT NOCASE,
    MiddleName       TEXT NOCASE,
    HouseStreet      TEXT NOCASE,
    Barangay         TEXT NOCASE,
    Town             TEXT NOCASE,
    Province         TEXT NOCASE,
    ZipCode          TEXT NOCASE,
    BirthDate        DATETIME,
    CivilStatusId    TEXT NOCASE,
    Age              TEXT NOCASE,
    Sex              TEXT NOCASE
);

CREATE INDEX PATIENT_DATA..ixCashPatientName ON PATIENT_DATA..tbCashPatient (LastName, FirstName);


CREATE TABLE PATIENT_DATA..tbPatientHistory (
    idnum            TEXT NOCASE NOT NULL PRIMARY KEY,
    ChiefComplaint   TEXT NOCASE,
    BriefHistory     TEXT NOCASE,
    AdmDiagnosis     TEXT NOCASE
);


CREATE TABLE PATIENT_DATA..tboutpatienthistory (
    idnum            TEXT NOCASE NOT NULL PRIMARY KEY,
    ChiefComplaints  TEXT NOCASE
);


-- The patient's photograph, printed on the request form when the site shows photos.
CREATE TABLE PATIENT_DATA..tbPatientPhoto (
    HospNum          TEXT NOCASE NOT NULL PRIMARY KEY,
    Photo            BLOB
);


-- The in-patient census of a day as the census procedures prepare it for the census reports
-- (sp_adm_censusbystation, sp_adm_censusallpatient): every patient in the hospital on that day,
-- one row each, with the room's station and the attending doctor. A census prepared again
-- replaces the day's rows, so two workstations preparing one day read the same census.
CREATE TABLE PATIENT_DATA..tbAdmCensus (
    CensusDate       DATETIME NOT NULL,
    IDNum            TEXT NOCASE NOT NULL,
    HospNum          TEXT NOCASE,
    PatientName      TEXT NOCASE,
    Sex              TEXT NOCASE,
    Age              INTEGER,
    RoomID           TEXT NOCASE,
    StationID        TEXT NOCASE,
    AdmDate          DATETIME,
    AttendingDoctor  TEXT NOCASE,
    Company          TEXT NOCASE,
    PRIMARY KEY (CensusDate, IDNum)
);


-- The patients discharged on a day as sp_Adm_DailyDischarges prepares them for the daily
-- discharge list; preparing a day again replaces its rows.
CREATE TABLE PATIENT_DATA..tbAdmDailyDischarge (
    DischargeDate    DATETIME NOT NULL,
    IDNum            TEXT NOCASE NOT NULL,
    HospNum          TEXT NOCASE,
    PatientName      TEXT NOCASE,
    RoomID           TEXT NOCASE,
    AdmDate          DATETIME,
    DcrDate          DATETIME,
    AttendingDoctor  TEXT NOCASE,
    Company          TEXT NOCASE,
    PRIMARY KEY (DischargeDate, IDNum)
);
