/*
 * Checks the text of masked date boxes. A date must fill the whole mm/dd/yyyy pattern and also be
 * accepted by the runtime as a date. A mask with no digits counts as blank. After each box passes,
 * a beginning and an ending box are checked for order, and the user is told of the first failure.
 */
#include "ReportDates.h"

#include <platform/controls/MaskEdBox.h>
#include <platform/runtime/DateTime.h>
#include <platform/ui/Host.h>

#include <QRegularExpression>

namespace reports {

namespace rt = platform::runtime;
namespace ui = platform::ui;

bool isWholeDate(const QString& typed)
{
    // Both tests are needed. The pattern rejects partly typed years, and IsDate rejects text that
    // fits the pattern but is no real date, such as month 13.
    static const QRegularExpression whole(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    return whole.match(typed).hasMatch() && rt::IsDate(typed);
}

bool isBlankDate(const QString& typed)
{
    // Empty text, and a mask showing only its separators, both count as blank.
    for (const QChar c : typed) {
        if (c.isDigit())
            return false;
    }
    return true;
}

bool periodIsValid(std::initializer_list<ui::MaskEdBox*> boxes)
{
    const char* const blank[] = {"Please enter the beginning date (mm/dd/yyyy).",
                                 "Please enter the ending date (mm/dd/yyyy)."};
    int position = 0;
    for (ui::MaskEdBox* box : boxes) {
        const QString typed = box->Text();
        // The first box gets the beginning-date message, and every later box gets the ending-date
        // one.
        const char* blankText = blank[position == 0 ? 0 : 1];
        ++position;
        if (isWholeDate(typed))
            continue;
        ui::MsgBox(isBlankDate(typed) ? QString::fromLatin1(blankText)
                                      : QStringLiteral("Invalid date ") + typed + u'.',
                   ui::vbCritical | ui::vbOKOnly);
        box->SetFocus();
        return false;
    }
    // With a single box there is no order to check, and a third box is never compared.
    if (boxes.size() < 2)
        return true;
    if (rt::CDate((*boxes.begin())->Text()) > rt::CDate((*(boxes.begin() + 1))->Text())) {
        ui::MsgBox(QStringLiteral("The ending date must be equal or greater than ending date."),
                   ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    return true;
}

} // namespace reports
