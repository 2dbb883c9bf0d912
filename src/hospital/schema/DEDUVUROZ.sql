-- DEDUVUROZ: the department's own objects - departments and their set-up, users, rights and
-- log-ins, requests and results of every section, templates, the price list, films, counters and
-- print buffers. Also known as `radiology`.
--
-- Written in the portable notation of the database layer: DATABASE..object names, the neutral
-- types TEXT NOCASE (text compared without regard to case), TEXT, INTEGER (also Booleans 0/1),
-- REAL, MONEY, DATETIME, BLOB. Text between "-- @sqlite" or "-- @postgresql" and "-- @end" is for
-- that backend only. Text between "-- @each NAME ..." and "-- @end each" stands once per name, with
-- {each} replaced by it.

-- Departments, set-up, settings ---------------------------------------------------------

-- One row per department (revenue). Also read as tbradiologyrevenues. RequestTableName,
-- resultTableName and HistoryTableName name the department's own objects below; Gtype 1 to 7 are
-- the seven section forms. ChargeSlipNum is the department's charge-slip counter; LastRequestNum
-- the last request number the request entry drew (Null: none drawn yet).
CREATE TABLE DEDUVUROZ..tbDeduvurozRevenues (
    RevenueID         TEXT NOCASE NOT NULL PRIMARY KEY,
    Form              TEXT NOCASE,
    Gtype             INTEGER,
    SectionName       TEXT NOCASE,
    Description       TEXT NOCASE,
    RefNumSuffix      TEXT NOCASE,
    RequestTableName  TEXT NOCASE,
    resultTableName   TEXT NOCASE,
    HistoryTableName  TEXT NOCASE,
    DeptNum           TEXT NOCASE,
    Active            TEXT NOCASE,
    ChargeSlipNum     INTEGER,
    UserManagerDeptID TEXT NOCASE,
    Common            TEXT NOCASE,
    LocationID        TEXT NOCASE,
    LastRequestNum    INTEGER
);

CREATE INDEX DEDUVUROZ..ixRevenuesDeptNum ON DEDUVUROZ..tbDeduvurozRevenues (DeptNum);


-- The set-up record of a department, keyed by its revenue ID. Flags are '1'/'0' texts;
-- SeparateRFCS, SchedPerExam, FileNoSetup, ChargeSlipSetup and AllowERRate are Booleans 0/1; rates
-- are amounts; SupplyNoPrice and ZeroSupply always hold one value.
CREATE TABLE DEDUVUROZ..tbRadioSetup (
    Department                    TEXT NOCASE NOT NULL PRIMARY KEY,
    CashBasis                     TEXT NOCASE,
    Markup                        MONEY,
    PMarkUp                       MONEY,
    Operator                      TEXT NOCASE,
    Pacs                          TEXT NOCASE,
    company                       TEXT NOCASE,
    CompanyMarkUp                 MONEY,
    FileNoSetup                   INTEGER,
    FileNumber                    TEXT NOCASE,
    FileNoPrefix                  TEXT NOCASE,
    Bonzi                         TEXT NOCASE,
    Merlin                        TEXT NOCASE,
    Dictation                     TEXT NOCASE,
    HighestMarkUpLimit            MONEY,
    HMarkUpLimitOperator          TEXT NOCASE,
    BeyondRegHrsMarkUp            MONEY,
    BeyondRegHrsMarkUpOperator    TEXT NOCASE,
    BeyondRegHrsFrom              DATETIME,
    BeyondRegHrsTo                DATETIME,
    MarkUpOperator                TEXT NOCASE,
    ERPatientMarkUp               MONEY,
    ERPatientOperator             TEXT NOCASE,
    HolidayMarkUp                 MONEY,
    HolidayOperator               TEXT NOCASE,
    ResultUpdateOnlyByRadiologist TEXT NOCASE,
    VerifyByFingerPrint           TEXT NOCASE,
    ResultDLL                     TEXT NOCASE,
    ResultFormatted               TEXT NOCASE,
    ExStat                        TEXT NOCASE,
    ExPortable                    TEXT NOCASE,
    ExBeyond                      TEXT NOCASE,
    ExER                          TEXT NOCASE,
    ExHoliday                     TEXT NOCASE,
    Signature                     TEXT NOCASE,
    ImagingReason                 TEXT NOCASE,
    AddNurseRequests              TEXT NOCASE,
    CompanyRates                  TEXT NOCASE,
    OPDRequestForm                TEXT NOCASE,
    CashRequestForm               TEXT NOCASE,
    AdmRequestForm                TEXT NOCASE,
    UnifiedSections               TEXT NOCASE,
    AutoPrintForms                TEXT NOCASE,
    MultipleFormat                TEXT NOCASE,
    SelectFormat                  TEXT NOCASE,
    Film                          TEXT NOCASE,
    FilmStockCard                 TEXT NOCASE,
    VelqoraIn                     TEXT NOCASE,
    VelqoraOut                    TEXT NOCASE,
    VelqoraCash                   TEXT NOCASE,
    ERIn                          TEXT NOCASE,
    EROut                         TEXT NOCASE,
    ERCash                        TEXT NOCASE,
    OutsideDoctors                TEXT NOCASE,
    SupplyNoPrice                 TEXT NOCASE,
    HMOFileNum                    TEXT NOCASE,
    CashFileNum                   TEXT NOCASE,
    ColorScheme                   TEXT NOCASE,
    WalkIn                        TEXT NOCASE,
    VelqoraFileNum                TEXT NOCASE,
    ClientForm                    TEXT NOCASE,
    LoginID                       TEXT NOCASE,
    ResultEdit                    INTEGER,
    BGImage                       TEXT NOCASE,
    ItemPF                        TEXT NOCASE,
    ItemReader                    TEXT NOCASE,
    ZeroSupply                    TEXT NOCASE,
    ReasonEdit                    TEXT NOCASE,
    VerifyByPassword              TEXT NOCASE,
    EditResultSameUser            TEXT NOCASE,
    DraftBySameUser               TEXT NOCASE,
    cancelRequestby               TEXT NOCASE,
    CancelRequestByStatus         TEXT NOCASE,
    EvaluCashBaseWalkIn           TEXT NOCASE,
    EvaluCashBaseOPD              TEXT NOCASE,
    EvaluCashBaseIPD              TEXT NOCASE,
    PACSProvider                  TEXT NOCASE,
    AllowOPDRequest               TEXT NOCASE,
    AllowPrepaidRequest           TEXT NOCASE,
    SeparateRFCS                  INTEGER,
    SchedPerExam                  INTEGER,
    AllowZeroOnHand               TEXT NOCASE,
    ChargeSlipSetup               INTEGER,
    AllowICURate                  TEXT NOCASE,
    AllowERRate                   INTEGER,
    SavedBy                       TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..tbRadioOptions (
    RevenueID        TEXT NOCASE NOT NULL PRIMARY KEY,
    DischargeNotice  TEXT NOCASE,
    EnableRadioPF    TEXT NOCASE
);


-- Installation-wide feature switches 1 to 51.
CREATE TABLE DEDUVUROZ..tbrissettings (
    SettingID        INTEGER NOT NULL PRIMARY KEY,
    SettingName      TEXT NOCASE NOT NULL,
    SettingValue     TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..tbRadioMarkUpOptions (
    DepartmentID     TEXT NOCASE,
    Markup           REAL,
    Operator         TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..tbRadDefaultRadiologist (
    RevenueID        TEXT NOCASE NOT NULL PRIMARY KEY,
    Code             TEXT NOCASE,
    LastName         TEXT NOCASE,
    FirstName        TEXT NOCASE,
    MiddleName       TEXT NOCASE
);


-- The first row holds the main window's background picture.
CREATE TABLE DEDUVUROZ..tbRadBG (
    userid           TEXT NOCASE,
    BGImage          BLOB
);


CREATE TABLE DEDUVUROZ..tblBatchLineCodes (
    lineNumber       INTEGER,
    lineCode         TEXT NOCASE
);


-- Workstation access by Windows user name, kept by Sp_RadioAccess.
CREATE TABLE DEDUVUROZ..tbRadioAccess (
    WindowsUserName  TEXT NOCASE NOT NULL PRIMARY KEY,
    ResultEntry      TEXT NOCASE,
    Charging         TEXT NOCASE,
    PrevResults      TEXT NOCASE
);


-- Users, rights, log-ins ----------------------------------------------------------------

-- One row per log-in. The database numbers the rows, so two workstations logging in at once never
-- share a sequence number; LogOutDate stays empty while the log-in is open. Module is empty for
-- this program's log-ins and 'COMMU_MOD' for those of the hospital's communication module, which
-- logs into the same table.
CREATE TABLE DEDUVUROZ..tbDeduvuroz_UserLogin (
    LogSequence      INTEGER PRIMARY KEY AUTOINCREMENT,
    EmployeeID       TEXT NOCASE,
    LogInDate        DATETIME,
    Remarks          TEXT NOCASE,
    LogOutDate       DATETIME,
    Module           TEXT NOCASE,
    -- The network name of the workstation the run logged in at.
    Workstation      TEXT NOCASE,
    -- When the run last showed it is still going on (the server's time): the program touches
    -- its row at an interval, and a run untouched for longer has ended (see shared/RunAlive.h).
    AliveDate        DATETIME
);

CREATE INDEX DEDUVUROZ..ixUserLoginEmployee
    ON DEDUVUROZ..tbDeduvuroz_UserLogin (EmployeeID, LogOutDate);

-- The runs still going on, which tell the "open" marks that hold from those left by ended runs.
CREATE INDEX DEDUVUROZ..ixUserLoginOpen
    ON DEDUVUROZ..tbDeduvuroz_UserLogin (LogOutDate, AliveDate);


-- The request log: one row per awaited ward request form printed, with who printed it.
CREATE TABLE DEDUVUROZ..tbRadioRequestLog (
    LogID            INTEGER PRIMARY KEY AUTOINCREMENT,
    EmployeeID       TEXT NOCASE,
    RequestNum       TEXT NOCASE,
    IdNum            TEXT NOCASE,
    HospNum          TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    ItemID           TEXT NOCASE,
    Remarks          TEXT NOCASE,
    LogDate          DATETIME
);


-- Rights and sections of an employee as texts of IDs each preceded by "|", e.g. "|2|6|24".
CREATE TABLE DEDUVUROZ..tbRadioUserRights (
    EmployeeID       TEXT NOCASE NOT NULL PRIMARY KEY,
    EmployeeRights   TEXT NOCASE,
    RadioSectionID   TEXT NOCASE
);


-- The rights offered in the user-rights window.
CREATE TABLE DEDUVUROZ..tbRadioUserSettings (
    ItemID           TEXT NOCASE NOT NULL PRIMARY KEY,
    Description      TEXT NOCASE,
    Status           TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..tbRadioSection (
    RadioSectionID   TEXT NOCASE NOT NULL PRIMARY KEY,
    RadioSection     TEXT NOCASE,
    departmentID     TEXT NOCASE,
    Status           TEXT NOCASE
);


-- Film file numbers: one per patient and department. ControlNum is the department's running
-- number of the file when it was given.
CREATE TABLE DEDUVUROZ..tbRadioFileNumbers (
    RevenueID        TEXT NOCASE NOT NULL,
    FileNum          TEXT NOCASE NOT NULL,
    HospNum          TEXT NOCASE,
    LastName         TEXT NOCASE,
    FirstName        TEXT NOCASE,
    MiddleName       TEXT NOCASE,
    ControlNum       INTEGER,
    PRIMARY KEY (RevenueID, FileNum)
);

CREATE INDEX DEDUVUROZ..ixFileNumbersName ON DEDUVUROZ..tbRadioFileNumbers (RevenueID, LastName);

CREATE INDEX DEDUVUROZ..ixFileNumbersHospNum
    ON DEDUVUROZ..tbRadioFileNumbers (RevenueID, HospNum);

-- The file numbers of a department by issuance, the newest first.
CREATE INDEX DEDUVUROZ..ixFileNumbersControl
    ON DEDUVUROZ..tbRadioFileNumbers (RevenueID, ControlNum);


CREATE TABLE DEDUVUROZ..tbRadioDumpUserRights (
    EmployeeID       TEXT NOCASE,
    RightsID         TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixDumpUserRightsEmployee ON DEDUVUROZ..tbRadioDumpUserRights (EmployeeID);


-- Group types an employee may verify, e.g. "|1|3".
CREATE TABLE DEDUVUROZ..tbVerifyRights (
    EmployeeId       TEXT NOCASE NOT NULL PRIMARY KEY,
    Access           TEXT NOCASE,
    isActive         TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..tbFingerPrint (
    empnum           TEXT NOCASE NOT NULL,
    Finger           TEXT NOCASE NOT NULL,
    FingerPrint      BLOB,
    PRIMARY KEY (empnum, Finger)
);


-- Requests and results -------------------------------------------------------------------

-- One row per request line (exam, item or fee of a request) of every department. Also read as
-- tbradiologyrequests. The section request objects (tbXRRequest ...) are views of these rows: Code
-- is ItemID, swmrk and RequestStatus are swfin, [By] and UserID are EnteredBy.
CREATE TABLE DEDUVUROZ..tbDeduvurozRequests (
    LineID            INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum        TEXT NOCASE,
    RevenueID         TEXT NOCASE,
    ItemID            TEXT NOCASE,
    Description       TEXT NOCASE,
    RefNum            TEXT NOCASE,
    SlipNum           TEXT NOCASE,
    TransDate         DATETIME,
    IdNum             TEXT NOCASE,
    HospNum           TEXT NOCASE,
    LastName          TEXT NOCASE,
    FirstName         TEXT NOCASE,
    MiddleName        TEXT NOCASE,
    [Patient Name]    TEXT NOCASE,
    Birthdate         DATETIME,
    Sex               TEXT NOCASE,
    RoomID            TEXT NOCASE,
    RequestDoctorCode TEXT NOCASE,
    -- The requesting doctor's name as typed when he has no code (RequestDoctorCode '0').
    RequestDoctorName TEXT NOCASE,
    profID            TEXT NOCASE,
    Quantity          REAL,
    Amount            MONEY,
    Status            TEXT NOCASE,
    swfin             TEXT NOCASE,
    EnteredBy         TEXT NOCASE,
    ExamStart         DATETIME,
    ExamEnd           DATETIME,
    VerifyDate        DATETIME,
    ResultDate        DATETIME,
    isReleased        TEXT NOCASE,
    isResultOngoing   TEXT NOCASE,
    editedby          TEXT NOCASE,
    transcribedby     TEXT NOCASE,
    verifiedby        TEXT NOCASE,
    RadCode           TEXT NOCASE,
    CoRadiologist1    TEXT NOCASE,
    CoRadiologist2    TEXT NOCASE,
    resident          TEXT NOCASE,
    MSSClassification TEXT NOCASE,
    NumCase           TEXT NOCASE,
    isImageAvailable  TEXT NOCASE,
    EmailResult       TEXT NOCASE,
    studyuid          TEXT NOCASE,
    XrayNum           TEXT NOCASE,
    isPeme            TEXT NOCASE,
    isStat            TEXT NOCASE,
    issupply          TEXT NOCASE,
    AccessNum         TEXT NOCASE,
    Period            TEXT NOCASE,
    Payment           TEXT NOCASE,
    ImagingReason     TEXT NOCASE,
    -- The brief history of the patient the request was entered with.
    SurgicalReason    TEXT NOCASE,
    CancelReason      TEXT NOCASE,
    particular        TEXT NOCASE,
    precaution        TEXT NOCASE,
    relevant          TEXT NOCASE,
    media             TEXT NOCASE,
    ekg               TEXT NOCASE,
    creatinine        TEXT NOCASE,
    oximeter          TEXT NOCASE,
    Film1             REAL,
    Film2             REAL,
    Film3             REAL,
    Film4             REAL,
    Film5             REAL,
    Film6             REAL,
    Film7             REAL,
    Film8             REAL,
    -- The log-in (tbDeduvuroz_UserLogin.LogSequence) of the run whose result window holds the
    -- isResultOngoing mark: a mark of a run that ended without closing it (logged off, or no
    -- longer showing it is alive) is free.
    OngoingRun        INTEGER
);

CREATE INDEX DEDUVUROZ..ixRequestsRequestNum
    ON DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID);

-- A department's request numbers by the number each stands for (numbers of digits only): the
-- next number is drawn above the highest, read from the end of this index.
CREATE INDEX DEDUVUROZ..ixRequestsDeptNumber
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID,
        (CASE WHEN LENGTH(RequestNum) BETWEEN 1 AND 18 AND TRIM(RequestNum, '0123456789') = ''
              THEN CAST(RequestNum AS INTEGER) END));

-- The case numbers of a department (request status, at the sites that number cases): looked up
-- before a number is given to a line, and the next one is proposed above the highest number of
-- digits only, read from the end of the second index (the expression of spRadio_CaseNum). Most
-- lines have no case number: the first index holds only those that have one, so that the
-- planner's statistics see how few lines share a number.
CREATE INDEX DEDUVUROZ..ixRequestsAccessNum ON DEDUVUROZ..tbDeduvurozRequests (AccessNum)
    WHERE AccessNum IS NOT NULL;

CREATE INDEX DEDUVUROZ..ixRequestsDeptCaseNum
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID,
        (CASE WHEN LENGTH(AccessNum) BETWEEN 1 AND 18 AND TRIM(AccessNum, '0123456789') = ''
              THEN CAST(AccessNum AS INTEGER) END));

CREATE INDEX DEDUVUROZ..ixRequestsHospNum ON DEDUVUROZ..tbDeduvurozRequests (HospNum);

CREATE INDEX DEDUVUROZ..ixRequestsIdNum ON DEDUVUROZ..tbDeduvurozRequests (IdNum);

CREATE INDEX DEDUVUROZ..ixRequestsDeptDate
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, TransDate);

-- The requests of a range of days in every department (the emergency requests of admitted
-- patients under unified sections).
CREATE INDEX DEDUVUROZ..ixRequestsDate ON DEDUVUROZ..tbDeduvurozRequests (TransDate);

-- The requests master list: a department's newest lines first, in a fixed order, a page at a
-- time.
CREATE INDEX DEDUVUROZ..ixRequestsDeptDateLine
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, TransDate, LineID);

CREATE INDEX DEDUVUROZ..ixRequestsName ON DEDUVUROZ..tbDeduvurozRequests (LastName, FirstName);

CREATE INDEX DEDUVUROZ..ixRequestsRefNum ON DEDUVUROZ..tbDeduvurozRequests (RefNum);

CREATE INDEX DEDUVUROZ..ixRequestsSlipNum ON DEDUVUROZ..tbDeduvurozRequests (SlipNum);

CREATE INDEX DEDUVUROZ..ixRequestsStudy ON DEDUVUROZ..tbDeduvurozRequests (studyuid);

-- The ongoing-result marks of one holder, which his next log-in looks through.
CREATE INDEX DEDUVUROZ..ixRequestsOngoing
    ON DEDUVUROZ..tbDeduvurozRequests (isResultOngoing);

-- The worklist: a department's requests by date, and its name, radiologist and status searches,
-- each of which reads the newest requests of one value first, without a sort: by last name, by
-- radiologist, and by the status the list shows (the very expression of the worklist's status
-- column, worklist/WorklistQuery.cpp: change both together, under a new index name).
DROP INDEX IF EXISTS DEDUVUROZ..ixRequestsDeptName;

CREATE INDEX DEDUVUROZ..ixRequestsDeptNameDate
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, LastName, TransDate, LineID);

-- The worklist's default order, by name: a department's lines of one last name as the list shows
-- them (first name, middle name, line), so that a common name's first page is read in order, not
-- every line of the name sorted (worklist/WorklistQuery.cpp).
CREATE INDEX DEDUVUROZ..ixRequestsDeptNameOrder
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, LastName, FirstName, MiddleName, LineID);

