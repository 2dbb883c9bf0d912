/*
 * Tests RequestForms on the demo out-patient's slip C2X by counting the papers printed directly
 * and the report viewers opened. The fixture logs in the demo clerk, selects revenue XR and sets
 * the site's name and address. It gathers each direct print from four templates into
 * PrintedPapers. Its setup switches make automatic printing of both slip and request form the
 * starting point. Each test then changes the auto-print setup, the print-request-form right, the
 * department, the client-form or separate reader-fee setting, or the photo switch. Viewer
 * expectations must be queued on host before the call that opens them, and host.verify checks they
 * were all met.
 */
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <components/UserComponent.h>
#include <platform/report/Report.h>
#include <requests/slips/RequestForms.h>
#include <security/UserRights.h>
#include <shared/Program.h>
#include <shared/frmReport.h>
#include <support/program/WindowFixture.h>
#include <support/print/PrintQueues.h>
#include <support/report/OutputFiles.h>
#include <support/requests/RequestWindowFixture.h>
#include <shared/ReportLauncher.h>
#include <support/ui/Drive.h>
#include <support/program/PrintDialogScript.h>

#include <QBuffer>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

using namespace requests::slips;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The papers of the demo out-patient Lim (OP000201B, H000003), whose X-ray request C2X charged
// a chest PA-lateral of 500.00. The program folder holds the shipped templates; every direct
// print goes to a PDF file of its own.
class RequestFormsTest : public shared::tests::WindowFixture {
protected:
    // The base SetUp runs first, so the login, revenue selection and setup switches below act on
    // the window fixture it prepares.
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::ClerkCode);
        department::SelectRevenue("XR");
        department::siteRecord().SiteCompany = "Demo General Hospital";
        department::siteRecord().SiteAddress = "1 Hospital Road, Demo City";
        papers = std::make_unique<shared::tests::PrintedPapers>(
            RIS_SOURCE_DIR, QStringList{"ChargeSlip_NewFormat.rpt", "RadioConsultationCharged.rpt",
                                        "RadioConsultation_Version2.rpt", "ChargeSlip.rpt"});
        // The trailing space is deliberate: the parameter test expects "OP000201B" without it, so
        // the charge-slip parameters carry the number trimmed.
        values.OPDNo = "OP000201B ";
        values.HospNo = "H000003";
        values.Sname = "Lim";
        values.Fname = "Grace";
        values.Mname = "Tan";
        values.Age = "35";
        values.Doctor = "Dr. Santos";
        // These switches give the "automatic: slip and form" row of the table test; tests override
        // only the ones they exercise.
        department::radioSetup().SetupAutoPrintForms = true;
        department::radioSetup().SetupOPDRequestForm = true;
        department::radioSetup().SetupClientForm = false;
        department::radioSetup().SetupSeparateRFCS = false;
        security::userRights().RightPrintRequestForm = true;
        department::featureSwitches().FeaturePatientPhoto = false;
    }
    // The printed papers are released before the base TearDown, the reverse of the order SetUp
    // built them in.
    void TearDown() override
    {
        papers.reset();
        WindowFixture::TearDown();
    }
    // Expects a viewer window with the caption; it is closed at once.
    void expectViewer(const QString& caption)
    {
        // The handler runs when the viewer opens modally; clicking cmdClose ends the modal loop so
        // the print call can return.
        host.expectModal<shared::frmReport>([caption](shared::frmReport& viewer) {
            EXPECT_EQ(viewer.Caption(), caption);
            // At least one page proves the template was filled and rendered, not just opened.
            EXPECT_GE(viewer.report()->pageCount(), 1);
            click(viewer.cmdClose);
        });
    }

    // Tests show RequestForms writing back into the values it was built on (RequestingNurse,
    // Account), so values is declared first and is constructed before forms.
    SlipWindowValues values;
    RequestForms forms{values};
    std::unique_ptr<shared::tests::PrintedPapers> papers;
};

