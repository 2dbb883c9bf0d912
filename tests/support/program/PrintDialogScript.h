#pragma once

#include <platform/report/PrintDialog.h>
#include <support/ui/ScriptedHost.h>

#include <QString>

#include <functional>
#include <optional>

namespace shared::tests {

// What a person does in the print dialog: chooses the printer (empty: the one offered), types the
// copies (0: as offered) and the pages (0: every page), and presses OK.
struct PrintAnswer {
    QString printer;
    int copies = 0;
    int fromPage = 0;
    int toPage = 0;
};

// Expects the print dialog next: `look` sees it as it opened, then the person answers through
// its controls, or presses Cancel when `answer` is nullopt. A printer the dialog does not list
// fails the test and cancels.
void expectPrintDialog(platform::ui::tests::ScriptedHost& host,
                       std::optional<PrintAnswer> answer = PrintAnswer{},
                       std::function<void(platform::report::PrintDialog&)> look = {});

} // namespace shared::tests
