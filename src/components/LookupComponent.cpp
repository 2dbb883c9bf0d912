/*
 * Runs code look-ups for six search types, each backed by its own look-up object.
 * `Initialize_Classes` must run before `setInitConnection`; each search then needs both the
 * objects and the connection, and a missing one throws. A search first validates the criteria as
 * an exact code and fills the object from it. Only in view mode, and only when matches exist, does
 * it show a list through the host. A code picked from that list is validated again before it
 * replaces the criteria.
 */
#include "LookupComponent.h"

#include "ConnectionCheck.h"
#include "LookupHost.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>

namespace components {

namespace {

// Every look-up error shares one error number and names this component's library as its source.
platform::Error lookupError(const QString& description)
{
    return platform::Error(platform::errnum::InvalidProcedureCall, description,
                           LookupComponent::libraryName());
}

// Makes the look-up objects of a fresh start: every record empty.
template <class T> void renew(std::unique_ptr<T>& object)
{
    object = std::make_unique<T>();
}

// The code chosen from a list becomes the text and fills the record; a code that is gone
// meanwhile (another workstation deleted it) answers false rather than an empty record.
bool takePicked(db::Connection& conn, LookupObject& object, const std::optional<QString>& picked,
                QString& text)
{
    // Nullopt means the list produced no choice. On any false return, `text` is left unchanged.
    if (!picked)
        return false;
    QString code = *picked;
    if (!object.Validate(conn, code))
        return false;
    text = code;
    object.FillUpProperty(conn, text);
    return true;
}

} // namespace

// The objects exist from construction, but `m_classesInitialized` stays false, so `objectOf` and
// `setInitConnection` throw until `Initialize_Classes` runs.
LookupComponent::LookupComponent()
{
    renew(m_interpretation);
    renew(m_section);
    renew(m_employee);
    renew(m_outpatient);
    renew(m_inpatient);
    renew(m_fileNum);
}

LookupComponent::~LookupComponent() = default;

QString LookupComponent::classId()
{
    return QStringLiteral("RisLookup.RadioSearch");
}

QString LookupComponent::libraryName()
{
    return QStringLiteral("ris-lookup-component");
}

// Recreates every object, discarding any department, section or criteria set on the old ones.
void LookupComponent::Initialize_Classes()
{
    renew(m_interpretation);
    renew(m_section);
    renew(m_employee);
    renew(m_outpatient);
    renew(m_inpatient);
    renew(m_fileNum);
    m_classesInitialized = true;
}

void LookupComponent::setInitConnection(db::Connection& connection)
{
    static const QStringList tables = {QStringLiteral("DEDUVUROZ..tbRadInterpretations"),
                                       QStringLiteral("DEDUVUROZ..tbRadioSection"),
                                       QStringLiteral("DEDUVUROZ..tbRadioFileNumbers"),
                                       QStringLiteral("PASSWORD..tbPasswordMain"),
                                       QStringLiteral("PATIENT_DATA..tbOutPatient"),
                                       QStringLiteral("PATIENT_DATA..tbPatient"),
                                       QStringLiteral("PATIENT_DATA..tbmaster")};
    // Cleared first, so a throw below leaves no connection instead of the previous one.
    m_connection = nullptr;
    if (!m_classesInitialized)
        throw platform::Error(db::errnum::Connection,
                              QStringLiteral("The look-up objects are not initialized."),
                              libraryName());
    if (!canReadTables(connection, tables))
        throw platform::Error(
            db::errnum::Connection,
            QStringLiteral("The look-up tables cannot be read on this connection."), libraryName());
    m_connection = &connection;
}

// A type outside the six cases throws instead of falling back to some object.
LookupObject& LookupComponent::objectOf(int searchType)
{
    if (!m_classesInitialized)
        throw lookupError(QStringLiteral("The look-up objects are not initialized."));
    switch (searchType) {
    case InterpretationType:
        return *m_interpretation;
    case SectionType:
        return *m_section;
    case EmployeeType:
        return *m_employee;
    case OutpatientType:
        return *m_outpatient;
    case InpatientType:
        return *m_inpatient;
    case FileNumType:
        return *m_fileNum;
    default:
        throw lookupError(QStringLiteral("There is no look-up of search type %1.").arg(searchType));
    }
}

db::Connection& LookupComponent::connection()
{
    if (!m_connection)
        throw lookupError(QStringLiteral("The look-up component has no connection."));
    return *m_connection;
}

LookupHost& LookupComponent::theHost()
{
    if (!m_host)
        throw lookupError(QStringLiteral("The look-up component has no list windows."));
    return *m_host;
}

bool LookupComponent::SearchListing(QString& SearchCriteria, int SearchType, bool ViewMode)
{
    // Only types from `InterpretationType` to `EmployeeType` are accepted here; others throw
    // before any object is touched.
    if (SearchType < InterpretationType || SearchType > EmployeeType)
        throw lookupError(
            QStringLiteral("Search type %1 is not a listing search.").arg(SearchType));
    LookupObject& object = objectOf(SearchType);
    db::Connection& conn = connection();
    // Employees are the hospital's, not the department's.
    if (SearchType != EmployeeType)
        object.RevenueID = RevenueID;
    if (SearchType == InterpretationType)
        object.SectionID = SectionID;

    // An exact code fills the object and succeeds without showing a list.
    if (object.Validate(conn, SearchCriteria)) {
        object.FillUpProperty(conn, SearchCriteria);
        return true;
    }
    if (!ViewMode)
        return false;

    // Counts the matches using the object's own statement: `SearchText` is bound in stored form,
    // followed by the object's extra values. No row, or a count of zero or less, returns false
    // without opening a list.
    const LookupStatement count = object.SearchCount();
    db::Statement& statement = conn.cached(DB_HERE, count.sql);
    statement.bind(u"SearchText", db::toStored(SearchCriteria));
    for (const auto& [name, value] : count.values)
        statement.bind(name, value);
    const db::Recordset rows = statement.query();
    if (rows.Eof() || rows.integer(u"RecCount") <= 0)
        return false;

    // The list is built from the object's caption, current criteria and query; the host shows it
    // and returns the picked code, if any.
    const std::optional<QString> picked = theHost().showPickList(
        {object.SearchCaption(), object.SearchCriteria, object.SearchQuery()});
    return takePicked(conn, object, picked, SearchCriteria);
}

bool LookupComponent::PatientListing(QString& SearchCriteria, int SearchType, bool ViewMode)
{
    // Only types from `OutpatientType` to `FileNumType` are accepted here.
    if (SearchType < OutpatientType || SearchType > FileNumType)
        throw lookupError(
            QStringLiteral("Search type %1 is not a patient search.").arg(SearchType));
    // Set before the object is fetched, so it changes even when `objectOf` or `connection` throws
    // afterwards.
    PatientListingRevenueID = RevenueID;
    LookupObject& object = objectOf(SearchType);
    db::Connection& conn = connection();
    // Only the file-number look-up is restricted to the department.
    if (SearchType == FileNumType)
        object.RevenueID = RevenueID;

    if (object.Validate(conn, SearchCriteria)) {
        object.FillUpProperty(conn, SearchCriteria);
        return true;
    }
    if (!ViewMode)
        return false;

    const std::optional<QString> picked =
        theHost().showPatientList({SearchType, object.SearchCaption(), object.CurrentCaption(),
                                   object.SearchCriteria, object.SearchQuery(), RevenueID});
    return takePicked(conn, object, picked, SearchCriteria);
}

// Casts the file-number object to `FileNumLookup` to reach `Found`; the department comes from the
// host, not from `RevenueID`.
bool LookupComponent::FileNumFound(const QString& FileNum)
{
    FileNumLookup& object = static_cast<FileNumLookup&>(objectOf(FileNumType));
    db::Connection& conn = connection();
    // Always the program's current department, whatever RevenueID a caller left here.
    object.RevenueID = theHost().currentRevenueID();
    return object.Found(conn, FileNum);
}

} // namespace components
