#include "MasterFilePicker.h"

#include "ConnectionCheck.h"

#include <db/Errors.h>

namespace components {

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

} // namespace components