-- The server's name index orders the names by the database's collation, which may pass over
-- blanks and marks, so that the names of one beginning need not lie together in it. This one
-- orders a department's names in lower case by the codes of their characters, whatever the
-- collation: the worklist's search by a name's beginning walks the names through it
-- (worklist/WorklistQuery.cpp), and the request status list reads a name's beginning as one
-- range of it (db/PrefixRange.cpp); both write the same expression.
-- @postgresql
CREATE INDEX DEDUVUROZ..ixRequestsDeptNameKey
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, (LOWER(CAST(LastName AS TEXT))) text_pattern_ops);
-- @end

CREATE INDEX DEDUVUROZ..ixRequestsRadCode ON DEDUVUROZ..tbDeduvurozRequests (RadCode, TransDate);

CREATE INDEX DEDUVUROZ..ixRequestsDeptRadCode
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, RadCode, TransDate, LineID);

-- The lines a cancellation may still take back (not cancelled, no result begun), a small part
-- of the years: the cancellation pick list's searches by last name read only these. Its
-- condition is written as the search writes it (hospital/RequestSearchProcedures.cpp): change
-- both together, under a new index name.
CREATE INDEX DEDUVUROZ..ixRequestsDeptNameCancellable
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, LastName, TransDate)
    WHERE COALESCE(swfin, '') <> 'C' AND COALESCE(Status, 'X') = 'X';

-- The lines without a verified result and not cancelled, a small part of the years, newest
-- first: the requests master list of the department and of one radiologist. Their condition is
-- written as the list writes it (hospital/RequestSearchProcedures.cpp): change both together,
-- under new index names.
CREATE INDEX DEDUVUROZ..ixRequestsDeptOpenDate
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, TransDate, LineID)
    WHERE COALESCE(swfin, '') <> 'C' AND (CASE WHEN Status = 'V' THEN '1' ELSE '0' END) = '0';

CREATE INDEX DEDUVUROZ..ixRequestsDeptRadOpen
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, RadCode, TransDate, LineID)
    WHERE COALESCE(swfin, '') <> 'C' AND (CASE WHEN Status = 'V' THEN '1' ELSE '0' END) = '0';

DROP INDEX IF EXISTS DEDUVUROZ..ixRequestsDeptStatus;

CREATE INDEX DEDUVUROZ..ixRequestsDeptListStatus
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID,
        (CASE WHEN swfin = 'C' THEN 'R'
              WHEN Status = 'X' THEN 'X'
              WHEN Status = 'V' AND VerifyDate IS NOT NULL
                   AND COALESCE(isReleased, '') = '1' THEN 'Re'
              WHEN Status = 'V' AND VerifyDate IS NOT NULL
                   AND COALESCE(isReleased, '') = '' THEN 'V'
              WHEN Status = 'Y' AND VerifyDate IS NULL THEN 'Y'
              ELSE 'X' END),
        TransDate, LineID);

