#include <ward/PackageRequests.h>

#include <db/Connection.h>
#include <department/DepartmentQueries.h>
#include <support/program/ProgramBackendTest.h>

using namespace ward;

namespace {

// The request forms waiting to be recognised, on each backend: the demo's package request is
// Dela Cruz's CT of today (charge slip C1S, package EXECUTIVE CHECK-UP).
class RequestFormsOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    QStringList slips(RequestFormMode mode, const QString& revenueId)
    {
        QStringList out;
        db::Recordset rows = waitingRequestForms(conn(), mode, revenueId);
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
            out << rows.text(7) + "/" + rows.text(5);
        out.sort();
        return out;
    }
};

TEST_P(RequestFormsOnBothBackends, APackageRequestWaitsUntilItsSlipIsMarkedPrinted)
{
    // A second item of the slip, one of a patient without a master record, one of another
    // department and one already printed.
    conn().execute(
        "INSERT INTO STATION..tbNurseLogBook (HospNum, IDNum, ItemID, Description, ReferenceNum, "
        "PackageID, Revenueid, RequestDate, RequestPrintDate) VALUES "
        "('H000001', '2026000101', 'CT002', 'CT SCAN ABDOMEN', 'C1S', 'PKG01', 'CT', "
        "'2026-01-02 08:00:00', NULL), "
        "('H999999', '2026999999', 'CT001', 'CT SCAN BRAIN PLAIN', 'C9S', 'PKG01', 'CT', "
        "'2026-01-02 08:00:00', NULL), "
        "('H000001', '2026000101', 'XR001', 'CHEST PA', 'C1X', 'PKG01', 'XR', "
        "'2026-01-02 08:00:00', NULL), "
        "('H000001', '2026000101', 'CT003', 'CT SCAN CHEST', 'C2S', 'PKG01', 'CT', "
        "'2026-01-02 08:00:00', '2026-01-02 09:00:00')");
    const db::Recordset first = waitingRequestForms(conn(), RequestFormMode::Package, "CT");
    ASSERT_EQ(first.fieldCount(), 14);
    EXPECT_EQ(first.columnName(7), "Chargeslip");
    EXPECT_EQ(first.text(u"Description").left(22), "(EXECUTIVE CHECK-UP) -");
    EXPECT_EQ(first.text(u"Status"), "Pending");
    EXPECT_EQ(first.text(u"HospNum"), "H000001");
    EXPECT_EQ(slips(RequestFormMode::Package, "CT"), QStringList({"C1S/CT001", "C1S/CT002"}));
    const qint64 waiting = department::packageCount();

    EXPECT_EQ(markRequestFormPrinted(conn(), RequestFormMode::Package, "C1S", "CT", "CLK001"), 2);
    EXPECT_EQ(slips(RequestFormMode::Package, "CT"), QStringList());
    EXPECT_EQ(slips(RequestFormMode::Package, "XR"), QStringList({"C1X/XR001"}));
    EXPECT_EQ(count("STATION..tbNurseLogBook",
                    "ReferenceNum = 'C1S' AND RequestPrintedBy = 'CLK001' "
                    "AND RequestPrintDate IS NOT NULL"),
              2);
    EXPECT_EQ(department::packageCount(), waiting - 1);
    // A slip with nothing waiting in the department marks nothing.
    EXPECT_EQ(markRequestFormPrinted(conn(), RequestFormMode::Package, "C1X", "CT", "CLK001"), 0);
}

TEST_P(RequestFormsOnBothBackends, APrepaidChargeWaitsUntilItsSlipIsMarkedPrinted)
{
    conn().execute("INSERT INTO PREPAID..tbPrepaidCharges (ChargeSlip, RevenueId, HospNum, "
                   "IdNum, ItemID, PackageID, PrintStatus) VALUES "
                   "('P100', 'XR', 'H000003', 'OP000201B', 'XR001', 'PKG01', 0), "
                   "('P100', 'XR', 'H000003', 'OP000201B', 'XR002', 'PKG01', NULL), "
                   "('P101', 'XR', 'H000003', 'OP000201B', 'XR003', 'PKG01', 1)");
    EXPECT_EQ(slips(RequestFormMode::Prepaid, "XR"), QStringList({"P100/XR001", "P100/XR002"}));
    EXPECT_EQ(waitingRequestForms(conn(), RequestFormMode::Prepaid, "XR").text(0), "H000003");
    EXPECT_EQ(markRequestFormPrinted(conn(), RequestFormMode::Prepaid, "P100", "XR", "CLK001"), 2);
    EXPECT_EQ(slips(RequestFormMode::Prepaid, "XR"), QStringList());
}

RIS_DB_INSTANTIATE_BACKENDS(RequestFormsOnBothBackends);

} // namespace
