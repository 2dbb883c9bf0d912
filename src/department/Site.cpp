/*
 * Maps each Site enumerator to its code text and checks the current site by comparing texts.
 * atSite(Site) reads the site record's SiteCode at each call and compares it with siteCode. The
 * comparison is exact and case-sensitive, with no trimming, so "twel" or "TWEL " does not match
 * TWEL.
 */
#include "Site.h"

#include "SiteRecord.h"

namespace department {

QString siteCode(Site site)
{
    switch (site) {
    case Site::DRAV:
        return QStringLiteral("DRAV");
    case Site::FELDOR:
        return QStringLiteral("FELDOR");
    case Site::FENTU:
        return QStringLiteral("FENTU");
    case Site::GLOM:
        return QStringLiteral("GLOM");
    case Site::GRONT:
        return QStringLiteral("GRONT");
    case Site::KEV:
        return QStringLiteral("KEV");
    case Site::LOMBIX:
        return QStringLiteral("LOMBIX");
    case Site::NUXA:
        return QStringLiteral("NUXA");
    case Site::PRUX:
        return QStringLiteral("PRUX");
    case Site::QIRO:
        return QStringLiteral("QIRO");
    case Site::QW:
        return QStringLiteral("QW");
    case Site::SKARN:
        return QStringLiteral("SKARN");
    case Site::TARVO:
        return QStringLiteral("TARVO");
    case Site::TOQ:
        return QStringLiteral("TOQ");
    case Site::TWEL:
        return QStringLiteral("TWEL");
    case Site::VUD:
        return QStringLiteral("VUD");
    case Site::WUBEL:
        return QStringLiteral("WUBEL");
    case Site::Y2VO:
        return QStringLiteral("Y2VO");
    case Site::YOBRUK:
        return QStringLiteral("YOBRUK");
    case Site::ZEL:
        return QStringLiteral("ZEL");
    case Site::ZOR:
        return QStringLiteral("ZOR");
    case Site::ZUMB:
        return QStringLiteral("ZUMB");
    }
    // Reached only for a value that no case names; it gives the empty text.
    return QString();
}

bool atSite(Site site)
{
    // SiteCode is read anew from siteRecord() at each call.
    return atSite(siteRecord().SiteCode, site);
}

bool atSite(const QString& code, Site site)
{
    // QString equality: "Y2VO" matches Site::Y2VO, and "y2vo" does not.
    return code == siteCode(site);
}

} // namespace department
