/*
 * Reads and writes a request's film counts through stored procedures, in eight numbered slots for
 * films used and eight for films spoiled. Each save opens an immediate transaction and rereads the
 * request row. It then merges the window's entries over the recorded counts, so slots the window
 * does not show keep their stored value. It writes the result and, for the used and wasted saves,
 * posts the stock lines in the same transaction. The counts written are returned, so a caller
 * whose commit went unanswered can check them later with filmsWrittenStand.
 */
#include "RequestFilms.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <department/Site.h>
#include <hospital/names/Databases.h>

#include <algorithm>

namespace films {

namespace {

void postStock(db::Connection& conn, const QList<FilmStockLine>& stock, const QString& employee)
{
    // One server time is read per call, so every stock line of one save carries the same moment.
    const QDateTime now = conn.serverNow();
    for (const FilmStockLine& line : stock) {
        // The movement code is passed twice, as the first and the sixth argument.
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_Inv_XRFilmStocks"),
                  {line.movement, line.hospNum, line.idNum, line.filmCode, now, line.movement,
                   line.refNum, QString::number(line.quantity), QStringLiteral("0"),
                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("165"), employee});
    }
}

void writeUsed(db::Connection& conn, const QString& gtype, const QString& requestNum,
               const SlotCounts& used)
{
    QVariantList arguments{gtype, requestNum};
    for (qint32 count : used)
        arguments << countText(count);
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_UpdateFilmsUsed"), arguments);
}

void writeSpoiled(db::Connection& conn, const QString& gtype, const FilmInventory& films,
                  const SlotCounts& spoiled, const QString& employee)
{
    // Argument order matters here. Slots 1 to 7 follow the exam code, and slot 8 comes last, after
    // the remarks, employee, location, technologist and date done. An invalid date is sent as a
    // null variant.
    QVariantList arguments{gtype, films.requestNum, db::toStored(films.code)};
    for (int slot = 0; slot < 7; ++slot)
        arguments << countText(spoiled[size_t(slot)]);
    arguments << db::toStored(films.remarks) << employee << films.location
              << db::toStored(films.radTech)
              << (films.done.isValid() ? QVariant(films.done) : QVariant())
              << countText(spoiled[7]);
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_UpdateFilmsUsed_Waste"),
              arguments);
}

db::Recordset requestFilms(db::Connection& conn, const QString& gtype, const QString& requestNum)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest_Waste"),
                     {gtype, requestNum});
}

// The counts of the columns `prefix`1 to `prefix`8 of a request row (Null, or no row, reads 0).
SlotCounts recorded(const db::Recordset& row, const char* prefix)
{
    SlotCounts counts{};
    if (row.Eof())
        return counts;
    for (int slot = 1; slot <= 8; ++slot)
        counts[size_t(slot - 1)] =
            qint32(row.number(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(slot)));
    return counts;
}

// The entries over the recorded counts: what the window shows replaces, the rest stays.
SlotCounts merged(const SlotEntries& entries, const SlotCounts& recordedCounts)
{
    // Example: entries {5, nullopt, …} over recorded {2, 4, …} give {5, 4, …}.
    SlotCounts counts = recordedCounts;
    for (size_t slot = 0; slot < counts.size(); ++slot) {
        if (entries[slot])
            counts[slot] = *entries[slot];
    }
    return counts;
}

} // namespace

QString countText(qint32 count)
{
    return count < 0 ? QString::number(count) : QLatin1Char(' ') + QString::number(count);
}

QStringList filmSlotSizes(const QString& siteCode)
{
    if (department::atSite(siteCode, department::Site::LOMBIX))
        return {"8x10", "10x12", "11x14", "14x14", "14x17", "17x24", "15x30", "12x12"};
    return {"8x10", "10x12", "11x14", "14x14", "14x17", "15x30", "17x24", "SCF"};
}

QList<FilmItem> toqFilmItems()
{
    return {{"1170", "(8X10)"},
            {"1171", "(10X12)"},
            {"1172", "(11X14)"},
            {"1173", "(14X14)"},
            {"1174", "(14X17)"}};
}

SlotEntries shownSlots(const SlotCounts& counts, int shown)
{
    SlotEntries entries{};
    // The loop is bounded by both `shown` and eight. So shown 3 sets slots 0 to 2 and leaves the
    // rest nullopt, and a shown of zero or less leaves all eight nullopt.
    for (int slot = 0; slot < shown && slot < int(counts.size()); ++slot)
        entries[size_t(slot)] = counts[size_t(slot)];
    return entries;
}

bool filmsWrittenStand(db::Connection& conn, const FilmsWritten& written)
{
    // A missing row compares as all zeros, because recorded returns zeros at Eof. A part of
    // `written` left nullopt is not checked.
    const db::Recordset row = requestFilms(conn, written.gtype, written.requestNum);
    return (!written.used || recorded(row, "Film") == *written.used) &&
           (!written.spoiled || recorded(row, "FilmWaste") == *written.spoiled);
}

