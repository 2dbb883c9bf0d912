#pragma once

#include <db/Recordset.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace films {

// The eight film slots of a request: the counts of films used or spoiled, by slot 1 to 8.
using SlotCounts = std::array<qint32, 8>;

// What a window writes into the eight slots: a count for each slot it shows, nullopt for a slot
// it does not show, whose recorded count stays as it is when the window saves.
using SlotEntries = std::array<std::optional<qint32>, 8>;

// The counts of the slots shown (the first `shown` slots, at most eight); the others nullopt.
SlotEntries shownSlots(const SlotCounts& counts, int shown);

// A count as the film statements carry it: one blank before a count of zero or more, a minus
// sign before a negative one (3 gives " 3", -1 gives "-1").
QString countText(qint32 count);

// The film sizes of slots 1 to 8 at a site: slots 6 and 7 are "17x24" and "15x30" at LOMBIX and
// the other way about elsewhere; slot 8 is "12x12" at LOMBIX and "SCF" elsewhere.
QStringList filmSlotSizes(const QString& siteCode);

// The X-ray film items site TOQ counts in place of the slots: item code and size.
struct FilmItem {
    QString code;
    QString size;
};
QList<FilmItem> toqFilmItems();

// What the film inventory of a request records: the films used and spoiled, the causes of the
// spoilage, where the films are, the technologist and when the examination was done.
struct FilmInventory {
    QString requestNum;
    QString code; // the exam code
    SlotEntries used{};
    SlotEntries spoiled{};
    QString remarks;
    QString location;
    QString radTech;
    QDateTime done;
};

// The films used and spoiled of a request, slot by slot, as recorded.
struct RecordedFilms {
    SlotCounts used{};
    SlotCounts spoiled{};
};

// What a film save wrote to a request: the counts it left, of the films used, the films spoiled
// or both.
struct FilmsWritten {
    QString gtype;
    QString requestNum;
    std::optional<SlotCounts> used;
    std::optional<SlotCounts> spoiled;
};
// Whether the request's recorded counts are those `written` left: a film save whose commit went
// unanswered is looked up by them.
bool filmsWrittenStand(db::Connection& conn, const FilmsWritten& written);

// Writes the films used and the films spoiled of the request, with the acting employee, in one
// transaction: both land or neither does. A slot left nullopt keeps the count recorded when the
// save runs. Answers the counts the request has afterwards. Throws platform::Error (a request
// the department of group type `gtype` does not have included).
RecordedFilms saveFilmInventory(db::Connection& conn, const QString& gtype,
                                const FilmInventory& films, const QString& employee);

// One line of the X-ray film stock: the movement ("CS" films used, "CC" films wasted) of a
// request's patient, by film code.
struct FilmStockLine {
    QString movement;
    QString hospNum;
    QString idNum;
    QString refNum;
    QString filmCode;
    qint32 quantity = 0;
};
// The stock lines a correction of a request's counts posts: for each slot whose count changed,
// the difference between the new count and the stored one; nothing for an unchanged slot.
QList<FilmStockLine> stockCorrections(const FilmStockLine& request, const QStringList& filmCodes,
                                      const SlotCounts& stored, const SlotCounts& counted);

// Writes the films used of the request (a slot left nullopt keeps its recorded count) and, in
// the same transaction, posts the stock lines. Answers the films used the request has afterwards.
SlotCounts saveFilmsUsed(db::Connection& conn, const QString& gtype, const QString& requestNum,
                         const SlotEntries& used, const QList<FilmStockLine>& stock,
                         const QString& employee);

// Writes the films wasted of the request as its spoiled counts (a slot left nullopt keeps its
// recorded count), keeping the causes, location, technologist and date done it has, and posts
// the stock lines, in one transaction. Answers the spoiled counts the request has afterwards.
SlotCounts saveFilmsWasted(db::Connection& conn, const QString& gtype, const QString& requestNum,
                           const SlotEntries& wasted, const QList<FilmStockLine>& stock,
                           const QString& employee);

// The release of a request's films and result.
struct FilmRelease {
    QString requestNum;
    QDateTime released;
    QString releasedBy;
    QString receivedBy;
    bool filmOnly = false;
    bool resultOnly = false;
    bool filmResult = false;
};
void saveFilmsReleased(db::Connection& conn, const QString& gtype, const FilmRelease& release);

// The request `requestNum` of the departments of group type `gtype` as the films used entry
// fills from it. Throws platform::Error.
db::Recordset loadRequestForFilmsUsed(db::Connection& conn, const QString& gtype,
                                      const QString& requestNum);

// The request as the film inventory, the films released and the films wasted fill from it.
// Throws platform::Error.
db::Recordset loadRequestForFilmRecords(db::Connection& conn, const QString& gtype,
                                        const QString& requestNum);

// The films recorded as used on the department's request. Throws platform::Error.
db::Recordset filmsUsedOnRequest(db::Connection& conn, const QString& requestNum,
                                 const QString& revenueId);

// The radiologic technologists whose name `text` finds. Throws platform::Error.
db::Recordset findRadTechs(db::Connection& conn, const QString& text);

} // namespace films
