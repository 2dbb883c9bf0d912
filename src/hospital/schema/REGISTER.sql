-- REGISTER: physical examination findings.

-- XrayFindings: "Fit", "Unfit", "With Findings" or "Pending".
CREATE TABLE REGISTER..tbPhysicalExamination (
    idNum            TEXT NOCASE NOT NULL PRIMARY KEY,
    XrayFindings     TEXT NOCASE,
    XrayFindingsNote TEXT NOCASE
);
