/*
 * Tests the out-patient path that turns a radiology request into cashier lines: drawing an
 * assessment number from the counter, writing each coded row and each reader's fee under that
 * number, closing the loaded ward request, and undoing all of it on failure. SetUp gives every
 * test one ER ward request, a counter at 152 and a three-row request. The helpers read back the
 * counter, row counts and a one-line summary of each cashier line. RIS_DB_INSTANTIATE_BACKENDS
 * runs every test once per database backend.
 */
#include <requests/common/CashierAssessment.h>

#include "ErWardRequest.h"

#include <db/Connection.h>
#include <department/AssessmentNumber.h>
#include <db/Transaction.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

#include <gtest/gtest.h>

using namespace requests::common;

namespace {

// Requests of the demo out-patient Grace Navarro (visit OP000202B, H000004) sent to the cashier
// from the X-ray department, with the cashier's counter at 152; the emergency room's ward
// request N0000002 asked for her chest film (XR002).
class OutPatientAssessmentTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because conn() is only usable after it.
        ProgramBackendTest::SetUp();
        requests::outpatient::tests::placeErWardRequest(conn());
        // With the counter fixed at 152, the expected numbers can be written out, such as XR152
        // for the first send.
        conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 152");
        // XR is the current department, and the tests show its code as the number's prefix.
        context.departments = department::PostingDepartments({"XR", "2", "XRAY", {}, {}});
        context.actingEmployee = "TEC001";
        context.userCode = "CLK001";
        context.auditAction = "ASSESSMENT ENTRY; HOSPNUM:H000004";
        // The padded hospital number and reason let lines() check that the stored HospNum comes
        // back as plain "H000004".
        request.hospNo = "H000004 ";
        request.visitNum = "OP000202B";
        request.patientName = "Navarro, Grace Yap";
        request.doctorId = "D004";
        request.doctorName = "Reyes, Ana";
        request.reason = " Rule out pneumonia ";
        // The middle row has a department but no code, so it adds no cashier line; only XR001
        // carries a real reader fee.
        request.rows = {row("XR", "XR001", "350.00", "D001", "35.00"),
                        row("XR", "", "", "", ""), // a line with a department only
                        row("XR", "XR002", "500", "0", "0")};
    }
    // Every row has quantity "1" and one film in the first film slot, so amounts stay as given.
    static AssessmentRow row(const char* dept, const char* code, const char* amount,
                             const char* reader, const char* fee)
    {
        AssessmentRow r;
        r.department = dept;
        r.code = code;
        r.quantity = "1";
        r.amount = amount;
        r.films = {"1", "", "", "", "", "", ""};
        r.readerCode = reader;
        r.readerFee = fee;
        return r;
    }
    qlonglong counter()
    {
        return conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    }
    // The table and filter are pasted into the SQL text, while the values are bound as parameters.
    int count(const QString& table, const QString& where, const QVariantList& values = {})
    {
        return int(
            conn().query("SELECT COUNT(*) FROM " + table + " WHERE " + where, values).integer(0));
    }
    // The cashier's lines of the number: "revenue item amount user reader department".
    QStringList lines(const QString& number)
    {
        // Lines are read in assessnum order, so the expected lists follow the order of the request
        // rows.
        db::Recordset rs = conn().query(
            "SELECT RevenueID, ItemID, Amount, UserID, COALESCE(ReaderCode, ''), DepartmentID, "
            "IDNum, HospNum, RecordStatus FROM BILLING..tbCashAssessment WHERE refnum = ? "
            "ORDER BY assessnum",
            {number});
        QStringList out;
        // Each line must carry the visit and the trimmed hospital number and an empty status,
        // whatever its item.
        for (; !rs.Eof(); rs.MoveNext()) {
            EXPECT_EQ(rs.text(6), "OP000202B");
            EXPECT_EQ(rs.text(7), "H000004");
            EXPECT_EQ(rs.text(8), "");
            // Amount goes through QString::number, so "350.00" reads as 350, and a NULL reader
            // becomes empty, which leaves a double space.
            out << QStringList{rs.text(0), rs.text(1), QString::number(rs.number(2)),
                               rs.text(3), rs.text(4), rs.text(5)}
                       .join(' ');
        }
        return out;
    }

    AssessmentRequest request;
    AssessmentContext context;
};

TEST_P(OutPatientAssessmentTest, TheNumberPassesOverNumbersTheCashierHasAndIsGivenBackOnFailure)
{
    // XR152 and XR153 already exist at the cashier, so the draw has to skip past both numbers.
    for (const char* used : {"XR152", "XR153"})
        conn().execute("INSERT INTO BILLING..tbCashAssessment (refnum, ItemID) VALUES (?, 'X')",
                       {used});
    EXPECT_EQ(db::withImmediateTransaction(
                  conn(), [&] { return department::drawAssessmentNumber(conn(), "XR"); }),
              "XR154");
    // The counter ends one past the number given out: XR154 leaves 155.
    EXPECT_EQ(counter(), 155);

    // A draw inside a rolled-back transaction must hand its number back, so US155 does not move
    // the counter.
    db::Transaction abandoned(conn());
    EXPECT_EQ(department::drawAssessmentNumber(conn(), "US"), "US155");
    abandoned.rollback();
    EXPECT_EQ(counter(), 155);
}

