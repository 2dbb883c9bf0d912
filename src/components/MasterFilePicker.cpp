/*
 * Finds one entry of a master file per mode. When the typed text is not a code, it offers a pick
 * list of the entries that begin with it. sourceOf gives a mode's SQL pieces and recordOf the
 * record that a successful search fills; a mode needs both. Initialize_Classes must run before
 * setConnection, and SearchListing throws without a connection. Whenever a search answers false,
 * the record keeps its last fill.
 */
#include "MasterFilePicker.h"

#include "ConnectionCheck.h"
#include "LookupHost.h"

#include <db/Connection.h>
#include <db/Errors.h>

namespace components {

namespace {

// Where one mode's entries come from: the statement of its columns (ResultCode, the name and, for
// rated entries, Classification, FixRate and RateA..RateO) over its master file, the condition
// that finds one code (:code), and the condition of the pick list's rows (:text, which the pick
// list writes as ##).
struct Source {
    // Must expose ResultCode and Name, because the pick list wraps it as SELECT Name, ResultCode
    // AS Code.
    QString select;
    QString byCode;
    // Written with :text, which the count binds directly and the pick list receives as ##.
    QString byText;
    QString order;
    QString caption;
};

QString rateColumns(const QString& alias)
{
    QString columns;
    // Fifteen columns, RateA to RateO, each led by a comma so the string can follow FixRate: alias
    // L gives ", L.RateA AS RateA" up to ", L.RateO AS RateO".
    for (char letter = 'A'; letter <= 'O'; ++letter)
        columns += QStringLiteral(", %1.Rate%2 AS Rate%2").arg(alias).arg(QLatin1Char(letter));
    return columns;
}

// An exam master of a section; rates and classification are those of the section's price list
// (the department of the section's form).
Source examSource(const char* table, const char* key, const char* form, const char* caption)
{
    // %1 is used twice, as ResultCode and as the join key to the price listing. For CTExams,
    // byCode becomes "M.CTExamID = :code". The LEFT JOIN keeps an exam with no price-list row; its
    // rates then read Null, which number() returns as 0. The price list used is that of the
    // smallest RevenueID whose Form matches.
    const QString k = QStringLiteral("M.") + QLatin1String(key);
    return {
        QStringLiteral("SELECT %1 AS ResultCode, M.Description AS Name, "
                       "L.Classification AS Classification, M.Fixrate AS FixRate%2 "
                       "FROM BUILD_FILE..%3 M LEFT JOIN DEDUVUROZ..tbBillExamListing L "
                       "ON L.ItemID = %1 AND L.RevenueID = (SELECT MIN(RevenueID) FROM "
                       "DEDUVUROZ..tbDeduvurozRevenues WHERE Form = '%4')")
            .arg(k, rateColumns(QStringLiteral("L")), QLatin1String(table), QLatin1String(form)),
        k + QStringLiteral(" = :code"),
        QStringLiteral("(%1 LIKE :text || '%' OR M.Description LIKE :text || '%')").arg(k),
        QStringLiteral("M.Description, ") + k, QLatin1String(caption)};
}

std::optional<Source> sourceOf(long mode)
{
    // A mode not listed gives nullopt, so SearchListing answers false before it checks the
    // connection.
    switch (mode) {
    case MasterFilePicker::Addresses:
        return Source{QStringLiteral("SELECT AddressID AS ResultCode, Town, Province, "
                                     "COALESCE(Town, '') || ', ' || COALESCE(Province, '') AS Name "
                                     "FROM BUILD_FILE..tbCoAddress"),
                      QStringLiteral("AddressID = :code"),
                      QStringLiteral("(AddressID LIKE :text || '%' OR Town LIKE :text || '%' OR "
                                     "Province LIKE :text || '%')"),
                      QStringLiteral("Town, Province, AddressID"), QStringLiteral("Addresses")};
    case MasterFilePicker::Doctors:
        return Source{QStringLiteral("SELECT DoctorID AS ResultCode, LastName, FirstName, "
                                     "Middlename AS MiddleName, COALESCE(LastName, '') || ', ' || "
                                     "COALESCE(FirstName, '') AS Name "
                                     "FROM BUILD_FILE..tbCoDoctor"),
                      QStringLiteral("DoctorID = :code"),
                      QStringLiteral("(DoctorID LIKE :text || '%' OR LastName LIKE :text || '%')"),
                      QStringLiteral("LastName, FirstName, DoctorID"), QStringLiteral("Doctors")};
    case MasterFilePicker::Companies:
        return Source{QStringLiteral("SELECT CompanyID AS ResultCode, CompanyName, "
                                     "CompanyName AS Name FROM BUILD_FILE..tbCoCompany"),
                      QStringLiteral("CompanyID = :code"),
                      QStringLiteral("(CompanyID LIKE :text || '%' OR "
                                     "CompanyName LIKE :text || '%')"),
                      QStringLiteral("CompanyName, CompanyID"), QStringLiteral("Companies")};
    case MasterFilePicker::Dosages:
        return Source{QStringLiteral("SELECT DosageID AS ResultCode, Dosage AS Name, Frequency "
                                     "FROM BUILD_FILE..tbCoDosage"),
                      QStringLiteral("DosageID = :code"),
                      QStringLiteral("(DosageID LIKE :text || '%' OR Dosage LIKE :text || '%')"),
                      QStringLiteral("Dosage, DosageID"), QStringLiteral("Dosages")};
    case MasterFilePicker::CTExams:
        return examSource("tbCoCTExam", "CTExamID", "CTSCAN", "CT Exams");
    case MasterFilePicker::XRayExams:
        return examSource("tbCoXrayExam", "XrayExamID", "XRAY", "X-Ray Exams");
    case MasterFilePicker::UltraSoundExams:
        return examSource("tbCoUltraExam", "UltraExamID", "ULTRA", "Ultrasound Exams");
    case MasterFilePicker::NuclearExams:
        return examSource("tbCoNucExam", "NucExamID", "NUCLEAR", "Nuclear Medicine Exams");
    case MasterFilePicker::OtherRevenues:
        // Classification is the constant '' and the rates come from the item's own row. Both
        // conditions add :section, bound from OtherSectionID, so only items of that section are
        // found or listed.
        return Source{QStringLiteral("SELECT OtherRevenueID AS ResultCode, OtherRevenue AS Name, "
                                     "'' AS Classification, Fixrate AS FixRate%1 "
                                     "FROM BUILD_FILE..tbCoOtherRevenue O")
                          .arg(rateColumns(QStringLiteral("O"))),
                      QStringLiteral("OtherSectionID = :section AND OtherRevenueID = :code"),
                      QStringLiteral("OtherSectionID = :section AND (OtherRevenueID LIKE :text "
                                     "|| '%' OR OtherRevenue LIKE :text || '%')"),
                      QStringLiteral("OtherRevenue, OtherRevenueID"), QStringLiteral("Items")};
    default:
        return std::nullopt;
    }
}

} // namespace

QString PickerRecord::ResultCode() const
{
    return text("ResultCode");
}

QString PickerRecord::text(const char* column) const
{
    // A row at Eof throws NoCurrentRecord rather than returning a value.
    if (m_row.Eof())
        throw platform::Error(db::errnum::NoCurrentRecord, QStringLiteral("No current record."),
                              MasterFilePicker::libraryName());
    return m_row.text(QString::fromLatin1(column));
}

double PickerRecord::number(const char* column) const
{
    if (m_row.Eof())
        throw platform::Error(db::errnum::NoCurrentRecord, QStringLiteral("No current record."),
                              MasterFilePicker::libraryName());
    const QString name = QString::fromLatin1(column);
    return m_row.isNull(name) ? 0 : m_row.number(name);
}

double RatedRecord::Rate(QChar letter) const
{
    // Letter C reads column RateC; the rated selects provide only A to O.
    const QByteArray column = QByteArrayLiteral("Rate") + char(letter.toLatin1());
    return number(column.constData());
}

QString RatedRecord::RateText(QChar letter) const
{
    const QByteArray column = QByteArrayLiteral("Rate") + char(letter.toLatin1());
    return text(column.constData());
}

QString MasterFilePicker::classId()
{
    return QStringLiteral("RisPicker.CodePicker");
}

QString MasterFilePicker::libraryName()
{
    return QStringLiteral("ris-code-picker-component");
}

void MasterFilePicker::Initialize_Classes()
{
    m_classesInitialized = true;
}

void MasterFilePicker::setConnection(db::Connection& connection)
{
    static const QStringList tables = {
        QStringLiteral("BUILD_FILE..tbCoDoctor"),   QStringLiteral("BUILD_FILE..tbCoCTExam"),
        QStringLiteral("BUILD_FILE..tbCoXrayExam"), QStringLiteral("BUILD_FILE..tbCoUltraExam"),
        QStringLiteral("BUILD_FILE..tbCoNucExam"),  QStringLiteral("BUILD_FILE..tbCoOtherRevenue")};
    // Cleared first, so after either throw the picker keeps no connection and SearchListing
    // throws.
    m_connection = nullptr;
    if (!m_classesInitialized)
        throw platform::Error(db::errnum::Connection,
                              QStringLiteral("The picker's record objects are not initialized."),
                              libraryName());
    // Only the six tables above are checked; the other master files are first read by a search.
    if (!canReadTables(connection, tables))
        throw platform::Error(db::errnum::Connection,
                              QStringLiteral("The master files cannot be read on this connection."),
                              libraryName());
    m_connection = &connection;
}

PickerRecord* MasterFilePicker::recordOf(long mode)
{
    switch (mode) {
    case Addresses:
        return &AddressRecord;
    case Doctors:
        return &DoctorRecord;
    case Companies:
        return &CompanyRecord;
    case Dosages:
        return &DosageRecord;
    case CTExams:
        return &CTExamRecord;
    case XRayExams:
        return &XRayExamRecord;
    case UltraSoundExams:
        return &UltraSoundRecord;
    case NuclearExams:
        return &NuclearExamRecord;
    case OtherRevenues:
        return &OtherRevenueRecord;
    default:
        // A mode without a record is treated by SearchListing like a mode without a source.
        return nullptr;
    }
}

bool MasterFilePicker::SearchListing(QString& text, long mode)
{
    const std::optional<Source> source = sourceOf(mode);
    PickerRecord* record = recordOf(mode);
    if (!source || !record)
        return false;
    if (!m_connection)
        throw platform::Error(db::errnum::Connection,
                              QStringLiteral("The picker has no connection."), libraryName());
    db::Connection& conn = *m_connection;
    const QString typed = text.trimmed();
    // One cached statement per mode. For OtherRevenues the section is bound on each call, so a
    // change of OtherSectionID takes effect on the next search.
    const auto byCode = [&](const QString& code) {
        db::Statement& s =
            conn.cached(DB_HERE, source->select + QStringLiteral(" WHERE ") + source->byCode);
        s.bind(u"code", code);
        if (mode == OtherRevenues)
            s.bind(u"section", OtherSectionID);
        return s.query();
    };

    db::Recordset found = byCode(typed);
    // An exact code ends the search at once, with no count and no list; only the first row is
    // filled.
    if (!found.Eof()) {
        record->fill(found);
        return true;
    }
    // Not one code: the pick list, when anything begins with the text.
    db::Statement& count = conn.cached(DB_HERE, QStringLiteral("SELECT COUNT(*) FROM (") +
                                                    source->select + QStringLiteral(" WHERE ") +
                                                    source->byText + QStringLiteral(") x"));
    count.bind(u"text", typed);
    if (mode == OtherRevenues)
        count.bind(u"section", OtherSectionID);
    if (count.query().integer(0) == 0 || !m_host)
        return false;
    PickListRequest request;
    request.SearchCaption = source->caption;
    request.Criteria = typed;
    QString listSql = QStringLiteral("SELECT Name, ResultCode AS Code FROM (") + source->select +
                      QStringLiteral(" WHERE ") + source->byText +
                      QStringLiteral(") x ORDER BY Name");
    // Every :text becomes ##, and Criteria is the list's first search text.
    listSql.replace(QStringLiteral(":text"), QStringLiteral("##"));
    request.Query.sql = listSql;
    if (mode == OtherRevenues)
        request.Query.values = {{QStringLiteral("section"), OtherSectionID}};
    const std::optional<QString> chosen = m_host->showPickList(request);
    if (!chosen)
        return false;
    // The chosen code is looked up again so the record is filled from the full select. A choice
    // byCode does not find answers false and leaves the record as it was.
    found = byCode(*chosen);
    if (found.Eof())
        return false;
    record->fill(found);
    return true;
}

} // namespace components
