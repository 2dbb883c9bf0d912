/*
 * Builds the date picker as a small container holding a check box and a date edit side by side.
 * The picker keeps its own value, null flag, format and range, and show() pushes them all into the
 * widgets. The m_showing guard makes the widgets' change signals ignore those pushes, so only the
 * user's edits are written back and raise Change. Picker format codes are translated into Qt
 * display formats. The calendar's click hook is attached on the first mouse or key press on the
 * edit.
 */
#include <platform/controls/DTPicker.h>

#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>

namespace platform::ui {

namespace {

QWidget* makeBox(const Place& place)
{
    // The container becomes the control's widget; the check box and the edit are laid out in it
    // without margins.
    auto* box = new QWidget(place.widget());
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return box;
}

} // namespace

class DTPicker::CalendarHook : public QObject {
public:
    explicit CalendarHook(DTPicker* picker) : m_picker(picker) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Every press calls the hook, and hookCalendar() connects only once. Returning false lets
        // the event go on to the edit.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            m_picker->hookCalendar();
        return false;
    }

private:
    DTPicker* m_picker;
};

DTPicker::DTPicker(Place place, TwipsRect rect)
    : Control(place, makeBox(place), rect), m_box(widget()), m_check(new QCheckBox(m_box)),
      m_edit(new QDateTimeEdit(m_box)), m_value(QDateTime(runtime::Date().date(), QTime(0, 0))),
      m_min(QDateTime(QDate(1601, 1, 1), QTime(0, 0))),
      m_max(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)))
{
    ownEvents(CloseUp);
    m_box->layout()->addWidget(m_check);
    m_box->layout()->addWidget(m_edit);
    m_box->setFocusProxy(m_edit);
    // The box stands for the edit in the window's focus moves (SetFocus, Enter to the next
    // field), which only go to widgets that take the focus.
    m_box->setFocusPolicy(m_edit->focusPolicy());
    m_edit->setCalendarPopup(true);
    // Kept hidden until setCheckBox(true); show() sets it from m_checkBox.
    m_check->setVisible(false);
    watch(m_edit);
    watch(m_check);
    QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, m_edit, [this](const QDateTime& v) {
        // Ignored while show() is pushing values, so only the user's edits update m_value and
        // raise Change.
        if (m_showing)
            return;
        m_value = v;
        Change();
    });
    QObject::connect(m_check, &QCheckBox::toggled, m_check, [this](bool checked) {
        if (m_showing)
            return;
        // Unchecking makes the value null and disables the edit, but m_value is kept and comes
        // back when the box is checked again.
        m_null = !checked;
        show();
        Change();
    });
    // The calendar is made when it first drops down (a press of the mouse or a key on the
    // edit): made with the picker, its widgets and icons would slow every window that has one.
    m_calendarHook = std::make_unique<CalendarHook>(this);
    m_edit->installEventFilter(m_calendarHook.get());
    show();
}

DTPicker::~DTPicker() = default;

void DTPicker::hookCalendar()
{
    // Guards the single connection, since the filter calls this on every press.
    if (m_calendarHooked)
        return;
    m_calendarHooked = true;
    QObject::connect(m_edit->calendarWidget(), &QCalendarWidget::clicked, m_edit,
                     [this] { CloseUp(); });
}

QVariant DTPicker::Value() const
{
    touch();
    // A null picker reads as an empty QVariant, while the stored date stays underneath.
    return m_null ? QVariant() : QVariant(m_value);
}

void DTPicker::setValue(const QVariant& value)
{
    touch();
    // Null is only accepted when the check box is shown; otherwise the call throws
    // InvalidPropertyValue.
    if (value.isNull() || !value.isValid()) {
        if (!m_checkBox)
            throw Error(errnum::InvalidPropertyValue, QStringLiteral("Invalid property value"),
                        QStringLiteral("DTPicker.Value"));
        m_null = true;
        show();
        return;
    }
    QDateTime date;
    // A QDate gets midnight. Any other type goes through the string conversion.
    if (value.typeId() == QMetaType::QDate)
        date = QDateTime(value.toDate(), QTime(0, 0));
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime();
    else
        date = runtime::CDate(value.toString()); // throws TypeMismatch for a non-date
    // The range is checked before storing, so a failing set leaves the value and the null flag
    // unchanged.
    if (date < m_min || date > m_max)
        throw Error(OutOfRange,
                    QStringLiteral("A date was specified that does not fall within the MinDate "
                                   "and MaxDate properties"),
                    QStringLiteral("DTPicker.Value"));
    m_value = date;
    m_null = false;
    show();
}

void DTPicker::setFormat(int format)
{
    touch();
    m_format = format;
    show();
}

void DTPicker::setCustomFormat(const QString& format)
{
    touch();
    m_customFormat = format;
    show();
}

