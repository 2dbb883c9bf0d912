#include <ward/DischargeClearance.h>
#include <ward/WardRequests.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

using namespace ward;

namespace {

// The ward-request and discharge statements and their stand-ins, on each backend, against the
// demo's ward requests (CT: CT000101-02; X-ray: XR000101-04, XR000102 a credit memo, XR000104
// printed; ultrasound: US000101) and the ICU patient's discharge notice.
class WardOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    QStringList column(db::Recordset rs, int col)
    {
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << rs.text(col - 1);
        return out;
    }
    QString status(const QString& table, const QString& requestNum, const QString& itemId)
    {
        return conn()
            .query("SELECT RecordStatus FROM " + table + " WHERE RequestNum = ? AND ItemID = ?",
                   {requestNum, itemId})
            .text(0);
    }
    qlonglong scalar(const QString& sql, const QVariantList& values = {})
    {
        return conn().query(sql, values).integer(0);
    }
};

TEST_P(WardOnBothBackends, ThePendingListHasTheWaitingLinesOfTheDepartmentInItsColumns)
{
    db::Recordset xr = pendingRequests(conn(), "XR", "");
    ASSERT_GE(xr.fieldCount(), RequestColumnCount);
    const struct {
        int col;
        const char* name;
    } names[] = {{colHospnum, "Hospnum"},
                 {colIDNum, "IDNum"},
                 {colFirstname, "Firstname"},
                 {colItemID, "ItemID"},
                 {colItemDesc, "ItemDesc"},
                 {colRequestDate, "RequestDate"},
                 {colCivilStatusID, "CivilStatusID"},
                 {colAdmissionDate, "AdmissionDate"},
                 {colRequestDoctorName, "RequestDoctorName"},
                 {colRequestRemarks, "RequestRemarks"},
                 {colRequestNum, "RequestNum"},
                 {colRequestingNurse, "RequestingNurse"},
                 {colStation, "Station"},
                 {colStatFlag, "StatFlag"},
                 {colFileNum, "FileNum"},
                 {colERNum, "ERNum"},
                 {colRecordStatus, "RecordStatus"}};
    // By position; PostgreSQL may spell a name as the schema does ("HospNum").
    for (const auto& n : names)
        EXPECT_EQ(xr.columnName(n.col - 1).toLower(), QString(n.name).toLower()) << n.col;

    // The oldest first; the printed request still waits.
    EXPECT_EQ(column(xr, colRequestNum),
              QStringList({"XR000101", "XR000102", "XR000103", "XR000104"}));
    EXPECT_EQ(column(xr, colItemDesc),
              QStringList({"CHEST PA-LATERAL", "CREDIT MEMO", "CHEST PA", "SKULL APL"}));
    EXPECT_EQ(column(xr, colRecordStatus), QStringList({"", "", "", "P"}));
    EXPECT_EQ(column(xr, colStatFlag), QStringList({"N", "N", "Y", "N"}));
    EXPECT_EQ(column(xr, colERNum), QStringList({"", "", "ER0001", ""}));
    EXPECT_EQ(column(xr, colRoomID), QStringList({"101", "101", "ER", "OPD"}));
    EXPECT_EQ(column(xr, colFileNum), QStringList({"XR-0001", "XR-0001", "", "XR-0002"}));
    EXPECT_EQ(column(xr, colRequestDoctorName).first(), "Ramon Tan Mendoza");
    EXPECT_EQ(column(pendingRequests(conn(), "CT", ""), colRequestNum),
              QStringList({"CT000101", "CT000102"}));
    EXPECT_TRUE(column(pendingRequests(conn(), "MM", ""), colRequestNum).isEmpty());

    // A processed or refused line leaves the list.
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' "
                   "WHERE RequestNum = 'XR000101'");
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' "
                   "WHERE RequestNum = 'XR000103'");
    EXPECT_EQ(column(pendingRequests(conn(), "XR", ""), colRequestNum),
              QStringList({"XR000102", "XR000104"}));
}

