#pragma once

#include <QString>

namespace department {

// The site record, PATIENT_DATA..tbHospitalInfo, read once when the main window loads.
struct SiteRecord {
    QString SiteCode;             // ClientName: chooses the customer-site variants
    QString SiteCompany;          // Company: the hospital's name
    QString SiteAddress;          // Address1
    QString SiteAllowWalkInEntry; // IsAllowWalkInEntry as text ("True"/"False"), Null empty
    bool SitePrintSlipCashOnRequest = false;
    QString IdleLockMinutes = QStringLiteral("0"); // "0": never lock
    QString SitePDAF = QStringLiteral("False");    // the fund (CDF) is on when it reads true
    QString SiteTitle;                             // always empty
    QString MtsServer;                             // always empty
};

SiteRecord& siteRecord();

// Reads the site record's first row. Any error shows "Institution Information not set. (...)"
// (critical icon) and leaves the values read before it; the load goes on.
void LoadHospitalInfo();

// The section title of a department form code ("X-RAY SECTION" for XRAY ...); empty for a form
// outside the seven sections.
QString SectionTitle(const QString& form);

// After the log-in load of the set-up record: the current department's section title, the
// site's override of its revenue ID (LOMBIX: MRI "MS", MAMMO "MG", OBULTRA "O1"; ZOR: OBULTRA
// "PG"), and the pending-request commands hidden until the pending check shows them.
void LoadSectionOptions();

} // namespace department
