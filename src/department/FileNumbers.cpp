/*
 * Finds, checks, proposes and stores a patient's film file number for a section. nextFileNumber
 * and proposeFileNumber only read the section's counter set-up. storeFileNumberOfSave sorts a
 * save's number into two cases. A box still holding the proposal gets a freshly drawn number. A
 * typed or picked number is stored only after checkFileNumberHolder has refused one another
 * patient holds. saveFileNumber wraps this in an immediate transaction of its own, while other
 * callers of storeFileNumberOfSave must already be inside one.
 */
#include "FileNumbers.h"

#include <components/LookupComponent.h>
#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>

namespace department {

namespace rt = platform::runtime;

std::optional<QString> nextFileNumber(db::Connection& connection, const QString& revenueId)
{
    const db::Recordset rs = connection.call(hospital::Database::Deduvuroz,
                                             QStringLiteral("Sp_RadioFileNoSetup"), {revenueId});
    if (rs.Eof())
        return std::nullopt;
    // The stored last number plus one, put after the prefix: a FileNumber of "41" with prefix
    // "CT-" answers "CT-42".
    const qlonglong n = qlonglong(rt::Val(rs.text(u"FileNumber"))) + 1;
    return rs.text(u"FileNoPrefix") + QString::number(n);
}

std::optional<QString> pickFileNumber(components::LookupComponent& lookup, const QString& revenueId,
                                      const QString& lastName)
{
    // The component is given the section before the listing and given it again afterwards, so it
    // holds this section's ID whatever the listing left there.
    lookup.RevenueID = revenueId;
    QString text = lastName;
    // The listing works on a local copy of lastName, so the caller's string stays as it was.
    const bool picked = lookup.PatientListing(text, components::LookupComponent::FileNumType, true);
    lookup.RevenueID = revenueId;
    if (!picked)
        return std::nullopt;
    return lookup.FileNum().FileNum;
}

std::optional<FileNumberClash> checkTypedFileNumber(components::LookupComponent& lookup,
                                                    const QString& typed, const QString& hospNum)
{
    // An empty box, or a number the component does not find, is no clash; the holder is read from
    // FileNum() only after FileNumFound succeeds.
    if (typed.isEmpty() || !lookup.FileNumFound(typed))
        return std::nullopt;
    const components::FileNumLookup& holder = lookup.FileNum();
    // Only the caller's hospital number is trimmed; the holder's HospNum is compared as the
    // component holds it.
    if (holder.HospNum == hospNum.trimmed())
        return std::nullopt;
    // The generated number is the holder's ControlNum plus one, padded to ten digits: a ControlNum
    // of "41" gives "0000000042".
    return FileNumberClash{
        QStringLiteral("The File Num. ") + holder.FileNum + QStringLiteral(" is assigned to ") +
            holder.LastName + QStringLiteral(", ") + holder.FirstName + QStringLiteral(" ") +
            holder.MiddleName + QStringLiteral(". Do you want to use a computer generated number?"),
        rt::Format(rt::Val(holder.ControlNum) + 1, QStringLiteral("0000000000"))};
}

void storeFileNumber(db::Connection& connection, const QString& revenueId,
                     const QString& fileNumber, const FileNumberOwner& owner)
{
    // The file number and HospNum are only trimmed, while the three names are trimmed and then
    // passed through db::toStored.
    connection.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_FileNumUpdate"),
                    {revenueId, fileNumber.trimmed(), owner.HospNum.trimmed(),
                     db::toStored(owner.LastName.trimmed()),
                     db::toStored(owner.FirstName.trimmed()),
                     db::toStored(owner.MiddleName.trimmed())});
}

std::optional<ProposedFileNumber> proposeFileNumber(db::Connection& connection,
                                                    const QString& revenueId, const QString& lead)
{
    const std::optional<QString> next = nextFileNumber(connection, revenueId);
    if (!next)
        return std::nullopt;
    // With lead "HMO-" and next "CT-42", Text is "HMO-CT-42" and CounterPart is "CT-42", so
    // storeFileNumberOfSave can later split the lead off again.
    return ProposedFileNumber{lead + *next, *next};
}