-- The lines whose exam is under way (pending, not cancelled, begun and not ended), a few at any
-- time, newest first: the worklist's search for them over all dates. The condition is written as
-- the search writes it (kExamUnderWaySql, worklist/WorklistQuery.h): change both together, under
-- a new index name.
CREATE INDEX DEDUVUROZ..ixRequestsDeptExamUnderWay
    ON DEDUVUROZ..tbDeduvurozRequests (RevenueID, TransDate, LineID)
    WHERE Status = 'X' AND COALESCE(swfin, '') <> 'C' AND ExamStart IS NOT NULL
          AND ExamEnd IS NULL;


-- One row per result of every department. The section result objects (tbXRResult ...) are views of
-- these rows.
CREATE TABLE DEDUVUROZ..tbDeduvurozResults (
    ResultID           INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum         TEXT NOCASE,
    RevenueID          TEXT NOCASE,
    HospNum            TEXT NOCASE,
    Idnum              TEXT NOCASE,
    ItemCode           TEXT NOCASE,
    Interpretation     TEXT NOCASE,
    PlainText          TEXT NOCASE,
    interpretationcode TEXT NOCASE,
    EditCount          INTEGER,
    ResultDate         DATETIME,
    ExamDate           DATETIME,
    verifydate         DATETIME,
    VerifyByID         TEXT NOCASE,
    Verifier1          TEXT NOCASE,
    Verifier2          TEXT NOCASE,
    RadTech            TEXT NOCASE,
    TranscribedbyID    TEXT NOCASE,
    RadCode            TEXT NOCASE,
    RadCode2           TEXT NOCASE,
    CoRadiologist3     TEXT NOCASE,
    CoRadiologist4     TEXT NOCASE,
    isReleased         TEXT NOCASE,
    FileNum            TEXT NOCASE,
    ControlNum         TEXT NOCASE,
    NumCase            TEXT NOCASE,
    UNIQUE (RequestNum, RevenueID)
);

CREATE INDEX DEDUVUROZ..ixResultsHospNum ON DEDUVUROZ..tbDeduvurozResults (HospNum);


-- Releasing a result through any result name marks its request lines released, which is what the
-- worklist reads: the lines of the same department, request and patient only, since request
-- numbers are drawn per department.
-- @sqlite
CREATE TRIGGER DEDUVUROZ..trResultReleased
    AFTER UPDATE OF isReleased ON DEDUVUROZ..tbDeduvurozResults
WHEN NEW.isReleased IS NOT OLD.isReleased
BEGIN
    UPDATE DEDUVUROZ..tbDeduvurozRequests SET isReleased = NEW.isReleased
     WHERE RequestNum = NEW.RequestNum AND HospNum = NEW.HospNum
       AND RevenueID = NEW.RevenueID;
END;
-- @postgresql
CREATE RULE rlResultReleased AS ON UPDATE TO DEDUVUROZ..tbDeduvurozResults
WHERE NEW.isReleased IS DISTINCT FROM OLD.isReleased
DO ALSO UPDATE DEDUVUROZ..tbDeduvurozRequests SET isReleased = NEW.isReleased
     WHERE RequestNum = NEW.RequestNum AND HospNum = NEW.HospNum
       AND RevenueID = NEW.RevenueID;
-- @end


-- Section request and result objects --------------------------------------------------------
-- Each is a view of the common rows restricted to the section's revenue IDs (its departments and
-- the site variants of its IDs). On SQLite the INSTEAD OF triggers write through to the common
-- table; on PostgreSQL these simple views are updatable as they stand.

CREATE VIEW DEDUVUROZ..tbCTRequest AS
SELECT LineID, RequestNum, RevenueID, RefNum, ItemID AS Code, HospNum, IdNum, swfin,
       EnteredBy AS [By], TransDate, AccessNum, Period, ImagingReason, CancelReason,
       isResultOngoing, particular, precaution, relevant, media, ekg, creatinine, oximeter
  FROM DEDUVUROZ..tbDeduvurozRequests
WHERE RevenueID IN ('CT')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'CTSCAN');

CREATE VIEW DEDUVUROZ..tbXRRequest AS
SELECT LineID, RequestNum, RevenueID, RefNum, ItemID AS Code, HospNum, IdNum, swfin,
       EnteredBy AS [By], TransDate, AccessNum, Period, ImagingReason, CancelReason,
       isResultOngoing, particular, precaution, relevant, media, ekg, creatinine, oximeter
  FROM DEDUVUROZ..tbDeduvurozRequests
WHERE RevenueID IN ('XR')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'XRAY');

CREATE VIEW DEDUVUROZ..tbULRequest AS
SELECT LineID, RequestNum, RevenueID, RefNum, ItemID AS Code, HospNum, IdNum, swfin,
       EnteredBy AS [By], TransDate, AccessNum, Period, ImagingReason, CancelReason,
       isResultOngoing, particular, precaution, relevant, media, ekg, creatinine, oximeter
  FROM DEDUVUROZ..tbDeduvurozRequests
WHERE RevenueID IN ('US')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'ULTRA');

CREATE VIEW DEDUVUROZ..tbMRIRequest AS
SELECT LineID, RequestNum, RevenueID, RefNum, ItemID AS Code, HospNum, IdNum, swfin,
       EnteredBy AS [By], TransDate, AccessNum, Period, ImagingReason, CancelReason,
       isResultOngoing, particular, precaution, relevant, media, ekg, creatinine, oximeter
  FROM DEDUVUROZ..tbDeduvurozRequests
WHERE RevenueID IN ('RI', 'MR', 'MI', 'MS')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'MRI');

CREATE VIEW DEDUVUROZ..tbMRIRequest1 AS
SELECT LineID, RequestNum, RevenueID, RefNum, ItemID AS Code, swfin
  FROM DEDUVUROZ..tbDeduvurozRequests
WHERE RevenueID = 'RI';

CREATE VIEW DEDUVUROZ..tbMammoMaster AS
SELECT LineID, RequestNum, RevenueID, RefNum, ItemID AS Code, HospNum, IdNum, swfin AS swmrk,
       EnteredBy AS UserID, TransDate, AccessNum, Period, ImagingReason, CancelReason,
       isResultOngoing, particular, precaution, relevant, media, ekg, creatinine, oximeter
  FROM DEDUVUROZ..tbDeduvurozRequests
WHERE RevenueID IN ('MM', 'MG')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'MAMMO');

CREATE VIEW DEDUVUROZ..tbOBULRequest AS
SELECT LineID, RequestNum, RevenueID, RefNum, ItemID AS Code, HospNum, IdNum, swfin,
       EnteredBy AS [By], TransDate, AccessNum, Period, ImagingReason, CancelReason,
       isResultOngoing, particular, precaution, relevant, media, ekg, creatinine, oximeter
  FROM DEDUVUROZ..tbDeduvurozRequests
WHERE RevenueID IN ('WH', 'WC', 'PG', 'O1')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'OBULTRA');

CREATE VIEW DEDUVUROZ..tbNucMaster AS
SELECT LineID, RequestNum, RevenueID, RefNum, ItemID AS Code, HospNum, IdNum,
       swfin AS RequestStatus, EnteredBy AS UserID, TransDate, AccessNum, Period, ImagingReason,
       CancelReason, isResultOngoing, particular, precaution, relevant, media, ekg, creatinine,
       oximeter
  FROM DEDUVUROZ..tbDeduvurozRequests
WHERE RevenueID IN ('NU')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'NUCLEAR');

CREATE VIEW DEDUVUROZ..tbRequestMaster AS
SELECT LineID, RequestNum, RevenueID, RefNum, ItemID AS Code, HospNum, IdNum, swfin,
       EnteredBy AS [by], TransDate, AccessNum, Period, ImagingReason, CancelReason,
       isResultOngoing, particular, precaution, relevant, media, ekg, creatinine, oximeter
  FROM DEDUVUROZ..tbDeduvurozRequests
WHERE RevenueID NOT IN ('CT', 'XR', 'US', 'RI', 'MR', 'MI', 'MS', 'MM', 'MG', 'WH', 'WC', 'PG',
                        'O1', 'NU')
  AND RevenueID NOT IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues
                         WHERE Form IN ('CTSCAN', 'XRAY', 'ULTRA', 'MRI', 'MAMMO', 'OBULTRA',
                                        'NUCLEAR'));

CREATE VIEW DEDUVUROZ..tbCTResult AS
SELECT ResultID, Idnum, ItemCode, RequestNum, RevenueID, HospNum, Interpretation, EditCount,
       Verifier1, Verifier2, RadTech, TranscribedbyID, isReleased
  FROM DEDUVUROZ..tbDeduvurozResults
WHERE RevenueID IN ('CT')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'CTSCAN');

CREATE VIEW DEDUVUROZ..tbXRResult AS
SELECT ResultID, Idnum, ItemCode, RequestNum, RevenueID, HospNum, Interpretation, EditCount,
       Verifier1, Verifier2, RadTech, TranscribedbyID, isReleased
  FROM DEDUVUROZ..tbDeduvurozResults
WHERE RevenueID IN ('XR')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'XRAY');

CREATE VIEW DEDUVUROZ..tbULResult AS
SELECT ResultID, Idnum, ItemCode, RequestNum, RevenueID, HospNum, Interpretation, EditCount,
       Verifier1, Verifier2, RadTech, TranscribedbyID, isReleased
  FROM DEDUVUROZ..tbDeduvurozResults
WHERE RevenueID IN ('US')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'ULTRA');

CREATE VIEW DEDUVUROZ..tbMRIResult AS
SELECT ResultID, Idnum, ItemCode, RequestNum, RevenueID, HospNum, Interpretation, EditCount,
       Verifier1, Verifier2, RadTech, TranscribedbyID, isReleased
  FROM DEDUVUROZ..tbDeduvurozResults
WHERE RevenueID IN ('RI', 'MR', 'MI', 'MS')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'MRI');

CREATE VIEW DEDUVUROZ..tbMammoResult AS
SELECT ResultID, Idnum, ItemCode, RequestNum, RevenueID, HospNum, Interpretation, EditCount,
       Verifier1, Verifier2, RadTech, TranscribedbyID, isReleased
  FROM DEDUVUROZ..tbDeduvurozResults
WHERE RevenueID IN ('MM', 'MG')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'MAMMO');

CREATE VIEW DEDUVUROZ..tbOBULResult AS
SELECT ResultID, Idnum, ItemCode, RequestNum, RevenueID, HospNum, Interpretation, EditCount,
       Verifier1, Verifier2, RadTech, TranscribedbyID, isReleased
  FROM DEDUVUROZ..tbDeduvurozResults
WHERE RevenueID IN ('WH', 'WC', 'PG', 'O1')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'OBULTRA');

CREATE VIEW DEDUVUROZ..tbNucLogBook AS
SELECT ResultID, Idnum, ItemCode, RequestNum, RevenueID, HospNum, Interpretation, EditCount,
       Verifier1, Verifier2, RadTech, TranscribedbyID, isReleased
  FROM DEDUVUROZ..tbDeduvurozResults
WHERE RevenueID IN ('NU')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'NUCLEAR');

CREATE VIEW DEDUVUROZ..tbResultMaster AS
SELECT ResultID, Idnum, ItemCode, RequestNum, RevenueID, HospNum, Interpretation, EditCount,
       Verifier1, Verifier2, RadTech, TranscribedbyID, isReleased
  FROM DEDUVUROZ..tbDeduvurozResults
