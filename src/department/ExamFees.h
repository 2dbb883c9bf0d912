#pragma once

#include <platform/runtime/Currency.h>

#include <QString>

namespace db {
class Connection;
}

namespace department {

// An exam is priced by a class letter, "A" to "N": the rate class of the patient's room.

// The class letter of a patient: the room class of the admission `idNum` (trimmed); "G" when
// rates follow the station (FeatureRateByStation: `rateByStation`) and the room is in station
// "ICU"; "A" when there is no class and the number is not numeric (an out-patient visit);
// otherwise the room class, possibly empty.
QString GetRoomClass(db::Connection& connection, const QString& idNum, bool rateByStation);

// The fees of exam `itemId` of department `revenueId` by class letter, from the department's
// price list (DEDUVUROZ..tbBillExamListing). Each reads the family's column of the letter when
// the letter is exactly one of "A" to "N", and the family's A column for any other letter
// (empty, lower case, beyond N); an empty column reads 0, and so does an exam without a row.
// Database errors go to the caller.

// Reader's fee: ReaderFeeA..N, or HMOReaderFeeA..N for an HMO patient (`hmo`).
platform::runtime::Currency GetExamReaderFee(db::Connection& connection, const QString& revenueId,
                                             const QString& itemId, const QString& classLetter,
                                             bool hmo);
// Professional fee: ProfFeeA..N.
platform::runtime::Currency GetExamProfFee(db::Connection& connection, const QString& revenueId,
                                           const QString& itemId, const QString& classLetter);
// HMO rate: HMORateA..N; at site ZOR (`siteCode`) from the department's exam master in
// BUILD_FILE (examMasterRecord) instead of the price list.
platform::runtime::Currency GetExamHMORate(db::Connection& connection, const QString& revenueId,
                                           const QString& siteCode, const QString& itemId,
                                           const QString& classLetter);

} // namespace department
