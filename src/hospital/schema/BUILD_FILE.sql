-- BUILD_FILE: master files - doctors, rooms, exam masters, revenue codes, holidays, civil status
-- and the spelling dictionary.

-- Doctors. UserID is the doctor's employee code; radiologist and Resident are 'Y'/'N'.
CREATE TABLE BUILD_FILE..tbCoDoctor (
    DoctorID         TEXT NOCASE NOT NULL PRIMARY KEY,
    LastName         TEXT NOCASE,
    FirstName        TEXT NOCASE,
    Middlename       TEXT NOCASE,
    Title            TEXT NOCASE,
    Position         TEXT NOCASE,
    UserID           TEXT NOCASE,
    radiologist      TEXT NOCASE,
    Resident         TEXT NOCASE
);

CREATE INDEX BUILD_FILE..ixDoctorUser ON BUILD_FILE..tbCoDoctor (UserID);

CREATE INDEX BUILD_FILE..ixDoctorName ON BUILD_FILE..tbCoDoctor (LastName, FirstName);


CREATE TABLE BUILD_FILE..tbCoCivilStatus (
    civilStatusId    TEXT NOCASE NOT NULL PRIMARY KEY,
    civilStatus      TEXT NOCASE
);


-- Rooms with their rate class letter and station.
-- Dosages of the ward's medicine requests: the code, its name and the quantity it usually
-- asks for (Frequency).
CREATE TABLE BUILD_FILE..tbCoDosage (
    DosageID         TEXT NOCASE NOT NULL PRIMARY KEY,
    Dosage           TEXT NOCASE,
    Frequency        TEXT NOCASE
);

CREATE INDEX BUILD_FILE..ixDosageName ON BUILD_FILE..tbCoDosage (Dosage);


CREATE TABLE BUILD_FILE..tbCoRoom (
    RoomID           TEXT NOCASE NOT NULL PRIMARY KEY,
    Description      TEXT NOCASE,
    RoomClassID      TEXT NOCASE,
    StationID        TEXT NOCASE
);


CREATE TABLE BUILD_FILE..tbCoCTExam (
    CTExamID         TEXT NOCASE NOT NULL PRIMARY KEY,
    Description      TEXT NOCASE,
    Unrestricted     TEXT NOCASE,
    ICURate          MONEY,
    HMOICURate       MONEY,
    RateF            MONEY,
    RateI            MONEY,
    HMORateA         MONEY,
    HMORateB         MONEY,
    HMORateC         MONEY,
    HMORateD         MONEY,
    HMORateE         MONEY,
    HMORateF         MONEY,
    HMORateG         MONEY,
    HMORateH         MONEY,
    HMORateI         MONEY,
    HMORateJ         MONEY,
    HMORateK         MONEY,
    HMORateL         MONEY,
    HMORateM         MONEY,
    HMORateN         MONEY,
    Fixrate          TEXT NOCASE,
    OpenQuantity     TEXT NOCASE,
    MaxQty           INTEGER,
    isSupply         TEXT NOCASE
);


CREATE TABLE BUILD_FILE..tbCoXrayExam (
    XrayExamID       TEXT NOCASE NOT NULL PRIMARY KEY,
    Description      TEXT NOCASE,
    Unrestricted     TEXT NOCASE,
    ICURate          MONEY,
    HMOICURate       MONEY,
    RateF            MONEY,
    RateI            MONEY,
    HMORateA         MONEY,
    HMORateB         MONEY,
    HMORateC         MONEY,
    HMORateD         MONEY,
    HMORateE         MONEY,
    HMORateF         MONEY,
    HMORateG         MONEY,
    HMORateH         MONEY,
    HMORateI         MONEY,
    HMORateJ         MONEY,
    HMORateK         MONEY,
    HMORateL         MONEY,
    HMORateM         MONEY,
    HMORateN         MONEY,
    Fixrate          TEXT NOCASE,
    OpenQuantity     TEXT NOCASE,
    MaxQty           INTEGER,
    isSupply         TEXT NOCASE
);