TEST_P(WardOnBothBackends, ThePendingListFindsAPatientByTheBeginningOfHisName)
{
    const struct {
        const char *revenueId, *name;
        QStringList requests;
    } cases[] = {
        {"XR", "dela", {"XR000101", "XR000102"}},
        {"XR", "LIM, KEVIN", {"XR000104"}},
        {"XR", "Navarro, Grace, Y", {"XR000103"}},
        {"XR", "CRUZ", {}},
        // Typed with an apostrophe, found as stored with the grave accent.
        {"US", "O'BRIEN", {"US000101"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(column(pendingRequests(conn(), c.revenueId, c.name), colRequestNum), c.requests);
    }
}

TEST_P(WardOnBothBackends, ARefusalMarksTheRequestAndTheLogBookOrNeither)
{
    const RequestLine line{"H000004", "OP000202B", "XR001", "XR000103"};
    EXPECT_TRUE(refuseRequest(conn(), line, "CLK001"));
    EXPECT_EQ(status("STATION..tbNurseCommunicationFile", "XR000103", "XR001"), "R");
    EXPECT_EQ(conn()
                  .query("SELECT Revoke_UserID FROM STATION..tbNurseCommunicationFile "
                         "WHERE RequestNum = 'XR000103'")
                  .text(0),
              "CLK001");
    EXPECT_EQ(status("STATION..tbNurseLogBook", "XR000103", "XR001"), "R");
    EXPECT_EQ(conn()
                  .query("SELECT ProcessBy FROM STATION..tbNurseLogBook "
                         "WHERE RequestNum = 'XR000103'")
                  .text(0),
              "CLK001");

    // Refused already, or processed by another workstation: nothing is written again.
    EXPECT_FALSE(refuseRequest(conn(), line, "ADMIN"));
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' "
                   "WHERE RequestNum = 'XR000101'");
    EXPECT_FALSE(refuseRequest(conn(), {"H000001", "2026000101", "XR002", "XR000101"}, "ADMIN"));
    EXPECT_EQ(status("STATION..tbNurseCommunicationFile", "XR000101", "XR002"), "X");
    EXPECT_EQ(status("STATION..tbNurseLogBook", "XR000101", "XR002"), "");

    // A printed request may be refused; when the log book cannot be written, neither is.
    conn().execute("DROP TABLE STATION..tbNurseLogBook");
    EXPECT_THROW(refuseRequest(conn(), {"H000003", "OP000201B", "XR003", "XR000104"}, "ADMIN"),
                 platform::Error);
    EXPECT_EQ(status("STATION..tbNurseCommunicationFile", "XR000104", "XR003"), "P");
}

TEST_P(WardOnBothBackends, ACreditMemoIsClosedAndLeavesTheList)
{
    recognizeCreditMemo(conn(), {"H000001", "2026000101", "00", "XR000102"}, "XR");
    EXPECT_EQ(status("STATION..tbNurseCommunicationFile", "XR000102", "00"), "X");
    EXPECT_EQ(column(pendingRequests(conn(), "XR", ""), colRequestNum),
              QStringList({"XR000101", "XR000103", "XR000104"}));
}

TEST_P(WardOnBothBackends, TheStationsReasonAndWhetherARequestStillWaits)
{
    EXPECT_EQ(stationReason(conn(), "XR", "2026000101", "XR002", true), "Follow-up chest film");
    // No reason stated reads as empty; another department has no such line.
    EXPECT_EQ(stationReason(conn(), "XR", "OP000201B", "XR003", true), "");
    EXPECT_EQ(stationReason(conn(), "CT", "2026000101", "XR002", true), std::nullopt);
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R' "
                   "WHERE RequestNum = 'XR000101'");
    EXPECT_EQ(stationReason(conn(), "XR", "2026000101", "XR002", true), std::nullopt);
    EXPECT_EQ(stationReason(conn(), "XR", "2026000101", "XR002", false), "Follow-up chest film");

    EXPECT_FALSE(requestIsPending(conn(), "XR000101"));
    EXPECT_TRUE(requestIsPending(conn(), "XR000104"));
    EXPECT_FALSE(requestIsPending(conn(), "NONE"));
}

