/*
 * Prepares request-window tests. PrintedPapers points the program folder and the report printer at
 * a temporary directory for one test's lifetime. The fixtures log the clerk into a department and
 * install what a request window needs. On tear-down they clear the second log-in before the base
 * tear-down runs.
 */
#include "RequestWindowFixture.h"

#include <components/StockCardComponent.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientListOPD.h>
#include <platform/print/Printer.h>
#include <platform/system/ProgramFolder.h>
#include <security/ActingUser.h>
#include <shared/HospitalComponents.h>
#include <shared/ReportLauncher.h>
#include <support/report/OutputFiles.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace shared::tests {

PrintedPapers::PrintedPapers(const QString& sourceDir, const QStringList& templates)
{
    QDir(m_folder.path()).mkpath(QStringLiteral("Reports"));
    for (const QString& name : templates)
        QFile::copy(sourceDir + QStringLiteral("/resources/Reports/") + name,
                    m_folder.path() + QStringLiteral("/Reports/") + name);
    // The folder in effect before is kept so the destructor can put it back.
    m_previousFolder = platform::system::setProgramFolder(m_folder.path());
    // The count is incremented before the file is named, so the first print goes to printed1.pdf
    // and count() equals the last number used. The hook captures this, so it must be cleared
    // before the object goes, as the destructor does.
    shared::reportHooks().printer = [this] {
        auto printer =
            std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
        printer->setOutputFileName(file(++m_printed));
        return printer;
    };
}

PrintedPapers::~PrintedPapers()
{
    platform::system::setProgramFolder(m_previousFolder);
    shared::reportHooks().printer = nullptr;
}

QString PrintedPapers::file(int n) const
{
    return m_folder.path() + QStringLiteral("/printed%1.pdf").arg(n);
}

QString PrintedPapers::text(int n) const
{
    return platform::report::tests::pdfText(file(n));
}

void installRequestWindowComponents(db::Connection& conn, components::SecondLoginComponent& second)
{
    shared::HospitalComponents& c = shared::hospitalComponents();
    c.StockCardComponent = std::make_unique<components::StockCardComponent>();
    // In this void function a failed ASSERT_TRUE returns at once, so the patient list window and
    // the second log-in are then not installed.
    ASSERT_TRUE(c.StockCardComponent->InitConnect(conn));
    patients::installPatientListWindow();
    security::actingUser().SecondLogin = &second;
}

void RequestWindowFixture::setUpRequestWindow(const QString& department)
{
    logInToDepartment(QString::fromLatin1(hospital::demo::ClerkCode), department, true);
    makeLookupComponents();
    installRequestWindowComponents(conn(), second);
}

void RequestWindowFixture::TearDown()
{
    // Cleared before the base tear-down so actingUser stops pointing at this fixture's member.
    security::actingUser().SecondLogin = nullptr;
    WindowFixture::TearDown();
}

void RequestSaveFaultTest::setUpRequestWindow(const QString& department)
{
    logInToDepartment(QString::fromLatin1(hospital::demo::ClerkCode), department, true);
    makeLookupComponents(conn());
    installRequestWindowComponents(conn(), second);
}

void RequestSaveFaultTest::TearDown()
{
    security::actingUser().SecondLogin = nullptr;
    releaseLookupComponents();
    SaveFaultTest::TearDown();
}

} // namespace shared::tests
