#pragma once

#include <QList>

#include <optional>
#include <QSize>
#include <QString>

namespace platform::ui {

class Control;
class Form;

// A caption that does not fit where its control draws it: the room the control gives and the
// size the text needs in its font (wrapped where the control wraps it), in pixels.
struct CutCaption {
    const Control* control = nullptr;
    QString caption;
    QSize needed;
    QSize room;
};

// Whether the caption of a control fits; controls without a caption always fit.
std::optional<CutCaption> cutCaption(const Control& control);
// Every control of the window whose caption is cut, hidden ones too (they may be shown later).
// Reads the window as it stands without loading it: the design of a window not loaded yet.
QList<CutCaption> cutCaptions(const Form& form);
// One line naming the control (its name, or its kind, index and place), the caption and sizes.
QString describe(const CutCaption& cut);

} // namespace platform::ui