WHERE RevenueID NOT IN ('CT', 'XR', 'US', 'RI', 'MR', 'MI', 'MS', 'MM', 'MG', 'WH', 'WC', 'PG',
                        'O1', 'NU')
  AND RevenueID NOT IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues
                         WHERE Form IN ('CTSCAN', 'XRAY', 'ULTRA', 'MRI', 'MAMMO', 'OBULTRA',
                                        'NUCLEAR'));

-- @sqlite
-- The section request views of the common request table, written through to it.
-- @each CTRequest XRRequest ULRequest MRIRequest OBULRequest
CREATE TRIGGER DEDUVUROZ..tr{each}Update
    INSTEAD OF UPDATE ON DEDUVUROZ..tb{each}
BEGIN
    UPDATE DEDUVUROZ..tbDeduvurozRequests
       SET RequestNum = NEW.RequestNum,
           RevenueID = NEW.RevenueID,
           RefNum = NEW.RefNum,
           ItemID = NEW.Code,
           HospNum = NEW.HospNum,
           IdNum = NEW.IdNum,
           swfin = NEW.swfin,
           EnteredBy = NEW.[By],
           TransDate = NEW.TransDate,
           AccessNum = NEW.AccessNum,
           Period = NEW.Period,
           ImagingReason = NEW.ImagingReason,
           CancelReason = NEW.CancelReason,
           isResultOngoing = NEW.isResultOngoing,
           particular = NEW.particular,
           precaution = NEW.precaution,
           relevant = NEW.relevant,
           media = NEW.media,
           ekg = NEW.ekg,
           creatinine = NEW.creatinine,
           oximeter = NEW.oximeter
     WHERE LineID = OLD.LineID;
END;

CREATE TRIGGER DEDUVUROZ..tr{each}Insert
    INSTEAD OF INSERT ON DEDUVUROZ..tb{each}
BEGIN
    INSERT INTO DEDUVUROZ..tbDeduvurozRequests
           (RequestNum, RevenueID, RefNum, ItemID, HospNum, IdNum, swfin, EnteredBy, TransDate,
            AccessNum, Period, ImagingReason, CancelReason, isResultOngoing, particular,
            precaution, relevant, media, ekg, creatinine, oximeter)
    VALUES (NEW.RequestNum, NEW.RevenueID, NEW.RefNum, NEW.Code, NEW.HospNum, NEW.IdNum,
            NEW.swfin, NEW.[By], NEW.TransDate, NEW.AccessNum, NEW.Period, NEW.ImagingReason,
            NEW.CancelReason, NEW.isResultOngoing, NEW.particular, NEW.precaution, NEW.relevant,
            NEW.media, NEW.ekg, NEW.creatinine, NEW.oximeter);
END;

CREATE TRIGGER DEDUVUROZ..tr{each}Delete
    INSTEAD OF DELETE ON DEDUVUROZ..tb{each}
BEGIN
    DELETE FROM DEDUVUROZ..tbDeduvurozRequests WHERE LineID = OLD.LineID;
END;
-- @end each

CREATE TRIGGER DEDUVUROZ..trMRIRequest1Update
    INSTEAD OF UPDATE ON DEDUVUROZ..tbMRIRequest1
BEGIN
    UPDATE DEDUVUROZ..tbDeduvurozRequests
       SET RequestNum = NEW.RequestNum,
           RevenueID = NEW.RevenueID,
           RefNum = NEW.RefNum,
           ItemID = NEW.Code,
           swfin = NEW.swfin
     WHERE LineID = OLD.LineID;
END;

CREATE TRIGGER DEDUVUROZ..trMRIRequest1Insert
    INSTEAD OF INSERT ON DEDUVUROZ..tbMRIRequest1
BEGIN
    INSERT INTO DEDUVUROZ..tbDeduvurozRequests
           (RequestNum, RevenueID, RefNum, ItemID, swfin)
    VALUES (NEW.RequestNum, NEW.RevenueID, NEW.RefNum, NEW.Code, NEW.swfin);
END;

CREATE TRIGGER DEDUVUROZ..trMammoMasterUpdate
    INSTEAD OF UPDATE ON DEDUVUROZ..tbMammoMaster
BEGIN
    UPDATE DEDUVUROZ..tbDeduvurozRequests
       SET RequestNum = NEW.RequestNum,
           RevenueID = NEW.RevenueID,
           RefNum = NEW.RefNum,
           ItemID = NEW.Code,
           HospNum = NEW.HospNum,
           IdNum = NEW.IdNum,
           swfin = NEW.swmrk,
           EnteredBy = NEW.UserID,
           TransDate = NEW.TransDate,
           AccessNum = NEW.AccessNum,
           Period = NEW.Period,
           ImagingReason = NEW.ImagingReason,
           CancelReason = NEW.CancelReason,
           isResultOngoing = NEW.isResultOngoing,
           particular = NEW.particular,
           precaution = NEW.precaution,
           relevant = NEW.relevant,
           media = NEW.media,
           ekg = NEW.ekg,
           creatinine = NEW.creatinine,
           oximeter = NEW.oximeter
     WHERE LineID = OLD.LineID;
END;

CREATE TRIGGER DEDUVUROZ..trMammoMasterInsert
    INSTEAD OF INSERT ON DEDUVUROZ..tbMammoMaster
BEGIN
    INSERT INTO DEDUVUROZ..tbDeduvurozRequests
           (RequestNum, RevenueID, RefNum, ItemID, HospNum, IdNum, swfin, EnteredBy, TransDate,
            AccessNum, Period, ImagingReason, CancelReason, isResultOngoing, particular,
            precaution, relevant, media, ekg, creatinine, oximeter)
    VALUES (NEW.RequestNum, NEW.RevenueID, NEW.RefNum, NEW.Code, NEW.HospNum, NEW.IdNum,
            NEW.swmrk, NEW.UserID, NEW.TransDate, NEW.AccessNum, NEW.Period, NEW.ImagingReason,
            NEW.CancelReason, NEW.isResultOngoing, NEW.particular, NEW.precaution, NEW.relevant,
            NEW.media, NEW.ekg, NEW.creatinine, NEW.oximeter);
END;

CREATE TRIGGER DEDUVUROZ..trNucMasterUpdate
    INSTEAD OF UPDATE ON DEDUVUROZ..tbNucMaster
BEGIN
    UPDATE DEDUVUROZ..tbDeduvurozRequests
       SET RequestNum = NEW.RequestNum,
           RevenueID = NEW.RevenueID,
           RefNum = NEW.RefNum,
           ItemID = NEW.Code,
           HospNum = NEW.HospNum,
           IdNum = NEW.IdNum,
           swfin = NEW.RequestStatus,
           EnteredBy = NEW.UserID,
           TransDate = NEW.TransDate,
           AccessNum = NEW.AccessNum,
           Period = NEW.Period,
           ImagingReason = NEW.ImagingReason,
           CancelReason = NEW.CancelReason,
           isResultOngoing = NEW.isResultOngoing,
           particular = NEW.particular,
           precaution = NEW.precaution,
           relevant = NEW.relevant,
           media = NEW.media,
           ekg = NEW.ekg,
           creatinine = NEW.creatinine,
           oximeter = NEW.oximeter
     WHERE LineID = OLD.LineID;
END;

CREATE TRIGGER DEDUVUROZ..trNucMasterInsert
    INSTEAD OF INSERT ON DEDUVUROZ..tbNucMaster
BEGIN
    INSERT INTO DEDUVUROZ..tbDeduvurozRequests
           (RequestNum, RevenueID, RefNum, ItemID, HospNum, IdNum, swfin, EnteredBy, TransDate,
            AccessNum, Period, ImagingReason, CancelReason, isResultOngoing, particular,
            precaution, relevant, media, ekg, creatinine, oximeter)
    VALUES (NEW.RequestNum, NEW.RevenueID, NEW.RefNum, NEW.Code, NEW.HospNum, NEW.IdNum,
            NEW.RequestStatus, NEW.UserID, NEW.TransDate, NEW.AccessNum, NEW.Period,
            NEW.ImagingReason, NEW.CancelReason, NEW.isResultOngoing, NEW.particular,
            NEW.precaution, NEW.relevant, NEW.media, NEW.ekg, NEW.creatinine, NEW.oximeter);
END;

CREATE TRIGGER DEDUVUROZ..trRequestMasterUpdate
    INSTEAD OF UPDATE ON DEDUVUROZ..tbRequestMaster
BEGIN
    UPDATE DEDUVUROZ..tbDeduvurozRequests
       SET RequestNum = NEW.RequestNum,
           RevenueID = NEW.RevenueID,
           RefNum = NEW.RefNum,
           ItemID = NEW.Code,
           HospNum = NEW.HospNum,
           IdNum = NEW.IdNum,
           swfin = NEW.swfin,
           EnteredBy = NEW.[by],
           TransDate = NEW.TransDate,
           AccessNum = NEW.AccessNum,
           Period = NEW.Period,
           ImagingReason = NEW.ImagingReason,
           CancelReason = NEW.CancelReason,
           isResultOngoing = NEW.isResultOngoing,
           particular = NEW.particular,
           precaution = NEW.precaution,
           relevant = NEW.relevant,
           media = NEW.media,
           ekg = NEW.ekg,
           creatinine = NEW.creatinine,
           oximeter = NEW.oximeter
     WHERE LineID = OLD.LineID;
END;

CREATE TRIGGER DEDUVUROZ..trRequestMasterInsert
    INSTEAD OF INSERT ON DEDUVUROZ..tbRequestMaster
BEGIN
    INSERT INTO DEDUVUROZ..tbDeduvurozRequests
           (RequestNum, RevenueID, RefNum, ItemID, HospNum, IdNum, swfin, EnteredBy, TransDate,
            AccessNum, Period, ImagingReason, CancelReason, isResultOngoing, particular,
            precaution, relevant, media, ekg, creatinine, oximeter)
    VALUES (NEW.RequestNum, NEW.RevenueID, NEW.RefNum, NEW.Code, NEW.HospNum, NEW.IdNum,
            NEW.swfin, NEW.[by], NEW.TransDate, NEW.AccessNum, NEW.Period, NEW.ImagingReason,
            NEW.CancelReason, NEW.isResultOngoing, NEW.particular, NEW.precaution, NEW.relevant,
            NEW.media, NEW.ekg, NEW.creatinine, NEW.oximeter);
END;

-- @each MRIRequest1 MammoMaster NucMaster RequestMaster
CREATE TRIGGER DEDUVUROZ..tr{each}Delete
    INSTEAD OF DELETE ON DEDUVUROZ..tb{each}
BEGIN
    DELETE FROM DEDUVUROZ..tbDeduvurozRequests WHERE LineID = OLD.LineID;
END;
-- @end each

-- The section result views of the common result table, written through to it.
-- @each CTResult XRResult ULResult MRIResult MammoResult OBULResult NucLogBook ResultMaster
CREATE TRIGGER DEDUVUROZ..tr{each}Update
    INSTEAD OF UPDATE ON DEDUVUROZ..tb{each}
BEGIN
    UPDATE DEDUVUROZ..tbDeduvurozResults
       SET Idnum = NEW.Idnum,
           ItemCode = NEW.ItemCode,
           RequestNum = NEW.RequestNum,
           RevenueID = NEW.RevenueID,
           HospNum = NEW.HospNum,
           Interpretation = NEW.Interpretation,
           EditCount = NEW.EditCount,
           Verifier1 = NEW.Verifier1,
           Verifier2 = NEW.Verifier2,
           RadTech = NEW.RadTech,
           TranscribedbyID = NEW.TranscribedbyID,
           isReleased = NEW.isReleased
     WHERE ResultID = OLD.ResultID;
END;

