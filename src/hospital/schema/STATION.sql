-- STATION: ward requests, the ward log book and discharge notices.

-- Ward requests; RecordStatus ''/empty open, 'X' processed, 'R' refused, 'P' printed; ItemID "00"
-- is a credit memo. ProcessDate: when the department processed the line.
CREATE TABLE STATION..tbNurseCommunicationFile (
    IDNum            TEXT NOCASE NOT NULL,
    ItemID           TEXT NOCASE NOT NULL,
    RequestNum       TEXT NOCASE NOT NULL,
    HospNum          TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    Quantity         REAL,
    Amount           MONEY,
    RequestDate      DATETIME,
    RequestDoctorID  TEXT NOCASE,
    RequestingNurse  TEXT NOCASE,
    RecordStatus     TEXT NOCASE,
    Stat             TEXT NOCASE,
    StationID        TEXT NOCASE,
    Remarks          TEXT NOCASE,
    Reason           TEXT NOCASE,
    Revoke_UserID    TEXT NOCASE,
    ProcessDate      DATETIME,
    isPortable       INTEGER,        -- 1: the ward asks for a portable examination
    PRIMARY KEY (IDNum, ItemID, RequestNum)
);

CREATE INDEX STATION..ixNurseCommunicationRevenue
    ON STATION..tbNurseCommunicationFile (RevenueID, RecordStatus);


-- Ward log book. The pharmacy and supply requests of the department file one row per item:
-- PatientType 'I' admitted or 'O' out-patient, Revenueid the department asked ('PH', 'CS'),
-- RequestingRevenueID the department that asked, UserID the employee who filed it.
CREATE TABLE STATION..tbNurseLogBook (
    HospNum          TEXT NOCASE,
    IDNum            TEXT NOCASE,
    ItemID           TEXT NOCASE,
    Description      TEXT NOCASE,
    ReferenceNum     TEXT NOCASE,
    RecordStatus     TEXT NOCASE,
    RequestDate      DATETIME,
    PackageID        TEXT NOCASE,
    Revenueid        TEXT NOCASE,
    RequestPrintDate DATETIME,
    RequestPrintedBy TEXT NOCASE,
    RequestNum       TEXT NOCASE,
    ProcessBy        TEXT NOCASE,
    PatientType      TEXT NOCASE,
    Amount           MONEY,
    Quantity         REAL,
    Frequency        TEXT NOCASE,
    DoctorID         TEXT NOCASE,
    UserID           TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RequestingRevenueID TEXT NOCASE,
    StatFlag         TEXT NOCASE,
    ItemFlag         TEXT NOCASE
);

CREATE INDEX STATION..ixNurseLogBookId ON STATION..tbNurseLogBook (IDNum, ItemID);

CREATE INDEX STATION..ixNurseLogBookRef ON STATION..tbNurseLogBook (ReferenceNum, Revenueid);

-- A department's package requests whose request form waits to be printed.
CREATE INDEX STATION..ixNurseLogBookWaiting
    ON STATION..tbNurseLogBook (Revenueid, RequestPrintDate);


-- Discharge notices: when the ward issued it, when the doctor ordered the discharge, the nurse
-- who issued it and the ward's remarks.
CREATE TABLE STATION..tbnursedischargenotice (
    idnum            TEXT NOCASE NOT NULL PRIMARY KEY,
    NoticeDate       DATETIME,
    DischargeNurse   TEXT NOCASE,
    OrderedDate      DATETIME,
    Remarks          TEXT NOCASE
);


-- The STAT test of a request window reads a ward request by its number.
CREATE INDEX STATION..ixNurseCommunicationRequest
    ON STATION..tbNurseCommunicationFile (RequestNum);
