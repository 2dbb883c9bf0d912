#pragma once

#include <QString>

namespace platform::ui {
class Form;
}

namespace reports {

// Shows the report browser modeless, owned by `owner`; made and loaded the first time, and
// shown again as it was left afterwards.
void showReportBrowser(platform::ui::Form* owner);
// Applies the command map (rights, feature switches) to the report browser when it is loaded;
// a browser loaded later applies it itself.
void applyBrowserCommands();
// Shows the in-patient census window modally.
void showCensus(platform::ui::Form* owner);
// Shows the daily report window modally for the daily report `code` (exactly as the callers
// write it); the census is prepared for the current department's group type.
void showDailyReport(platform::ui::Form* owner, const QString& code);
// Shows the doctor's professional-fee window ("Doctor PF Report") modally.
void showDoctorPFReport(platform::ui::Form* owner);

} // namespace reports
