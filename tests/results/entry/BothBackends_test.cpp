/*
 * Runs the database reads and writes behind a result window against each backend kind, using the
 * demo hospital data. The tests cover a request's department, stored state and text, inquiry and
 * header rows, the other radiologists, doctor and rights lookups, the image viewer address and
 * file-number saving. Round-trip counts from the connection show which reads are served from what
 * the program has already loaded. One test opens a second connection to act as another workstation
 * when the backend is Postgres; otherwise the change goes through the test's own connection.
 */
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <results/entry/ResultRequest.h>
#include <shared/CommonLookups.h>
#include <shared/Program.h>
#include <support/program/ProgramBackendTest.h>

using namespace results::entry;

namespace {

// The reads of a result window and its file-number save, on each backend.
class ResultRequestOnBothBackends : public shared::tests::ProgramBackendTest {};

TEST_P(ResultRequestOnBothBackends, TheRequestAndItsStoredResult)
{
    // A department lookup returns the gtype, the result form and the section name.
    const ResultDepartment xray = captureDepartment(conn(), "XR", "9");
    EXPECT_EQ(xray.gtype, "2");
    EXPECT_EQ(xray.form, "XRAY");
    EXPECT_EQ(xray.sectionName, "X-RAY SECTION");
    // For an unknown code the gtype comes back as the "9" that was passed in.
    EXPECT_EQ(captureDepartment(conn(), "ZZ", "9").gtype, "9");

    // The pending, drafted and verified demo requests carry the statuses X, Y and V.
    EXPECT_EQ(storedState(conn(), hospital::demo::PendingRequest, "XR").status, "X");
    EXPECT_EQ(storedState(conn(), hospital::demo::DraftedRequest, "XR").status, "Y");
    const StoredState verified = storedState(conn(), hospital::demo::VerifiedRequest, "XR");
    EXPECT_EQ(verified.status, "V");
    EXPECT_EQ(verified.editCount, 0);
    EXPECT_EQ(verified.interpretationCode, "N1");
    EXPECT_EQ(verified.equipment, "DR-1"); // of X-ray's template N1

    // storedText returns an optional: the drafted request has RTF text, while the pending one has
    // none.
    const auto text =
        storedText(conn(), xray, hospital::demo::DraftedRequest, hospital::demo::NavarroHospNum);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->startsWith("{\\rtf"));
    EXPECT_FALSE(
        storedText(conn(), xray, hospital::demo::PendingRequest, hospital::demo::DelaCruzHospNum));

    // The "2" matches X-ray's gtype; under "3" the same request finds no row.
    db::Recordset result = inquiryResult(conn(), "2", hospital::demo::VerifiedRequest);
    ASSERT_FALSE(result.Eof());
    EXPECT_EQ(result.text(u"RadiologistID"), "D001");
    EXPECT_EQ(result.text(u"Radiologist"), "Maria Santos Reyes");
    EXPECT_EQ(result.text(u"VerifyByID"), "D001");
    EXPECT_EQ(result.text(u"CoRadiologistID"), "D002");
    EXPECT_EQ(result.text(u"Examination"), "SKULL APL");
    EXPECT_EQ(result.text(u"Doctor"), "Ramon Tan Mendoza");
    EXPECT_TRUE(inquiryResult(conn(), "3", hospital::demo::VerifiedRequest).Eof());

    // The technologist is optional: present on the drafted request, absent on the pending one.
    const auto tech = storedState(conn(), hospital::demo::DraftedRequest, "XR").technologist;
    ASSERT_TRUE(tech);
    EXPECT_EQ(tech->code, hospital::demo::TechnologistCode);
    EXPECT_EQ(tech->name, "Ana Dela Garcia");
    EXPECT_FALSE(storedState(conn(), hospital::demo::PendingRequest, "XR").technologist);
}

