-- PREPAID: prepaid charges.

CREATE TABLE PREPAID..tbPrepaidCharges (
    ChargeSlip       TEXT NOCASE,
    RevenueId        TEXT NOCASE,
    HospNum          TEXT NOCASE,
    IdNum            TEXT NOCASE,
    ItemID           TEXT NOCASE,
    PackageID        TEXT NOCASE,
    PrintStatus      INTEGER
);
CREATE INDEX PREPAID..ixPrepaidSlip ON PREPAID..tbPrepaidCharges (ChargeSlip, RevenueId);
