#pragma once

#include <db/Connection.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <initializer_list>

// Helpers shared by the stand-in groups; not used outside hospital/.
namespace hospital::standin {

// Argument `index` (0-based) as the text the caller sent; Null and a missing one read as "".
QString text(const QVariantList& arguments, int index);

// Registers `procedure` as `database..name` under each argument count in `counts`.
void add(db::Connection& conn, const QString& database, const QString& name,
         std::initializer_list<int> counts, const db::Procedure& procedure);
// The same for a procedure that only reads: it runs in a read-only transaction, which waits for
// no save of another workstation (and fails should it write).
void addReader(db::Connection& conn, const QString& database, const QString& name,
               std::initializer_list<int> counts, const db::Procedure& procedure);
// The same for a procedure that reads with one statement, given as data (see
// db::StatementProcedure): it runs without a transaction of its own, and its call can be read
// ahead.
void addStatementReader(db::Connection& conn, const QString& database, const QString& name,
                        std::initializer_list<int> counts,
                        const std::function<db::Read(const QVariantList& arguments)>& statement,
                        const std::function<db::Recordset(db::Connection&, db::Recordset,
                                                          const QVariantList&)>& shape = {});

// The error of a call whose mode argument is none of those the procedure knows.
[[noreturn]] void unknownMode(const QString& procedure, const QString& mode);

// A display name from its parts: the non-empty ones, trimmed, joined by one blank.
QString joinName(std::initializer_list<QString> parts);

// The groups of stand-ins, one file each.
void registerLoginProcedures(db::Connection& conn);
void registerSetupProcedures(db::Connection& conn);
void registerNoticeProcedures(db::Connection& conn);
void registerNameFunctions(db::Connection& conn);
void registerDepartmentProcedures(db::Connection& conn);
void registerRateProcedures(db::Connection& conn);
void registerLookupProcedures(db::Connection& conn);
void registerPatientProcedures(db::Connection& conn);
void registerDoctorProcedures(db::Connection& conn);
void registerRegistrationProcedures(db::Connection& conn);
void registerWalkInProcedures(db::Connection& conn);
void registerCashRequestProcedures(db::Connection& conn);
void registerRightsProcedures(db::Connection& conn);
void registerDepartmentListProcedures(db::Connection& conn);
void registerResultEntryProcedures(db::Connection& conn);
void registerRequestSearchProcedures(db::Connection& conn);
void registerVerificationProcedures(db::Connection& conn);
void registerResultSaveProcedures(db::Connection& conn);
void registerRequestEntryProcedures(db::Connection& conn);
void registerInPatientProcedures(db::Connection& conn);
void registerTemplateProcedures(db::Connection& conn);
void registerFormFormatProcedures(db::Connection& conn);
void registerTemplateSearchProcedures(db::Connection& conn);
void registerResultHistoryProcedures(db::Connection& conn);
void registerResultPrintProcedures(db::Connection& conn);
void registerFundProcedures(db::Connection& conn);
void registerRequestHandOverProcedures(db::Connection& conn);
void registerAssessmentProcedures(db::Connection& conn);
void registerPaidAssessmentProcedures(db::Connection& conn);
void registerWardProcedures(db::Connection& conn);
void registerExamMasterProcedures(db::Connection& conn);
void registerCensusProcedures(db::Connection& conn);
void registerScheduleProcedures(db::Connection& conn);
void registerDailyReportProcedures(db::Connection& conn);
// Replaces the user's film rows of one kind in DEDUVUROZ..tbRadioDailyReport with the films
// counted on the request lines from `from` to the end of `to`, each film slot named by the film
// of that number in its department's list: kind "C" the films of lines done, kind "W" those of
// lines cancelled after their films were spent.
void prepareFilmLines(db::Connection& c, const QString& user, const QString& kind,
                      const QDate& from, const QDate& to);
void registerReportFunctions(db::Connection& conn);
void registerReceivableProcedures(db::Connection& conn);
void registerFilmProcedures(db::Connection& conn);
void registerCancellationProcedures(db::Connection& conn);
void registerProcedureTimeProcedures(db::Connection& conn);
void registerCreditMemoProcedures(db::Connection& conn);
void registerProfessionalFeeProcedures(db::Connection& conn);
void registerFollowUpProcedures(db::Connection& conn);
void registerRequestStatusProcedures(db::Connection& conn);

} // namespace hospital::standin
