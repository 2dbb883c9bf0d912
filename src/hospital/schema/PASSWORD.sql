-- PASSWORD: the hospital's employees and their passwords.

-- Employees. OriginalDepartment 'IMG' or '00' is the imaging department. Password holds the cipher
-- text of the password (the cipher's fixed key), compared exactly. UserSettings (0/1) lets the
-- employee change settings; RightsLetters holds the user component's rights letters ("A", "S").
-- Position is the employee's job title, as the employee searches of the rights windows list it.
CREATE TABLE PASSWORD..tbPasswordMain (
    EmployeeID         TEXT NOCASE NOT NULL PRIMARY KEY,
    LastName           TEXT NOCASE,
    FirstName          TEXT NOCASE,
    MiddleName         TEXT NOCASE,
    Initial            TEXT NOCASE,
    OriginalDepartment TEXT NOCASE,
    Password           TEXT,
    UserSettings       INTEGER,
    RightsLetters      TEXT NOCASE,
    Position           TEXT NOCASE
);

CREATE INDEX PASSWORD..ixPasswordMainDept ON PASSWORD..tbPasswordMain (OriginalDepartment);


-- The employees as the technologist's signature of a printed result reads them (a sub-report
-- whose tables are logged on to BUILD_FILE).
CREATE VIEW BUILD_FILE..vwEmployeeSignature AS
SELECT EmployeeID, FirstName, MiddleName, LastName, Position FROM PASSWORD..tbPasswordMain;
