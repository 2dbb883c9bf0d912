#pragma once

// Installs the requests master list and the request file as the windows the program's request
// and result pickers show (department::resultPickerWindows), and the request look-up with its
// search dialog (department::requestStatusSlots).
namespace requests::status {

void installRequestStatusWindows();

} // namespace requests::status