// What a log-in reads once (the department list's names of a department) is kept for the
// log-in and read again after a log-off; what a result window reads at each opening (the stored
// result's state) sees another workstation's change at the next opening.
TEST_P(ResultRequestOnBothBackends, TheDepartmentIsKeptForTheLogInAndTheResultReadAtEachOpening)
{
    // Another workstation on the same server; the embedded database (a copy in memory) is
    // changed through the test's own connection, past the window's reads.
    db::Connection server;
    const bool onServer = GetParam() == db::BackendKind::Postgres;
    if (onServer) {
        // The second connection takes the first's catalog and database info, so it reaches the
        // same server.
        server.setCatalog(conn().catalog());
        server.Open(databaseInfo());
    }
    db::Connection& other = onServer ? server : conn();
    EXPECT_EQ(captureDepartment(conn(), "XR", "2").sectionName, "X-RAY SECTION");
    EXPECT_EQ(storedState(conn(), hospital::demo::VerifiedRequest, "XR").editCount, 0);

    other.execute("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET SectionName = 'RADIOGRAPHY' "
                  "WHERE RevenueID = 'XR'");
    other.execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET EditCount = 2 WHERE RequestNum = ? "
                  "AND RevenueID = 'XR'",
                  {hospital::demo::VerifiedRequest});
    // After the change, a lookup with "xr" in lower case costs no round trip and still returns the
    // old name, so the department is held for the log-in and matched regardless of case, while the
    // stored state, read at each call, already shows 2.
    const quint64 before = conn().roundTrips();
    EXPECT_EQ(captureDepartment(conn(), "xr", "2").sectionName, "X-RAY SECTION");
    EXPECT_EQ(conn().roundTrips(), before);
    EXPECT_EQ(storedState(conn(), hospital::demo::VerifiedRequest, "XR").editCount, 2);

    // Log off and log in again on the same connection.
    auto user = shared::prog().takeUserComponent();
    // The user component is taken out before endLogin and put back after it, so the same user logs
    // in again; the department is then read afresh and shows the new name.
    shared::prog().endLogin();
    shared::prog().setUserComponent(std::move(user));
    EXPECT_EQ(captureDepartment(conn(), "XR", "2").sectionName, "RADIOGRAPHY");

    // A log-in that read the user's department list finds his departments there.
    other.execute("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET SectionName = 'PLAIN FILMS' "
                  "WHERE RevenueID = 'XR'");
    user = shared::prog().takeUserComponent();
    shared::prog().endLogin();
    shared::prog().setUserComponent(std::move(user));
    // Loading the revenue list reads the user's departments, so the lookup after it needs no
    // further round trip, sees "PLAIN FILMS" and has gtype "2" although "7" was passed.
    department::LoadRevenueList(false);
    const quint64 listed = conn().roundTrips();
    const ResultDepartment own = captureDepartment(conn(), "XR", "7");
    EXPECT_EQ(conn().roundTrips(), listed);
    EXPECT_EQ(own.sectionName, "PLAIN FILMS");
    EXPECT_EQ(own.gtype, "2");
    EXPECT_EQ(own.form, "XRAY");
}

// The other radiologists of a result come in one read, each named as its box shows it.
TEST_P(ResultRequestOnBothBackends, TheOtherRadiologistsInOneRead)
{
    quint64 before = conn().roundTrips();
    // Codes are matched after trimming and regardless of case, so " d003" finds D003; all three
    // come in at most one round trip.
    const CoRadiologists others = coRadiologists(conn(), "D002", "D001", " d003");
    EXPECT_LE(conn().roundTrips() - before, 1u);
    // The second radiologist is a bare name equal to GetDoctorFullName, while the third and fourth
    // carry both code and name.
    EXPECT_EQ(others.secondName, shared::GetDoctorFullName(conn(), "D002"));
    EXPECT_FALSE(others.secondName.isEmpty());
    ASSERT_TRUE(others.third && others.fourth);
    EXPECT_EQ(others.third->code, "D001");
    EXPECT_EQ(others.third->name, "Maria Santos Reyes");
    EXPECT_EQ(others.fourth->code, "D003");
    EXPECT_EQ(others.fourth->name, "Ramon Tan Mendoza");

    // Unknown codes give an empty second name and neither a third nor a fourth.
    const CoRadiologists unknown = coRadiologists(conn(), "D999", "", "D998");
    EXPECT_TRUE(unknown.secondName.isEmpty());
    EXPECT_FALSE(unknown.third || unknown.fourth);
    before = conn().roundTrips();
    // Blank or space-only codes are not looked up at all, so no round trip is made.
    const CoRadiologists none = coRadiologists(conn(), "", " ", "");
    EXPECT_EQ(conn().roundTrips(), before);
    EXPECT_FALSE(none.third || none.fourth);
}

