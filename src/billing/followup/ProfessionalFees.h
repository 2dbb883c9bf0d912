#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

// What the professional fee windows read: the fees of a charge slip, the department's census of
// fees over some days and a patient's fee charges or payments. Data routines: they take the
// connection and show nothing; each throws platform::Error.
namespace billing::followup {

// The doctors' fees of the charge slip's procedures.
db::Recordset chargeSlipFees(db::Connection& conn, const QString& chargeSlip);

// The department's professional fees from `first` to `last` ("MM/dd/yyyy") that `criteria` finds.
db::Recordset feeCensus(db::Connection& conn, const QString& first, const QString& last,
                        const QString& revenueId, const QString& criteria);

// The patient's fee lines as `procedure` lists them (Radio_SearchPFCharges for the charges,
// Radio_SearchPFPayments for the payments).
db::Recordset patientFeeLines(db::Connection& conn, const QString& procedure, const QString& idNum);

} // namespace billing::followup
