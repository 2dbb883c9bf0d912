#include "FileNumbers.h"

#include <components/LookupComponent.h>
#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>

namespace department {

namespace rt = platform::runtime;

std::optional<QString> NextFileNumber(db::Connection& connection, const QString& revenueId)
{
    const db::Recordset rs = connection.call(QStringLiteral("DEDUVUROZ"),
                                             QStringLiteral("Sp_RadioFileNoSetup"), {revenueId});
    if (rs.Eof())
        return std::nullopt;
    const qlonglong n = qlonglong(rt::Val(rs.text(u"FileNumber"))) + 1;
    return rs.text(u"FileNoPrefix") + QString::number(n);
}

std::optional<QString> PickFileNumber(components::LookupComponent& lookup, const QString& revenueId,
                                      const QString& lastName)
{
    lookup.RevenueID = revenueId;
    QString text = lastName;
    const bool picked = lookup.PatientListing(text, components::LookupComponent::FileNumType, true);
    lookup.RevenueID = revenueId;
    if (!picked)
        return std::nullopt;
    return lookup.FileNum().FileNum;
}

std::optional<FileNumberClash> CheckTypedFileNumber(components::LookupComponent& lookup,
                                                    const QString& typed, const QString& hospNum)
{
    if (typed.isEmpty() || !lookup.FileNumFound(typed))
        return std::nullopt;
    const components::FileNumLookup& holder = lookup.FileNum();
    if (holder.HospNum == hospNum.trimmed())
        return std::nullopt;
    return FileNumberClash{
        QStringLiteral("The File Num. ") + holder.FileNum + QStringLiteral(" is assigned to ") +
            holder.LastName + QStringLiteral(", ") + holder.FirstName + QStringLiteral(" ") +
            holder.MiddleName + QStringLiteral(". Do you want to use a computer generated number?"),
        rt::Format(rt::Val(holder.ControlNum) + 1, QStringLiteral("0000000000"))};
}

void StoreFileNumber(db::Connection& connection, const QString& revenueId,
                     const QString& fileNumber, const FileNumberOwner& owner)
{
    connection.call(QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_FileNumUpdate"),
                    {revenueId, fileNumber.trimmed(), owner.HospNum.trimmed(),
                     db::toStored(owner.LastName.trimmed()),
                     db::toStored(owner.FirstName.trimmed()),
                     db::toStored(owner.MiddleName.trimmed())});
}

void SaveFileNumber(db::Connection& connection, const QString& revenueId, const QString& fileNumber,
                    const FileNumberOwner& owner)
{
    const QString number = fileNumber.trimmed();
    db::withImmediateTransaction(connection, [&] {
        // Another workstation may have given the same new number meanwhile.
        const db::Recordset holder =
            connection
                .cached(DB_HERE, "SELECT HospNum FROM DEDUVUROZ..tbRadioFileNumbers "
                                 "WHERE RevenueID = ? AND FileNum = ? AND HospNum <> ?")
                .bind(1, revenueId)
                .bind(2, number)
                .bind(3, owner.HospNum.trimmed())
                .query();
        if (!holder.Eof())
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The File Num. %1 is assigned to another "
                                                 "patient. The file number was not saved.")
                                      .arg(number),
                                  QStringLiteral("cmdSaveFileNum_Click"));
        StoreFileNumber(connection, revenueId, number, owner);
        connection.call(QStringLiteral("DEDUVUROZ"), QStringLiteral("Sp_RadioFileNoSetup"),
                        {revenueId, QStringLiteral("1")});
    });
}

} // namespace department
