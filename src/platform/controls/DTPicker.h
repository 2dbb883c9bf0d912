#pragma once

#include <platform/ui/Control.h>

#include <QDateTime>
#include <QVariant>

#include <memory>

class QCheckBox;
class QDateTimeEdit;

namespace platform::ui {

enum FormatConstants { dtpLongDate = 0, dtpShortDate = 1, dtpTime = 2, dtpCustom = 3 };

// The date and time picker. Value is a QDateTime, or Null (an invalid QVariant) when the picker
// has its check box (CheckBox) and it is cleared. Format shows the workstation's long date
// ("dddd, MMMM dd, yyyy"), short date ("MM/dd/yyyy"), time ("h:mm:ss AM/PM") or CustomFormat
// (the picker's codes: d dd ddd dddd M MM MMM MMMM y yy yyyy h hh (12-hour) H HH m mm s ss t tt,
// text in single quotes).
//
// Change runs when the person changes the value (the date, the time or the check box), CloseUp
// when the calendar drop-down closes. A value set by code raises neither.
class DTPicker : public Control {
public:
    // Raised for a value outside MinDate .. MaxDate.
    static constexpr long OutOfRange = 35788;

    DTPicker(Place place, TwipsRect rect);
    ~DTPicker() override;

    QVariant Value() const;
    // A date, a date and time, a formatted text (read as the old CDate reads it) or Null.
    // Null without CheckBox, text that is no date, or a date outside MinDate .. MaxDate throw
    // platform::Error (380, 13 or 35788) and change nothing.
    void setValue(const QVariant& value);
    bool isNull() const { return m_null; }

    int Format() const { return m_format; }
    void setFormat(int format);
    QString CustomFormat() const { return m_customFormat; }
    void setCustomFormat(const QString& format);
    bool CheckBox() const { return m_checkBox; }
    void setCheckBox(bool on);
    QDateTime MinDate() const { return m_min; }
    void setMinDate(const QDateTime& date);
    QDateTime MaxDate() const { return m_max; }
    void setMaxDate(const QDateTime& date);

    // What the picker shows for its value in its format ("" when Null).
    QString displayText() const;
    // The picker's own format codes as a Qt date-time format.
    static QString qtFormat(const QString& pickerFormat);

    Event<> CloseUp;

    // With its check box, the box is the picker's first part: Tab goes on to the date, and
    // Space ticks the box so that a date can be given.
    QList<QWidget*> keyboardParts() const override;

protected:
    bool focusNextPart(bool forward) override;
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;

private:
    class CalendarHook;
    QString pickerFormat() const;
    void show();
    // Connects the calendar's click to CloseUp, making the calendar (once).
    void hookCalendar();

    QWidget* m_box;
    QCheckBox* m_check;
    QDateTimeEdit* m_edit;
    QDateTime m_value;
    bool m_null = false;
    int m_format = dtpShortDate;
    QString m_customFormat;
    bool m_checkBox = false;
    QDateTime m_min;
    QDateTime m_max;
    bool m_showing = false;
    std::unique_ptr<CalendarHook> m_calendarHook;
    bool m_calendarHooked = false;
};

} // namespace platform::ui
