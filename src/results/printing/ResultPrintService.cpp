/*
 * Drives the printing of a result: PrintResult and PrintResultSP build a ResultDocument from the
 * database and hand it either to PrintResultDirect, which prints on a per-job printer, or to
 * PrintResultToPreview, which renders pages into the shared frmPreview form. previewResult picks
 * the builder by print mode, and printAndRelease reprints through the same paths and, only after a
 * successful print, records the release or the print in one immediate transaction. Every
 * platform::Error is logged and shown to the user here, so callers only see a PrintOutcome or a
 * bool. The preview form is reached through ui::form and is shared: its PrintMode is set before
 * each preview.
 */
#include "ResultPrintService.h"

#include "PageEngines.h"
#include "frmPreview.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <department/DepartmentQueries.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/print/Printer.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>

#include <QPainter>

namespace results::printing {

namespace pr = platform::print;

namespace {

constexpr char kPrinterErrorText[] =
    "Make sure that you have a printer installed.  If a printer is installed, go into your "
    "printer properties look under the Setup tab, and make sure the ICM checkbox is checked and "
    "try printing again.";

db::Connection& conn()
{
    return shared::prog().db();
}

SiteHeading siteHeading()
{
    const department::SiteRecord& site = department::siteRecord();
    SiteHeading h;
    h.hospitalName = site.SiteCompany;
    h.address = site.SiteAddress;
    return h;
}

// A printer error gets the fixed installation advice under its own caption; any other error shows
// its own description.
void tellFailure(const platform::Error& e)
{
    if (e.Number() == platform::errnum::PrinterError)
        ui::MsgBox(QString::fromLatin1(kPrinterErrorText), ui::vbOKOnly,
                   QStringLiteral("Printer Error"));
    else
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly);
}

// Only printers that are not PDF printers count, so a workstation with just a PDF printer has no
// installed printer here.
bool hasInstalledPrinter()
{
    for (const pr::PrinterInfo& p : pr::Printers())
        if (!p.isPdf)
            return true;
    return false;
}

// The printer of one job: a PDF printer writing the file the user names, or the workstation's
// printer. Neither replaces the printer later jobs go to.
std::unique_ptr<pr::Printer> jobPrinter(bool toPdf, const QString& requestNum, bool& cancelled)
{
    // Callers test cancelled before using the result: a null printer is returned only with
    // cancelled set.
    cancelled = false;
    if (!toPdf) {
        // A printer factory set in the report hooks takes precedence over the workstation printer
        // and skips the installed-printer check.
        if (const auto& make = shared::reportHooks().printer)
            return make();
        if (!hasInstalledPrinter())
            throw platform::Error(platform::errnum::PrinterError,
                                  QStringLiteral("No printer is installed"),
                                  QStringLiteral("Printer"));
        return std::make_unique<pr::Printer>();
    }
    auto printer = std::make_unique<pr::Printer>(pr::kMicrosoftPrintToPdf);
    // When the first PDF device is not present, the printer's device name differs from it and the
    // job falls back to the second PDF device.
    if (printer->DeviceName().compare(pr::kMicrosoftPrintToPdf, Qt::CaseInsensitive) != 0)
        printer->selectDevice(pr::kPdfCreator);
    // The suggested file name is the trimmed request number with ".pdf", e.g. " 1234 " gives
    // "1234.pdf".
    const std::optional<QString> path =
        shared::askPrintOutputFile(requestNum.trimmed() + QStringLiteral(".pdf"));
    if (!path) {
        cancelled = true;
        return nullptr;
    }
    printer->setOutputFileName(*path);
    return printer;
}

QString resultTableOf(const QString& revenueId)
{
    db::Recordset rs = conn()
                           .cached(DB_HERE, QStringLiteral("SELECT resultTableName FROM "
                                                           "DEDUVUROZ..tbDeduvurozRevenues "
                                                           "WHERE RevenueID = ?"))
                           .bind(1, revenueId)
                           .query();
    // An unknown revenue code yields an empty table name rather than an error.
    return rs.Eof() ? QString() : rs.text(0);
}

// Writes one audit row through a stored procedure, with the trimmed user, a fixed module name and
// the action text.
void audit(const QString& user, const QString& action)
{
    conn().call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                {user.trimmed(), QStringLiteral("Result Print"), action});
}

} // namespace

// The request number is wrapped in braces, e.g. ("R1", "H9") gives "RELEASED VERIFIED RESULT{R1};
// HOSPNUM:H9".
QString releasedAuditText(const QString& requestNum, const QString& hospNum)
{
    return QStringLiteral("RELEASED VERIFIED RESULT{") + requestNum +
           QStringLiteral("}; HOSPNUM:") + hospNum;
}

QString printedUnverifiedAuditText(const QString& requestNum, const QString& hospNum)
{
    return QStringLiteral("PRINTED UNVERIFIED RESULT{") + requestNum +
           QStringLiteral("}; HOSPNUM:") + hospNum;
}

