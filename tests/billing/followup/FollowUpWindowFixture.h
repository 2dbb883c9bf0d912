#pragma once

#include <hospital/DemoData.h>
#include <platform/system/ProgramFolder.h>
#include <support/hospital/FollowUpCharges.h>
#include <support/program/WindowFixture.h>

namespace billing::followup::tests {

// The follow-up windows' tests: the clerk logged in to the X-ray section, the fixture's ledger
// patient and paid assessments beside the demo's, and the report templates of resources/.
class FollowUpWindowFixture : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::ClerkCode, "XR", true);
        hospital::tests::addLedgerPatient(conn());
        hospital::tests::addPaidAssessments(conn());
        m_folder = platform::system::setProgramFolder(QStringLiteral(RIS_SOURCE_DIR "/resources"));
    }
    void TearDown() override
    {
        platform::system::setProgramFolder(m_folder);
        WindowFixture::TearDown();
    }

private:
    QString m_folder;
};

} // namespace billing::followup::tests
