/*
 * Finds controls whose caption does not fit. cutCaption measures the text of a control's caption
 * area in its font and flags against the area's size. cutCaptions runs it over every control of
 * the form. describe turns one result into a line of text.
 */
#include "CaptionFit.h"

#include "Control.h"
#include "Form.h"

#include <QFontMetrics>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

namespace platform::ui {

namespace {

QString kindOf(const Control& control)
{
    // The runtime type's mangled name is demangled with the C++ ABI demangler and freed with
    // std::free; on failure the mangled name is kept. Only the part after the last colon stays,
    // e.g. "platform::ui::CheckBox" becomes "CheckBox".
    const char* mangled = typeid(control).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString kind = QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
    return kind.mid(kind.lastIndexOf(QLatin1Char(':')) + 1);
}

} // namespace

std::optional<CutCaption> cutCaption(const Control& control)
{
    const std::optional<CaptionArea> caption = control.captionArea();
    if (!caption || caption->text.isEmpty())
        return std::nullopt;
    const QFontMetrics metrics(caption->font);
    // Laid out in the area's width and unbounded height: what wraps takes lines, what cannot
    // wrap stands out to the side.
    const QRect unbounded(caption->area.topLeft(), QSize(caption->area.width(), 0xffff));
    const QSize needed = metrics.boundingRect(unbounded, caption->flags, caption->text).size();
    const QSize room = caption->area.size();
    // Both sides must fit. A single word too long to wrap makes the needed width larger than the
    // room, so it is cut even when the height fits.
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return std::nullopt;
    return CutCaption{&control, caption->text, needed, room};
}

QList<CutCaption> cutCaptions(const Form& form)
{
    QList<CutCaption> cut;
    for (const Control* control : form.allControls()) {
        if (std::optional<CutCaption> c = cutCaption(*control))
            cut.append(*c);
    }
    return cut;
}

QString describe(const CutCaption& cut)
{
    const Control& c = *cut.control;
    QString name = c.Name().isEmpty() ? kindOf(c) : c.Name();
    // An index of zero or more is appended, e.g. "Check1(0)"; a negative index adds nothing.
    if (c.Index() >= 0)
        name += QStringLiteral("(%1)").arg(c.Index());
    const QWidget* w = c.widget();
    // A control without a widget is described without a place.
    const QString place = w ? QStringLiteral(" at %1,%2 (%3 x %4 px)")
                                  .arg(w->x())
                                  .arg(w->y())
                                  .arg(w->width())
                                  .arg(w->height())
                            : QString();
    return QStringLiteral("%1%2 \"%3\": needs %4 x %5 px, has %6 x %7")
        .arg(name, place, cut.caption)
        .arg(cut.needed.width())
        .arg(cut.needed.height())
        .arg(cut.room.width())
        .arg(cut.room.height());
}

} // namespace platform::ui
