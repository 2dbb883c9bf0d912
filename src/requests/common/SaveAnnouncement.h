#pragma once

#include <department/ChargeSlip.h>

#include <QList>
#include <QString>

namespace requests::common {

// What a request window tells assistive tools once its save has closed it: the charge slips
// the save drew, as the slips print them ("Request saved. Charge slip C152X.").
QString savedRequestAnnouncement(const QList<department::ChargeSlip>& slips);

} // namespace requests::common