CREATE TRIGGER DEDUVUROZ..tr{each}Insert
    INSTEAD OF INSERT ON DEDUVUROZ..tb{each}
BEGIN
    INSERT INTO DEDUVUROZ..tbDeduvurozResults
           (Idnum, ItemCode, RequestNum, RevenueID, HospNum, Interpretation, EditCount,
            Verifier1, Verifier2, RadTech, TranscribedbyID, isReleased)
    VALUES (NEW.Idnum, NEW.ItemCode, NEW.RequestNum, NEW.RevenueID, NEW.HospNum,
            NEW.Interpretation, NEW.EditCount, NEW.Verifier1, NEW.Verifier2, NEW.RadTech,
            NEW.TranscribedbyID, NEW.isReleased);
END;
-- @end each

-- @each CTResult XRResult ULResult MRIResult MammoResult OBULResult NucLogBook
CREATE TRIGGER DEDUVUROZ..tr{each}Delete
    INSTEAD OF DELETE ON DEDUVUROZ..tb{each}
BEGIN
    DELETE FROM DEDUVUROZ..tbDeduvurozResults WHERE ResultID = OLD.ResultID;
END;
-- @end each

CREATE TRIGGER DEDUVUROZ..trResultMasterDelete
    INSTEAD OF DELETE ON DEDUVUROZ..tbResultMaster
BEGIN
    DELETE FROM DEDUVUROZ..tbDeduvurozResults WHERE ResultID = OLD.ResultID;
END;
-- @end


-- Result history: one real table per section; rows are versions of a verified result -------

CREATE TABLE DEDUVUROZ..tbCTResultHistory (
    RequestNum       TEXT NOCASE,
    Version          INTEGER,
    VerifyDate       DATETIME,
    VerifybyID       TEXT NOCASE,
    Interpretation   TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RadCode          TEXT NOCASE,
    RadCode2         TEXT NOCASE,
    Reason           TEXT NOCASE,
    ReasonCategory   TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixCTResultHistoryRequest
    ON DEDUVUROZ..tbCTResultHistory (RequestNum, Version);



CREATE TABLE DEDUVUROZ..tbXrResultHistory (
    RequestNum       TEXT NOCASE,
    Version          INTEGER,
    VerifyDate       DATETIME,
    VerifybyID       TEXT NOCASE,
    Interpretation   TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RadCode          TEXT NOCASE,
    RadCode2         TEXT NOCASE,
    Reason           TEXT NOCASE,
    ReasonCategory   TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixXrResultHistoryRequest
    ON DEDUVUROZ..tbXrResultHistory (RequestNum, Version);



CREATE TABLE DEDUVUROZ..tbUltraResultHistory (
    RequestNum       TEXT NOCASE,
    Version          INTEGER,
    VerifyDate       DATETIME,
    VerifybyID       TEXT NOCASE,
    Interpretation   TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RadCode          TEXT NOCASE,
    RadCode2         TEXT NOCASE,
    Reason           TEXT NOCASE,
    ReasonCategory   TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixUltraResultHistoryRequest
    ON DEDUVUROZ..tbUltraResultHistory (RequestNum, Version);



CREATE TABLE DEDUVUROZ..tbMRIResultHistory (
    RequestNum       TEXT NOCASE,
    Version          INTEGER,
    VerifyDate       DATETIME,
    VerifybyID       TEXT NOCASE,
    Interpretation   TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RadCode          TEXT NOCASE,
    RadCode2         TEXT NOCASE,
    Reason           TEXT NOCASE,
    ReasonCategory   TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixMRIResultHistoryRequest
    ON DEDUVUROZ..tbMRIResultHistory (RequestNum, Version);



CREATE TABLE DEDUVUROZ..tbMAMMOResultHistory (
    RequestNum       TEXT NOCASE,
    Version          INTEGER,
    VerifyDate       DATETIME,
    VerifybyID       TEXT NOCASE,
    Interpretation   TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RadCode          TEXT NOCASE,
    RadCode2         TEXT NOCASE,
    Reason           TEXT NOCASE,
    ReasonCategory   TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixMAMMOResultHistoryRequest
    ON DEDUVUROZ..tbMAMMOResultHistory (RequestNum, Version);



CREATE TABLE DEDUVUROZ..tbOBResultHistory (
    RequestNum       TEXT NOCASE,
    Version          INTEGER,
    VerifyDate       DATETIME,
    VerifybyID       TEXT NOCASE,
    Interpretation   TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RadCode          TEXT NOCASE,
    RadCode2         TEXT NOCASE,
    Reason           TEXT NOCASE,
    ReasonCategory   TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixOBResultHistoryRequest
    ON DEDUVUROZ..tbOBResultHistory (RequestNum, Version);



CREATE TABLE DEDUVUROZ..tbNUCResultHistory (
    RequestNum       TEXT NOCASE,
    Version          INTEGER,
    VerifyDate       DATETIME,
    VerifybyID       TEXT NOCASE,
    Interpretation   TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RadCode          TEXT NOCASE,
    RadCode2         TEXT NOCASE,
    Reason           TEXT NOCASE,
    ReasonCategory   TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixNUCResultHistoryRequest
    ON DEDUVUROZ..tbNUCResultHistory (RequestNum, Version);



CREATE TABLE DEDUVUROZ..tbRadioResultHistory (
    RequestNum       TEXT NOCASE,
    Version          INTEGER,
    VerifyDate       DATETIME,
    VerifybyID       TEXT NOCASE,
    Interpretation   TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RadCode          TEXT NOCASE,
    RadCode2         TEXT NOCASE,
    Reason           TEXT NOCASE,
    ReasonCategory   TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixRadioResultHistoryRequest
    ON DEDUVUROZ..tbRadioResultHistory (RequestNum, Version);

-- Results taken back by a cancellation: the result row as it stood, with who cancelled it, when
-- and why, so that a new result can be entered for the request and the wrong one is not lost.
CREATE TABLE DEDUVUROZ..tbRadioCancelledResults (
    CancelID           INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum         TEXT NOCASE,
    RevenueID          TEXT NOCASE,
    HospNum            TEXT NOCASE,
    Idnum              TEXT NOCASE,
    ItemCode           TEXT NOCASE,
    Interpretation     TEXT NOCASE,
    PlainText          TEXT NOCASE,
    interpretationcode TEXT NOCASE,
    EditCount          INTEGER,
    ResultDate         DATETIME,
    ExamDate           DATETIME,
    verifydate         DATETIME,
    VerifyByID         TEXT NOCASE,
    RadCode            TEXT NOCASE,
    RadCode2           TEXT NOCASE,
    TranscribedbyID    TEXT NOCASE,
    isReleased         TEXT NOCASE,
    CancelledBy        TEXT NOCASE,
    CancelReason       TEXT NOCASE,
    CancelDate         DATETIME
);

CREATE INDEX DEDUVUROZ..ixRadioCancelledResultsRequest
    ON DEDUVUROZ..tbRadioCancelledResults (RequestNum, RevenueID);



-- Interpretation templates, result formats, reference values -------------------------------

-- Interpretation templates; a code is unique within its department.
CREATE TABLE DEDUVUROZ..tbRadInterpretations (
    RevenueID        TEXT NOCASE NOT NULL,
    Code             TEXT NOCASE NOT NULL,
    Description      TEXT NOCASE,
    SectionID        TEXT NOCASE,
    Interpretation   TEXT NOCASE,
    Normal           TEXT NOCASE,
    ExamCode         TEXT NOCASE,
    RadCode          TEXT NOCASE,
    Gender           TEXT NOCASE,
    Equipment        TEXT NOCASE,
    PRIMARY KEY (RevenueID, Code)
);


-- The section template names are views of the templates of the section's revenue IDs.

CREATE VIEW DEDUVUROZ..tbCTInterpretation AS
SELECT Code, Equipment, Interpretation, RevenueID AS strGrevenueid, Description
  FROM DEDUVUROZ..tbRadInterpretations
WHERE RevenueID IN ('CT')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'CTSCAN');

CREATE VIEW DEDUVUROZ..tbXRInterpretation AS
SELECT Code, Equipment, Interpretation, RevenueID AS strGrevenueid, Description
  FROM DEDUVUROZ..tbRadInterpretations
WHERE RevenueID IN ('XR')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'XRAY');

CREATE VIEW DEDUVUROZ..tbULInterpretation AS
SELECT Code, Equipment, Interpretation, RevenueID AS strGrevenueid, Description
  FROM DEDUVUROZ..tbRadInterpretations
WHERE RevenueID IN ('US')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'ULTRA');

CREATE VIEW DEDUVUROZ..tbMRIInterpretation AS
SELECT Code, Equipment, Interpretation, RevenueID AS strGrevenueid, Description
  FROM DEDUVUROZ..tbRadInterpretations
WHERE RevenueID IN ('RI', 'MR', 'MI', 'MS')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'MRI');

CREATE VIEW DEDUVUROZ..tbMMInterpretation AS
SELECT Code, Equipment, Interpretation, RevenueID AS strGrevenueid, Description
  FROM DEDUVUROZ..tbRadInterpretations
WHERE RevenueID IN ('MM', 'MG')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'MAMMO');

CREATE VIEW DEDUVUROZ..tbOBInterpretation AS
SELECT Code, Equipment, Interpretation, RevenueID AS strGrevenueid, Description
  FROM DEDUVUROZ..tbRadInterpretations
WHERE RevenueID IN ('WH', 'WC', 'PG', 'O1')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'OBULTRA');

CREATE VIEW DEDUVUROZ..tbNUInterpretation AS
SELECT Code, Equipment, Interpretation, RevenueID AS strGrevenueid, Description
  FROM DEDUVUROZ..tbRadInterpretations
WHERE RevenueID IN ('NU')
    OR RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues WHERE Form = 'NUCLEAR');

CREATE VIEW DEDUVUROZ..tbInterpretationTempMaster AS
SELECT Code, Equipment, Interpretation, RevenueID AS strGrevenueid, Description
  FROM DEDUVUROZ..tbRadInterpretations
WHERE RevenueID NOT IN ('CT', 'XR', 'US', 'RI', 'MR', 'MI', 'MS', 'MM', 'MG', 'WH', 'WC', 'PG',
                        'O1', 'NU')
  AND RevenueID NOT IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues
                         WHERE Form IN ('CTSCAN', 'XRAY', 'ULTRA', 'MRI', 'MAMMO', 'OBULTRA',
                                        'NUCLEAR'));


CREATE TABLE DEDUVUROZ..tbBuildInterpretExamCode (
    ItemID           TEXT NOCASE NOT NULL,
    Description      TEXT NOCASE,
    InterpretCode    TEXT NOCASE NOT NULL,
    RevenueID        TEXT NOCASE NOT NULL,
    PRIMARY KEY (ItemID, InterpretCode, RevenueID)
);


