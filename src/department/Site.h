#pragma once

#include <QString>

namespace department {

// The customer sites whose code chooses a variant of the program: captions, rates, numbering,
// layouts and report files. A site's rule asks atSite(Site::X), so that one search lists every
// rule of a site, and a code the program does not know never matches.
enum class Site {
    DRAV,
    FELDOR,
    FENTU,
    GLOM,
    GRONT,
    KEV,
    LOMBIX,
    NUXA,
    PRUX,
    QIRO,
    QW,
    SKARN,
    TARVO,
    TOQ,
    TWEL,
    VUD,
    WUBEL,
    Y2VO,
    YOBRUK,
    ZEL,
    ZOR,
    ZUMB,
};

// The code the site's record holds (PATIENT_DATA..tbHospitalInfo.ClientName).
QString siteCode(Site site);

// Whether this installation is the site: the site record's code is the site's, letter for
// letter.
bool atSite(Site site);

// Whether `code`, a site record's code handed on as a value (a save's context, a printed
// page's set-up), is the site's.
bool atSite(const QString& code, Site site);

} // namespace department