void checkFileNumberHolder(db::Connection& connection, const QString& revenueId,
                           const QString& fileNumber, const QString& hospNum)
{
    const QString number = fileNumber.trimmed();
    // The query skips the patient's own row (HospNum <> ?), so a row here means some other patient
    // holds the number.
    const db::Recordset holder =
        connection
            .cached(DB_HERE, "SELECT HospNum, LastName, FirstName, MiddleName "
                             "FROM DEDUVUROZ..tbRadioFileNumbers "
                             "WHERE RevenueID = ? AND FileNum = ? AND HospNum <> ?")
            .bindAll({revenueId, number, hospNum.trimmed()})
            .query();
    if (holder.Eof())
        return;
    // The names are shown through db::fromStored and the holder's HospNum is put last, in
    // parentheses.
    throw platform::Error(platform::errnum::InvalidProcedureCall,
                          QStringLiteral("The File Num. %1 is assigned to %2, %3 %4 (%5). "
                                         "Nothing was saved.")
                              .arg(number, db::fromStored(holder.text(1)),
                                   db::fromStored(holder.text(2)), db::fromStored(holder.text(3)),
                                   holder.text(0)),
                          QStringLiteral("FileNumber"));
}

QString storeFileNumberOfSave(db::Connection& connection, const QString& revenueId,
                              const QString& boxText, const ProposedFileNumber& proposal,
                              const FileNumberOwner& owner)
{
    const QString typed = boxText.trimmed();
    // An edited box, even one that keeps the proposed digits, counts as typed: it must match the
    // proposal after trimming, and the proposal must end with its counter part.
    const bool proposed = !proposal.isEmpty() && typed == proposal.Text.trimmed() &&
                          proposal.Text.endsWith(proposal.CounterPart);
    if (!proposed) {
        checkFileNumberHolder(connection, revenueId, typed, owner.HospNum);
        storeFileNumber(connection, revenueId, typed, owner);
        return typed;
    }
    // The text in front of the counter's part stays; the counter's part is drawn now.
    const QString lead = proposal.Text.chopped(proposal.CounterPart.size());
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        // The call with "1" moves the section's counter on, and the call without it reads that
        // counter back, so the number below uses the value just drawn.
        connection.call(hospital::Database::Deduvuroz, QStringLiteral("Sp_RadioFileNoSetup"),
                        {revenueId, QStringLiteral("1")});
        const db::Recordset rs = connection.call(
            hospital::Database::Deduvuroz, QStringLiteral("Sp_RadioFileNoSetup"), {revenueId});
        if (rs.Eof())
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("Section %1 has no file number set-up. Nothing "
                                                 "was saved.")
                                      .arg(revenueId),
                                  QStringLiteral("FileNumber"));
        // No plus one is added here, unlike nextFileNumber, because the counter has already moved:
        // lead "HMO-", prefix "CT-" and counter 43 give "HMO-CT-43".
        const QString number = (lead + rs.text(u"FileNoPrefix") +
                                QString::number(qlonglong(rt::Val(rs.text(u"FileNumber")))))
                                   .trimmed();
        // Only the holder check's error is caught and skipped; an error from storeFileNumber or
        // from the procedure calls leaves the loop.
        try {
            checkFileNumberHolder(connection, revenueId, number, owner.HospNum);
        } catch (const platform::Error& caught) {
            RIS_LOG_CAUGHT(caught);
            continue; // given by hand to another patient: the next one
        }
        storeFileNumber(connection, revenueId, number, owner);
        return number;
    }
    // This is reached only when all 100 drawn numbers were held by other patients.
    throw platform::Error(platform::errnum::InvalidProcedureCall,
                          QStringLiteral("No free file number was found in %1 tries. Nothing was "
                                         "saved.")
                              .arg(kTries),
                          QStringLiteral("FileNumber"));
}

QString saveFileNumber(db::Connection& connection, const QString& revenueId, const QString& boxText,
                       const ProposedFileNumber& proposal, const FileNumberOwner& owner)
{
    // The lambda's answer, the number stored, is what the transaction helper returns.
    return db::withImmediateTransaction(connection, [&] {
        return storeFileNumberOfSave(connection, revenueId, boxText, proposal, owner);
    });
}

} // namespace department
