/*
 * Lists and marks the request forms waiting to be printed, in two modes: prepaid charges come
 * through a stored procedure, and package requests come from the ward log book through an inline
 * query. Listing and marking should use the same mode and department. For package requests, the
 * list keeps only rows whose print date is Null and marking sets that date, so a marked slip
 * leaves the next list.
 */
#include "PackageRequests.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <hospital/names/Databases.h>

namespace ward {

db::Recordset waitingRequestForms(db::Connection& conn, RequestFormMode mode,
                                  const QString& revenueId)
{
    if (mode == RequestFormMode::Prepaid)
        return conn.call(hospital::Database::Deduvuroz, "spRadio_SearchPrepaidRequest",
                         {revenueId});
    // Status is "Pending" while RecordStatus is Null or "X", and "Processed" otherwise. The
    // description puts the package name in parentheses before the item's, so package P1 with item
    // CBC gives "(P1) -CBC".
    return conn
        .cached(DB_HERE,
                "SELECT A.HospNum, A.IDNum AS Idnum, B.LastName, B.FirstName, B.MiddleName, "
                "A.ItemID, '(' || COALESCE(P.Package, '') || ') -' || COALESCE(A.Description, '') "
                "AS Description, A.ReferenceNum AS Chargeslip, "
                "CASE WHEN COALESCE(A.RecordStatus, 'X') = 'X' THEN 'Pending' "
                "ELSE 'Processed' END AS Status, A.RequestDate, '' AS RoomID, B.Age, "
                "B.BirthDate, A.PackageID "
                "FROM STATION..tbNurseLogBook A "
                "LEFT JOIN BUILD_FILE..tbcoAdmPackage P ON A.PackageID = P.PackageId "
                "LEFT JOIN PATIENT_DATA..tbmaster B ON A.HospNum = B.HospNum "
                "WHERE A.Revenueid = ? AND COALESCE(A.PackageID, '') <> '' "
                "AND B.LastName IS NOT NULL AND A.RequestPrintDate IS NULL "
                "ORDER BY A.RequestDate, A.ReferenceNum, A.ItemID")
        .bind(1, revenueId)
        .query();
}

int markRequestFormPrinted(db::Connection& conn, RequestFormMode mode, const QString& chargeSlip,
                           const QString& revenueId, const QString& employee)
{
    // Both updates run in an immediate transaction and return the affected row count, so a slip
    // with no matching rows returns 0.
    return db::withImmediateTransaction(conn, [&] {
        if (mode == RequestFormMode::Prepaid)
            return int(conn.cached(DB_HERE, "UPDATE PREPAID..tbPrepaidCharges SET PrintStatus = 1 "
                                            "WHERE ChargeSlip = ? AND RevenueId = ?")
                           .bind(1, chargeSlip)
                           .bind(2, revenueId)
                           .execute());
        // The print time is the server's clock, not the workstation's.
        return int(conn.cached(DB_HERE, "UPDATE STATION..tbNurseLogBook SET RequestPrintDate = ?, "
                                        "RequestPrintedBy = ? WHERE ReferenceNum = ? "
                                        "AND Revenueid = ?")
                       .bind(1, conn.serverNow())
                       .bind(2, employee)
                       .bind(3, chargeSlip)
                       .bind(4, revenueId)
                       .execute());
    });
}

} // namespace ward