TEST_P(OutPatientAssessmentTest, EachCodedRowAndEachRealReadersFeeGoToTheCashierUnderOneNumber)
{
    // Reader "0" with a fee of 35 gives no MD line, yet the item line keeps "0" as its reader.
    // XR002, whose reader and fee are both zero, shows an empty reader.
    request.rows << row("XR", "XR003", "450", "0", "35.00"); // no reader: no fee line
    const QString number = sendToCashier(conn(), request, context);
    EXPECT_EQ(number, "XR152");
    EXPECT_EQ(lines(number),
              QStringList({"XR XR001 350 TEC001 D001 XR", "MD D001 35 TEC001 D001 MD",
                           "XR XR002 500 TEC001  XR", "XR XR003 450 TEC001 0 XR"}));
    // The fee line is dated by the server as the item is.
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = ? AND TransDate >= ? AND TransDate < ?",
                    {number, QDateTime(conn().serverDate(), QTime(0, 0)),
                     QDateTime(conn().serverDate().addDays(1), QTime(0, 0))}),
              4);
    // One send writes exactly one audit entry under the acting employee and the context's action
    // text.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'TEC001' AND Action = 'ASSESSMENT ENTRY; HOSPNUM:H000004'"),
              1);
    // One send uses one number: 152 becomes 153.
    EXPECT_EQ(counter(), 153);
}

TEST_P(OutPatientAssessmentTest, EveryCashiersLineNamesTheRequestingDoctorForThePapers)
{
    // The fee line D001 must also carry the request's doctor D004, not the reader.
    const QString number = sendToCashier(conn(), request, context);
    // What the request form and the slip read of the cashier's lines.
    const db::Recordset papers =
        conn().query("SELECT ItemID, RequestDoctorCode FROM DEDUVUROZ..vwRadioAssessmentLines "
                     "WHERE RefNum = ? ORDER BY LineID",
                     {number});
    QStringList doctors;
    for (int r = 0; r < papers.rowCount(); ++r)
        doctors << papers.textAt(r, 0) + " " + papers.textAt(r, 1);
    EXPECT_EQ(doctors, QStringList({"XR001 D004", "D001 D004", "XR002 D004"}));
}

TEST_P(OutPatientAssessmentTest, UnderUnifiedSectionsEachRowGoesUnderItsOwnDepartment)
{
    // US rows go under US at the cashier even though the number keeps the XR prefix.
    context.departments.add("US", {"US", "3", "ULTRA", {}, {}});
    request.rows = {row("XR", "XR001", "350", "0", "0"), row("US", "US002", "900", "0", "0"),
                    row("US", "US001", "1500", "0", "0")};
    const QString number = sendToCashier(conn(), request, context);
    EXPECT_EQ(number, "XR152"); // the department current when the number was taken
    EXPECT_EQ(lines(number), QStringList({"XR XR001 350 TEC001  XR", "US US002 900 TEC001  US",
                                          "US US001 1500 TEC001  US"}));
}

TEST_P(OutPatientAssessmentTest, OnlyTheLoadedWardRequestIsClosedUnderTheNumber)
{
    // An unnumbered open line of the same patient and item, which no hand-over loaded.
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "RevenueID, RecordStatus) VALUES ('OP000202B', 'XR002', '', 'XR', '')");
    // Without a wardRequestNum neither open line is touched, so both stay open.
    const QString typed = sendToCashier(conn(), request, context);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "IDNum = 'OP000202B' AND COALESCE(RecordStatus, '') = ''"),
              2);

    request.wardRequestNum = "N0000002";
    // This second send draws its own number, which is why it differs from the first.
    const QString handed = sendToCashier(conn(), request, context);
    EXPECT_NE(handed, typed);
    // The loaded request is closed: its RequestNum is overwritten by the new number, its status
    // becomes X, and it is revoked by the context's user code.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "IDNum = 'OP000202B' AND ItemID = 'XR002' AND RequestNum = ? "
                    "AND RecordStatus = 'X' AND Revoke_UserID = 'CLK001'",
                    {handed}),
              1);
    // The unnumbered line of the same item stays open, because only the loaded request number is
    // matched.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "IDNum = 'OP000202B' AND RequestNum = '' AND RecordStatus = ''"),
              1);
}

TEST_P(OutPatientAssessmentTest, AnEmptyRequestOrAFailureSendsNothingAndUsesNoNumber)
{
    AssessmentRequest empty = request;
    for (AssessmentRow& r : empty.rows)
        r.code.clear();
    // When no row has a code, nothing is assessable, so the send throws before a number is drawn.
    EXPECT_FALSE(hasAssessableRows(empty));
    EXPECT_THROW(sendToCashier(conn(), empty, context), platform::Error);
    EXPECT_EQ(counter(), 152);

    // The ward log book cannot be written: the items written before are undone.
    request.wardRequestNum = "N0000002";
    // Dropping the log book makes the send fail after the items are written, which tests the
    // rollback.
    conn().execute("DROP TABLE STATION..tbNurseLogBook");
    EXPECT_THROW(sendToCashier(conn(), request, context), platform::Error);
    // Everything is undone: no XR lines, the ward request keeps N0000002, no audit entry, and the
    // counter is back at 152.
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum LIKE 'XR%'"), 0);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile", "RequestNum = 'N0000002'"), 1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'ASSESSMENT ENTRY%'"), 0);
    EXPECT_EQ(counter(), 152);
}

RIS_DB_INSTANTIATE_BACKENDS(OutPatientAssessmentTest);

} // namespace
