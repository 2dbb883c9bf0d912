#pragma once

namespace platform::ui {
class Form;
}

namespace reports {

// Shows the report browser modeless, owned by `owner`; made and loaded the first time, and
// shown again as it was left afterwards.
void ShowReportBrowser(platform::ui::Form* owner);
// Applies the command map (rights, feature switches) to the report browser when it is loaded;
// a browser loaded later applies it itself.
void ApplyBrowserCommands();
// Shows the in-patient census window modally.
void ShowCensus(platform::ui::Form* owner);

} // namespace reports
