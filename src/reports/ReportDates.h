#pragma once

#include <QString>

#include <initializer_list>

namespace platform::ui {
class MaskEdBox;
}

namespace reports {

// A date box's text is a date only when the whole mask is filled: "12/01/20" is not the year
// 2020 but a year typed in part.
bool isWholeDate(const QString& typed);
// The mask holds no digit at all.
bool isBlankDate(const QString& typed);

// The report windows' check of their date boxes before anything runs: each box in turn must hold
// a whole date ("Please enter the beginning date (mm/dd/yyyy)." for the first box left blank,
// "Please enter the ending date (mm/dd/yyyy)." for the second, "Invalid date " and the text for
// any other), and a second box's date may not lie before the first ("The ending date must be
// equal or greater than ending date."). False, after telling the user and putting the focus in
// the box, when one fails.
bool periodIsValid(std::initializer_list<platform::ui::MaskEdBox*> boxes);

} // namespace reports
