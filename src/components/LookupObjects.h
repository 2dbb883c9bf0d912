#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace components {

// A statement of a look-up object with its named values (:Name). In a pick-list query every ##
// stands for the search text; a count binds the search text as :SearchText.
struct LookupStatement {
    QString sql;
    QList<QPair<QString, QVariant>> values;
};

// One look-up object of the department class library: it decides whether a typed text is one
// record, fills its record fields (all text, Null read as "") for a code, and offers the pick
// list that opens when the text is not one record. The record fields stay as the last fill left
// them. Database failures throw platform::Error.
class LookupObject {
public:
    virtual ~LookupObject() = default;

    QString RevenueID; // the department searched
    QString SectionID; // interpretations only: "" for every section

    // Whether `text` identifies exactly one record (types 201 to 203 call it Validate, 204 to 206
    // ValidatePatient). Remembers the text as SearchCriteria.
    virtual bool Validate(db::Connection& conn, QString& text);
    // Fills the record fields for the code `text`; a code without a record empties them.
    virtual void FillUpProperty(db::Connection& conn, QString& text) = 0;

    // The pick list: its title, first search text and rows (the code in the list's second column
    // for types 201 to 203, in its first for the patient lists).
    virtual QString SearchCaption() const = 0;
    QString SearchCriteria;
    virtual LookupStatement SearchQuery() const = 0;
    // Types 201 to 203: one row with RecCount, the rows the pick list would offer for
    // :SearchText.
    virtual LookupStatement SearchCount() const { return {}; }
    // Types 204 to 206: the caption of the list's current-registration box; "" hides it.
    virtual QString CurrentCaption() const { return {}; }

protected:
    LookupObject() = default;
    LookupObject(const LookupObject&) = delete;
    LookupObject& operator=(const LookupObject&) = delete;

    // The rows whose code is exactly `code`.
    virtual int matches(db::Connection& conn, const QString& code) = 0;
};

// Type 201: a coded interpretation of the department (and of SectionID when it is not empty).
class InterpretationLookup : public LookupObject {
public:
    QString Code, Description, ExamCode, Interpretation, Normal, SectionName;
    // SectionID of the record is the inherited SectionID once filled.

    void FillUpProperty(db::Connection& conn, QString& text) override;
    QString SearchCaption() const override;
    LookupStatement SearchQuery() const override;
    LookupStatement SearchCount() const override;

protected:
    int matches(db::Connection& conn, const QString& code) override;
};

// Type 202: a section of the department.
class SectionLookup : public LookupObject {
public:
    QString SectionName;

    void FillUpProperty(db::Connection& conn, QString& text) override;
    QString SearchCaption() const override;
    LookupStatement SearchQuery() const override;
    LookupStatement SearchCount() const override;

protected:
    int matches(db::Connection& conn, const QString& code) override;
};

// Type 203: an employee of the hospital, by employee code; the list searches last names.
class EmployeeLookup : public LookupObject {
public:
    QString EmployeeID, LastName, FirstName, MiddleName;

    void FillUpProperty(db::Connection& conn, QString& text) override;
    QString SearchCaption() const override;
    LookupStatement SearchQuery() const override;
    LookupStatement SearchCount() const override;

protected:
    int matches(db::Connection& conn, const QString& code) override;
};

// The patient lists (types 204 to 206) are statements of the out-patient list window, which
// binds :SearchBy ("0" last name, "1" number), :SearchText (stored form, trimmed) and, in a list
// with a current-registration box (CurrentCaption not empty), :CurrentOnly ("1" current
// registrations only, "0" all). Column 1 is the code handed back; column 6 is
// "C" for a closed visit or file, "" otherwise.

// Type 204: an out-patient visit, by visit number (IDNum).
class OutpatientLookup : public LookupObject {
public:
    QString Idnumber, HospitalNumber, LastName, FirstName, MiddleName, AccountNum, BillingDate,
        company, CompanyClassID, Sex, BirthDate, Age, CivilStatus, HouseStreet, Barangay, Town,
        Province;

    void FillUpProperty(db::Connection& conn, QString& text) override;
    QString SearchCaption() const override;
    LookupStatement SearchQuery() const override;
    QString CurrentCaption() const override;

protected:
    int matches(db::Connection& conn, const QString& code) override;
};

// Type 205: an admitted patient still in the hospital, by admission number (IDNum).
class InpatientLookup : public LookupObject {
public:
    QString Idnumber, HospitalNumber, LastName, FirstName, MiddleName, AccountNum, AdmDate,
        BillingDate, RoomID, RoomClassID, AttendingDr, AttendingDrID, company, Sex, BirthDate, Age,
        CivilStatus, HouseStreet, Barangay, Town, Province;

    void FillUpProperty(db::Connection& conn, QString& text) override;
    QString SearchCaption() const override;
    LookupStatement SearchQuery() const override;
    QString CurrentCaption() const override;

protected:
    int matches(db::Connection& conn, const QString& code) override;
};

// Type 206: a film file number of the department (RevenueID).
class FileNumLookup : public LookupObject {
public:
    QString FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum;

    // Whether the department has the file number; fills the record when it has.
    bool Found(db::Connection& conn, const QString& fileNum);

    void FillUpProperty(db::Connection& conn, QString& text) override;
    QString SearchCaption() const override;
    LookupStatement SearchQuery() const override;

protected:
    int matches(db::Connection& conn, const QString& code) override;
};

} // namespace components
