/*
 * Fills a ResultDocument in one of two ways: from the user's print buffer row through the result
 * piece builders, or from the template procedure's stored pieces. Both paths then add the site's
 * two logos. Both throw the same no-current-record error when their source has no row, so a caller
 * never gets a partly built document. requestPatientName supplies the name parts that the piece
 * path's patient block needs.
 */
#include "ResultDocuments.h"

#include "PrintBuffer.h"
#include "SiteLogos.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>

namespace results::printing {

namespace {

// The logo areas depend only on the site code, so both document paths end with this call.
void addLogos(ResultDocument& doc, const QString& siteCode)
{
    doc[Logo1] = Header_Logo(siteCode);
    doc[Logo2] = Header_Logo2(siteCode);
}

platform::Error nothingToPrint(const ResultKeys& keys)
{
    // The message sends the user back to the result window to print again; the request number is
    // the only key it shows.
    return platform::Error(platform::errnum::NoCurrentRecord,
                           QStringLiteral("There is nothing to print for request %1: its print "
                                          "record was not found. Please print it again from its "
                                          "result window.")
                               .arg(keys.requestNum),
                           QStringLiteral("Result print"));
}

} // namespace

RequestPatientName requestPatientName(db::Connection& conn, const QString& requestNum,
                                      const QString& hospNum)
{
    // Columns are read by position 0 to 3, so the returned parts follow the select list's order:
    // full name, last, first, middle. When no row is found, every part is empty.
    db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT [Patient Name], LastName, FirstName, "
                                            "MiddleName FROM DEDUVUROZ..tbDeduvurozRequests "
                                            "WHERE RequestNum = ? AND HospNum = ? LIMIT 1"))
            .bindAll({requestNum, hospNum.trimmed()})
            .query();
    if (rs.Eof())
        return {};
    return {db::fromStored(rs.text(0)), db::fromStored(rs.text(1)), db::fromStored(rs.text(2)),
            db::fromStored(rs.text(3))};
}

ResultDocument pieceDocument(db::Connection& conn, const ResultKeys& keys, const SiteHeading& site,
                             const QString& siteCode, bool compact)
{
    // The buffer is read with the trimmed hospital number; requestPatientName trims its own copy.
    const std::optional<PrintBufferRow> row =
        readPrintBuffer(conn, keys.requestNum, keys.hospNum.trimmed(), keys.userId);
    if (!row)
        throw nothingToPrint(keys);
    // Every one of the twelve areas is assigned below or by addLogos, so no area keeps its
    // default.
    ResultDocument doc;
    doc[Header] = BuildSectionHeader(site, keys.revenueId, compact);
    doc[Footer1] = BuildEndOfReport(row->resultDate);
    doc[Header2] = BuildPatientBlock(requestPatientName(conn, keys.requestNum, keys.hospNum),
                                     row->age, row->birthDate, row->sex, row->doctor);
    doc[Header3] = BuildRequestBlock(keys.hospNum.trimmed(), keys.requestNum, row->roomNo,
                                     row->patientType, row->revenueId, row->transaDate, row->exDate,
                                     row->resDate, row->numCase, compact);
    doc[Footer5] = BuildDraftNotice(row->resultDate);
    doc[Body] = row->interpretation;
    // A missing name or title is empty; the signature areas are always built for this result.
    const NameAndTitle r = splitNameAndTitle(row->radiologist);
    const NameAndTitle v = splitNameAndTitle(row->verifier);
    // For revenue P4, the signature block carries the radiologist and verifier names together, and
    // the cosignature block carries the second and third readers. Every other revenue pairs the
    // radiologist with the second reader and the verifier with the third.
    if (keys.revenueId == QLatin1String("P4")) {
        doc[Footer2] = BuildSignatureBlock(r.name, v.name, r.title, keys.revenueId);
        doc[Footer3] =
            BuildCosignatureBlock(row->radiologist2, row->radiologist3, v.title, keys.revenueId);
    } else {
        doc[Footer2] = BuildSignatureBlock(r.name, row->radiologist2, r.title, keys.revenueId);
        doc[Footer3] = BuildCosignatureBlock(v.name, row->radiologist3, v.title, keys.revenueId);
    }
    doc[Footer4] = BuildDisclaimer();
    doc[Footer6] = BuildPrintFooter(site, row->dateToday);
    addLogos(doc, siteCode);
    return doc;
}

ResultDocument templateDocument(db::Connection& conn, const ResultKeys& keys, bool forPrint,
                                const QString& siteCode)
{
    // The procedure takes its print flag as the text True or False, not as a boolean.
    db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_PrintResultTemplate"),
                  {keys.requestNum, keys.hospNum.trimmed(), keys.userId,
                   forPrint ? QStringLiteral("True") : QStringLiteral("False")});
    if (rs.Eof())
        throw nothingToPrint(keys);
    // Ten stored columns map to areas, with Interpretation filling Body; the two logos come from
    // addLogos.
    static const std::pair<const char*, Area> kFields[] = {
        {"Header", Header},   {"Footer1", Footer1},    {"Footer2", Footer2}, {"Footer3", Footer3},
        {"Footer4", Footer4}, {"Footer5", Footer5},    {"Footer6", Footer6}, {"Header2", Header2},
        {"Header3", Header3}, {"Interpretation", Body}};
    ResultDocument doc;
    for (const auto& [name, area] : kFields)
        doc[area] = db::fromStored(rs.text(QString::fromLatin1(name)));
    addLogos(doc, siteCode);
    return doc;
}

} // namespace results::printing
