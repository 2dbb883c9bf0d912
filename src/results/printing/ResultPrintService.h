#pragma once

#include "ResultDocument.h"
#include "ResultDocuments.h"

#include <QString>

// The one print service of a result, used by the result window and by the print preview: the
// preview and the direct printing of a result whose print buffer row the caller has filled,
// and the release of a printed verified result. It keeps no window of its own.
//
// How a result window prints (the buffer first, then the service):
//
//     writePrintBuffer(conn, entry, BufferWriter::PrintDispatcher);   // the window's fields
//     PreviewRequest r{reqNum, hospNum, revenueId, gtype, status, user, idNum, patientName};
//     previewResult(r, featureSwitches().FeatureResultPrintMode);     // modes 2 and 3
//
// The preview's "&Print" then runs printAndRelease with the same request.
namespace results::printing {

// What a print hands to the preview window and the preview's Print reads back.
struct PreviewRequest {
    QString requestNum;
    QString hospNum;
    QString revenueId;
    QString groupType; // the request's group type, for the verification check
    QString status;    // the result's status letter
    QString userId;    // the user under whom the print buffer row was written
    QString idNum;
    QString caption; // the patient's name: the preview's caption

    ResultKeys keys() const { return {requestNum, hospNum, userId, revenueId}; }
};

enum class PrintOutcome {
    Printed,   // the printer (or the PDF file) took the whole document
    Cancelled, // the user gave up (no PDF file chosen)
    Failed,    // nothing printed; the user was told why
};

// Prints the document straight to a printer, after asking "Do you want to Print this to PDF?".
// A PDF goes to a file the user names, on a PDF printer for this job only; otherwise the
// workstation's printer. Failures are told to the user.
PrintOutcome PrintResultDirect(const ResultDocument& document, const QString& revenueId,
                               const QString& requestNum);

// Renders the preview pages and shows the preview window, modeless, with the request handed
// over. False, after telling the user, when no page could be made.
bool PrintResultToPreview(const ResultDocument& document, const PreviewRequest& request);

// The program's pieces from the user's buffer row, printed directly.
PrintOutcome PrintResult(const ResultKeys& keys);
// The stored page pieces: printed directly (forPrint) or previewed.
PrintOutcome PrintResultSP(const ResultKeys& keys, bool forPrint, const PreviewRequest& request);

// The preview of a result by the print mode: 2 the stored page pieces, 3 the program's pieces.
// False, after telling the user, when nothing is shown (another mode, no buffer row, no
// layout).
bool previewResult(const PreviewRequest& request, int printMode);

// Prints the result again (mode 2 the stored pieces, else the program's pieces) and, only when
// the printer took it, marks a verified result released with its audit row; an unverified one
// gets an audit row of its print. Answers the print's outcome.
PrintOutcome printAndRelease(const PreviewRequest& request, int printMode);

// The audit texts of a print from the preview.
QString releasedAuditText(const QString& requestNum, const QString& hospNum);
QString printedUnverifiedAuditText(const QString& requestNum, const QString& hospNum);

} // namespace results::printing
