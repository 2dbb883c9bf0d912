/*
 * Tests LoadHospitalInfo, which fills the global siteRecord() from the hospital info row, and
 * LoadSectionOptions, which turns the current section into its title and may replace the current
 * revenue id for some sites. An empty table leaves the defaults and shows no message. A Null site
 * code throws platform::Error naming the column, after the fields read before it are already set.
 */
#include <department/CommandMap.h>
#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <support/program/ProgramFixture.h>

using namespace department;

namespace {

class SiteRecordTest : public shared::tests::ProgramFixture {};

TEST_F(SiteRecordTest, ReadsTheSiteRowWithBitsAsText)
{
    conn().execute("UPDATE PATIENT_DATA..tbHospitalInfo SET RISIdleTimeLock = 15, PDAF = 1, "
                   "enableRISPrintCSlipCashOnRequest = 1, IsAllowWalkInEntry = 1");
    LoadHospitalInfo(conn());
    const SiteRecord& s = siteRecord();
    EXPECT_EQ(s.SiteCode, "DEMO");
    EXPECT_EQ(s.SiteCompany, "Demo General Hospital");
    EXPECT_EQ(s.SiteAddress, "1 Hospital Road, Demo City");
    // The bit set to 1 reads as "True" here but as "1" for SitePDAF.
    EXPECT_EQ(s.SiteAllowWalkInEntry, "True");
    EXPECT_TRUE(s.SitePrintSlipCashOnRequest);
    EXPECT_EQ(s.IdleLockMinutes, "15");
    EXPECT_EQ(s.SitePDAF, "1");
}

TEST_F(SiteRecordTest, AnEmptyTableLeavesTheDefaultsSilently)
{
    conn().execute("DELETE FROM PATIENT_DATA..tbHospitalInfo");
    LoadHospitalInfo(conn());
    EXPECT_EQ(siteRecord().SiteCode, "");
    // The defaults are an empty site code, "0" minutes and "False" for PDAF.
    EXPECT_EQ(siteRecord().IdleLockMinutes, "0");
    EXPECT_EQ(siteRecord().SitePDAF, "False");
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(SiteRecordTest, ANullSiteCodeStopsTheReadAndGoesToTheCaller)
{
    conn().execute("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = NULL, "
                   "RISIdleTimeLock = 15");
    try {
        LoadHospitalInfo(conn());
        FAIL() << "a Null site code must be reported";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "Invalid use of Null (ClientName)");
    }
    // Company and address were read before ClientName, so they keep their values, while the site
    // code and idle minutes stay at their defaults.
    EXPECT_EQ(siteRecord().SiteCompany, "Demo General Hospital");
    EXPECT_EQ(siteRecord().SiteAddress, "1 Hospital Road, Demo City");
    EXPECT_EQ(siteRecord().SiteCode, "");
    EXPECT_EQ(siteRecord().IdleLockMinutes, "0");
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(SiteRecordTest, SectionTitleAndSiteOverrideOfTheRevenueId)
{
    const struct {
        const char* site;
        const char* form;
        const char* section;
        const char* title;
        const char* revenueId;
    } cases[] = {
        {"LOMBIX", "MRI", "MRI", "MRI SECTION", "MS"},
        {"LOMBIX", "MAMMO", "M", "MAMMOGRAPHY SECTION", "MG"},
        {"LOMBIX", "OBULTRA", "O", "OB ULTRASOUND SECTION", "O1"},
        {"ZOR", "OBULTRA", "O", "OB ULTRASOUND SECTION", "PG"},
        {"ZOR", "MRI", "MRI", "MRI SECTION", "RI"},
        {"DEMO", "XRAY", "X", "X-RAY SECTION", "RI"},
        {"LOMBIX", "PET", "PET-CT", "PET-CT", "RI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.form);
        // The site code is set directly rather than loaded.
        siteRecord().SiteCode = c.site;
        DepartmentContext& ctx = departmentContext();
        // Both ids start as RI to show that only the current one is overridden.
        ctx.CurrentRevenueID = ctx.BaseRevenueID = "RI";
        ctx.CurrentRevenueForm = c.form;
        ctx.CurrentSectionName = c.section;
        LoadSectionOptions();
        // Short section names become full titles, while PET-CT stays as it is.
        EXPECT_EQ(ctx.CurrentSectionName, c.title);
        // Only some site and form pairs replace the id. DEMO, ZOR with MRI, and LOMBIX with PET
        // keep RI.
        EXPECT_EQ(ctx.CurrentRevenueID, c.revenueId);
        EXPECT_EQ(ctx.BaseRevenueID, "RI");
    }
    // After the loop, the pending-request command is hidden and its menu item disabled.
    EXPECT_EQ(commands().value("frmMain.cmdPendingReq").Visible, false);
    EXPECT_EQ(commands().value("frmMain.mnuPendingRequest").Enabled, false);
}

} // namespace
