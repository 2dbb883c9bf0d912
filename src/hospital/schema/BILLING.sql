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
    Posted           TEXT NOCASE,
    -- The doctor who requested the item, as the request papers print it.
    RequestDoctorCode TEXT NOCASE
);

CREATE INDEX BILLING..ixCashAssessmentRef ON BILLING..tbCashAssessment (refnum);

CREATE INDEX BILLING..ixCashAssessmentOR ON BILLING..tbCashAssessment (ORNumber);

-- The paid-assessment list: a department's paid lines newest first, and searched by the
-- patient's name and by the hospital number.
CREATE INDEX BILLING..ixCashAssessmentPaid ON BILLING..tbCashAssessment (RevenueID, RecordStatus);

-- A department's assessments of a day (charged to it or assessed by it), and a patient's by name;
-- by hospital number the paid list's index below serves.
CREATE INDEX BILLING..ixCashAssessmentRevenueDate
    ON BILLING..tbCashAssessment (RevenueID, TransDate);

CREATE INDEX BILLING..ixCashAssessmentDepartmentDate
    ON BILLING..tbCashAssessment (DepartmentID, TransDate);

CREATE INDEX BILLING..ixCashAssessmentName ON BILLING..tbCashAssessment (Name);

CREATE INDEX BILLING..ixCashAssessmentPaidName
    ON BILLING..tbCashAssessment (RevenueID, Name, RecordStatus);

CREATE INDEX BILLING..ixCashAssessmentPaidHosp
    ON BILLING..tbCashAssessment (HospNum, RevenueID, RecordStatus);


-- Credit advices of the cashier: one per item of a receipt credited back to the patient;
-- AdviseNo is the memo number (the department's code followed by the memo counter's value).
CREATE TABLE BILLING..tbCashCreditAdvise (
    ORNumber         TEXT NOCASE,
    ItemID           TEXT NOCASE,
    AdviseNo         TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    PatientName      TEXT NOCASE,
    UnitPrice        MONEY,
    Quantity         REAL,
    Amount           MONEY,
    UserID           TEXT NOCASE,
    AdviseDate       DATETIME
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


-- The fund ("CDF"): companies that carry a fund for their patients, each patient's allocations
-- per cost center (department), and the company payments drawn from them.
CREATE TABLE BILLING..tbPDAFCompany (
    CompanyID        TEXT NOCASE NOT NULL PRIMARY KEY,
    CompanyName      TEXT NOCASE
);


-- One allocation of a fund company to a patient for one cost center; SeqNum is the allocation's
-- number, sent with every payment drawn from it, and orders the patient's allocations (the
-- registered account's first). The balance is the allocated amount less the payments drawn.
CREATE TABLE BILLING..tbPDAFAllocation (
    SeqNum           TEXT NOCASE NOT NULL PRIMARY KEY,
    HospNum          TEXT NOCASE NOT NULL,
    RevenueID        TEXT NOCASE NOT NULL,
    AccountNum       TEXT NOCASE,
    CompanyID        TEXT NOCASE,
    AllocatedAmount  MONEY,
    AllocationDate   DATETIME
);

CREATE INDEX BILLING..ixPDAFAllocationPatient ON BILLING..tbPDAFAllocation (HospNum, RevenueID);


-- Company payments of the fund: one row per share of a charge drawn from an allocation
-- (RequestNum holds the allocation's SeqNum); a cancelled charge's reversal is a row of the
-- negative amount. DrCr 'C' for a charge.
CREATE TABLE BILLING..tbCompanyPayment (
    PaymentID        INTEGER PRIMARY KEY AUTOINCREMENT,
    IdNum            TEXT NOCASE,
    HospNum          TEXT NOCASE,
    AccountNum       TEXT NOCASE,
    CompanyID        TEXT NOCASE,
    Amount           MONEY,
    RefNum           TEXT NOCASE,
    DrCr             TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    RequestNum       TEXT NOCASE,
    UserID           TEXT NOCASE,
    ItemID           TEXT NOCASE,
    TransDate        DATETIME
);

CREATE INDEX BILLING..ixCompanyPaymentItem
    ON BILLING..tbCompanyPayment (IdNum, RefNum, RevenueID, ItemID);

CREATE INDEX BILLING..ixCompanyPaymentSeq ON BILLING..tbCompanyPayment (RequestNum);


-- What the fund has paid of an out-patient registration (visit), kept by each payment.
CREATE TABLE BILLING..tbPDAFRegistration (
    IdNum            TEXT NOCASE NOT NULL PRIMARY KEY,
    HospNum          TEXT NOCASE,
    FundUtilized     MONEY,
    LastPaymentDate  DATETIME
);


-- Company receivables: one row per visit (admission or out-patient registration) billed to a
-- company account, with what has been charged to the visit so far. The billed-patient search
-- lists the visits that have a row; the receivable charge entry brings the totals up to date.
CREATE TABLE BILLING..tbReceivable (
    IdNum            TEXT NOCASE NOT NULL PRIMARY KEY,
    HospNum          TEXT NOCASE,
    AccountNum       TEXT NOCASE,
    Company          TEXT NOCASE,
    TotalCharges     MONEY,
    LastChargeDate   DATETIME
);

CREATE INDEX BILLING..ixReceivableHospNum ON BILLING..tbReceivable (HospNum);

-- The discharge notices of admissions: the day billing closed the patient's account (the notice
-- that the patient may go) and the discharge that followed, with the account's charges.
CREATE VIEW BILLING..vwDischargeNotice AS
SELECT p.IDNum, p.HospNum,
       COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS PatientName,
       p.RoomID, p.AdmDate, p.BillingDate, p.DcrDate, p.Company,
       (SELECT SUM(COALESCE(b.Amount, 0)) FROM BILLING..tbBillDailyBill b WHERE b.IDNum = p.IDNum) AS Charges
FROM PATIENT_DATA..tbPatient p
LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum
WHERE p.BillingDate IS NOT NULL;
