#pragma once

#include <db/ReadAhead.h>

#include <QString>

namespace db {
class Connection;
}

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
    QString SiteTIN;                               // the hospital's tax identification number
    QString MtsServer;                             // always empty
};

SiteRecord& siteRecord();

// Reads the site record's first row into siteRecord(); an empty table leaves the defaults. A
// failure (a Null where a value is needed, the statement) throws platform::Error and leaves the
// values read before it: the main window tells the user and goes on.
void LoadHospitalInfo(db::Connection& connection);
// What LoadHospitalInfo reads, as data.
db::Read hospitalInfoRead();

// The section title of a department form code ("X-RAY SECTION" for XRAY ...); empty for a form
// outside the seven sections.
QString sectionTitle(const QString& form);

// After the log-in load of the set-up record: the current department's section title, the
// site's override of its revenue ID (LOMBIX: MRI "MS", MAMMO "MG", OBULTRA "O1"; ZOR: OBULTRA
// "PG"), and the pending-request commands hidden until the pending check shows them.
void LoadSectionOptions();

} // namespace department