-- The measurement table kept beside a template: 13 labels and 28 cells, one row per template.
CREATE TABLE DEDUVUROZ..tbRadInterpretationTable (
    InterpretCode    TEXT NOCASE NOT NULL,
    RevenueID        TEXT NOCASE NOT NULL,
    FieldName1 TEXT NOCASE,
    FieldName2 TEXT NOCASE,
    FieldName3 TEXT NOCASE,
    FieldName4 TEXT NOCASE,
    FieldName5 TEXT NOCASE,
    FieldName6 TEXT NOCASE,
    FieldName7 TEXT NOCASE,
    FieldName8 TEXT NOCASE,
    FieldName9 TEXT NOCASE,
    FieldName10 TEXT NOCASE,
    FieldName11 TEXT NOCASE,
    FieldName12 TEXT NOCASE,
    FieldName13 TEXT NOCASE,
    Cell1 TEXT NOCASE,
    Cell2 TEXT NOCASE,
    Cell3 TEXT NOCASE,
    Cell4 TEXT NOCASE,
    Cell5 TEXT NOCASE,
    Cell6 TEXT NOCASE,
    Cell7 TEXT NOCASE,
    Cell8 TEXT NOCASE,
    Cell9 TEXT NOCASE,
    Cell10 TEXT NOCASE,
    Cell11 TEXT NOCASE,
    Cell12 TEXT NOCASE,
    Cell13 TEXT NOCASE,
    Cell14 TEXT NOCASE,
    Cell15 TEXT NOCASE,
    Cell16 TEXT NOCASE,
    Cell17 TEXT NOCASE,
    Cell18 TEXT NOCASE,
    Cell19 TEXT NOCASE,
    Cell20 TEXT NOCASE,
    Cell21 TEXT NOCASE,
    Cell22 TEXT NOCASE,
    Cell23 TEXT NOCASE,
    Cell24 TEXT NOCASE,
    Cell25 TEXT NOCASE,
    Cell26 TEXT NOCASE,
    Cell27 TEXT NOCASE,
    Cell28 TEXT NOCASE,
    PRIMARY KEY (InterpretCode, RevenueID)
);


