-- CLINICAL_AREA: charge-slip counters of one site, one row per department.

CREATE TABLE CLINICAL_AREA..tbchargeslipsetup (
    Revenueid        TEXT NOCASE NOT NULL PRIMARY KEY,
    IPDSlip          INTEGER,
    OPDSlip          INTEGER
);