TEST_F(RequestFormsTest, TheChargeSlipAndRequestFormPrintTheRequestsLines)
{
    forms.PrintChargeSlipAndRequest("C2X");
    // ASSERT rather than EXPECT, so text(2) is never read when fewer papers exist; paper 1 is the
    // slip and paper 2 the form.
    ASSERT_EQ(papers->count(), 2);
    const QString slip = papers->text(1);
    EXPECT_TRUE(slip.contains("CHARGE SLIP")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("CHEST PA-LATERAL"));
    EXPECT_TRUE(slip.contains("500.00"));
    EXPECT_TRUE(slip.contains("Demo General Hospital"));
    const QString form = papers->text(2);
    EXPECT_TRUE(form.contains("RADIOLOGY REQUEST FORM")) << form.toStdString();
    EXPECT_TRUE(form.contains("CHEST PA-LATERAL"));
    EXPECT_TRUE(form.contains("H000003"));
}

TEST_F(RequestFormsTest, WhatPrintsOrShowsFollowsTheSetupTheRightAndTheDepartment)
{
    struct Case {
        const char* what;
        const char* department;
        bool automatic;
        bool right;
        int printed;
        QStringList shown;
    };
    // A doctors' fee department (MD) never gets a request form. Lacking the right drops the form.
    // With auto-print off nothing is printed, and each paper shown instead opens a viewer
    // captioned CHARGESLIP or REQUESTFORM.
    const Case cases[] = {
        {"automatic: slip and form", "XR", true, true, 2, {}},
        {"automatic without the right: slip only", "XR", true, false, 1, {}},
        {"automatic doctors' fees: slip, never a form", "MD", true, true, 1, {}},
        {"previewed: both shown", "XR", false, true, 0, {"CHARGESLIP", "REQUESTFORM"}},
        {"previewed without the right: slip shown", "XR", false, false, 0, {"CHARGESLIP"}},
        {"previewed doctors' fees: nothing at all", "MD", false, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count restarts per row, so printed compares only this row's papers.
        papers->restartCount();
        department::departmentContext().CurrentRevenueID = c.department;
        department::radioSetup().SetupAutoPrintForms = c.automatic;
        security::userRights().RightPrintRequestForm = c.right;
        // Viewers are queued before the call because they open inside it.
        for (const QString& caption : c.shown)
            expectViewer(caption);
        forms.PrintChargeSlipAndRequest("C2X");
        EXPECT_EQ(papers->count(), c.printed);
        // Verifying per row makes an unmet viewer fail under this row's trace instead of leaking
        // into the next.
        host.verify();
    }
}

TEST_F(RequestFormsTest, AShownChargeSlipPrintsOnTheDefaultQueueOrWithoutOneToANamedFile)
{
    department::radioSetup().SetupAutoPrintForms = false;
    security::userRights().RightPrintRequestForm = false;
    // With no printer hook the viewer's Print button goes through the workstation's own print
    // path, which this test observes.
    shared::reportHooks().printer = nullptr; // the workstation's own printer
    QTemporaryDir dir;
    const QString file = dir.filePath("slip.pdf");
    for (const bool queue : {true, false}) {
        SCOPED_TRACE(queue ? "the default queue" : "no queue at all");
        // Without a PDF queue the queued branch cannot be checked, so only the no-queue branch
        // runs.
        if (queue && platform::print::tests::pdfQueue().isEmpty())
            continue; // the test run has no CUPS server
        // NoQueues hides the queues only while it lives; the optional confines it to the no-queue
        // iteration and ends it with that iteration.
        std::optional<platform::print::tests::NoQueues> none;
        if (!queue)
            none.emplace();
        const int before = platform::print::tests::jobsSent();
        host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
            EXPECT_EQ(viewer.Caption(), "CHARGESLIP");
            shared::tests::expectPrintDialog(host);
            if (!queue)
                host.expectFileDialog(file);
            click(viewer.cmdPrint);
            click(viewer.cmdClose);
        });
        forms.PrintChargeSlipAndRequest("C2X");
        // A queued print sends exactly one job; printing to a file sends none.
        EXPECT_EQ(platform::print::tests::jobsSent(), before + (queue ? 1 : 0));
        const QString slip =
            queue ? platform::print::tests::lastJobText() : platform::report::tests::pdfText(file);
        EXPECT_TRUE(slip.contains("CHARGE SLIP")) << slip.toStdString();
        EXPECT_TRUE(slip.contains("CHEST PA-LATERAL")) << slip.toStdString();
        EXPECT_TRUE(slip.contains("500.00")) << slip.toStdString();
    }
}

