// Department set-up, workstation access, rights and the background picture read at log-in.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <platform/runtime/Conversion.h>
#include <platform/runtime/DateTime.h>

namespace hospital::standin {
namespace {

// How an argument of Sp_RadioSetup '2' is stored in its column.
enum class Kind {
    Text,     // as sent
    Money,    // a decimal number; empty is Null
    Bit,      // '1' or '0' into a 0/1 column; empty is Null
    Whole,    // a whole number; empty is Null
    DateTime, // a date and time, or its text; empty is Null
};

struct SetupArgument {
    int position; // 1-based, as the caller counts
    const char* column;
    Kind kind;
};

// The columns of arguments 2 to 87 that the procedure stores (4 and 83 to 85 set nothing).
constexpr SetupArgument kSetupArguments[] = {
    {2, "Department", Kind::Text},
    {3, "CashBasis", Kind::Text},
    {5, "SavedBy", Kind::Text},
    {6, "Markup", Kind::Money},
    {7, "PMarkUp", Kind::Money},
    {8, "Operator", Kind::Text},
    {9, "Pacs", Kind::Text},
    {10, "company", Kind::Text},
    {11, "CompanyMarkUp", Kind::Money},
    {12, "FileNoSetup", Kind::Bit},
    {13, "FileNumber", Kind::Text},
    {14, "FileNoPrefix", Kind::Text},
    {15, "Bonzi", Kind::Text},
    {16, "Merlin", Kind::Text},
    {17, "Dictation", Kind::Text},
    {18, "HighestMarkUpLimit", Kind::Money},
    {19, "HMarkUpLimitOperator", Kind::Text},
    {20, "BeyondRegHrsMarkUp", Kind::Money},
    {21, "BeyondRegHrsMarkUpOperator", Kind::Text},
    {22, "BeyondRegHrsFrom", Kind::DateTime},
    {23, "BeyondRegHrsTo", Kind::DateTime},
    {24, "MarkUpOperator", Kind::Text},
    {25, "ERPatientMarkUp", Kind::Money},
    {26, "ERPatientOperator", Kind::Text},
    {27, "HolidayMarkUp", Kind::Money},
    {28, "HolidayOperator", Kind::Text},
    {29, "ResultUpdateOnlyByRadiologist", Kind::Text},
    {30, "VerifyByFingerPrint", Kind::Text},
    {31, "ResultDLL", Kind::Text},
    {32, "ResultFormatted", Kind::Text},
    {33, "ExStat", Kind::Text},
    {34, "ExPortable", Kind::Text},
    {35, "ExBeyond", Kind::Text},
    {36, "ExER", Kind::Text},
    {37, "ExHoliday", Kind::Text},
    {38, "Signature", Kind::Text},
    {39, "ImagingReason", Kind::Text},
    {40, "AddNurseRequests", Kind::Text},
    {41, "CompanyRates", Kind::Text},
    {42, "OPDRequestForm", Kind::Text},
    {43, "CashRequestForm", Kind::Text},
    {44, "AdmRequestForm", Kind::Text},
    {45, "UnifiedSections", Kind::Text},
    {46, "AutoPrintForms", Kind::Text},
    {47, "MultipleFormat", Kind::Text},
    {48, "SelectFormat", Kind::Text},
    {49, "Film", Kind::Text},
    {50, "FilmStockCard", Kind::Text},
    {51, "VelqoraIn", Kind::Text},
    {52, "VelqoraOut", Kind::Text},
    {53, "VelqoraCash", Kind::Text},
    {54, "ERIn", Kind::Text},
    {55, "EROut", Kind::Text},
    {56, "ERCash", Kind::Text},
    {57, "OutsideDoctors", Kind::Text},
    {58, "SupplyNoPrice", Kind::Text},
    {59, "HMOFileNum", Kind::Text},
    {60, "CashFileNum", Kind::Text},
    {61, "ColorScheme", Kind::Text},
    {62, "WalkIn", Kind::Text},
    {63, "VelqoraFileNum", Kind::Text},
    {64, "ClientForm", Kind::Text},
    {65, "LoginID", Kind::Text},
    {66, "ResultEdit", Kind::Whole},
    {67, "BGImage", Kind::Text},
    {68, "ItemPF", Kind::Text},
    {69, "ItemReader", Kind::Text},
    {70, "ZeroSupply", Kind::Text},
    {71, "ReasonEdit", Kind::Text},
    {72, "VerifyByPassword", Kind::Text},
    {73, "EditResultSameUser", Kind::Text},
    {74, "DraftBySameUser", Kind::Text},
    {75, "cancelRequestby", Kind::Text},
    {76, "CancelRequestByStatus", Kind::Text},
    {77, "EvaluCashBaseWalkIn", Kind::Text},
    {78, "EvaluCashBaseOPD", Kind::Text},
    {79, "EvaluCashBaseIPD", Kind::Text},
    {80, "PACSProvider", Kind::Text},
    {81, "AllowOPDRequest", Kind::Text},
    {82, "AllowPrepaidRequest", Kind::Text},
    {86, "SeparateRFCS", Kind::Bit},
    {87, "SchedPerExam", Kind::Bit},
};

[[noreturn]] void badArgument(const SetupArgument& argument, const QString& value)
{
    throw platform::Error(platform::errnum::TypeMismatch,
                          QStringLiteral("%1 is not a valid value for %2.")
                              .arg(value, QString::fromLatin1(argument.column)),
                          QStringLiteral("Sp_RadioSetup"));
}

// The value argument `argument` stores: its text converted to the column's kind.
QVariant setupValue(const SetupArgument& argument, const QVariantList& a)
{
    const QVariant sent = a.value(argument.position - 1);
    if (argument.kind == Kind::DateTime && sent.typeId() == QMetaType::QDateTime)
        return sent.toDateTime().isValid() ? sent : QVariant();
    const QString value = text(a, argument.position - 1).trimmed();
    switch (argument.kind) {
    case Kind::Text:
        return text(a, argument.position - 1);
    case Kind::Money:
        if (value.isEmpty())
            return QVariant();
        if (!platform::runtime::IsNumeric(value))
            badArgument(argument, value);
        return platform::runtime::CDbl(value);
    case Kind::Bit:
        if (value.isEmpty())
            return QVariant();
        if (value != QLatin1String("1") && value != QLatin1String("0"))
            badArgument(argument, value);
        return value.toInt();
    case Kind::Whole: {
        if (value.isEmpty())
            return QVariant();
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok)
            badArgument(argument, value);
        return n;
    }
    case Kind::DateTime:
        if (value.isEmpty())
            return QVariant();
        if (!platform::runtime::IsDate(value))
            badArgument(argument, value);
        return platform::runtime::CDate(value);
    }
    return QVariant();
}

// INSERT of a new department's record; on an existing one, UPDATE of every argument column.
// The columns the procedure does not take start off in a new record.
QString setupUpsert()
{
    QStringList columns;
    QStringList marks;
    QStringList updates;
    for (const SetupArgument& argument : kSetupArguments) {
        const QString column = QString::fromLatin1(argument.column);
        columns << column;
        marks << QStringLiteral("?");
        if (argument.position != 2)
            updates << column + QStringLiteral(" = excluded.") + column;
    }
    return QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioSetup (%1, AllowZeroOnHand, "
                          "ChargeSlipSetup, AllowICURate, AllowERRate) VALUES (%2, '0', 0, '0', 0) "
                          "ON CONFLICT (Department) DO UPDATE SET %3")
        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
             updates.join(QStringLiteral(", ")));
}

} // namespace