TEST_P(WardOnBothBackends, DischargeNoticesPendingChecksAndTheClearance)
{
    db::Recordset notices = dischargeNotices(conn(), "XR");
    ASSERT_EQ(notices.RecordCount(), 1);
    EXPECT_EQ(notices.text(u"PatientName"), "Ramos, Elena Torres");
    EXPECT_EQ(notices.text(u"IdNum"), "2026000102");
    EXPECT_EQ(notices.text(u"RoomID"), "ICU1");
    EXPECT_TRUE(notices.value(u"ClearDate").isNull());
    // The CT section has no request of his: no notice to clear.
    EXPECT_EQ(dischargeNotices(conn(), "CT").RecordCount(), 0);

    // The thyroid scan waits in nuclear medicine; the X-ray section has nothing pending.
    EXPECT_FALSE(hasPendingForDischarge(conn(), " 2026000102 ", "XR"));
    EXPECT_TRUE(hasPendingForDischarge(conn(), "2026000102", "NU"));
    // A waiting ward request is pending too.
    EXPECT_TRUE(hasPendingForDischarge(conn(), "2026000101", "CT"));

    std::optional<DischargeNotice> n = loadDischargeNotice(conn(), "2026000102", "XR");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->LastName, "Ramos");
    EXPECT_EQ(n->HospNum, "H000002");
    EXPECT_EQ(n->Doctor, "Celia Go Aquino");
    EXPECT_EQ(n->DischargeNurse, "NUR001");
    EXPECT_EQ(n->Remarks, "May go home; follow up in two weeks");
    EXPECT_TRUE(n->NoticeDate.isValid());
    EXPECT_FALSE(n->cleared());
    EXPECT_EQ(loadDischargeNotice(conn(), "2026000101", "XR"), std::nullopt);

    clearPatientForDischarge(conn(), "2026000102", "XR", "XRAY", "CLK001", "Family's car waits");
    n = loadDischargeNotice(conn(), "2026000102", "XR");
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->cleared());
    EXPECT_EQ(n->UserID, "CLK001");
    EXPECT_EQ(n->ClearRemarks, "Family's car waits");
    EXPECT_EQ(conn()
                  .query("SELECT ClearRemarks FROM DEDUVUROZ..tbRadioDischargeClearance "
                         "WHERE IdNum = '2026000102'")
                  .text(0),
              "Family`s car waits");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BUILD_FILE..tbUserUpdateLog WHERE EmployeeID = ? "
                     "AND Module = 'XRAY' AND Action = ?",
                     {"CLK001", "SAVE CLEARANCE OF PATIENT; IDNUM:2026000102"}),
              1);
    EXPECT_FALSE(dischargeNotices(conn(), "XR").value(u"ClearDate").isNull());
    // Cleared for the X-ray section only.
    EXPECT_FALSE(loadDischargeNotice(conn(), "2026000102", "NU")->cleared());
}

TEST_P(WardOnBothBackends, AClearanceWhoseAuditRowFailsIsNotStored)
{
    conn().execute("DROP TABLE BUILD_FILE..tbUserUpdateLog");
    EXPECT_THROW(clearPatientForDischarge(conn(), "2026000102", "XR", "XRAY", "CLK001", ""),
                 platform::Error);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioDischargeClearance"), 0);
}

TEST_P(WardOnBothBackends, ThePatientLedgersParameters)
{
    const QVariantList admitted =
        patientLedgerParameters(conn(), " H000002 ", "2026000102", "Demo Hospital", "Road 1");
    ASSERT_EQ(admitted.size(), 14);
    EXPECT_EQ(admitted[0], "I");
    EXPECT_EQ(admitted[1], "2026000102");
    EXPECT_EQ(admitted[2], "Demo Hospital");
    EXPECT_EQ(admitted[3], "Road 1");
    EXPECT_EQ(admitted[4], "");
    EXPECT_EQ(admitted[5], "Ramos, Elena Torres");
    EXPECT_EQ(admitted[8], "HMO-0007");
    EXPECT_EQ(admitted[9], "DEMO HEALTH PLAN (HMO)");
    EXPECT_EQ(admitted[10], "H000002");
    EXPECT_FALSE(admitted[11].toString().isEmpty());
    EXPECT_EQ(admitted[12], "");
    EXPECT_EQ(admitted[13], "ICU1");

    EXPECT_EQ(patientLedgerParameters(conn(), "H000003", "OP000201B", "", "")[0], "O");
    // Without a ledger record every record value and the patient type are empty.
    const QVariantList none = patientLedgerParameters(conn(), "H000003", "2026000102", "H", "A");
    EXPECT_EQ(none[0], "");
    EXPECT_EQ(none[1], "2026000102");
    EXPECT_EQ(none[2], "H");
    for (int i : {5, 8, 9, 10, 11, 12, 13})
        EXPECT_EQ(none[i], "") << i;
}

RIS_DB_INSTANTIATE_BACKENDS(WardOnBothBackends);

} // namespace
