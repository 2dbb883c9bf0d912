#include "MasterFilePicker.h"

#include "ConnectionCheck.h"
#include "LookupHost.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Statement.h>
#include <db/Values.h>

namespace components {

namespace {

platform::Error pickerError(const QString& description)
{
    return platform::Error(platform::errnum::InvalidProcedureCall, description,
                           MasterFilePicker::libraryName());
}

// The master file of an exam mode as (code, name) rows; mode 21 keeps the rows of :Section.
QString masterItems(int mode)
{
    switch (mode) {
    case MasterFilePicker::CTExamMode:
        return QStringLiteral("SELECT CTExamID AS Code, Description AS Name "
                              "FROM BUILD_FILE..tbCoCTExam");
    case MasterFilePicker::NuclearExamMode:
        return QStringLiteral("SELECT NucExamID AS Code, Description AS Name "
                              "FROM BUILD_FILE..tbCoNucExam");
    case MasterFilePicker::OtherRevenueMode:
        return QStringLiteral("SELECT OtherRevenueID AS Code, OtherRevenue AS Name "
                              "FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = :Section");
    case MasterFilePicker::UltraSoundMode:
        return QStringLiteral("SELECT UltraExamID AS Code, Description AS Name "
                              "FROM BUILD_FILE..tbCoUltraExam");
    case MasterFilePicker::XRayExamMode:
        return QStringLiteral("SELECT XrayExamID AS Code, Description AS Name "
                              "FROM BUILD_FILE..tbCoXrayExam");
    default:
        throw pickerError(QStringLiteral("There is no exam search of mode %1.").arg(mode));
    }
}

} // namespace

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
    m_connection = nullptr;
    if (!m_classesInitialized)
        throw platform::Error(db::errnum::Connection,
                              QStringLiteral("The picker's record objects are not initialized."),
                              libraryName());
    if (!canReadTables(connection, tables))
        throw platform::Error(db::errnum::Connection,
                              QStringLiteral("The master files cannot be read on this connection."),
                              libraryName());
    m_connection = &connection;
}

const MasterExamRecord& MasterFilePicker::record(int mode) const
{
    static const MasterExamRecord empty;
    const auto it = m_records.find(mode);
    return it == m_records.end() ? empty : it->second;
}

bool MasterFilePicker::SearchListing(const QString& SearchText, int mode)
{
    const QString items = QStringLiteral("SELECT * FROM (%1) m").arg(masterItems(mode));
    if (!m_connection)
        throw pickerError(QStringLiteral("The master-file picker has no connection."));
    db::Connection& conn = *m_connection;
    const QString text = db::toStored(SearchText.trimmed());
    const auto take = [&](const QString& code) {
        db::Statement& one = conn.cached(DB_HERE, items + QStringLiteral(" WHERE m.Code = :Code"));
        one.bind(u"Code", code);
        if (mode == OtherRevenueMode)
            one.bind(u"Section", OtherSectionID);
        const db::Recordset rs = one.query();
        if (rs.Eof())
            return false;
        m_records[mode] = {rs.text(u"Code"), db::fromStored(rs.text(u"Name"))};
        return true;
    };
    if (!text.isEmpty() && take(text))
        return true;

    const QString matching =
        QStringLiteral(" WHERE (m.Code LIKE ## || '%' OR m.Name LIKE ## || '%')");
    db::Statement& count =
        conn.cached(DB_HERE, QStringLiteral("SELECT COUNT(*) AS RecCount FROM (%1) m "
                                            "WHERE (m.Code LIKE :Text || '%' "
                                            "OR m.Name LIKE :Text || '%')")
                                 .arg(masterItems(mode)));
    count.bind(u"Text", text);
    if (mode == OtherRevenueMode)
        count.bind(u"Section", OtherSectionID);
    if (count.query().integer(u"RecCount") <= 0 || !m_host)
        return false;
    LookupStatement list{
        QStringLiteral("SELECT m.Name, m.Code FROM (%1) m").arg(masterItems(mode)) + matching +
            QStringLiteral(" ORDER BY m.Name, m.Code"),
        {}};
    if (mode == OtherRevenueMode)
        list.values.append({QStringLiteral("Section"), OtherSectionID});
    const std::optional<QString> picked =
        m_host->showPickList({QStringLiteral("Exams"), SearchText.trimmed(), list});
    return picked && take(*picked);
}

} // namespace components