void registerSetupProcedures(db::Connection& conn)
{
    // ('1', department) -> the department's set-up record: no row or one.
    addStatementReader(
        conn, Database::Deduvuroz, QStringLiteral("Sp_RadioSetup"), {2}, [](const QVariantList& a) {
            if (text(a, 0).trimmed() != QLatin1String("1"))
                unknownMode(QStringLiteral("Sp_RadioSetup"), text(a, 0));
            return db::Read::statement(QStringLiteral("SELECT * FROM DEDUVUROZ..tbRadioSetup "
                                                      "WHERE Department = ?"),
                                       {text(a, 1).trimmed()});
        });
    // ('2', department, cash basis, '', saved by, ... 87 in all): stores the department's
    // record, a new one or over the old one, in one statement. A value that does not fit its
    // column stores nothing.
    add(conn, Database::Deduvuroz, QStringLiteral("Sp_RadioSetup"), {87},
        [](db::Connection& c, const QVariantList& a) {
            if (text(a, 0).trimmed() != QLatin1String("2"))
                unknownMode(QStringLiteral("Sp_RadioSetup"), text(a, 0));
            if (text(a, 1).trimmed().isEmpty())
                throw platform::Error(platform::errnum::InvalidProcedureCall,
                                      QStringLiteral("The department of the set-up record is "
                                                     "missing."),
                                      QStringLiteral("Sp_RadioSetup"));
            QVariantList values;
            for (const SetupArgument& argument : kSetupArguments)
                values << (argument.position == 2 ? QVariant(text(a, 1).trimmed())
                                                  : setupValue(argument, a));
            static const QString upsert = setupUpsert();
            c.cached(DB_HERE, upsert).bindAll(values).execute();
            return db::Recordset();
        });

    // ('2', Windows user) -> ResultEntry, Charging, PrevResults: no row = all allowed.
    addStatementReader(conn, Database::Deduvuroz, QStringLiteral("Sp_RadioAccess"), {2},
                       [](const QVariantList& a) {
                           if (text(a, 0).trimmed() != QLatin1String("2"))
                               unknownMode(QStringLiteral("Sp_RadioAccess"), text(a, 0));
                           return db::Read::statement(
                               QStringLiteral("SELECT ResultEntry, Charging, PrevResults "
                                              "FROM DEDUVUROZ..tbRadioAccess "
                                              "WHERE WindowsUserName = ?"),
                               {text(a, 1)});
                       });
    // ('1', Windows user, result entry, charging, previous results): saves the user's row. One
    // statement on the user's key, so two workstations saving the same user at once leave one
    // row, the later one's.
    add(conn, Database::Deduvuroz, QStringLiteral("Sp_RadioAccess"), {5},
        [](db::Connection& c, const QVariantList& a) {
            if (text(a, 0).trimmed() != QLatin1String("1"))
                unknownMode(QStringLiteral("Sp_RadioAccess"), text(a, 0));
            c.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioAccess "
                                             "(WindowsUserName, ResultEntry, Charging, "
                                             "PrevResults) VALUES (?, ?, ?, ?) "
                                             "ON CONFLICT (WindowsUserName) DO UPDATE SET "
                                             "ResultEntry = excluded.ResultEntry, "
                                             "Charging = excluded.Charging, "
                                             "PrevResults = excluded.PrevResults"))
                .bindAll({text(a, 1), text(a, 2), text(a, 3), text(a, 4)})
                .execute();
            return db::Recordset();
        });

    // (employee) rewrites the employee's rows of the rights work table from the saved rights:
    // one row per ID of EmployeeRights; nothing for an employee without a rights row. The
    // rights row stays locked until the rewrite commits, so two workstations rewriting the same
    // employee's rows take turns instead of both inserting.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_GetSavedUserRights"), {1},
        [](db::Connection& c, const QVariantList& a) {
            const QString employee = text(a, 0).trimmed();
            db::Recordset rights =
                c.cached(DB_HERE,
                         QStringLiteral("SELECT EmployeeRights FROM "
                                        "DEDUVUROZ..tbRadioUserRights WHERE EmployeeID = ? "
                                        "FOR UPDATE"))
                    .bind(1, employee)
                    .query();
            c.cached(DB_HERE, QStringLiteral("DELETE FROM DEDUVUROZ..tbRadioDumpUserRights "
                                             "WHERE EmployeeID = ?"))
                .bind(1, employee)
                .execute();
            if (rights.Eof())
                return db::Recordset();
            db::Statement& insert =
                c.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioDumpUserRights "
                                                 "(EmployeeID, RightsID) VALUES (?, ?)"));
            for (const QString& id : rights.text(0).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                if (!id.trimmed().isEmpty())
                    insert.bindAll({employee, id.trimmed()}).execute();
            }
            return db::Recordset();
        });

    // ('1') -> the row with the site's background picture (BGImage may be Null); despite its
    // name the procedure only reads.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Deduvuroz_SaveBGImage"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  if (text(a, 0).trimmed() != QLatin1String("1"))
                      unknownMode(QStringLiteral("Deduvuroz_SaveBGImage"), text(a, 0));
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT BGImage FROM DEDUVUROZ..tbRadBG "
                                                      "ORDER BY userid LIMIT 1"))
                      .query();
              });

    // (search text) -> ItemID, Description, Status of the rights the user-rights window offers
    // (the program's access items) whose description holds the text or whose number it is; every
    // item for an empty text.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SearchProgramAccess"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT ItemID, Description, Status "
                                                      "FROM DEDUVUROZ..tbRadioUserSettings "
                                                      "WHERE Description LIKE '%' || :text || '%' "
                                                      "OR ItemID = :text "
                                                      "ORDER BY CAST(ItemID AS INTEGER), ItemID"))
                      .bind(u"text", text(a, 0).trimmed())
                      .query();
              });

    // ('A', '0', description, status) adds an access item under the next free number; ('B',
    // number, description, status) changes the item of that number, and fails when there is none.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveProgramSettings"), {4},
        [](db::Connection& c, const QVariantList& a) {
            const QString mode = text(a, 0).trimmed().toUpper();
            const QString description = text(a, 2);
            const QString status = text(a, 3).trimmed();
            if (mode == QLatin1String("A")) {
                c.cached(DB_HERE,
                         QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioUserSettings "
                                        "(ItemID, Description, Status) "
                                        "SELECT CAST(COALESCE(MAX(CAST(ItemID AS INTEGER)), 0) + 1 "
                                        "AS TEXT), ?, ? FROM DEDUVUROZ..tbRadioUserSettings"))
                    .bindAll({description, status})
                    .execute();
                return db::Recordset();
            }
            if (mode != QLatin1String("B"))
                unknownMode(QStringLiteral("spRadio_SaveProgramSettings"), text(a, 0));
            bool numeric = false;
            const qlonglong code = text(a, 1).trimmed().toLongLong(&numeric);
            const qint64 changed =
                numeric ? c.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbRadioUserSettings "
                                                           "SET Description = ?, Status = ? "
                                                           "WHERE ItemID = ?"))
                              .bindAll({description, status, QString::number(code)})
                              .execute()
                        : 0;
            if (changed == 0)
                throw platform::Error(
                    platform::errnum::InvalidProcedureCall,
                    QStringLiteral("There is no access item %1.").arg(text(a, 1).trimmed()),
                    QStringLiteral("spRadio_SaveProgramSettings"));
            return db::Recordset();
        });
}

} // namespace hospital::standin
