-- BILLING: cashier assessments, their counters and the daily bills.

-- Counters of assessment and credit-memo numbers: one row, drawn in place.
CREATE TABLE BILLING..tbAssessmentNum (
    AssessmentNum    INTEGER,
    CMAdvisenum      INTEGER
);


-- Cashier's assessment lines; RecordStatus '' unpaid, '1' paid, 'R' revoked, 'C' cancelled, 'X'
-- expired; refnum is the assessment number.
CREATE TABLE BILLING..tbCashAssessment (
    assessnum        INTEGER PRIMARY KEY AUTOINCREMENT,
    AssessID         TEXT NOCASE,
    refnum           TEXT NOCASE,
    Name             TEXT NOCASE,
    HospNum          TEXT NOCASE,
    IDNum            TEXT NOCASE,
    ItemID           TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    DepartmentID     TEXT NOCASE,
    Quantity         REAL,
    Amount           MONEY,
    RecordStatus     TEXT NOCASE,
    TransDate        DATETIME,
    ORNumber         TEXT NOCASE,
    UserID           TEXT NOCASE,
    Remarks          TEXT NOCASE,
    ReaderCode       TEXT NOCASE,
    EmailCharge      TEXT NOCASE,
    -- '1' once the paid line was charged by the department under its receipt.
    Posted           TEXT NOCASE
);

CREATE INDEX BILLING..ixCashAssessmentRef ON BILLING..tbCashAssessment (refnum);

CREATE INDEX BILLING..ixCashAssessmentOR ON BILLING..tbCashAssessment (ORNumber);


CREATE TABLE BILLING..tbCashCreditAdvise (
    ORNumber         TEXT NOCASE,
    ItemID           TEXT NOCASE,
    AdviseNo         TEXT NOCASE
);

CREATE INDEX BILLING..ixCreditAdviseOR ON BILLING..tbCashCreditAdvise (ORNumber, ItemID);


-- Charges of admitted patients: one row per charged exam, item or doctor's fee under its slip.
CREATE TABLE BILLING..tbBillDailyBill (
    IDNum            TEXT NOCASE,
    RefNum           TEXT NOCASE,
    HospNum          TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    ItemID           TEXT NOCASE,
    Quantity         REAL,
    Amount           MONEY,
    TransDate        DATETIME,
    UserID           TEXT NOCASE
);

CREATE INDEX BILLING..ixDailyBill ON BILLING..tbBillDailyBill (IDNum, RefNum);


-- Out-patient charges: one row per charged exam, item or doctor's fee under its slip.
CREATE TABLE BILLING..tbBillOPDailyOut (
    IDNum            TEXT NOCASE,
    RefNum           TEXT NOCASE,
    HospNum          TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    ItemID           TEXT NOCASE,
    Quantity         REAL,
    Amount           MONEY,
    TransDate        DATETIME,
    UserID           TEXT NOCASE
);

CREATE INDEX BILLING..ixOPDailyOut ON BILLING..tbBillOPDailyOut (IDNum, RefNum);
