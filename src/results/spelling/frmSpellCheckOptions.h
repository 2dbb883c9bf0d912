#pragma once

#include <platform/controls/CommonDialog.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>

namespace results::spelling {

namespace ui = platform::ui;

// "Spell Check Options": fills the spelling dictionary from the word lists beside the program.
// "Re-Create Dictionary" replaces it with "dictionaries\wl.txt"; "Update Dictionary" adds the
// words of the chosen list (by default "dictionaries\wlupdate.txt") that it does not hold. The
// two commands show only after "Admin Settings" when the user component allows settings.
class frmSpellCheckOptions : public ui::Form {
public:
    frmSpellCheckOptions();

    ui::CommandButton cmdAdmin{this, "Admin Settings", {120, 120, 1815, 375}};
    ui::Frame fraOptions{this, "Options", {120, 600, 6135, 2415}};
    ui::CommandButton cmdCreateDictionary{
        &fraOptions, "Re-Create Dictionary", {120, 300, 2175, 375}};
    ui::Label Label1{&fraOptions, "wl.txt", {2400, 360, 3615, 255}};
    ui::CommandButton cmdSelectFile{&fraOptions, "Select File...", {120, 840, 2175, 375}};
    ui::Label lblFile{&fraOptions, "", {2400, 840, 3615, 495}};
    ui::CommandButton cmdUpdateDictionary{&fraOptions, "Update Dictionary", {120, 1380, 2175, 375}};
    ui::CheckBox chkStop{
        &fraOptions, "Stop", {2400, 1380, 1095, 375}, ui::CheckBoxStyle::Graphical};
    ui::Label lblStatus{&fraOptions, "", {120, 1920, 5895, 375}};
    ui::CommonDialog CommonDialog1{this};

protected:
    void Form_Load() override;

private:
    void cmdAdmin_Click();
    void cmdSelectFile_Click();
    void cmdCreateDictionary_Click();
    void cmdUpdateDictionary_Click();
    // Lets a click on "Stop" through now and then; answers whether it is ticked.
    bool stopAsked(int done);
};

} // namespace results::spelling