PrintOutcome PrintResultDirect(const ResultDocument& document, const QString& revenueId,
                               const QString& requestNum)
{
    try {
        // A layout that cannot print is told before the user is asked anything.
        printAlignment(conn(), revenueId, requestNum);
        const bool toPdf = ui::MsgBox(QStringLiteral("Do you want to Print this to PDF?"),
                                      ui::vbYesNo | ui::vbExclamation,
                                      QStringLiteral("Print to PDF")) == ui::vbYes;
        bool cancelled = false;
        std::unique_ptr<pr::Printer> printer = jobPrinter(toPdf, requestNum, cancelled);
        if (cancelled)
            return PrintOutcome::Cancelled;
        // The document is printed on the job's own printer; its unique_ptr releases that printer
        // when this returns.
        printResultPages(conn(), document, revenueId, requestNum, *printer,
                         department::siteRecord().SiteCode);
        return PrintOutcome::Printed;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        tellFailure(e);
        return PrintOutcome::Failed;
    }
}

bool PrintResultToPreview(const ResultDocument& document, const PreviewRequest& request)
{
    PreviewPages pages;
    try {
        // The preview renders against a default printer, presumably for its page size, which never
        // prints here.
        pr::Printer printer;
        pages =
            renderPreviewPages(conn(), document, request.revenueId, request.requestNum, printer);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        tellFailure(e);
        return false;
    }
    // Each field the page layout could not read is reported on its own, but the preview is still
    // shown with the pages that were made.
    for (const QString& field : pages.unreadable)
        ui::MsgBox(QStringLiteral("%1 The page layout has no value for %2.")
                       .arg(platform::errnum::InvalidUseOfNull)
                       .arg(field));
    frmPreview& w = ui::form<frmPreview>();
    // Every preview starts afresh: one still open gives up its pages first.
    if (w.isLoaded())
        w.Unload();
    w.Request = request;
    if (!request.caption.isEmpty())
        w.setCaption(request.caption);
    w.SizePreview(pages.width, pages.height);
    // Preview pages are numbered from 1 while the rendered list is 0-based, hence pages[n - 1].
    for (int n = 1; n <= pages.pages.size(); ++n) {
        w.AddPage(n);
        w.pageSurface(n) = pages.pages[n - 1];
    }
    w.Show(ui::vbModeless);
    return true;
}

PrintOutcome PrintResult(const ResultKeys& keys)
{
    ResultDocument doc;
    try {
        // This is the same builder previewResult uses for mode 3, called here with its last
        // argument true instead of false.
        doc = pieceDocument(conn(), keys, siteHeading(), department::siteRecord().SiteCode, true);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        tellFailure(e);
        return PrintOutcome::Failed;
    }
    return PrintResultDirect(doc, keys.revenueId, keys.requestNum);
}

PrintOutcome PrintResultSP(const ResultKeys& keys, bool forPrint, const PreviewRequest& request)
{
    ResultDocument doc;
    try {
        doc = templateDocument(conn(), keys, forPrint, department::siteRecord().SiteCode);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        tellFailure(e);
        return PrintOutcome::Failed;
    }
    if (forPrint)
        return PrintResultDirect(doc, keys.revenueId, keys.requestNum);
    // The mode is stored on the shared preview form before it is shown, as previewResult does with
    // 3 for the program's pieces.
    ui::form<frmPreview>().PrintMode = 2;
    return PrintResultToPreview(doc, request) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

bool previewResult(const PreviewRequest& request, int printMode)
{
    // Mode 2 goes through PrintResultSP with forPrint false, so only a Printed outcome (the
    // preview was shown) counts as success.
    if (printMode == 2)
        return PrintResultSP(request.keys(), false, request) == PrintOutcome::Printed;
    if (printMode != 3)
        return false;
    ResultDocument doc;
    try {
        doc = pieceDocument(conn(), request.keys(), siteHeading(),
                            department::siteRecord().SiteCode, false);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        tellFailure(e);
        return false;
    }
    ui::form<frmPreview>().PrintMode = 3;
    return PrintResultToPreview(doc, request);
}

PrintOutcome printAndRelease(const PreviewRequest& request, int printMode)
{
    // Mode 2 reprints the stored pieces; every other mode, not only 3, reprints the program's
    // pieces.
    const PrintOutcome outcome =
        printMode == 2 ? PrintResultSP(request.keys(), true, request) : PrintResult(request.keys());
    if (outcome != PrintOutcome::Printed)
        return outcome;
    try {
        // Verification and the result table are read before the transaction opens, so the
        // transaction holds only the writes.
        const bool verified = department::HasResultVerifier(request.requestNum, request.groupType);
        const QString table = resultTableOf(request.revenueId);
        db::withImmediateTransaction(conn(), [&] {
            if (verified) {
                // A release that finds no result of the request's department is a failure:
                // nothing is marked and no audit row says otherwise.
                department::MarkReleased(conn(), request.requestNum, request.hospNum.trimmed(),
                                         table, request.revenueId);
                audit(request.userId,
                      releasedAuditText(request.requestNum, request.hospNum.trimmed()));
            } else {
                audit(request.userId,
                      printedUnverifiedAuditText(request.requestNum, request.hospNum.trimmed()));
            }
        });
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("unable to update as isReleased.") + QStringLiteral("\n") +
                       e.Description(),
                   ui::vbInformation | ui::vbOKOnly, QStringLiteral("Raraderizi Vozevuv Uderav"));
    }
    return outcome;
}

} // namespace results::printing
