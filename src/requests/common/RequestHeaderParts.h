#pragma once

#include <department/FileNumbers.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Label.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/TextBox.h>

#include <QString>

#include <functional>

namespace components {
class DoctorRecord;
}

namespace db {
class Connection;
}

namespace requests::common {

// The film file-number box of a request window and the patient boxes its number is kept for.
struct FileNumberBoxes {
    platform::ui::TextBox& number;
    platform::ui::TextBox& hospNo;
    platform::ui::TextBox& lastName;
    platform::ui::TextBox& firstName;
    platform::ui::TextBox& middleName;
    department::ProposedFileNumber& proposal; // what "*New" last put into the box
};

// "...": the department's file numbers of patients of the typed last name, one put in the box.
void chooseFileNumber(const FileNumberBoxes& boxes);
// The typed number when it leaves the box: a number kept for another patient is asked about,
// and the box keeps the generated number or is emptied.
void checkFileNumberBox(const FileNumberBoxes& boxes);
// "Save": the box's number kept for the patient; an empty box or a refused number is told.
void saveFileNumberBox(const FileNumberBoxes& boxes);

// "*New": the department's next file number proposed into the box (drawn only when it is
// saved), after what `prefix` answers for the patient. A section without a file-number set-up
// asks whether to generate one again until the clerk says No. `newButton` is left enabled on
// the first proposal and after a No, `saveButton` enabled. A database error is told in a message
// box captioned `title`; the box keeps what it had.
void proposeNewFileNumber(const FileNumberBoxes& boxes, const std::function<QString()>& prefix,
                          platform::ui::CommandButton& newButton,
                          platform::ui::CommandButton& saveButton, const QString& title);

// The technologists' pick list of a request window and the boxes a pick fills.
struct RadTechList {
    platform::ui::PictureBox& frame;
    platform::ui::Label& caption;
    platform::ui::FlexGrid& grid;
    platform::ui::TextBox& id;
    platform::ui::TextBox& name;
};

// The technologists whose name begins with the typed name, in the list (not yet shown).
void fillRadTechList(const RadTechList& list);
// The list's caption and column widths.
void initRadTechGrid(const RadTechList& list);
// A double-click: the row's technologist in the boxes, the list hidden.
void pickRadTech(const RadTechList& list);
// Hides the list; the keyboard that was in it goes back to the technologist's name box.
void closeRadTechList(const RadTechList& list);

// A doctor as the doctor boxes show one: "Last, First Middle".
QString doctorBoxName(const components::DoctorRecord& doctor);
// The doctor of `code` as the doctor boxes show one; empty when no doctor has the code.
QString doctorBoxName(db::Connection& db, const QString& code);

// The requesting doctor before a save: when `checkCode`, a code other than "0" must be a
// doctor's; the name box must hold a name. A refusal is told (the code's under `codeTitle`) and
// the code box focused, where Enter looks the doctor up (or, for an outside doctor's "0", opens
// the name box for his name).
bool requestDoctorAccepted(db::Connection& db, platform::ui::TextBox& doctorId,
                           platform::ui::TextBox& doctorName, bool checkCode,
                           const QString& codeTitle);

} // namespace requests::common
