#pragma once

#include <QString>

namespace billing::assessment {

// The papers of a saved assessment, each shown in the report viewer or, with the set-up's
// automatic printing, printed at once: the charge slip and (when the user's right and the
// set-up allow it) the cash patient's request form; or the request for quotation. `idNum` is the
// patient's number as the window holds it. A template that cannot be opened is told by the
// launcher and skipped.
void PrintChargeSlip(const QString& number, const QString& idNum);
void PrintRequestForQuote(const QString& number, const QString& idNum);

} // namespace billing::assessment
