#pragma once

// Installs the windows of this module where other windows open them: the draft history and the
// previous results of the result window, the result-file list of the result picker, and the
// verified-result cancellation. The program's start calls it.
namespace results::history {

void installResultHistoryWindows();

} // namespace results::history