void DTPicker::setCheckBox(bool on)
{
    touch();
    m_checkBox = on;
    // Without the check box the value cannot be null, matching setValue, which refuses null in
    // that case.
    if (!on)
        m_null = false;
    show();
}

void DTPicker::setMinDate(const QDateTime& date)
{
    touch();
    m_min = date;
    // A value below the new minimum is pulled up to it. A null picker keeps its stored date, and
    // only the edit's range changes.
    if (!m_null && m_value < m_min)
        m_value = m_min;
    show();
}

void DTPicker::setMaxDate(const QDateTime& date)
{
    touch();
    m_max = date;
    if (!m_null && m_value > m_max)
        m_value = m_max;
    show();
}

QString DTPicker::pickerFormat() const
{
    switch (m_format) {
    case dtpLongDate:
        return QStringLiteral("dddd, MMMM dd, yyyy");
    case dtpTime:
        return QStringLiteral("h:mm:ss tt");
    case dtpCustom:
        // An empty custom format falls back to the short date.
        if (!m_customFormat.isEmpty())
            return m_customFormat;
        [[fallthrough]];
    default:
        return QStringLiteral("MM/dd/yyyy");
    }
}

// The codes are Qt's but for t/tt (AM/PM: Qt's AP) and y (Qt has no one-letter year).
QString DTPicker::qtFormat(const QString& pickerFormat)
{
    QString out;
    for (qsizetype i = 0; i < pickerFormat.size();) {
        const QChar c = pickerFormat[i];
        qsizetype run = 1;
        // Counts the run of equal letters, so "yyyy" is handled as one unit.
        while (i + run < pickerFormat.size() && pickerFormat[i + run] == c)
            ++run;
        // A quoted literal is copied through its closing quote, or to the end when no closing
        // quote follows.
        if (c == QLatin1Char('\'')) {
            const qsizetype end = pickerFormat.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? pickerFormat.size() : end + 1;
            out += pickerFormat.mid(i, stop - i);
            i = stop;
            continue;
        }
        const QString same(run, c);
        // Any run of t becomes AP, so "h:mm:ss tt" becomes "h:mm:ss AP".
        if (c == QLatin1Char('t'))
            out += QStringLiteral("AP");
        else if (c == QLatin1Char('y') && run == 1)
            out += QStringLiteral("yy");
        else
            out += same;
        i += run;
    }
    return out;
}

QString DTPicker::displayText() const
{
    touch();
    if (m_null)
        return {};
    // A fixed US English locale keeps month and day names independent of the system locale.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(m_value, qtFormat(pickerFormat()));
}

QList<QWidget*> DTPicker::keyboardParts() const
{
    return m_checkBox ? QList<QWidget*>{m_check, m_edit} : QList<QWidget*>{m_edit};
}

bool DTPicker::focusNextPart(bool forward)
{
    // Without the check box the picker has one part, so the window makes the move.
    if (!m_checkBox)
        return false;
    const QWidget* focused = QApplication::focusWidget();
    // A child widget of the edit counts as the edit.
    const bool onEdit = focused && (focused == m_edit || m_edit->isAncestorOf(focused));
    // Forward from the check box goes to the edit only while the value is not null; otherwise the
    // window moves on.
    if (forward && focused == m_check && m_edit->isEnabled()) {
        m_edit->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (!forward && onEdit) {
        m_check->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

void DTPicker::show()
{
    m_showing = true;
    m_box->setFocusProxy(m_checkBox ? static_cast<QWidget*>(m_check) : m_edit);
    m_check->setVisible(m_checkBox);
    m_check->setChecked(!m_null);
    m_edit->setEnabled(!m_null);
    m_edit->setDisplayFormat(qtFormat(pickerFormat()));
    // The range is set before the value, so a new value is not clamped to the old range.
    m_edit->setDateTimeRange(m_min, m_max);
    m_edit->setDateTime(m_value);
    m_showing = false;
}

void DTPicker::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    // The date is saved even when the picker is null, so a restored picker gets it back behind its
    // null flag.
    state[QStringLiteral("Value")] = m_value;
    state[QStringLiteral("Null")] = m_null;
    state[QStringLiteral("Format")] = m_format;
    state[QStringLiteral("CustomFormat")] = m_customFormat;
    state[QStringLiteral("CheckBox")] = m_checkBox;
}

void DTPicker::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    m_value = state.value(QStringLiteral("Value")).toDateTime();
    m_null = state.value(QStringLiteral("Null")).toBool();
    m_format = state.value(QStringLiteral("Format")).toInt();
    m_customFormat = state.value(QStringLiteral("CustomFormat")).toString();
    m_checkBox = state.value(QStringLiteral("CheckBox")).toBool();
    // Pushes the restored settings into the widgets. No Change is raised, because the widgets'
    // signals are guarded during show().
    show();
}

} // namespace platform::ui