TEST_P(ResultRequestOnBothBackends, TheHeaderOfAPendingRequest)
{
    db::Recordset header = requestHeader(conn(), "2", hospital::demo::PendingRequest);
    ASSERT_FALSE(header.Eof());
    EXPECT_EQ(header.text(u"Code"), "XR001");
    EXPECT_EQ(header.text(u"LastName"), "Dela Cruz");
    EXPECT_EQ(header.text(u"Sex"), "M");
    EXPECT_EQ(header.text(u"Age"), "68");
    EXPECT_EQ(header.text(u"DoctorID"), "D003");
    EXPECT_EQ(header.text(u"DrLastName"), "Mendoza");
    // Age is the column right after BirthDate in the header row.
    EXPECT_EQ(header.columnIndex(u"Age"), header.columnIndex(u"BirthDate") + 1);

    EXPECT_EQ(GetDocID(conn(), hospital::demo::RadiologistCode), "D001");
    // A code with no doctor behind it gives an empty string rather than an error.
    EXPECT_EQ(GetDocID(conn(), hospital::demo::ClerkCode), "");
    EXPECT_EQ(GetFindings(conn(), "CT", hospital::demo::DelaCruzVisit), "");
    EXPECT_TRUE(verifyRightsCover(conn(), hospital::demo::RadiologistCode, "XR"));
    EXPECT_FALSE(verifyRightsCover(conn(), hospital::demo::ClerkCode, "XR"));
    EXPECT_EQ(GetRevenue(conn(), "2"), "XR");
    const auto service =
        serviceClass(conn(), hospital::demo::PendingRequest, "XR", hospital::demo::DelaCruzHospNum);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->payService, "P");
}

TEST_P(ResultRequestOnBothBackends, TheViewerAddressIsThePiecesInOrder)
{
    const ViewerRequest request{hospital::demo::DraftedRequest, "XR",
                                hospital::demo::NavarroHospNum, "05/09/1976",
                                "Navarro, Grace Yap",           "Maria Santos Reyes"};
    const QString uid =
        studyUid(conn(), hospital::demo::NavarroHospNum, hospital::demo::DraftedRequest, "XR");
    EXPECT_EQ(uid, "1.2.826.0.1.3680043.2.2.0000003");
    // The opening address carries action, accession and department as query items and ends with
    // the study UID; the closing one uses the unload action and leaves the UID out.
    const QString opening = viewerAddress(conn(), request, true, uid);
    EXPECT_TRUE(opening.startsWith("https://"));
    EXPECT_TRUE(opening.contains("?action=OEM_LOAD&accession=0000003&department=XR"));
    EXPECT_TRUE(opening.endsWith("&studyuid=1.2.826.0.1.3680043.2.2.0000003"));
    const QString closing = viewerAddress(conn(), request, false, uid);
    EXPECT_TRUE(closing.contains("action=OEM_UNLOAD"));
    EXPECT_FALSE(closing.contains("studyuid"));
}

TEST_P(ResultRequestOnBothBackends, AFileNumberIsSavedOncePerPatientAndSection)
{
    // Counts the CT file-number rows for hospital number H000004.
    const auto rows = [&] {
        return conn()
            .query("SELECT FileNum, LastName FROM DEDUVUROZ..tbRadioFileNumbers "
                   "WHERE RevenueID = 'CT' AND HospNum = 'H000004'")
            .RecordCount();
    };
    const int before = rows();
    saveFileNumber(conn(),
                   {"CT", " CT-77 ", hospital::demo::NavarroHospNum, "Navarro", "Grace", "Yap"});
    saveFileNumber(conn(),
                   {"CT", "CT-78", hospital::demo::NavarroHospNum, "O`Neil", "Grace", "Yap"});
    // A second save for the same patient and section replaces the first, so the count is
    // max(before, 1): 0 rows before gives 1, and 1 row before stays 1.
    EXPECT_EQ(rows(), std::max(before, 1));
    db::Recordset row = conn().query("SELECT FileNum, LastName FROM DEDUVUROZ..tbRadioFileNumbers "
                                     "WHERE RevenueID = 'CT' AND HospNum = 'H000004'");
    // The latest file number and last name win, and the backtick in "O`Neil" is stored as typed.
    EXPECT_EQ(row.text(0), "CT-78");
    EXPECT_EQ(row.text(1), "O`Neil");
}

RIS_DB_INSTANTIATE_BACKENDS(ResultRequestOnBothBackends);

} // namespace
