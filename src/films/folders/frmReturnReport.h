#pragma once

#include "FilmReportOptions.h"

namespace films::folders {

// "Returned Films Report Options": the returned films report of the current department.
class frmReturnReport : public FilmReportOptions {
public:
    frmReturnReport();

protected:
    void viewReport(const QString& letter) override;
};

} // namespace films::folders
