/*
 * Opens the shared master-file picker in search mode on its address listing and turns the record
 * chosen into a PickedAddress. A picker that does not exist is an error, while a search ending
 * without a choice gives nullopt.
 */
#include "AddressPicker.h"

#include <components/MasterFilePicker.h>
#include <platform/runtime/Error.h>
#include <shared/HospitalComponents.h>

namespace patients {

std::optional<PickedAddress> chooseAddress(const QString& text)
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The master-file picker is not created."),
                              QStringLiteral("PickAddress"));
    picker->SearchMode = true;
    QString searched = text;
    // SearchListing gets a local copy, so the caller's text stays as it was whatever the picker
    // does with it.
    if (!picker->SearchListing(searched, components::MasterFilePicker::Addresses))
        return std::nullopt;
    const components::AddressRecord& a = picker->AddressRecord;
    // The shown form joins town and province with ", ".
    return PickedAddress{a.ResultCode(), a.Town() + QStringLiteral(", ") + a.Province()};
}

} // namespace patients