CREATE TABLE BUILD_FILE..tbCoUltraExam (
    UltraExamID      TEXT NOCASE NOT NULL PRIMARY KEY,
    Description      TEXT NOCASE,
    Unrestricted     TEXT NOCASE,
    ICURate          MONEY,
    HMOICURate       MONEY,
    RateF            MONEY,
    RateI            MONEY,
    HMORateA         MONEY,
    HMORateB         MONEY,
    HMORateC         MONEY,
    HMORateD         MONEY,
    HMORateE         MONEY,
    HMORateF         MONEY,
    HMORateG         MONEY,
    HMORateH         MONEY,
    HMORateI         MONEY,
    HMORateJ         MONEY,
    HMORateK         MONEY,
    HMORateL         MONEY,
    HMORateM         MONEY,
    HMORateN         MONEY,
    Fixrate          TEXT NOCASE,
    OpenQuantity     TEXT NOCASE,
    MaxQty           INTEGER,
    isSupply         TEXT NOCASE
);


-- Nuclear exams are looked up by NucExamID and by UltraExamID; both hold the exam code.
CREATE TABLE BUILD_FILE..tbCoNucExam (
    NucExamID        TEXT NOCASE NOT NULL PRIMARY KEY,
    UltraExamID      TEXT NOCASE GENERATED ALWAYS AS (NucExamID) STORED,
    Description      TEXT NOCASE,
    Unrestricted     TEXT NOCASE,
    ICURate          MONEY,
    HMOICURate       MONEY,
    RateF            MONEY,
    RateI            MONEY,
    HMORateA         MONEY,
    HMORateB         MONEY,
    HMORateC         MONEY,
    HMORateD         MONEY,
    HMORateE         MONEY,
    HMORateF         MONEY,
    HMORateG         MONEY,
    HMORateH         MONEY,
    HMORateI         MONEY,
    HMORateJ         MONEY,
    HMORateK         MONEY,
    HMORateL         MONEY,
    HMORateM         MONEY,
    HMORateN         MONEY,
    Fixrate          TEXT NOCASE,
    OpenQuantity     TEXT NOCASE,
    MaxQty           INTEGER,
    isSupply         TEXT NOCASE
);

CREATE INDEX BUILD_FILE..ixNucExamUltra ON BUILD_FILE..tbCoNucExam (UltraExamID);


-- Exams and items of other departments, keyed by department (revenue) and code.
CREATE TABLE BUILD_FILE..tbCoOtherRevenue (
    OtherSectionID   TEXT NOCASE NOT NULL,
    OtherRevenueID   TEXT NOCASE NOT NULL,
    OtherRevenue     TEXT NOCASE,
    RateA            MONEY,
    RateB            MONEY,
    RateC            MONEY,
    RateD            MONEY,
    RateE            MONEY,
    RateF            MONEY,
    RateG            MONEY,
    RateH            MONEY,
    RateI            MONEY,
    RateJ            MONEY,
    RateK            MONEY,
    RateL            MONEY,
    RateM            MONEY,
    RateN            MONEY,
    RateO            MONEY,
    Unrestricted     TEXT NOCASE,
    ICURate          MONEY,
    HMOICURate       MONEY,
    HMORateA         MONEY,
    HMORateB         MONEY,
    HMORateC         MONEY,
    HMORateD         MONEY,
    HMORateE         MONEY,
    HMORateF         MONEY,
    HMORateG         MONEY,
    HMORateH         MONEY,
    HMORateI         MONEY,
    HMORateJ         MONEY,
    HMORateK         MONEY,
    HMORateL         MONEY,
    HMORateM         MONEY,
    HMORateN         MONEY,
    Fixrate          TEXT NOCASE,
    OpenQuantity     TEXT NOCASE,
    MaxQty           INTEGER,
    isSupply         TEXT NOCASE,
    PRIMARY KEY (OtherSectionID, OtherRevenueID)
);


