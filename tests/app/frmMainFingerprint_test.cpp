#include "StartupFixture.h"

#include <security/FingerprintWindows.h>
#include <security/frmRegFingerPrint.h>
#include <support/ui/Drive.h>

namespace app::tests {
namespace {

// The start-up gives the rights windows the fingerprint enrolment window they open.
class StartupFingerprintTest : public StartupTest {};

TEST_F(StartupFingerprintTest, TheEnrolmentWindowIsInstalledForTheRightsWindows)
{
    EXPECT_FALSE(security::fingerprintWindows().showEnrolment);
    expectAdmin();
    start();
    ASSERT_TRUE(security::fingerprintWindows().showEnrolment);
    host.expectModal<security::frmRegFingerPrint>(
        [](security::frmRegFingerPrint& w) { platform::ui::tests::click(w.cmdExit); });
    security::fingerprintWindows().showEnrolment();
}

} // namespace
} // namespace app::tests
