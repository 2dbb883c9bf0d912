#pragma once

#include "FilmReportOptions.h"

namespace films::folders {

// "Borrowed Films Report Options": the borrowed films report of the current department.
class frmBorrowReport : public FilmReportOptions {
public:
    frmBorrowReport();

protected:
    void viewReport(const QString& letter) override;
};

} // namespace films::folders
