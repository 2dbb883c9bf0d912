#pragma once

#include <QString>

// The e-mail of a verified result to the patient's addresses: the result's PDF from the
// "RadioResultx1" template, sent through the utility component, which marks the request
// released once the mail server has accepted the message.
namespace results::printing {

// The PDF file of a result: the program's folder, "Results_PDF", then hospital number, "_",
// revenue and request number.
QString resultPdfPath(const QString& hospNum, const QString& revenueId, const QString& requestNum);

// Sends the result of the request of the current department. `emailCharge`: the request was
// flagged for e-mail, marked '1' once sent, else '2'. True when the message was sent; every
// failure is told to the user, and nothing is marked without a sent message.
bool EmailResult(const QString& gtype, const QString& hospNum, const QString& requestNum,
                 const QString& idNum, bool emailCharge);

} // namespace results::printing