RecordedFilms saveFilmInventory(db::Connection& conn, const QString& gtype,
                                const FilmInventory& films, const QString& employee)
{
    // Reading and writing inside one immediate transaction makes the counts merged here the same
    // ones that get overwritten. The used and spoiled statements land together or not at all.
    return db::withImmediateTransaction(conn, [&] {
        const db::Recordset row = requestFilms(conn, gtype, films.requestNum);
        RecordedFilms after;
        after.used = merged(films.used, recorded(row, "Film"));
        after.spoiled = merged(films.spoiled, recorded(row, "FilmWaste"));
        writeUsed(conn, gtype, films.requestNum, after.used);
        writeSpoiled(conn, gtype, films, after.spoiled, employee);
        return after;
    });
}

QList<FilmStockLine> stockCorrections(const FilmStockLine& request, const QStringList& filmCodes,
                                      const SlotCounts& stored, const SlotCounts& counted)
{
    QList<FilmStockLine> lines;
    // Only as many slots as there are film codes are considered, up to eight. With five codes,
    // slots 6 to 8 give no lines whatever their counts.
    for (int slot = 0; slot < filmCodes.size() && slot < 8; ++slot) {
        // The difference is taken in 64 bits so an extreme pair such as INT32_MAX minus -1 cannot
        // overflow, and is then clamped back into qint32.
        const qint64 change = qint64(counted[size_t(slot)]) - stored[size_t(slot)];
        if (change == 0)
            continue;
        // Each line copies the request's movement and patient numbers and changes only the code
        // and the quantity. For example, stored 2 and counted 5 give 3, and stored 4 and counted 1
        // give -3.
        FilmStockLine line = request;
        line.filmCode = filmCodes[slot];
        line.quantity = qint32(std::clamp<qint64>(change, INT32_MIN, INT32_MAX));
        lines << line;
    }
    return lines;
}

SlotCounts saveFilmsUsed(db::Connection& conn, const QString& gtype, const QString& requestNum,
                         const SlotEntries& used, const QList<FilmStockLine>& stock,
                         const QString& employee)
{
    return db::withImmediateTransaction(conn, [&] {
        // The stock lines are posted exactly as given, after the merged counts are written.
        const SlotCounts after =
            merged(used, recorded(requestFilms(conn, gtype, requestNum), "Film"));
        writeUsed(conn, gtype, requestNum, after);
        postStock(conn, stock, employee);
        return after;
    });
}

SlotCounts saveFilmsWasted(db::Connection& conn, const QString& gtype, const QString& requestNum,
                           const SlotEntries& wasted, const QList<FilmStockLine>& stock,
                           const QString& employee)
{
    return db::withImmediateTransaction(conn, [&] {
        const db::Recordset row = requestFilms(conn, gtype, requestNum);
        FilmInventory films;
        films.requestNum = requestNum;
        const SlotCounts after = merged(wasted, recorded(row, "FilmWaste"));
        // The other inventory fields are carried over from the current row so that the waste
        // statement, which writes all of them, keeps them. With no row they go empty and the date
        // goes null.
        if (!row.Eof()) {
            // Group type "1" (after trimming) reads the technologist and the date from the CT
            // columns; any other type reads them from the X-ray columns.
            const bool ct = gtype.trimmed() == QLatin1String("1");
            films.code = db::fromStored(row.text(u"Code"));
            films.remarks = db::fromStored(row.text(u"WastageCause"));
            films.location = row.text(u"Location");
            films.radTech = row.text(ct ? u"filmsusercode" : u"RadTechCode");
            films.done = row.dateTime(ct ? u"CTDate" : u"XrayDate");
        }
        writeSpoiled(conn, gtype, films, after, employee);
        postStock(conn, stock, employee);
        return after;
    });
}

void saveFilmsReleased(db::Connection& conn, const QString& gtype, const FilmRelease& release)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    db::withImmediateTransaction(conn, [&] {
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_UpdateFilmsReleased"),
                  {gtype, release.requestNum,
                   release.released.isValid() ? QVariant(release.released) : QVariant(),
                   release.releasedBy, db::toStored(release.receivedBy), flag(release.filmOnly),
                   flag(release.resultOnly), flag(release.filmResult)});
    });
}

db::Recordset loadRequestForFilmsUsed(db::Connection& conn, const QString& gtype,
                                      const QString& requestNum)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest"),
                     {gtype, requestNum});
}

db::Recordset loadRequestForFilmRecords(db::Connection& conn, const QString& gtype,
                                        const QString& requestNum)
{
    // This is the same procedure the saves reread inside their transaction, so these windows fill
    // from the row the saves merge against.
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest_Waste"),
                     {gtype, requestNum});
}

db::Recordset filmsUsedOnRequest(db::Connection& conn, const QString& requestNum,
                                 const QString& revenueId)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_FilmUsed"),
                     {requestNum, revenueId, QString(), QString()});
}

db::Recordset findRadTechs(db::Connection& conn, const QString& text)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SelectRadTech"),
                     {db::toStored(text)});
}

} // namespace films