TEST_F(RequestFormsTest, TheRequestFormCarriesThePatientsPhotoWhenTheSiteShowsPhotos)
{
    // A 48 by 64 grey PNG is stored for H000003 so the form has a photo to embed.
    QImage photo(48, 64, QImage::Format_RGB32);
    photo.fill(Qt::darkGray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    conn().execute("INSERT INTO PATIENT_DATA..tbPatientPhoto (HospNum, Photo) VALUES (?, ?)",
                   {"H000003", bytes});
    // Lists the images in paper n with pdfimages and counts occurrences of "image" in its output.
    const auto imagesIn = [this](int n) {
        QProcess pdfimages;
        pdfimages.start("pdfimages", {"-list", papers->file(n)});
        pdfimages.waitForFinished();
        return QString::fromUtf8(pdfimages.readAllStandardOutput()).count("image");
    };
    forms.PrintChargeSlipAndRequest("C2X");
    // With the photo switch off the request form carries no image even though a photo is stored.
    EXPECT_EQ(imagesIn(2), 0);
    department::featureSwitches().FeaturePatientPhoto = true;
    forms.PrintChargeSlipAndRequest("C2X");
    // The second automatic print adds papers 3 and 4, so the new request form is paper 4.
    EXPECT_EQ(papers->count(), 4);
    EXPECT_EQ(imagesIn(4), 1);
    // With auto-print off the same two papers are shown instead, photo switch on.
    department::radioSetup().SetupAutoPrintForms = false;
    expectViewer("CHARGESLIP");
    expectViewer("REQUESTFORM");
    forms.PrintChargeSlipAndRequest("C2X");
}

TEST_F(RequestFormsTest, TheSavedRequestsPapersFollowTheClientFormsAndSeparateReaderFeeSlips)
{
    // Client forms at a site other than LOMBIX: nothing.
    department::radioSetup().SetupClientForm = true;
    // Client forms at a site code other than LOMBIX neither print nor show anything.
    forms.PrintSavedRequest("C2X", "");
    EXPECT_EQ(papers->count(), 0);

    // LOMBIX without the request form: the cost-center slip only, shown.
    department::siteRecord().SiteCode = "LOMBIX";
    department::radioSetup().SetupOPDRequestForm = false;
    // At LOMBIX the slip is a cost-center slip shown under the caption "Charge Slip" plus the slip
    // number.
    expectViewer("Charge Slip C2X");
    forms.PrintSavedRequest("C2X", "");
    EXPECT_EQ(papers->count(), 0);
    host.verify();

    // LOMBIX with it: the slip shown, then the second version printed at once.
    department::radioSetup().SetupOPDRequestForm = true;
    expectViewer("Charge Slip C2X");
    forms.PrintSavedRequest("C2X", "");
    // With the request form on, one paper, the second version, prints besides the shown slip.
    EXPECT_EQ(papers->count(), 1);
    host.verify();

    // Separate reader-fee slips: slip and form of the first number, the slip of the second.
    department::radioSetup().SetupClientForm = false;
    department::radioSetup().SetupSeparateRFCS = true;
    // The LOMBIX papers are discarded from the count so only the separate reader-fee papers are
    // counted.
    papers->restartCount();
    forms.PrintSavedRequest("C2X", "C6X");
    // Three papers: slip and form of C2X, then the slip of C6X.
    EXPECT_EQ(papers->count(), 3);
}

TEST_F(RequestFormsTest, TheCostCenterSlipNamesTheNurseAndTheAccount)
{
    struct Case {
        const char* nurse;
        const char* expectedNurse;
    };
    // A code of an employee becomes the name; any other text prints unchanged.
    const Case cases[] = {{hospital::demo::ClerkCode, nullptr}, {"Nurse Joy", "Nurse Joy"}};
    for (const Case& c : cases) {
        // Each row copies the fixture's values, so one row's nurse never reaches the next row's
        // RequestForms.
        SlipWindowValues v = values;
        v.RequestingNurse = c.nurse;
        RequestForms f(v);
        department::siteRecord().SiteCode = "LOMBIX";
        expectViewer("Charge Slip C2X");
        f.PrintChargeSlip("C2X");
        host.verify();
        // A null expected name marks the employee-code row: the code is replaced by a "Last,
        // First" style name, checked by the comma.
        if (c.expectedNurse)
            EXPECT_EQ(v.RequestingNurse, c.expectedNurse);
        else
            EXPECT_TRUE(v.RequestingNurse.contains(", ")) << v.RequestingNurse.toStdString();
        // The cost-center parameter RequestingNurse returns the same text the slip wrote back.
        EXPECT_EQ(f.costCenterValue("REQUESTINGNURSE", "C2X"), v.RequestingNurse);
    }

    // A patient number without an account: the account is the hospital number.
    SlipWindowValues walkIn = values;
    // W999 has no account, so printing fills Account with the hospital number H000003.
    walkIn.OPDNo = "W999";
    RequestForms f(walkIn);
    expectViewer("Charge Slip C9X");
    f.PrintChargeSlip("C9X");
    EXPECT_EQ(walkIn.Account, "H000003");
    EXPECT_EQ(f.costCenterValue("COMPANY", "C9X"), "H000003");
    EXPECT_EQ(f.costCenterValue("PATIENT", "C9X"), "Lim, Grace Tan");
    // The title keeps its leading space, and an empty remarks title is an empty string.
    EXPECT_EQ(f.costCenterValue("TITLE", "C9X"), " COST CENTER SLIP");
    EXPECT_EQ(f.costCenterValue("COSTCENTERNUM", "C9X"), "C9X");
    EXPECT_EQ(f.costCenterValue("TIN", "C9X"), department::siteRecord().SiteTIN);
    EXPECT_EQ(f.costCenterValue("REMARKSTITLE", "C9X"), "");
    // A parameter name the slip does not know gives an invalid QVariant, not an empty string.
    EXPECT_FALSE(f.costCenterValue("UNKNOWN", "C9X").isValid());
}

TEST_F(RequestFormsTest, TheParameterListsAreInTheTemplatesOrder)
{
    // Order: slip, trimmed OPD number, revenue, site address, site name, user's employee name,
    // then "0".
    EXPECT_EQ(forms.chargeSlipParameters("C2X"),
              QVariantList({"C2X", "OP000201B", "XR", "1 Hospital Road, Demo City",
                            "Demo General Hospital",
                            QVariant(shared::prog().UserComponent().employeename), "0"}));
    // The second argument chooses an upper-cased employee name at index 5; false leaves it as
    // stored.
    const QVariantList form = forms.requestFormParameters("C2X", true);
    ASSERT_EQ(form.size(), 8);
    EXPECT_EQ(form.mid(0, 4),
              QVariantList({"C2X", "XR", "Demo General Hospital", "1 Hospital Road, Demo City"}));
    EXPECT_EQ(form[5], shared::prog().UserComponent().employeename.toUpper());
    EXPECT_EQ(form[6], "H000003");
    EXPECT_EQ(forms.requestFormParameters("C2X", false)[5],
              shared::prog().UserComponent().employeename);
}

TEST_F(RequestFormsTest, AMissingTemplateIsToldAndTheProcedureEnds)
{
    // At LOMBIX PrintChargeSlip needs ChargeSlip.rpt; removing it from the program folder gives a
    // critical message naming it and no paper.
    QFile::remove(papers->folder() + "/Reports/ChargeSlip.rpt");
    department::siteRecord().SiteCode = "LOMBIX";
    host.expectMsgBox("ChargeSlip.rpt not exists. Please contact IT Department.")
        .icon(MsgIcon::Critical);
    forms.PrintChargeSlip("C2X");
    EXPECT_EQ(papers->count(), 0);
}

} // namespace
