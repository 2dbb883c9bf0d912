#include "StandIns.h"

#include "Catalog.h"
#include "StandInSupport.h"

#include <db/Errors.h>

namespace hospital {

void registerStandIns(db::Connection& conn)
{
    registerCatalog(conn);
    standin::registerLoginProcedures(conn);
    standin::registerSetupProcedures(conn);
    standin::registerNoticeProcedures(conn);
    standin::registerNameFunctions(conn);
    standin::registerDepartmentProcedures(conn);
    standin::registerRateProcedures(conn);
    standin::registerLookupProcedures(conn);
    standin::registerPatientProcedures(conn);
    standin::registerDoctorProcedures(conn);
    standin::registerRegistrationProcedures(conn);
    standin::registerWalkInProcedures(conn);
    standin::registerCashRequestProcedures(conn);
    standin::registerRightsProcedures(conn);
    standin::registerDepartmentListProcedures(conn);
    standin::registerResultEntryProcedures(conn);
    standin::registerRequestSearchProcedures(conn);
    standin::registerVerificationProcedures(conn);
    standin::registerResultSaveProcedures(conn);
    standin::registerRequestEntryProcedures(conn);
    standin::registerInPatientProcedures(conn);
    standin::registerTemplateProcedures(conn);
    standin::registerFormFormatProcedures(conn);
    standin::registerTemplateSearchProcedures(conn);
    standin::registerResultHistoryProcedures(conn);
    standin::registerResultPrintProcedures(conn);
    standin::registerFundProcedures(conn);
    standin::registerRequestHandOverProcedures(conn);
    standin::registerAssessmentProcedures(conn);
    standin::registerPaidAssessmentProcedures(conn);
    standin::registerWardProcedures(conn);
    standin::registerExamMasterProcedures(conn);
    standin::registerCensusProcedures(conn);
    standin::registerReceivableProcedures(conn);
    standin::registerScheduleProcedures(conn);
    standin::registerDailyReportProcedures(conn);
    standin::registerReportFunctions(conn);
    standin::registerFilmProcedures(conn);
    standin::registerCancellationProcedures(conn);
    standin::registerProcedureTimeProcedures(conn);
    standin::registerCreditMemoProcedures(conn);
    standin::registerProfessionalFeeProcedures(conn);
    standin::registerFollowUpProcedures(conn);
    standin::registerRequestStatusProcedures(conn);
}

namespace standin {

QString text(const QVariantList& arguments, int index)
{
    // A negative or past-the-end index gives an empty QString, so callers can read optional
    // trailing arguments without checking the count first.
    if (index < 0 || index >= arguments.size())
        return {};
    return db::Recordset::toText(arguments.at(index));
}

void add(db::Connection& conn, const QString& database, const QString& name,
         std::initializer_list<int> counts, const db::Procedure& procedure)
{
    // The same callable is registered once per count: counts {3, 44} register it twice, under 3
    // and under 44 arguments. An empty list registers nothing.
    for (int count : counts)
        conn.registerProcedure(database, name, count, procedure);
}

void addReader(db::Connection& conn, const QString& database, const QString& name,
               std::initializer_list<int> counts, const db::Procedure& procedure)
{
    for (int count : counts)
        conn.registerProcedure(database, name, count, procedure, db::Access::ReadOnly);
}

void addStatementReader(
    db::Connection& conn, const QString& database, const QString& name,
    std::initializer_list<int> counts,
    const std::function<db::Read(const QVariantList& arguments)>& statement,
    const std::function<db::Recordset(db::Connection&, db::Recordset, const QVariantList&)>& shape)
{
    for (int count : counts)
        conn.registerProcedure(database, name, count, db::StatementProcedure{statement, shape});
}

void unknownMode(const QString& procedure, const QString& mode)
{
    // The procedure name appears in the message and is also the error's third argument. For
    // example, procedure "spGlobal_ListWalkIn" with mode "7" gives "spGlobal_ListWalkIn has no
    // mode '7'.".
    throw platform::Error(platform::errnum::InvalidProcedureCall,
                          QStringLiteral("%1 has no mode '%2'.").arg(procedure, mode), procedure);
}

QString joinName(std::initializer_list<QString> parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        // Whitespace-only parts are dropped and kept parts are stored trimmed. For example, {"
        // Cruz ", "  ", "Ana"} gives "Cruz Ana", and all-empty parts give an empty string.
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    }
    return kept.join(QLatin1Char(' '));
}

} // namespace standin
} // namespace hospital