CREATE TABLE DEDUVUROZ..tbRadioFormFormats (
    FormType         TEXT NOCASE NOT NULL PRIMARY KEY,
    FormDescription  TEXT NOCASE,
    Active           TEXT NOCASE,
    DepartmentID     TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..tbRadioResultFormat (
    FormatCode       TEXT NOCASE NOT NULL PRIMARY KEY,
    Description      TEXT NOCASE,
    [Format]         INTEGER
);


CREATE TABLE DEDUVUROZ..tbResultQuantitativeMeasurements (
    ResultCaption    TEXT NOCASE,
    Val              TEXT NOCASE,
    Normal           TEXT NOCASE,
    RESULtCAPTION2   TEXT NOCASE,
    Values2          TEXT NOCASE,
    Normal2          TEXT NOCASE
);


-- Nuclear reference values; the database numbers NucCode.
CREATE TABLE DEDUVUROZ..tbNucBuild (
    NucCode          INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID           TEXT NOCASE,
    MinValue         TEXT NOCASE,
    MaxValue         TEXT NOCASE,
    NormalValue      TEXT NOCASE,
    Units            TEXT NOCASE,
    Gender           TEXT NOCASE,
    Guide            TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixNucBuildItem ON DEDUVUROZ..tbNucBuild (ItemID);


-- Exam price list, exam build, supplies ----------------------------------------------------

-- The departments' price list of exams and items. Money columns may be empty; an empty rate reads
-- 0.
CREATE TABLE DEDUVUROZ..tbBillExamListing (
    RevenueID        TEXT NOCASE NOT NULL,
    ItemID           TEXT NOCASE NOT NULL,
    Description      TEXT NOCASE,
    SectionID        TEXT NOCASE,
    Status           TEXT NOCASE,
    FORMTYPE         TEXT NOCASE,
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
    HMORateO         MONEY,
    ReaderFeeA       MONEY,
    ReaderFeeB       MONEY,
    ReaderFeeC       MONEY,
    ReaderFeeD       MONEY,
    ReaderFeeE       MONEY,
    ReaderFeeF       MONEY,
    ReaderFeeG       MONEY,
    ReaderFeeH       MONEY,
    ReaderFeeI       MONEY,
    ReaderFeeJ       MONEY,
    ReaderFeeK       MONEY,
    ReaderFeeL       MONEY,
    ReaderFeeM       MONEY,
    ReaderFeeN       MONEY,
    HMOReaderFeeA    MONEY,
    HMOReaderFeeB    MONEY,
    HMOReaderFeeC    MONEY,
    HMOReaderFeeD    MONEY,
    HMOReaderFeeE    MONEY,
    HMOReaderFeeF    MONEY,
    HMOReaderFeeG    MONEY,
    HMOReaderFeeH    MONEY,
    HMOReaderFeeI    MONEY,
    HMOReaderFeeJ    MONEY,
    HMOReaderFeeK    MONEY,
    HMOReaderFeeL    MONEY,
    HMOReaderFeeM    MONEY,
    HMOReaderFeeN    MONEY,
    ProfFeeA         MONEY,
    ProfFeeB         MONEY,
    ProfFeeC         MONEY,
    ProfFeeD         MONEY,
    ProfFeeE         MONEY,
    ProfFeeF         MONEY,
    ProfFeeG         MONEY,
    ProfFeeH         MONEY,
    ProfFeeI         MONEY,
    ProfFeeJ         MONEY,
    ProfFeeK         MONEY,
    ProfFeeL         MONEY,
    ProfFeeM         MONEY,
    ProfFeeN         MONEY,
    OpenQuantity     TEXT NOCASE,
    MaxQuantity      INTEGER,
    Classification   TEXT NOCASE,
    isFreeItem       TEXT NOCASE,
    ChargeCount      INTEGER,
    isEmailCharge    TEXT NOCASE,
    Fixrate          TEXT NOCASE,
    PRIMARY KEY (RevenueID, ItemID)
);


-- Turnaround-time targets: In = complicated case, Out = uncomplicated.
CREATE TABLE DEDUVUROZ..tbBuildTAT (
    revenueid        TEXT NOCASE NOT NULL,
    itemid           TEXT NOCASE NOT NULL,
    InHours          INTEGER,
    InMinutes        INTEGER,
    OutHours         INTEGER,
    OutMinutes       INTEGER,
    Active           TEXT NOCASE,
    EmployeeID       TEXT NOCASE,
    PRIMARY KEY (revenueid, itemid)
);


CREATE TABLE DEDUVUROZ..tbRadioBuildMachines (
    MachineID        TEXT NOCASE NOT NULL PRIMARY KEY,
    MachineName      TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..tbInvDefaultFilm (
    ItemID           TEXT NOCASE,
    DepartmentID     TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    FilmCode         TEXT NOCASE,
    InventoryCode    TEXT NOCASE,
    LocationID       TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixInvDefaultFilmItem ON DEDUVUROZ..tbInvDefaultFilm (ItemID, DepartmentID);


CREATE TABLE DEDUVUROZ..tbInvConsignList (
    ItemCode         TEXT NOCASE,
    Description      TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..tbInvCathLabConsignList (
    ItemCode         TEXT NOCASE,
    Supplier         TEXT NOCASE,
    Userid           TEXT NOCASE
);


-- Films -----------------------------------------------------------------------------------

-- What the film windows record of one request of a department besides the films used, which the
-- request lines keep (Film1 to Film8): the films spoiled in slots 1 to 8 and why, where the films
-- are, who took them (RadTechCode; the CT department keeps its technologist as FilmsUserCode, the
-- one films user of that department) and when (DateDone), who entered it, and the release of the
-- films and the result.
CREATE TABLE DEDUVUROZ..tbRadioRequestFilms (
    RevenueID        TEXT NOCASE NOT NULL,
    RequestNum       TEXT NOCASE NOT NULL,
    FilmWaste1       INTEGER,
    FilmWaste2       INTEGER,
    FilmWaste3       INTEGER,
    FilmWaste4       INTEGER,
    FilmWaste5       INTEGER,
    FilmWaste6       INTEGER,
    FilmWaste7       INTEGER,
    FilmWaste8       INTEGER,
    WastageCause     TEXT NOCASE,
    Location         TEXT NOCASE,
    RadTechCode      TEXT NOCASE,
    DateDone         DATETIME,
    EncodedBy        TEXT NOCASE,
    FilmsReleased    DATETIME,
    FilmsUserCode    TEXT NOCASE,
    FilmsReceivedBy  TEXT NOCASE,
    FilmOnly         TEXT NOCASE,
    ResultOnly       TEXT NOCASE,
    FilmResult       TEXT NOCASE,
    PRIMARY KEY (RevenueID, RequestNum)
);


-- Film folders lent and taken back: one row per request lent. The requests of a folder lent
-- together share FolderLoanID (the LoanID of the folder's first row) and go back together. A
-- row without ReturnedDate is out.
CREATE TABLE DEDUVUROZ..tbRadioBorrowedFilms (
    LoanID           INTEGER PRIMARY KEY AUTOINCREMENT,
    FolderLoanID     INTEGER,
    RevenueID        TEXT NOCASE NOT NULL,
    RequestNum       TEXT NOCASE NOT NULL,
    HospNum          TEXT NOCASE,
    BorrowedBy       TEXT NOCASE,
    BorrowerCode     TEXT NOCASE,
    Location         TEXT NOCASE,
    BorrowedDate     DATETIME,
    BorrowedUser     TEXT NOCASE,
    ByFolder         TEXT NOCASE,
    ReturnedBy       TEXT NOCASE,
    ReturnerCode     TEXT NOCASE,
    ReturnedDate     DATETIME,
    ReturnedUser     TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixBorrowedFilmsRequest
    ON DEDUVUROZ..tbRadioBorrowedFilms (RevenueID, RequestNum, ReturnedDate);

CREATE INDEX DEDUVUROZ..ixBorrowedFilmsDate
    ON DEDUVUROZ..tbRadioBorrowedFilms (RevenueID, BorrowedDate, LoanID);

CREATE INDEX DEDUVUROZ..ixBorrowedFilmsBorrower
    ON DEDUVUROZ..tbRadioBorrowedFilms (RevenueID, BorrowedBy, BorrowedDate);

CREATE INDEX DEDUVUROZ..ixBorrowedFilmsFolder ON DEDUVUROZ..tbRadioBorrowedFilms (FolderLoanID);

CREATE INDEX DEDUVUROZ..ixBorrowedFilmsHospNum
    ON DEDUVUROZ..tbRadioBorrowedFilms (RevenueID, HospNum);

CREATE TABLE DEDUVUROZ..tbBuildFilms (
    GType            INTEGER NOT NULL,
    Code             TEXT NOCASE NOT NULL,
    Description      TEXT NOCASE,
    Active           TEXT NOCASE,
    revenue          TEXT NOCASE,
    Used             TEXT NOCASE,
    PRIMARY KEY (GType, Code)
);


-- Rates of an item for the members of one special HMO (HMOCode), per department.
CREATE TABLE DEDUVUROZ..tbRadioSpecialHMORates (
    RevenueID        TEXT NOCASE NOT NULL,
    ItemID           TEXT NOCASE NOT NULL,
    HMOCode          TEXT NOCASE NOT NULL,
    Rate             MONEY,
    PRIMARY KEY (RevenueID, ItemID, HMOCode)
);


-- Charge-slip counters of the sections: one row each, the next number drawn in place -------

CREATE TABLE DEDUVUROZ..tbCTOpd (
    CSlip            INTEGER
);

CREATE TABLE DEDUVUROZ..tbXROpd (
    CSlip            INTEGER
);

CREATE TABLE DEDUVUROZ..tbULOpd (
    CSlip            INTEGER
);

CREATE TABLE DEDUVUROZ..tbmriopd (
    CSlip            INTEGER
);

CREATE TABLE DEDUVUROZ..tbMammoSlip (
    RefNum           INTEGER
);

CREATE TABLE DEDUVUROZ..tbOBULOPD (
    CSlip            INTEGER
);

CREATE TABLE DEDUVUROZ..tbNucSlip (
    ChargeSlip       INTEGER
);


-- Print buffers, scratch and side tables --------------------------------------------------

-- Result print buffer: one row per result printed by one user (UserID, AdmNum, CTNum = request).
CREATE TABLE DEDUVUROZ..tbRadioResult (
    UserID           TEXT NOCASE,
    AdmNum           TEXT NOCASE,
    CTNum            TEXT NOCASE,
    HOSPNUM          TEXT NOCASE,
    PatientName      TEXT NOCASE,
    Doctor           TEXT NOCASE,
    Exam             TEXT NOCASE,
    CivilStatus      TEXT NOCASE,
    Age              TEXT NOCASE,
    Sex              TEXT NOCASE,
    RoomNo           TEXT NOCASE,
    ExamDate         DATETIME,
    Interpretation   TEXT NOCASE,
    Radiologist      TEXT NOCASE,
    Address          TEXT NOCASE,
    TelNum           TEXT NOCASE,
    FileNum          TEXT NOCASE,
    ControlNum       TEXT NOCASE,
    Radiologist2     TEXT NOCASE,
    Remarks          TEXT NOCASE,
    Version          TEXT NOCASE,
    Verifier         TEXT NOCASE,
    VerifierCode     TEXT NOCASE,
    Radiologist3     TEXT NOCASE,
    Radiologist4     TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    TransDate        DATETIME,
    ResultDate       DATETIME,
    BirthDate        DATETIME,
    Transplant       TEXT NOCASE,
    Equipment        TEXT NOCASE,
    Measurements     TEXT NOCASE,
    numCase          TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixRadioResultUser ON DEDUVUROZ..tbRadioResult (UserID, AdmNum);

CREATE INDEX DEDUVUROZ..ixRadioResultRequest ON DEDUVUROZ..tbRadioResult (CTNum, HOSPNUM, UserID);

-- Where the twelve areas of a printed result go, in twips: one row per engine (Mode '0' the
-- preview, '1' direct printing) and department; RevenueID '' is the layout of every department
-- without one of its own. Read through spRadio_PrintResultAlignment.
CREATE TABLE DEDUVUROZ..tbRadioPrintAlignment (
    Mode             TEXT NOCASE NOT NULL,
    RevenueID        TEXT NOCASE NOT NULL,
    DLeftMargin      INTEGER,
    DTopMargin       INTEGER,
    DRightMargin     INTEGER,
    DBottomMargin    INTEGER,
    BodyLeftMargin   INTEGER,
    BodyTopMargin    INTEGER,
    BodyRightMargin  INTEGER,
    BodyBottomMargin INTEGER,
    HTop             INTEGER,
    HP1Top           INTEGER,
    HP1Right         INTEGER,
    HP2Top           INTEGER,
    HP2Left          INTEGER,
    HP2Right         INTEGER,
    HPL1Top          INTEGER,
    HPL1Bottom       INTEGER,
    HPL1Left         INTEGER,
    HPL1Right        INTEGER,
    HPL2Top          INTEGER,
    HPL2Left         INTEGER,
    HPL2Right        INTEGER,
    F1Top            INTEGER,
    F1bottom         INTEGER,
    F2Top            INTEGER,
    F2Right          INTEGER,
    F3Top            INTEGER,
    F3Left           INTEGER,
    F4Top            INTEGER,
    F4Bottom         INTEGER,
    F5Top            INTEGER,
    F6Top            INTEGER,
    PRIMARY KEY (Mode, RevenueID)
);

-- The stored page pieces of a printed result per department (RevenueID '' for every other), each
-- a complete RTF document in which {Column} stands for that column of the user's print buffer
-- row. Read through spRadio_PrintResultTemplate.
CREATE TABLE DEDUVUROZ..tbRadioPrintTemplate (
    RevenueID        TEXT NOCASE NOT NULL PRIMARY KEY,
    Header           TEXT,
    Footer1          TEXT,
    Footer2          TEXT,
    Footer3          TEXT,
    Footer4          TEXT,
    Footer5          TEXT,
    Footer6          TEXT,
    Header2          TEXT,
    Header3          TEXT
);


-- Worklist printout rows.
CREATE TABLE DEDUVUROZ..tbRadio_PatientsMonitring (
    [HospNum]          TEXT NOCASE,
    [Patient Name]     TEXT NOCASE,
    [Procedure Name]   TEXT NOCASE,
    [Transaction Date] DATETIME,
    [Age]              TEXT NOCASE,
    [Transcribedby]    TEXT NOCASE,
    [Verifiedby]       TEXT NOCASE,
    [Time Verified]    DATETIME,
    -- One printout's rows (printouts of several workstations never mix) in their order.
    PrintKey           TEXT NOCASE,
    RowNo              INTEGER
);

CREATE INDEX DEDUVUROZ..ixPatientsMonitringPrintKey
    ON DEDUVUROZ..tbRadio_PatientsMonitring (PrintKey, RowNo);


-- Credit-memo work rows; the column order is the order of positional inserts.
CREATE TABLE DEDUVUROZ..tbRadCreditMemo (
    UserID           TEXT NOCASE,
    CsNum            TEXT NOCASE,
    ItemID           TEXT NOCASE,
    Description      TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    Amount           MONEY,
    Quantity         REAL,
    ORNum            TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..tbRadManualBill (
    IDNum            TEXT NOCASE,
    RefNum           TEXT NOCASE,
    DoctorCode       TEXT NOCASE,
    ORNum            TEXT NOCASE,
    Amount           MONEY,
    TransDate        DATETIME,
    DateSettled      DATETIME,
    EncoderID        TEXT NOCASE,
    SequenceNum      TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixRadManualBill ON DEDUVUROZ..tbRadManualBill (IDNum, RefNum);


-- Exam list of the image archive; procedure_date begins yyyymmdd.
CREATE TABLE DEDUVUROZ..tbRIS_ExamList (
    studyuid         TEXT NOCASE NOT NULL PRIMARY KEY,
    imagestatus      TEXT NOCASE,
    procedure_date   TEXT NOCASE
);


CREATE TABLE DEDUVUROZ..RadioRadTech (
    Radtech          TEXT NOCASE,
    Refnum           TEXT NOCASE,
    itemid           TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixRadioRadTech ON DEDUVUROZ..RadioRadTech (Refnum, itemid);


-- Procedure start and end per request and group type (DeptID).
CREATE TABLE DEDUVUROZ..tbRadioDateofProcedureDone (
    RequestNum       TEXT NOCASE,
    DeptID           TEXT NOCASE,
    HospNum          TEXT NOCASE,
    StartDate        DATETIME,
    DateandTime      DATETIME,
    StartedBy        TEXT NOCASE,
    EndedBy          TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixProcedureDone
    ON DEDUVUROZ..tbRadioDateofProcedureDone (RequestNum, DeptID);


-- Contact numbers of the patient master.

CREATE VIEW DEDUVUROZ..vwPatientMaster AS
SELECT HospNum, TelNum FROM PATIENT_DATA..tbmaster;


-- The account type of each admission and out-patient visit, for the daily reports: "A" an HMO
-- account, "B" a patient of the PDAF fund, "C" a corporate account (a company that is no HMO),
-- "" a patient who pays for himself; an admission's discharge (Null for visits) and whether a
-- visit is a VELQORA patient's.
CREATE VIEW DEDUVUROZ..vwRadioPatientAccount AS
SELECT v.IDNum, v.Company, v.DcrDate, v.Velqora,
       CASE WHEN COALESCE(v.HMOClass, '') = 'P' THEN 'A'
            WHEN f.IdNum IS NOT NULL THEN 'B'
            WHEN COALESCE(v.Company, '') <> '' THEN 'C'
            ELSE '' END AS AccountType
FROM (SELECT IDNum, Company, HMOClass, DcrDate, 0 AS Velqora FROM PATIENT_DATA..tbPatient
      UNION ALL
      SELECT IDNum, Company, HMOClass, NULL, COALESCE(Velqora, 0) FROM PATIENT_DATA..tbOutPatient) v
LEFT JOIN BILLING..tbPDAFRegistration f ON f.IdNum = v.IDNum;


-- The supplies issued to patients, from the stock card, with the department of the charge slip
-- they were issued on and the patient's name as the slip has it: Consignment 1 for an item of the
-- consignment list, CathLabConsignment 1 (and its supplier) for one of the catheterization
-- laboratory's.
CREATE VIEW DEDUVUROZ..vwRadioSupplyIssues AS
SELECT sc.StockCardID,
       (SELECT MIN(r.RevenueID) FROM DEDUVUROZ..tbDeduvurozRequests r WHERE r.RefNum = sc.RefNum) AS RevenueID,
       sc.TransDate, sc.RefNum, sc.HospNum, sc.IdNum,
       REPLACE(COALESCE((SELECT MIN(r.[Patient Name]) FROM DEDUVUROZ..tbDeduvurozRequests r
                         WHERE r.RefNum = sc.RefNum), ''), '`', '''') AS PatientName,
       sc.ItemID, COALESCE(m.ItemName, sc.ItemID) AS ItemName,
       COALESCE(sc.Quantity, 0) AS Quantity, COALESCE(sc.Amount, 0) AS Amount,
       CASE WHEN EXISTS (SELECT 1 FROM DEDUVUROZ..tbInvConsignList c WHERE c.ItemCode = sc.ItemID)
            THEN 1 ELSE 0 END AS Consignment,
       CASE WHEN EXISTS (SELECT 1 FROM DEDUVUROZ..tbInvCathLabConsignList c WHERE c.ItemCode = sc.ItemID)
            THEN 1 ELSE 0 END AS CathLabConsignment,
       (SELECT MIN(c.Supplier) FROM DEDUVUROZ..tbInvCathLabConsignList c WHERE c.ItemCode = sc.ItemID) AS Supplier
FROM INVENTORY..tbInvStockCard sc
LEFT JOIN INVENTORY..tbInvMaster m ON m.ItemID = sc.ItemID;


-- The ward's requests of a portable examination.
CREATE VIEW DEDUVUROZ..vwRadioPortableRequests AS
SELECT DISTINCT IDNum, ItemID, RevenueID FROM STATION..tbNurseCommunicationFile WHERE isPortable = 1;


CREATE TABLE DEDUVUROZ..tbRISPatientEmailAddresses (
    HospNum          TEXT NOCASE,
    EmailAddress     TEXT NOCASE,
    SortOrder        INTEGER,
    RefNum           TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixEmailHospNum ON DEDUVUROZ..tbRISPatientEmailAddresses (HospNum);


CREATE TABLE DEDUVUROZ..tbRISPatientQueueNo (
    Refnum           TEXT NOCASE,
    Requestnum       TEXT NOCASE,
    Revenueid        TEXT NOCASE,
    QueueNum         TEXT NOCASE
);


-- Schedule entries; the database numbers them.
CREATE TABLE DEDUVUROZ..tbRadioSchedule (
    sequencenum      INTEGER PRIMARY KEY AUTOINCREMENT,
    status           TEXT NOCASE,
    revenueid        TEXT NOCASE,
    IDNum            TEXT NOCASE,
    HospNum          TEXT NOCASE,
    ScheduleDate     DATETIME,
    ScheduleTime     TEXT NOCASE,
    RefNum           TEXT NOCASE,
    ItemID           TEXT NOCASE,
    EmployeeID       TEXT NOCASE,
    DoctorID         TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixScheduleDate ON DEDUVUROZ..tbRadioSchedule (revenueid, ScheduleDate);


-- The department's standard operating procedure documents.
CREATE TABLE DEDUVUROZ..tbRadioSOP (
    SOPCode          TEXT NOCASE NOT NULL,
    Department       TEXT NOCASE NOT NULL,
    SOPTitle         TEXT NOCASE,
    QPNumber         TEXT NOCASE,
    SOPDescription   TEXT,
    PRIMARY KEY (Department, SOPCode)
);

CREATE INDEX DEDUVUROZ..ixSOPTitle ON DEDUVUROZ..tbRadioSOP (Department, SOPTitle);


-- Appointments; Status 'P' present, 'R' revoked, empty while due. The database numbers them.
CREATE TABLE DEDUVUROZ..tbUltraAppointment (
    PatientNo        INTEGER PRIMARY KEY AUTOINCREMENT,
    PatientName      TEXT NOCASE,
    Procedure        TEXT NOCASE,
    Doctor           TEXT NOCASE,
    AppDate          DATETIME,
    Time             TEXT NOCASE,
    ContactNo        TEXT NOCASE,
    Recordedby       TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    Status           TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixAppointmentDate ON DEDUVUROZ..tbUltraAppointment (RevenueID, AppDate);


-- Discharge clearance of an admission by a department.
CREATE TABLE DEDUVUROZ..tbRadioDischargeClearance (
    IdNum            TEXT NOCASE NOT NULL,
    RevenueID        TEXT NOCASE NOT NULL,
    ClearDate        DATETIME,
    ClearedBy        TEXT NOCASE,
    ClearRemarks     TEXT NOCASE,
    PRIMARY KEY (IdNum, RevenueID)
);


-- The department's staff by what they read or do beyond the doctor master's flags: cardiology
-- physicians (CARDIO), vascular doctors (VASCULAR), nuclear-medicine physicians (NUCMED) and
-- sonologists (SONOLOGIST) by their doctor code; nuclear-medicine technologists (NUCTECH) by
-- their employee code.
CREATE TABLE DEDUVUROZ..tbRadioStaffRoles (
    RoleID           TEXT NOCASE NOT NULL,
    StaffCode        TEXT NOCASE NOT NULL,
    PRIMARY KEY (RoleID, StaffCode)
);


-- The supplies an exam uses up by default, issued from stock when the exam is charged.
CREATE TABLE DEDUVUROZ..tbRadioBuildSupplies (
    RevenueID        TEXT NOCASE NOT NULL,
    ExamCode         TEXT NOCASE NOT NULL,
    Department       TEXT NOCASE,
    ItemID           TEXT NOCASE NOT NULL,
    Itemdesc         TEXT NOCASE,
    Quantity         INTEGER,
    Location         TEXT NOCASE,
    InventoryCode    TEXT NOCASE,
    PRIMARY KEY (RevenueID, ExamCode, ItemID)
);


-- The rows of a daily report as its preparing procedure leaves them for the user who asked
-- (spRadio_DailyIn, spRadio_DailyOut, spRadio_MonthlyIn, spRadio_MonthlyOut: the exams of a day
-- or period, Kind 'I' or 'O'; spRadio_InOutDailyRep and spRadio_InOutDailyRep_Waste: the films
-- used and wasted on a day, Kind 'C' or 'W'). Preparing again replaces that user's rows of the
-- kind, so two users never read each other's report.
CREATE TABLE DEDUVUROZ..tbRadioDailyReport (
    UserID           TEXT NOCASE NOT NULL,
    Kind             TEXT NOCASE NOT NULL,
    LineID           INTEGER NOT NULL,
    GType            INTEGER,
    RevenueID        TEXT NOCASE,
    SectionName      TEXT NOCASE,
    TransDate        DATETIME,
    RefNum           TEXT NOCASE,
    HospNum          TEXT NOCASE,
    IdNum            TEXT NOCASE,
    PatientName      TEXT NOCASE,
    RoomID           TEXT NOCASE,
    Exam             TEXT NOCASE,
    DoctorName       TEXT NOCASE,
    Quantity         REAL,
    Amount           MONEY,
    FilmName         TEXT NOCASE,
    Films            REAL,
    PRIMARY KEY (UserID, Kind, LineID)
);


-- Schema version of this installation (one row).

CREATE TABLE DEDUVUROZ..tbSchemaVersion (
    Version          INTEGER NOT NULL,
    UpgradedOn       DATETIME
);


-- The lines of a request sent to the cashier before the examination, as the request papers print
-- them (their templates are logged on to DEDUVUROZ): one per cashier's line of the assessment
-- number, with the patient, the item's description and the requesting doctor.
CREATE VIEW DEDUVUROZ..vwRadioAssessmentLines AS
SELECT a.assessnum AS LineID, a.refnum AS RefNum, a.RevenueID, a.ItemID,
       COALESCE(l.Description, i.ItemName,
                'PROF. FEE: DR. ' || d.LastName || ', ' || d.FirstName, a.ItemID) AS Description,
       a.Quantity, a.Amount, a.HospNum, a.IDNum AS IdNum, m.LastName, m.FirstName,
       m.MiddleName, m.BirthDate AS Birthdate, m.Sex, p.RoomID, a.TransDate,
       COALESCE(a.RequestDoctorCode, '') AS RequestDoctorCode
  FROM BILLING..tbCashAssessment a
  LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = a.HospNum
  LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = a.IDNum
  LEFT JOIN DEDUVUROZ..tbBillExamListing l ON l.RevenueID = a.RevenueID AND l.ItemID = a.ItemID
  LEFT JOIN INVENTORY..tbInvMaster i ON i.ItemID = a.ItemID
  LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = a.ItemID;


-- A department's exams with the rates the exam list prints (its template is logged on to
-- BUILD_FILE): the regular, emergency, cash, company and HMO rates and the professional fee.
CREATE VIEW BUILD_FILE..vwRadioExamList AS
SELECT l.RevenueID, l.ItemID, l.Description, l.SectionID, l.Status, l.RateA, l.RateB, l.RateG,
       l.RateH, l.HMORateA, l.ProfFeeA
  FROM DEDUVUROZ..tbBillExamListing l;


-- Management reports -----------------------------------------------------------------------
-- The report templates are logged on to DEDUVUROZ: what they read of the other databases they
-- read through these views.

-- The account of every admission (PxClass I) and out-patient visit (O): its company and HMO class.
CREATE VIEW DEDUVUROZ..vwRadioPatientAccounts AS
SELECT p.IDNum, 'I' AS PxClass, p.Company, COALESCE(c.CompanyName, p.Company) AS CompanyName,
       p.HMOClass
  FROM PATIENT_DATA..tbPatient p
  LEFT JOIN BUILD_FILE..tbCoCompany c ON c.CompanyID = p.Company
UNION ALL
SELECT o.IDNum, 'O' AS PxClass, o.Company, COALESCE(c.CompanyName, o.Company) AS CompanyName,
       o.HMOClass
  FROM PATIENT_DATA..tbOutPatient o
  LEFT JOIN BUILD_FILE..tbCoCompany c ON c.CompanyID = o.Company;

-- The cashier's assessment lines of the departments: RecordStatus '1' once paid under ORNumber,
-- empty while they wait for payment.
CREATE VIEW DEDUVUROZ..vwRadioCashAssessments AS
SELECT a.assessnum, a.AssessID, a.refnum, a.Name, a.HospNum, a.IDNum, a.ItemID, a.RevenueID,
       COALESCE(l.Description, a.ItemID) AS Description, a.Quantity, a.Amount, a.RecordStatus,
       a.TransDate, a.ORNumber, a.UserID
  FROM BILLING..tbCashAssessment a
  LEFT JOIN DEDUVUROZ..tbBillExamListing l ON l.RevenueID = a.RevenueID AND l.ItemID = a.ItemID;

-- The doctors with their specialty (Position).
CREATE VIEW DEDUVUROZ..vwRadioDoctors AS
SELECT DoctorID, LastName, FirstName, Middlename, Position
  FROM BUILD_FILE..tbCoDoctor;

-- The rooms with their room class.
CREATE VIEW DEDUVUROZ..vwRadioRooms AS
SELECT RoomID, Description, RoomClassID, StationID
  FROM BUILD_FILE..tbCoRoom;

-- The request lines of a period that DEDUVUROZ..spRadio_InOutDailyRep_Waste prepares for one
-- user (UserID), which the film wastage and the no-result reports read: Films is the line's film
-- count, Cancelled '1' for a cancelled line, Resulted '1' for a line with a result.
CREATE TABLE DEDUVUROZ..tbRadioDailyRepWaste (
    UserID           TEXT NOCASE NOT NULL,
    RevenueID        TEXT NOCASE,
    RequestNum       TEXT NOCASE,
    RefNum           TEXT NOCASE,
    ItemID           TEXT NOCASE,
    Description      TEXT NOCASE,
    TransDate        DATETIME,
    HospNum          TEXT NOCASE,
    PatientName      TEXT NOCASE,
    RoomID           TEXT NOCASE,
    Films            REAL,
    Cancelled        TEXT NOCASE,
    Resulted         TEXT NOCASE,
    CancelReason     TEXT NOCASE
);

CREATE INDEX DEDUVUROZ..ixRadioDailyRepWasteUser ON DEDUVUROZ..tbRadioDailyRepWaste (UserID);


-- The department ledger of one admission or visit, as spRadio_Ledger prepares it for the
-- employee who prints it: the department's charges under that number, one row per line.
CREATE TABLE DEDUVUROZ..tbRadioLedger (
    UserID           TEXT NOCASE,
    PatientType      TEXT NOCASE,
    IdNum            TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    LineID           INTEGER,
    TransDate        DATETIME,
    RefNum           TEXT NOCASE,
    ItemID           TEXT NOCASE,
    Description      TEXT NOCASE,
    Quantity         REAL,
    Amount           MONEY
);

CREATE INDEX DEDUVUROZ..ixRadioLedgerUser ON DEDUVUROZ..tbRadioLedger (UserID, TransDate, LineID);

-- A patient's statement of account (its templates are logged on to BILLING): every charge posted
-- under an admission or visit, by department, described, and whether it is part of the hospital
-- bill ('HB') or a doctor's medical fee ('MF').
CREATE VIEW BILLING..vwStatementOfAccount AS
SELECT b.IDNum, b.RefNum, b.RevenueID, COALESCE(r.ItemName, b.RevenueID) AS Department,
       b.ItemID,
       COALESCE(e.Description, i.ItemName, o.OtherRevenue,
                CASE WHEN d.DoctorID IS NULL THEN NULL
                     ELSE 'DR. ' || COALESCE(d.FirstName, '') || ' ' || COALESCE(d.LastName, '')
                END,
                b.ItemID) AS Description,
       b.Quantity, b.Amount, b.TransDate,
       CASE WHEN b.RevenueID IN ('MD', 'RS', 'RD', 'SN') THEN 'MF' ELSE 'HB' END AS BillPart
  FROM (SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate
          FROM BILLING..tbBillDailyBill
        UNION ALL
        SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate
          FROM BILLING..tbBillOPDailyOut) b
  LEFT JOIN DEDUVUROZ..tbBillExamListing e ON e.ItemID = b.ItemID AND e.RevenueID = b.RevenueID
  LEFT JOIN INVENTORY..tbInvMaster i ON i.ItemID = b.ItemID
  LEFT JOIN BUILD_FILE..tbCoOtherRevenue o
         ON o.OtherRevenueID = b.ItemID AND o.OtherSectionID = b.RevenueID
  LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = b.ItemID
  LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID;
