#pragma once

namespace department {

// Gives the report launcher and its viewer window (shared/ReportLauncher.h) what they read of
// this layer: the site's name, address and rules, the current department's result table and
// code, and the release of a verified result. The start-up calls it once per program.
void installReportHooks();

} // namespace department
