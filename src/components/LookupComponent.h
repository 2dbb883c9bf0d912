#pragma once

#include "Component.h"
#include "LookupObjects.h"

#include <QString>

#include <memory>

namespace db {
class Connection;
}

namespace components {

class LookupHost;

// The look-up component: one facade over six look-up objects, one per search type. A search asks
// the type's object whether the typed text is one record; when it is not, the person picks one
// from a list (the host's pick list for 201 to 203, its patient list for 204 to 206). After a
// true answer the caller reads the record object of the type; a search of one type replaces
// only that type's record. The component shows no message: a database failure throws
// platform::Error to the caller.
//
//     QString text = txtInterpretation.Text();
//     lookup.SectionID.clear();
//     lookup.RevenueID = departmentContext().CurrentRevenueID;
//     if (lookup.SearchListing(text, LookupComponent::InterpretationType, true))
//         rtfResult.setTextRTF(lookup.Interpretation().Interpretation);
class LookupComponent : public Component {
public:
    enum SearchType : int {
        InterpretationType = 201,
        SectionType = 202,
        EmployeeType = 203,
        OutpatientType = 204,
        InpatientType = 205,
        FileNumType = 206,
    };

    LookupComponent();
    ~LookupComponent() override;

    static QString classId();
    static QString libraryName();

    // Makes the six look-up objects ready (empty records); the start-up calls it once, before
    // InitConnection. Searches before it throw platform::Error.
    void Initialize_Classes();
    bool classesInitialized() const { return m_classesInitialized; }

    // The connection the look-ups read (the old property set by reference). Throws
    // platform::Error when the look-up objects are not ready yet, or the connection is closed or
    // lacks a table the look-ups read; the component then keeps no connection.
    void setInitConnection(db::Connection& connection);
    db::Connection* InitConnection() const { return m_connection; }

    // The program's list windows and current department; the start-up installs them.
    void setHost(LookupHost* host) { m_host = host; }
    LookupHost* host() const { return m_host; }

    // The hospital's name (kept only), the department searched and the section of the
    // interpretations ("" for all).
    QString Hospital;
    QString RevenueID;
    QString SectionID;
    // RevenueID as the last PatientListing had it, for the out-patient list.
    QString PatientListingRevenueID;

    // Types 201 to 203: true when the text is one record or the person picked one from the pick
    // list, which opens only when the list has rows; the text becomes the code found.
    bool SearchListing(QString& SearchCriteria, int SearchType, bool ViewMode);
    // Types 204 to 206: true when the text is one record or the person picked one from the
    // patient list, which opens whenever the text is not one record.
    bool PatientListing(QString& SearchCriteria, int SearchType, bool ViewMode);
    // Whether the current department has the film file number; fills FileNum() when it has.
    bool FileNumFound(const QString& FileNum);

    const InterpretationLookup& Interpretation() const { return *m_interpretation; }
    const SectionLookup& Section() const { return *m_section; }
    const EmployeeLookup& Employee() const { return *m_employee; }
    const OutpatientLookup& Outpatient() const { return *m_outpatient; }
    const InpatientLookup& Inpatient() const { return *m_inpatient; }
    const FileNumLookup& FileNum() const { return *m_fileNum; }

private:
    LookupObject& objectOf(int searchType);
    db::Connection& connection();
    LookupHost& theHost();

    std::unique_ptr<InterpretationLookup> m_interpretation;
    std::unique_ptr<SectionLookup> m_section;
    std::unique_ptr<EmployeeLookup> m_employee;
    std::unique_ptr<OutpatientLookup> m_outpatient;
    std::unique_ptr<InpatientLookup> m_inpatient;
    std::unique_ptr<FileNumLookup> m_fileNum;
    bool m_classesInitialized = false;
    db::Connection* m_connection = nullptr;
    LookupHost* m_host = nullptr;
};

} // namespace components