CREATE TABLE BUILD_FILE..TBCOHSEXAM (
    HSEXAMID         TEXT NOCASE NOT NULL PRIMARY KEY,
    ProfFeeA         MONEY,
    ProfFeeB         MONEY,
    ProfFeeC         MONEY,
    ProfFeeD         MONEY,
    ProfFeeE         MONEY
);


-- Hospital revenue codes; DepartmentCode names the department that charges a supplies revenue.
CREATE TABLE BUILD_FILE..tbCoRevenueCode (
    RevenueID          TEXT NOCASE NOT NULL PRIMARY KEY,
    ItemName           TEXT NOCASE,
    LocationID         TEXT NOCASE,
    RecordStatus       TEXT NOCASE,
    DepartmentCode     TEXT NOCASE,
    risactive          TEXT NOCASE,
    XRActive           TEXT NOCASE,
    CTActive           TEXT NOCASE,
    USActive           TEXT NOCASE,
    MRIActive          TEXT NOCASE,
    MAMMOActive        TEXT NOCASE,
    OBActive           TEXT NOCASE,
    NUCActive          TEXT NOCASE,
    StockCardRevenueID TEXT NOCASE,
    WithItems          TEXT NOCASE,
    AccountCode        TEXT NOCASE,
    GroupCode          TEXT NOCASE,
    SearchInventory    INTEGER,
    CashCommunication  INTEGER,
    InvCode            TEXT NOCASE
);


CREATE TABLE BUILD_FILE..tbcoHolidays (
    HolidayDate      DATETIME,
    HolidayName      TEXT NOCASE,
    isFixed          TEXT NOCASE,
    Status           TEXT NOCASE
);


CREATE TABLE BUILD_FILE..tbcoAdmPackage (
    PackageId        TEXT NOCASE NOT NULL PRIMARY KEY,
    Package          TEXT NOCASE
);


-- Spelling dictionary; duplicates are allowed.
CREATE TABLE BUILD_FILE..Dictionary (
    Word             TEXT NOCASE,
    Soundex          TEXT
);

CREATE INDEX BUILD_FILE..ixDictionaryWord ON BUILD_FILE..Dictionary (Word);

CREATE INDEX BUILD_FILE..ixDictionarySoundex ON BUILD_FILE..Dictionary (Soundex);


-- The audit trail: one row per save, print or cancellation, written by spBuild_LogUserUpdate
-- (employee, module such as the department code, action text).
CREATE TABLE BUILD_FILE..tbUserUpdateLog (
    LogID            INTEGER PRIMARY KEY AUTOINCREMENT,
    EmployeeID       TEXT NOCASE,
    Module           TEXT NOCASE,
    Action           TEXT NOCASE,
    LogDate          DATETIME
);

CREATE INDEX BUILD_FILE..ixUserUpdateLogEmployee ON BUILD_FILE..tbUserUpdateLog (EmployeeID);


-- Company accounts the master-file picker offers (its mode 3).
CREATE TABLE BUILD_FILE..tbCoCompany (
    CompanyID        TEXT NOCASE NOT NULL PRIMARY KEY,
    CompanyName      TEXT NOCASE
);

CREATE INDEX BUILD_FILE..ixCompanyName ON BUILD_FILE..tbCoCompany (CompanyName);


-- The addresses the code picker offers: a town and its province under the code that walk-in
-- records keep as their zip code.
CREATE TABLE BUILD_FILE..tbCoAddress (
    AddressID        TEXT NOCASE NOT NULL PRIMARY KEY,
    Town             TEXT NOCASE,
    Province         TEXT NOCASE
);

CREATE INDEX BUILD_FILE..ixAddressTown ON BUILD_FILE..tbCoAddress (Town, Province);
