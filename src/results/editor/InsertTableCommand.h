#pragma once

namespace platform::richtext {
class RichTextBox;
}

namespace results::editor {

class clsRTFtable;

// The "&Insert Table" command of a rich text editor: asks for the table in "Create Table"
// (modal) and, unless cancelled, writes it into the box at its caret through `table`, with the
// box's redrawing frozen meanwhile; the caret ends just past the break that begins the table.
void insertTableAtCaret(platform::richtext::RichTextBox& box, clsRTFtable& table);

} // namespace results::editor
